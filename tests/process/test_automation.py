#!/usr/bin/python3
# Every start registers the program with the session bus; a call to "main.myole" starts it when it
# is not running, is answered for the user who logs in automatically, and a program that the bus
# started ends when its caller has left.
import json
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402


def caller():
    """On a bus of its own: asks the program for a search, then leaves and watches the program end."""
    from gi.repository import Gio, GLib

    address = os.environ["DBUS_SESSION_BUS_ADDRESS"]
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    bus = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
    found = bus.call_sync("main.myole", "/myole", "main.Imyole", "mysearch", GLib.Variant("(sn)", (" bus ", 1)),
                          GLib.VariantType("(a(ss))"), Gio.DBusCallFlags.NONE, 60000, None).unpack()[0]
    pid = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                        "GetConnectionUnixProcessID", GLib.Variant("(s)", ("main.myole",)),
                        GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
    bus.close_sync(None)

    def ended():
        try:
            with open("/proc/%d/stat" % pid) as f:
                return f.read().rsplit(")", 1)[1].split()[0] == "Z"
        except FileNotFoundError:
            return True

    gone = bool(desktop.wait_for(ended, 20))
    if not gone:
        os.kill(pid, 9)
    print(json.dumps({"found": [list(r) for r in found], "ended": gone}))


class BusStartTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # the accessibility bus is up before the program starts, or the program may never join it
        desktop.start_accessibility()

    def test_a_call_starts_the_program_and_it_ends_when_the_caller_leaves(self):
        program = desktop.Program()
        self.addCleanup(program.remove)
        settings = ("[common]\nbrowser=/bin/sh\n[ADMINISTER]\nauto=1\npassword=%s\n"
                    % desktop.scramble("admin", "ADMINISTER"))
        program.write("myini.ini", settings)
        service = os.path.join(program.data, "dbus-1", "services", "main.myole.service")

        # a normal start makes the store and registers the program
        program.start()
        self.assertTrue(desktop.wait_for(program.logged_in), "the automatic login did not happen")
        program.proc.terminate()
        self.assertEqual(program.wait_end(), 0)
        with open(service) as f:
            self.assertEqual(f.read(), "[D-BUS Service]\nName=main.myole\nExec=%s -AUTOMATION\n"
                             % program.file("quorvel-bookmark"))
        with desktop.connect_store(program.file("database.mdb")) as db:
            db.executemany("insert into my_address (mylevel, name, user, main_name, child_name, address, mytime)"
                           " values ('A', ?, 'ADMINISTER', 'Bus', 'Pages', ?, '2026-01-01 10:00:00')",
                           [("On the bus", "http://bus/"), ("Elsewhere", "http://else/")])

        program.write("myini.ini", settings)  # without the "last user" that the Exit writes

        # a bus of its own, which reads the service file when a call names the program
        run = subprocess.run(["dbus-run-session", "--", sys.executable, "-W", "ignore", __file__, "--caller"],
                             env=program.environment(), capture_output=True, text=True, timeout=90)
        self.assertEqual(run.returncode, 0, run.stderr)
        answer = json.loads(run.stdout.strip().splitlines()[-1])
        self.assertEqual(answer["found"], [["On the bus", "http://bus/"], ["", ""]])
        self.assertTrue(answer["ended"], "the program did not end when its caller left")
        # it ended by its Exit command: the settings were written
        self.assertEqual(desktop.read_settings(program.file("myini.ini"))["common"]["last user"], "ADMINISTER")

        subprocess.run([program.file("quorvel-bookmark"), "-UnRegServer"], env=program.environment(), check=True,
                       timeout=30)
        self.assertFalse(os.path.exists(service))

    def test_calls_while_the_login_dialog_waits_get_the_logged_off_answers(self):
        program = desktop.Program()
        self.addCleanup(program.remove)
        program.write("myini.ini", "[common]\nbrowser=/bin/sh\n")
        program.start()
        self.assertIsNotNone(program.wait_for_control("password text", "Password"), "no login dialog")

        def call(method, *args):
            return subprocess.run(["gdbus", "call", "--session", "--dest", "main.myole", "--object-path", "/myole",
                                   "--method", "main.Imyole." + method, "--timeout", "10", *args],
                                  env=program.environment(), capture_output=True, text=True, timeout=30)

        # the first look at the object after the start shows both operations
        shown = subprocess.run(["gdbus", "introspect", "--session", "--dest", "main.myole", "--object-path", "/myole"],
                               env=program.environment(), capture_output=True, text=True, timeout=30)
        self.assertIn("addurl(", shown.stdout)
        self.assertIn("mysearch(", shown.stdout)
        found = call("mysearch", "news", "1")
        self.assertEqual(found.returncode, 0, found.stderr)
        self.assertEqual(found.stdout.strip(), "([('', '')],)")
        added = call("addurl", "<'http://later.example/'>", "<'Later'>")
        self.assertEqual(added.returncode, 0, added.stderr)
        # the running program answered: the bus did not start a second copy
        owner = subprocess.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                                "/org/freedesktop/DBus", "--method",
                                "org.freedesktop.DBus.GetConnectionUnixProcessID", "main.myole"],
                               env=program.environment(), capture_output=True, text=True, timeout=30)
        self.assertEqual(owner.stdout.strip(), "(uint32 %d,)" % program.proc.pid)


if __name__ == "__main__":
    if sys.argv[1:] == ["--caller"]:
        caller()
    else:
        unittest.main(verbosity=2)
