#!/usr/bin/python3
# The real program ends by every way of leaving it, with its settings written, and comes back where
# it was left.
import os
import signal
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402


class ExitTest(desktop.WindowManagerTest):
    def setUp(self):
        self.program = desktop.Program()
        self.program.write("myini.ini", "[common]\nbrowser=/bin/sh\n")

    def tearDown(self):
        self.program.remove()

    def settings(self):
        return desktop.read_settings(self.program.file("myini.ini"))

    def test_exit_button_ends_the_program_and_it_returns_where_it_was(self):
        places = []
        for _ in range(3):
            self.program.start()
            self.program.login("admin")
            desktop.press(self.program.wait_for_control("push button", "Exit"))
            self.assertEqual(self.program.wait_end(), 0, "the program did not end")
            s = self.settings()
            self.assertEqual(s["common"]["last user"], "ADMINISTER")
            self.assertEqual(s["common"]["last directory"], self.program.dir + "/")
            places.append(tuple(int(s["ADMINISTER"][k]) for k in ("main.l", "main.t", "main.w", "main.h")))
        # the window neither creeps nor shrinks from one start to the next
        self.assertEqual(places[1], places[0])
        self.assertEqual(places[2], places[0])

    def test_always_on_top_keeps_the_window_where_it_is(self):
        # an add handed in from outside turns "Always On Top" on for the moment of the add and off after
        self.program.start()
        self.program.login("admin")

        def frame():
            # the window may be made anew when its "stay on top" changes: it is looked up each time
            out = subprocess.run(["xdotool", "getwindowgeometry", self.program.window_id()], capture_output=True,
                                 text=True,
                                 timeout=10).stdout
            return [line.split(":", 1)[1].strip() for line in out.splitlines()[1:3]]

        before = frame()
        for _ in range(3):
            call = subprocess.Popen(["gdbus", "call", "--session", "--dest", "main.myole", "--object-path", "/myole",
                                     "--method", "main.Imyole.addurl", "<'http://page.example/'>", "<'Page'>"],
                                    env=self.program.environment(), stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
            cancel = self.program.wait_for_control("push button", "Cancel")
            self.assertIsNotNone(cancel, "the add dialog did not come")
            desktop.press(cancel)
            self.assertEqual(call.wait(30), 0)
        self.assertEqual(frame(), before)
        desktop.press(self.program.wait_for_control("push button", "Exit"))
        self.assertEqual(self.program.wait_end(), 0)
        # and the place saved is the place it had
        s = self.settings()["ADMINISTER"]
        self.assertEqual([int(s[k]) for k in ("main.l", "main.t", "main.h")], [280, 120, 390])
        # the default width of 300 is a minimum: the window is as wide as its top row needs
        self.assertGreaterEqual(int(s["main.w"]), 300)
        self.assertEqual(int(s["main.w"]), int(before[1].split("x")[0]))

    def test_close_button_of_the_window_manager(self):
        self.program.start()
        self.program.login("admin")
        window = self.program.window_id()
        subprocess.run(["wmctrl", "-i", "-c", window], check=True)
        self.assertEqual(self.program.wait_end(), 0)
        self.assertEqual(self.settings()["common"]["last user"], "ADMINISTER")

    def test_end_of_the_desktop_session(self):
        self.program.write("myini.ini", "[common]\nbrowser=/bin/sh\n[ADMINISTER]\nauto=1\npassword=%s\n"
                           % desktop.scramble("admin", "ADMINISTER"))
        self.program.start()
        self.assertTrue(desktop.wait_for(self.program.logged_in), "the automatic login did not happen")
        self.program.proc.send_signal(signal.SIGTERM)
        self.assertEqual(self.program.wait_end(), 0)
        s = self.settings()
        self.assertEqual(s["common"]["last directory"], self.program.dir + "/")
        self.assertEqual(s["ADMINISTER"]["auto"], "1")

    def test_end_of_the_desktop_session_while_a_dialog_or_message_box_is_open(self):
        self.program.start()
        self.assertIsNotNone(self.program.wait_for_control("password text", "Password"), "no login dialog")
        self.program.proc.send_signal(signal.SIGTERM)
        self.assertEqual(self.program.wait_end(), 0, "the login dialog kept the program")

        self.program.start()
        field = self.program.wait_for_control("password text", "Password")
        field.queryEditableText().setTextContents("wrong")
        desktop.press(self.program.wait_for_control("push button", "Ok"))
        self.assertIsNotNone(desktop.wait_for(lambda: desktop.find_text(
            self.program.app(), "label", "Invalid password")), "no message box")
        self.program.proc.send_signal(signal.SIGTERM)
        self.assertEqual(self.program.wait_end(), 0, "the message box kept the program")

    def test_settings_that_cannot_be_written_do_not_keep_the_program(self):
        self.program.start()
        self.program.login("admin")
        # a folder where the file should be cannot be written, whoever runs the program
        os.remove(self.program.file("myini.ini"))
        os.mkdir(self.program.file("myini.ini"))
        desktop.press(self.program.wait_for_control("push button", "Exit"))
        box = self.program.wait_for_control("push button", "OK")
        self.assertIsNotNone(box, "no message about the settings file")
        self.assertIsNotNone(desktop.find_text(self.program.app(), "label",
                                               "Unable to write to " + self.program.file("myini.ini")))
        desktop.press(box)
        self.assertEqual(self.program.wait_end(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
