#!/usr/bin/python3
# A bookmark HTML export reads back in a real browser (headless Chromium) with the very names, titles
# and addresses that were exported: "&", "<", ">" and quotes written as references, letters beyond
# ASCII read as UTF-8.
import html.parser
import os
import subprocess
import tempfile
import unittest

SAMPLE = os.path.join(os.path.dirname(os.environ["QUORVEL_PROGRAM"]), "tests", "export_sample")

EXPECTED_HEADINGS = ['Plain', 'Ordinary', 'Tom & Jerry "<Cartoons>"', 'Söhne & Töchter']
EXPECTED_LINKS = [
    ("http://plain.example/a&amp;b", "1 < 2 > 0 &amp; done"),
    ("http://example.org/?a=1&b=2&lt=3", 'King Arthur "Recipes" & <more>'),
    ("https://example.jp/パス?q=\"x\"&y='z'", "Sally's café ☕ 日本語"),
]


class Reader(html.parser.HTMLParser):
    """What the browser's document holds: the folder headings and the links, in order."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.headings, self.links, self.open = [], [], None

    def handle_starttag(self, tag, attrs):
        if tag in ("h3", "a"):
            self.open = [tag, dict(attrs).get("href"), ""]

    def handle_data(self, data):
        if self.open:
            self.open[2] += data

    def handle_endtag(self, tag):
        if self.open and tag == self.open[0]:
            if tag == "h3":
                self.headings.append(self.open[2])
            else:
                self.links.append((self.open[1], self.open[2]))
            self.open = None


class ExportInBrowserTest(unittest.TestCase):
    def test_chromium_reads_what_was_exported(self):
        with tempfile.TemporaryDirectory() as folder:
            exported = os.path.join(folder, "bookmarks.htm")
            subprocess.run([SAMPLE, exported], check=True, timeout=60)
            dom = subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                                  "--no-first-run", "--disable-background-networking", "--disable-component-update",
                                  "--disable-sync", "--user-data-dir=" + os.path.join(folder, "profile"),
                                  "--dump-dom", "file://" + exported],
                                 capture_output=True, timeout=120)
            self.assertEqual(dom.returncode, 0, dom.stderr.decode(errors="replace")[-2000:])
            reader = Reader()
            reader.feed(dom.stdout.decode("utf-8"))
            self.assertEqual(reader.headings, EXPECTED_HEADINGS)
            self.assertEqual(reader.links, EXPECTED_LINKS)


if __name__ == "__main__":
    unittest.main(verbosity=2)
