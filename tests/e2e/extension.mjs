// Drives the browser extension in a real headless Chromium: the extension loaded unpacked, its
// native-messaging host found through the manifest that the program registered. A browser without a
// screen cannot open a context menu, so the menu's click handler is called from the extension's
// service worker with what the browser would hand it. Prints what it saw as one JSON object.
//   node extension.mjs <extension folder> <test page address> <browser profile folder> <screenshot folder>
import { chromium } from "playwright-core";

const [extensionDir, pageUrl, profileDir, shots] = process.argv.slice(2);
const seen = {};

const context = await chromium.launchPersistentContext(profileDir, {
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: [
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    `--disable-extensions-except=${extensionDir}`,
    `--load-extension=${extensionDir}`,
  ],
});

try {
  let [worker] = context.serviceWorkers();
  if (!worker) worker = await context.waitForEvent("serviceworker", { timeout: 20000 });
  seen.extensionId = new URL(worker.url()).host;

  const page = await context.newPage();
  await page.goto(pageUrl);
  const tabOf = (url) =>
    worker.evaluate(async (u) => (await chrome.tabs.query({})).find((t) => t.url === u), url);
  const tab = await tabOf(pageUrl);

  // "Add bookmark to Quorvel" on the page, "Add link to Quorvel" on a link and on an image
  seen.addPage = await worker.evaluate(
    ([t]) => quorvel.onMenuClicked({ menuItemId: "quorvel-add-page", pageUrl: t.url, frameId: 0 }, t),
    [tab],
  );
  seen.addLink = await worker.evaluate(
    ([t]) =>
      quorvel.onMenuClicked(
        { menuItemId: "quorvel-add-link", linkUrl: "http://example.org/linked", linkText: "Linked page" },
        t,
      ),
    [tab],
  );
  seen.addImage = await worker.evaluate(
    ([t]) => quorvel.onMenuClicked({ menuItemId: "quorvel-add-link", srcUrl: "http://example.org/picture.png" }, t),
    [tab],
  );

  // the user's own entries, then one typed into the text area over its selection
  seen.entries = await worker.evaluate(() => quorvel.loadEntries());
  await page.fill("#notes", "Dear Ann, XXX");
  await page.evaluate(() => {
    const notes = document.getElementById("notes");
    notes.focus();
    notes.setSelectionRange(10, 13);
  });
  seen.typed = await worker.evaluate(
    ([t]) => quorvel.onMenuClicked({ menuItemId: "quorvel-entry:0", frameId: 0 }, t),
    [tab],
  );
  seen.notes = await page.inputValue("#notes");

  // and into a text field inside a frame, at its caret
  const frame = page.frame({ name: "inner" });
  await frame.fill("#name", "Name: ");
  await frame.focus("#name");
  const frameId = await worker.evaluate(async ([t]) => {
    const found = await chrome.scripting.executeScript({
      target: { tabId: t.id, allFrames: true },
      func: () => document.getElementById("name") !== null,
    });
    return found.find((r) => r.result).frameId;
  }, [tab]);
  seen.typedInFrame = await worker.evaluate(
    ([t, f]) => quorvel.onMenuClicked({ menuItemId: "quorvel-entry:0", frameId: f }, t),
    [tab, frameId],
  );
  seen.frameName = await frame.inputValue("#name");
  // a button has no text to type into
  await page.focus("#go");
  seen.typedIntoButton = await worker.evaluate(
    ([t]) => quorvel.onMenuClicked({ menuItemId: "quorvel-entry:0", frameId: 0 }, t),
    [tab],
  );

  // the toolbar button's search
  const popup = await context.newPage();
  await popup.setViewportSize({ width: 360, height: 300 });
  await popup.goto(`chrome-extension://${seen.extensionId}/popup.html`);
  await popup.fill("#keywords", "news");
  await popup.click("#find");
  await popup.waitForSelector("#results li", { timeout: 10000 });
  seen.listed = await popup.$$eval("#results a", (links) => links.map((a) => [a.textContent, a.title]));
  await popup.screenshot({ path: `${shots}/popup.png` });
  await popup.click("[data-status='3']");
  await popup.waitForFunction(() => document.getElementById("message").textContent !== "Searching...");
  seen.marked = await popup.$$eval("#results a", (links) => links.map((a) => a.textContent));
  seen.markedMessage = await popup.textContent("#message");
  // a title opens its address in a new tab
  await popup.click("[data-status='2']");
  await popup.waitForSelector("#results li");
  const opened = context.waitForEvent("page");
  await popup.click("#results a");
  // the new tab shows about:blank until its navigation commits
  const tab2 = await opened;
  await tab2.waitForURL((url) => url.href !== "about:blank", { timeout: 15000 });
  seen.opened = tab2.url();
} catch (e) {
  seen.failure = String(e && e.stack ? e.stack : e);
} finally {
  await context.close();
}
process.stdout.write(JSON.stringify(seen) + "\n");
