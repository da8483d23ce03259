# Drives the real program on a real X display, through the desktop's accessibility interface, as
# assistive tools and people do: it finds windows and buttons by their names and presses them.
import configparser
import os
import sqlite3
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

import pyatspi

PROGRAM = os.environ.get("QUORVEL_PROGRAM", "")


def wait_for(predicate, timeout=30.0, step=0.1):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            value = predicate()
        except Exception:  # the accessible tree changes under us while windows come and go
            value = None
        if value:
            return value
        time.sleep(step)
    return None


def find(acc, role=None, name=None, depth=0, contains=None):
    """The first control of a role with this name (or whose name holds a text)."""
    if acc is None or depth > 12:
        return None
    try:
        label = acc.name or ""
        if ((role is None or acc.getRoleName() == role) and (name is None or label == name)
                and (contains is None or contains in label)):
            return acc
        for i in range(acc.childCount):
            hit = find(acc.getChildAtIndex(i), role, name, depth + 1, contains)
            if hit is not None:
                return hit
    except Exception:
        return None
    return None


def find_text(acc, role, text):
    return find(acc, role, contains=text)


def press(acc):
    """A click of the mouse in the middle of a control, as a person presses it."""
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                    "click", "1"], check=True, timeout=10)


def scramble(text, key):
    """The code form of a password saved for automatic login."""
    codes = [ord(c) ^ ord(key[i % len(key)]) for i, c in enumerate(text)]
    return "".join("#%d" % c for c in codes)


def read_settings(path):
    parser = configparser.ConfigParser(interpolation=None, strict=False)
    parser.optionxform = str.lower
    with open(path, encoding="utf-8", errors="replace") as f:
        parser.read_string(f.read())
    return parser


def start_accessibility():
    # The accessibility bus starts on the first question; a program started before it would not join.
    pyatspi.Registry.getDesktop(0)


class Program:
    """The program copied into a fresh folder of its own, which is its program directory."""

    def __init__(self, folder=None):
        self.own = folder is None
        self.dir = folder or tempfile.mkdtemp(prefix="quorvel-process-")
        self.config = os.path.join(self.dir, "config")
        self.data = os.path.join(self.dir, "data")
        os.makedirs(os.path.join(self.config, "quorvelbookmark"), exist_ok=True)
        # started here before: the add-user wizard of the very first start does not come
        with open(os.path.join(self.config, "quorvelbookmark", "registry.ini"), "w") as f:
            f.write("[software\\quorvelbookmark\\reg]\nnewuser=1\n")
        shutil.copy(PROGRAM, os.path.join(self.dir, "quorvel-bookmark"))
        # the browser extension's host, which the program expects beside itself
        shutil.copy(os.path.join(os.path.dirname(PROGRAM), "quorvel-bookmark-host"),
                    os.path.join(self.dir, "quorvel-bookmark-host"))
        self.home = os.path.join(self.dir, "home")
        os.makedirs(self.home, exist_ok=True)
        self.proc = None

    def file(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, text):
        with open(self.file(name), "w", encoding="utf-8") as f:
            f.write(text)

    def environment(self):
        """The program's surroundings: its own configuration and data folders, the real display."""
        env = dict(os.environ)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_QPA_PLATFORM"] = "xcb"
        env["XDG_CONFIG_HOME"] = self.config
        env["XDG_DATA_HOME"] = self.data
        env["HOME"] = self.home
        return env

    def start(self, *args):
        self.proc = subprocess.Popen([self.file("quorvel-bookmark"), *args], cwd=self.dir, env=self.environment(),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return self

    def app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            try:
                if a is not None and a.get_process_id() == self.proc.pid:
                    return a
            except Exception:
                pass
        return None

    def wait_for_control(self, role, name, timeout=30.0):
        return wait_for(lambda: find(self.app(), role, name), timeout)

    def login(self, password):
        field = self.wait_for_control("password text", "Password")
        assert field is not None, "the login dialog did not come"
        field.queryEditableText().setTextContents(password)
        press(self.wait_for_control("push button", "Ok"))
        assert wait_for(lambda: self.logged_in()), "the login did not succeed"

    def logged_in(self):
        add = find(self.app(), "push button", "Add Bookmark")
        return add is not None and add.getState().contains(pyatspi.STATE_ENABLED)

    def wait_end(self, timeout=10.0):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def window_id(self):
        out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.proc.pid),
                              "--name", "V2.11"], capture_output=True, text=True, timeout=15).stdout.split()
        return out[0] if out else None

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()

    def remove(self):
        self.stop()
        if self.own:
            shutil.rmtree(self.dir, ignore_errors=True)


class WindowManager:
    def __init__(self):
        self.proc = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)

    def stop(self):
        self.proc.send_signal(signal.SIGTERM)
        self.proc.wait()



class WindowManagerTest(unittest.TestCase):
    """Tests of real windows: the accessibility bus up before any program starts, and a window manager."""

    @classmethod
    def setUpClass(cls):
        start_accessibility()
        cls.wm = WindowManager()

    @classmethod
    def tearDownClass(cls):
        cls.wm.stop()


def connect_store(path):
    """A connection to the program's store with its comparison of texts (letter case ignored)."""
    db = sqlite3.connect(path)
    db.create_collation("unicase", lambda a, b: (a.casefold() > b.casefold()) - (a.casefold() < b.casefold()))
    return db
