#!/usr/bin/python3
# The browser extension in a real headless Firefox ESR: installed as a temporary add-on through the
# browser's debugging protocol, its native-messaging host found through the manifest that the program
# registered in ~/.mozilla. What the menus and the toolbar popup would do is run in the extension's
# background page, as a browser without a screen cannot show them.
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import firefox_rdp  # noqa: E402
import test_extension as fixture  # noqa: E402

EXTENSION = os.path.join(fixture.BUILD, "browser-extension")
WAIT = "await new Promise((r) => setTimeout(r, 100));"


class FirefoxExtensionTest(fixture.ExtensionFixture):
    def test_menus_typing_and_search_in_firefox(self):
        firefox = firefox_rdp.Firefox(self.env)
        self.addCleanup(firefox.close)
        addon = firefox.install(EXTENSION)
        self.assertEqual(addon["id"], "quorvel-bookmark@quorvel.example")
        # the one property Firefox does not know is the key that gives Chromium a fixed id
        self.assertEqual([w for w in addon.get("warnings", []) if "key" not in w], [])

        page = json.dumps(self.page_url)
        tab = firefox.run("const t = await browser.tabs.create({url: %s});"
                          "for (let i = 0; i < 200; ++i) { const s = await browser.tabs.get(t.id);"
                          "  if (s.status === 'complete' && s.url === %s) return s.id; %s }"
                          "throw new Error('the page did not load');" % (page, page, WAIT))
        get_tab = "const t = await browser.tabs.get(%d);" % tab

        # "Add bookmark to Quorvel" on the page, "Add link to Quorvel" on a link
        added = firefox.run(get_tab + "return [await quorvel.onMenuClicked({menuItemId: 'quorvel-add-page', "
                            "pageUrl: t.url, frameId: 0}, t), await quorvel.onMenuClicked({menuItemId: "
                            "'quorvel-add-link', linkUrl: 'http://example.org/linked', linkText: 'Linked page'}, t)];")
        self.assertEqual(added, [{"ok": True}, {"ok": True}])
        self.assertEqual(self.program.added, [(self.page_url, "Quorvel test page"),
                                              ("http://example.org/linked", "Linked page")])

        # the user's own entry, typed into the text area over its selection
        entries = firefox.run("return await quorvel.loadEntries();")
        self.assertEqual(entries["entries"], [{"name": "Signature", "content": "Best regards"}])
        typed = firefox.run(get_tab + "await browser.scripting.executeScript({target: {tabId: t.id}, func: () => {"
                            "  const n = document.getElementById('notes'); n.value = 'Dear Ann, XXX'; n.focus();"
                            "  n.setSelectionRange(10, 13); }});"
                            "const typed = await quorvel.onMenuClicked({menuItemId: 'quorvel-entry:0', frameId: 0}, t);"
                            "const [r] = await browser.scripting.executeScript({target: {tabId: t.id},"
                            "  func: () => document.getElementById('notes').value});"
                            "return [typed, r.result];")
        self.assertEqual(typed, [True, "Dear Ann, Best regards"])

        # the toolbar button's popup, opened in a tab of its own, searching
        listed = firefox.run("await browser.tabs.create({url: browser.runtime.getURL('popup.html')});"
                             "let view; for (let i = 0; i < 200 && !view; ++i) {"
                             "  view = browser.extension.getViews({type: 'tab'}).find((v) =>"
                             "    v.document.readyState === 'complete' && v.document.getElementById('keywords'));"
                             "  if (!view) %s }"
                             "view.document.getElementById('keywords').value = 'news';"
                             "view.document.getElementById('find').click();"
                             "for (let i = 0; i < 200; ++i) {"
                             "  const links = [...view.document.querySelectorAll('#results a')];"
                             "  if (links.length) return links.map((a) => [a.textContent, a.title]); %s }"
                             "throw new Error('the popup listed nothing');" % (WAIT, WAIT))
        self.assertEqual(listed, [["Daily news", "http://news.example/"], ["Weekly news", "http://weekly.example/"]])
        self.assertIn(("news", 1), self.program.searched)


if __name__ == "__main__":
    unittest.main(verbosity=2)
