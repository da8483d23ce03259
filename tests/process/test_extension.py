#!/usr/bin/python3
# The browser extension in a real headless Chromium: its menu entries reach the program's addurl,
# a user's own entry types its text into fields, and its popup lists what mysearch answers. The
# program registers the host; a scripted "main.myole" on this test's own bus stands for the program.
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

from gi.repository import Gio, GLib  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
E2E = os.path.join(os.path.dirname(HERE), "e2e")
BUILD = os.path.dirname(desktop.PROGRAM)
SHOTS = os.environ.get("QUORVEL_SHOTS", "")

INTERFACE = """
<node>
  <interface name="main.Imyole">
    <method name="addurl">
      <arg name="vkurl" type="v" direction="in"/>
      <arg name="vktitle" type="v" direction="in"/>
    </method>
    <method name="mysearch">
      <arg name="aa" type="s" direction="in"/>
      <arg name="mystatu" type="n" direction="in"/>
      <arg name="myvariant" type="a(ss)" direction="out"/>
    </method>
  </interface>
</node>
"""

PAGE = b"""<!DOCTYPE html><html><head><meta charset="utf-8"><title>Quorvel test page</title></head><body>
<p><a href="http://example.org/linked">Linked page</a></p>
<textarea id="notes"></textarea><button id="go">Go</button>
<iframe name="inner" src="/inner.html"></iframe>
</body></html>"""
INNER = b"""<!DOCTYPE html><html><body><input id="name" type="text"></body></html>"""


class ScriptedProgram:
    """main.myole on the session bus: records the pages added and answers searches."""

    def __init__(self, opened_url):
        self.added, self.searched = [], []
        self.rows = {1: [("Daily news", "http://news.example/"), ("Weekly news", "http://weekly.example/")],
                     2: [("Opened page", opened_url)], 3: []}
        self.loop = GLib.MainLoop()
        self.ready = threading.Event()
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()
        self.ready.wait(10)

    def call(self, connection, sender, path, interface, method, params, invocation):
        if method == "addurl":
            url, title = params.unpack()
            self.added.append((url, title))
            invocation.return_value(None)
        else:
            aa, status = params.unpack()
            self.searched.append((aa, status))
            rows = self.rows.get(status, []) + [("", "")]
            invocation.return_value(GLib.Variant("(a(ss))", (rows,)))

    def run(self):
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        info = Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0]
        bus.register_object("/myole", info, self.call, None, None)
        Gio.bus_own_name_on_connection(bus, "main.myole", Gio.BusNameOwnerFlags.NONE,
                                       lambda *a: self.ready.set(), None)
        self.loop.run()

    def stop(self):
        self.loop.quit()


class Pages(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = INNER if self.path.startswith("/inner") else PAGE
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class ExtensionFixture(unittest.TestCase):
    """The registered program, a user's typing entry, a test page and a scripted program on the bus."""

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="quorvel-extension-")
        self.addCleanup(shutil.rmtree, self.work, True)
        self.home = os.path.join(self.work, "home")
        self.env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"), QT_QPA_PLATFORM="offscreen")
        # the program in a folder of its own, registered as a person's first start would do it
        self.program_dir = os.path.join(self.work, "program")
        os.makedirs(self.program_dir)
        for name in ("quorvel-bookmark", "quorvel-bookmark-host"):
            shutil.copy(os.path.join(BUILD, name), self.program_dir)
        subprocess.run([os.path.join(self.program_dir, "quorvel-bookmark"), "-REGSERVER"], env=self.env,
                       check=True, timeout=60)
        # one typing entry of the user's, as the program's editor writes it
        folder = os.path.join(self.program_dir, "IE_shortcut_menu")
        os.makedirs(folder)
        page = os.path.join(folder, "Signature.htm")
        with open(page, "wb") as f:
            f.write(b'<script LANGUAGE="JavaScript" defer> var parentwin=external.menuArguments;var '
                    b'doc=parentwin.document;var sel=doc.selection;var rng=sel.createRange();\r\n'
                    b'if (doc.activeElement.type=="text"||doc.activeElement.type=="textarea"||'
                    b'doc.activeElement.type=="password")  rng.text="Best regards";\r\n</script>\r\n')
        registry = os.path.join(self.env["XDG_CONFIG_HOME"], "quorvelbookmark", "registry.ini")
        with open(registry, "a") as f:
            f.write("[Software\\Microsoft\\Internet Explorer\\MenuExt\\Signature]\n@=file://%s\nContexts=4\n" % page)

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Pages)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.addCleanup(self.server.shutdown)
        self.page_url = "http://127.0.0.1:%d/test.html" % self.server.server_address[1]
        self.program = ScriptedProgram(self.page_url + "?opened")
        self.addCleanup(self.program.stop)


class ExtensionTest(ExtensionFixture):
    def test_menus_typing_and_search(self):
        shots = SHOTS or self.work
        run = subprocess.run(["node", os.path.join(E2E, "extension.mjs"),
                              os.path.join(BUILD, "browser-extension"), self.page_url,
                              os.path.join(self.env["XDG_CONFIG_HOME"], "chromium"), shots],
                             env=self.env, cwd=E2E, capture_output=True, text=True, timeout=180)
        self.assertEqual(run.returncode, 0, run.stderr)
        seen = json.loads(run.stdout.strip().splitlines()[-1])
        self.assertNotIn("failure", seen, seen.get("failure"))
        self.assertEqual(seen["extensionId"], "hikdlmkjocpdemcclmlkicbfacjpbffl")

        self.assertEqual(seen["addPage"], {"ok": True})
        self.assertEqual(seen["addLink"], {"ok": True})
        self.assertEqual(self.program.added, [(self.page_url, "Quorvel test page"),
                                              ("http://example.org/linked", "Linked page"),
                                              ("http://example.org/picture.png", "http://example.org/picture.png")])

        self.assertEqual(seen["entries"]["entries"], [{"name": "Signature", "content": "Best regards"}])
        self.assertTrue(seen["typed"])
        self.assertEqual(seen["notes"], "Dear Ann, Best regards")
        self.assertTrue(seen["typedInFrame"])
        self.assertEqual(seen["frameName"], "Name: Best regards")
        self.assertFalse(seen["typedIntoButton"])

        self.assertEqual(seen["listed"], [["Daily news", "http://news.example/"],
                                          ["Weekly news", "http://weekly.example/"]])
        self.assertEqual(seen["marked"], [])
        self.assertEqual(seen["markedMessage"], "No bookmarks satisfy query conditions")
        self.assertEqual(seen["opened"], self.page_url + "?opened")
        self.assertEqual(self.program.searched, [("news", 1), ("", 3), ("", 2)])


if __name__ == "__main__":
    unittest.main(verbosity=2)
