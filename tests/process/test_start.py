#!/usr/bin/python3
# The README's start command keeps the user's data outside build/: it installs into a prefix in the
# home folder and starts that copy, whose data lives in the user's data folder. A new build installed
# over it (as after deleting and rebuilding build/) finds the same bookmarks.
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402


SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class StartCommandTest(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="quorvel-start-")
        self.env = dict(os.environ, HOME=self.home, QT_QPA_PLATFORM="xcb")
        for name in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "QUORVEL_PREFIX"):
            self.env.pop(name, None)
        self.data = os.path.join(self.home, ".local/share/quorvel-bookmark")

    def tearDown(self):
        shutil.rmtree(self.home, ignore_errors=True)

    def start_and_end(self):
        """Runs the start command until the program has its store, then ends the program."""
        proc = subprocess.Popen([os.path.join(SOURCE, "scripts/run.sh")], env=self.env, cwd=self.home,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        try:
            # the store is open and the first show has registered the browser helper
            manifest = os.path.join(self.home, ".config/chromium/NativeMessagingHosts/quorvel.bookmark.json")
            self.assertTrue(desktop.wait_for(lambda: os.path.exists(os.path.join(self.data, "database.mdb")) and
                                             os.path.exists(manifest), 120),
                            "the program did not start from the start command")
            os.remove(manifest)
            proc.send_signal(signal.SIGTERM)  # the script became the program
            self.assertEqual(proc.wait(30), 0)
            return proc.stdout.read()
        finally:
            if proc.poll() is None:
                proc.kill()

    def test_data_outside_the_build_survives_a_new_build(self):
        said = self.start_and_end()
        self.assertIn("Your bookmarks and settings are in " + self.data, said)
        self.assertTrue(os.path.isfile(os.path.join(self.home, ".local/bin/quorvel-bookmark")))
        entry = os.path.join(self.home, ".local/share/applications/quorvel-bookmark.desktop")
        self.assertTrue(os.path.isfile(entry))
        # the menu entry starts the installed copy by its full path, whatever the PATH holds
        with open(entry) as f:
            self.assertIn("Exec=" + os.path.join(self.home, ".local/bin/quorvel-bookmark") + "\n", f.read())
        # and the installed program is stripped of its debugging data
        sections = subprocess.run(["readelf", "-S", os.path.join(self.home, ".local/bin/quorvel-bookmark")],
                                  capture_output=True, text=True).stdout
        self.assertNotIn(".debug_info", sections)
        db = desktop.connect_store(os.path.join(self.data, "database.mdb"))
        db.execute("insert into my_address (user, main_name, child_name, name, address) values "
                   "('ADMINISTER', 'Kept', 'Safe', 'Survivor', 'http://survivor.example/')")
        db.commit()
        db.close()
        # the installed copy replaced, as a rebuild in a fresh build/ installs it again
        shutil.rmtree(os.path.join(self.home, ".local/bin"))
        shutil.rmtree(os.path.join(self.home, ".local/libexec"))
        self.start_and_end()
        db = desktop.connect_store(os.path.join(self.data, "database.mdb"))
        self.assertEqual(db.execute("select name from my_address where address = 'http://survivor.example/'")
                         .fetchall(), [("Survivor",)])
        db.close()
        self.assertFalse(os.path.realpath(self.data).startswith(os.path.join(SOURCE, "build")))


if __name__ == "__main__":
    unittest.main(verbosity=2)
