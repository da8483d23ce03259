#!/usr/bin/python3
# The installed program: `cmake --install` into a scratch prefix puts every file where the desktop
# looks for it, the menu entry and the AppStream file pass their validators, the installed copy keeps
# its data in the user's data folder and registers its helper from libexec, and the Debian package
# holds the same files with the runtime packages as its dependencies.
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

BUILD = os.path.dirname(desktop.PROGRAM)
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]
EXPECTED = {
    "bin/quorvel-bookmark",
    "libexec/quorvel-bookmark/quorvel-bookmark-host",
    "share/applications/quorvel-bookmark.desktop",
    "share/metainfo/quorvel-bookmark.metainfo.xml",
    "share/icons/hicolor/scalable/apps/quorvel-bookmark.svg",
    "share/quorvel-bookmark/readme_update.htm",
    "share/quorvel-bookmark/addurl.htm",
    "share/quorvel-bookmark/help/index.html",
    "share/quorvel-bookmark/browser-extension/manifest.json",
    "share/quorvel-bookmark/browser-extension/background.js",
} | {"share/icons/hicolor/%dx%d/apps/quorvel-bookmark.png" % (s, s) for s in ICON_SIZES}


def files_under(root):
    found = set()
    for folder, _, names in os.walk(root):
        for n in names:
            found.add(os.path.relpath(os.path.join(folder, n), root))
    return found


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="quorvel-install-")
        cls.prefix = os.path.join(cls.scratch, "prefix")
        subprocess.run(["cmake", "--install", BUILD, "--prefix", cls.prefix], check=True, capture_output=True)
        cls.installed = files_under(cls.prefix)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def test_every_file_in_its_place(self):
        self.assertEqual(EXPECTED - self.installed, set())
        for program in ("bin/quorvel-bookmark", "libexec/quorvel-bookmark/quorvel-bookmark-host"):
            self.assertTrue(os.access(os.path.join(self.prefix, program), os.X_OK), program)
        # the shipped folders come whole
        for folder, source in (("help", "data/help"), ("browser-extension", "browser-extension")):
            shipped = {os.path.relpath(f, "share/quorvel-bookmark/" + folder) for f in self.installed
                       if f.startswith("share/quorvel-bookmark/%s/" % folder)}
            self.assertEqual(shipped, files_under(os.path.join(SOURCE, source)))

    def test_validators_accept_the_menu_entry_and_the_metainfo(self):
        entry = os.path.join(self.prefix, "share/applications/quorvel-bookmark.desktop")
        check = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        self.assertNotIn("error", check.stdout.lower())
        info = os.path.join(self.prefix, "share/metainfo/quorvel-bookmark.metainfo.xml")
        check = subprocess.run(["appstreamcli", "validate", "--no-net", info], capture_output=True, text=True)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        with open(entry) as f:
            text = f.read()
        for line in ("GenericName=Bookmark Manager", "Categories=Network;Utility;", "Exec=quorvel-bookmark",
                     "Icon=quorvel-bookmark", "StartupWMClass=quorvel-bookmark"):
            self.assertIn(line + "\n", text)

    def test_installed_copy_keeps_its_data_in_the_users_data_folder(self):
        home = os.path.join(self.scratch, "home")
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local/share"), QT_QPA_PLATFORM="xcb")
        data = os.path.join(home, ".local/share/quorvel-bookmark")
        self.assertFalse(os.path.exists(data))
        manifest = os.path.join(home, ".config/chromium/NativeMessagingHosts/quorvel.bookmark.json")
        proc = subprocess.Popen([os.path.join(self.prefix, "bin/quorvel-bookmark")], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.assertTrue(desktop.wait_for(lambda: os.path.exists(os.path.join(data, "database.mdb")) and
                                             os.path.exists(manifest)), "the installed copy made no data")
            proc.send_signal(signal.SIGTERM)  # the end of a desktop session: the exit sequence runs
            self.assertEqual(proc.wait(30), 0)
        finally:
            if proc.poll() is None:
                proc.kill()
        self.assertTrue({"database.mdb", "search.ini"} <= set(os.listdir(data)))
        self.assertEqual(files_under(self.prefix), self.installed)  # nothing written into the install
        with open(manifest) as f:
            self.assertEqual(json.load(f)["path"],
                             os.path.join(self.prefix, "libexec/quorvel-bookmark/quorvel-bookmark-host"))

    def test_debian_package(self):
        out = os.path.join(self.scratch, "package")
        subprocess.run(["cpack", "-G", "DEB", "-B", out, "--config", os.path.join(BUILD, "CPackConfig.cmake")],
                       check=True, capture_output=True, cwd=BUILD)
        debs = [f for f in os.listdir(out) if f.endswith(".deb")]
        self.assertEqual(len(debs), 1)
        self.assertRegex(debs[0], r"^quorvel-bookmark_[0-9.]+-[0-9]+_amd64\.deb$")
        deb = os.path.join(out, debs[0])
        depends = subprocess.run(["dpkg-deb", "-f", deb, "Depends"], check=True, capture_output=True,
                                 text=True).stdout
        for package in ("libqt6widgets6", "libqt6dbus6", "qt6-qpa-plugins", "libsqlite3-0", "libzip4", "xdg-utils"):
            self.assertIn(package, depends)
        root = os.path.join(self.scratch, "root")
        subprocess.run(["dpkg", "-x", deb, root], check=True)
        self.assertEqual(files_under(root), {"usr/" + f for f in self.installed})
        # what Debian expects beside a program, and lintian finds no error in it
        for doc in ("usr/share/doc/quorvel-bookmark/copyright", "usr/share/doc/quorvel-bookmark/changelog.Debian.gz",
                    "usr/share/man/man1/quorvel-bookmark.1.gz", "usr/share/man/man1/quorvel-bookmark-host.1.gz"):
            self.assertTrue(os.path.isfile(os.path.join(root, doc)), doc)
        lint = subprocess.run(["lintian", "--no-tag-display-limit", deb], capture_output=True, text=True)
        errors = [line for line in lint.stdout.splitlines() if line.startswith("E:")]
        self.assertEqual(errors, [], lint.stdout)
        # no script of the package touches anything on install or removal
        control = subprocess.run(["dpkg-deb", "-I", deb], check=True, capture_output=True, text=True).stdout
        for script in ("postinst", "prerm", "postrm"):
            self.assertNotIn(script, control)


if __name__ == "__main__":
    unittest.main(verbosity=2)
