# A small client of Firefox's remote debugging protocol (length-prefixed JSON over TCP): it installs
# an extension folder as a temporary add-on and runs scripts in the add-on's background page, which
# is how a browser without a screen can be made to do what its menus and popup would do.
import json
import os
import socket
import subprocess
import tempfile
import time

PREFS = """user_pref("devtools.debugger.remote-enabled", true);
user_pref("devtools.chrome.enabled", true);
user_pref("devtools.debugger.prompt-connection", false);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.disabledForTesting", true);
"""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Firefox:
    def __init__(self, env, executable="/usr/bin/firefox-esr"):
        self.profile = tempfile.mkdtemp(prefix="quorvel-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            f.write(PREFS)
        self.port = free_port()
        self.proc = subprocess.Popen([executable, "--headless", "--no-remote", "--profile", self.profile,
                                      "--start-debugger-server", str(self.port), "about:blank"],
                                     env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.buffer = b""
        end = time.monotonic() + 60
        while True:
            try:
                self.sock = socket.create_connection(("127.0.0.1", self.port), timeout=30)
                break
            except OSError:
                if time.monotonic() > end or self.proc.poll() is not None:
                    raise RuntimeError("Firefox did not open its debugging port")
                time.sleep(0.2)
        self.receive()  # the greeting
        self.console = None

    def close(self):
        self.sock.close()
        self.proc.terminate()
        try:
            self.proc.wait(20)
        except subprocess.TimeoutExpired:
            self.proc.kill()

    def send(self, packet):
        data = json.dumps(packet).encode()
        self.sock.sendall(str(len(data)).encode() + b":" + data)

    def receive(self):
        while True:
            if b":" in self.buffer:
                size, rest = self.buffer.split(b":", 1)
                if len(rest) >= int(size):
                    self.buffer = rest[int(size):]
                    return json.loads(rest[:int(size)])
            chunk = self.sock.recv(65536)
            if not chunk:
                raise EOFError("Firefox closed the connection")
            self.buffer += chunk

    def request(self, packet):
        """Sends a request and returns the reply of its actor (events of other actors are skipped)."""
        self.send(packet)
        while True:
            reply = self.receive()
            if reply.get("from") == packet["to"] and "type" not in reply:
                return reply

    def install(self, folder):
        """Installs an extension folder; returns its entry in the add-on list."""
        root = self.request({"to": "root", "type": "getRoot"})
        installed = self.request({"to": root["addonsActor"], "type": "installTemporaryAddon", "addonPath": folder})
        if "error" in installed:
            raise RuntimeError("the extension was refused: %s" % installed)
        addon_id = installed["addon"]["id"]
        for addon in self.request({"to": "root", "type": "listAddons"})["addons"]:
            if addon["id"] == addon_id:
                self.attach(addon)
                return addon
        raise RuntimeError("the installed extension is not listed")

    def attach(self, addon):
        watcher = self.request({"to": addon["actor"], "type": "getWatcher"})
        self.send({"to": watcher["actor"], "type": "watchTargets", "targetType": "frame"})
        end = time.monotonic() + 30
        while self.console is None and time.monotonic() < end:
            packet = self.receive()
            target = packet.get("target", {})
            if packet.get("type") == "target-available-form" and target.get("url", "").startswith("moz-extension:") \
                    and "background" in target.get("url", ""):
                self.console = target["consoleActor"]
        if self.console is None:
            raise RuntimeError("the extension's background page did not come")

    def evaluate(self, text):
        self.send({"to": self.console, "type": "evaluateJSAsync", "text": text})
        while True:
            packet = self.receive()
            if packet.get("type") == "evaluationResult" and packet.get("from") == self.console:
                if packet.get("exception") is not None:
                    raise RuntimeError("script failed: %s" % packet.get("exceptionMessage"))
                return packet.get("result")

    def run(self, body, timeout=20):
        """Runs the body of an async function in the background page; returns its value (as JSON)."""
        self.evaluate("globalThis.__quorvelRun = undefined; (async () => {%s})().then("
                      "v => globalThis.__quorvelRun = JSON.stringify({value: v === undefined ? null : v}), "
                      "e => globalThis.__quorvelRun = JSON.stringify({error: String(e)}))" % body)
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            result = self.evaluate("globalThis.__quorvelRun")
            if isinstance(result, dict) and result.get("type") == "longString":
                result = self.request({"to": result["actor"], "type": "substring", "start": 0,
                                       "end": result["length"]})["substring"]
            if isinstance(result, str):
                answer = json.loads(result)
                if "error" in answer:
                    raise RuntimeError(answer["error"])
                return answer["value"]
            time.sleep(0.1)
        raise TimeoutError("the script did not finish: " + body)
