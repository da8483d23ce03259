#!/usr/bin/python3
# The way a person who uses no mouse goes: start, log in, add a Bookmark, find it, open it, exit, with
# keys alone; the accessibility interface only tells when each window has come.
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True, timeout=10)
        time.sleep(0.15)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True, timeout=30)


class KeyboardTest(desktop.WindowManagerTest):
    def test_start_login_add_find_open_exit_without_the_mouse(self):
        program = desktop.Program()
        self.addCleanup(program.remove)
        program.write("myini.ini", "[common]\nbrowser=/bin/true\n")
        # a store with one Bookmark, so that the add dialog offers its Category and Subcategory
        program.start()
        program.login("admin")
        program.proc.terminate()
        self.assertEqual(program.wait_end(), 0)
        with desktop.connect_store(program.file("database.mdb")) as db:
            db.execute("insert into my_address (mylevel, name, user, main_name, child_name, address) values "
                       "('A', 'First page', 'ADMINISTER', 'News', 'Daily', 'http://first.example/')")
        program.write("myini.ini", "[common]\nbrowser=/bin/true\n")

        program.start()
        self.assertIsNotNone(program.wait_for_control("password text", "Password"), "no login dialog")
        time.sleep(0.5)
        typed("admin")
        keys("Return")
        self.assertTrue(desktop.wait_for(program.logged_in), "the login did not succeed")

        time.sleep(0.5)
        keys("ctrl+n")
        self.assertIsNotNone(program.wait_for_control("push button", "Add"), "no add dialog")
        time.sleep(0.5)
        # the title has the focus; Tab goes on to the address
        keys("ctrl+a")
        typed("Keyboard page")
        keys("Tab")
        typed("http://keyboard.example/")
        keys("alt+a")
        self.assertTrue(desktop.wait_for(lambda: self.stored(program, "select count(*) from my_address where "
                                                                      "name = 'Keyboard page'") == [(1,)]),
                        "the Bookmark was not added")

        keys("ctrl+f")  # the find bar: each letter finds
        self.assertIsNotNone(program.wait_for_control("text", "Find"), "no find bar")
        time.sleep(0.3)
        typed("keyboard")
        self.assertIsNotNone(desktop.wait_for(lambda: desktop.find(program.app(), None, "Search Result")),
                             "the search found nothing")
        keys("Return")  # on to the rows found
        time.sleep(0.3)
        keys("Return")  # the grid has the focus: open the Bookmark found
        self.assertTrue(desktop.wait_for(lambda: self.stored(program, "select number from my_address where "
                                                                      "name = 'Keyboard page'") == [(1,)]),
                        "the Bookmark was not opened")
        keys("ctrl+q")
        self.assertEqual(program.wait_end(), 0, "the program did not end")

    @staticmethod
    def stored(program, sql):
        with desktop.connect_store(program.file("database.mdb")) as db:
            return db.execute(sql).fetchall()


if __name__ == "__main__":
    unittest.main(verbosity=2)
