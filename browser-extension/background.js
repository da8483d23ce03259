// Quorvel Bookmark in the browser: the context-menu entries that add the page or the link under the
// mouse, the user's own entries that type a stored text into a field, all through the native-
// messaging host "quorvel.bookmark", which passes them on to the running program.
"use strict";

const api = globalThis.browser ?? globalThis.chrome;
const HOST = "quorvel.bookmark";
const ADD_PAGE = "quorvel-add-page";
const ADD_LINK = "quorvel-add-link";
const ENTRY = "quorvel-entry:";

// The user's own entries, as the program's editor keeps them: [{name, content}].
let entries = [];

function ask(message) {
  return api.runtime.sendNativeMessage(HOST, message);
}

async function buildMenus() {
  await api.contextMenus.removeAll();
  const made = () => void api.runtime.lastError;
  api.contextMenus.create({ id: ADD_PAGE, title: "Add bookmark to Quorvel", contexts: ["page"] }, made);
  api.contextMenus.create({ id: ADD_LINK, title: "Add link to Quorvel", contexts: ["link", "image"] }, made);
  entries.forEach((entry, i) => {
    api.contextMenus.create({ id: ENTRY + i, title: entry.name, contexts: ["editable"] }, made);
  });
}

// One rebuild at a time: two at once would make the same entries twice.
let menus = Promise.resolve();
function rebuildMenus() {
  menus = menus.then(buildMenus, buildMenus);
  return menus;
}

// Reads the user's own entries again; the menus follow. Returns what the host answered.
async function loadEntries() {
  let answer;
  try {
    answer = await ask({ op: "entries" });
    if (answer && answer.ok && Array.isArray(answer.entries)) {
      entries = answer.entries.filter((e) => typeof e.name === "string" && typeof e.content === "string");
      await api.storage.local.set({ entries });
    }
  } catch (e) {
    answer = { ok: false, error: String(e && e.message ? e.message : e) };
  }
  await rebuildMenus();
  return answer;
}

async function addToQuorvel(url, title) {
  if (!url) return { ok: false, error: "No address" };
  try {
    return await ask({ op: "add", url, title: title || url });
  } catch (e) {
    return { ok: false, error: String(e && e.message ? e.message : e) };
  }
}

// Runs in the page, in the frame where the menu was opened: types the text into the field with the
// focus, over its selection or at its caret, when it is a text field, a text area or a password field.
function typeIntoField(text) {
  const field = document.activeElement;
  if (!field) return false;
  const isArea = field.tagName === "TEXTAREA";
  const type = (field.type || "").toLowerCase();
  const isField = field.tagName === "INPUT" && (type === "text" || type === "password");
  if (!isArea && !isField) return false;
  const start = field.selectionStart ?? field.value.length;
  const end = field.selectionEnd ?? start;
  field.setRangeText(text, start, end, "end");
  field.dispatchEvent(new Event("input", { bubbles: true }));
  return true;
}

async function typeEntry(entry, tabId, frameId) {
  const results = await api.scripting.executeScript({
    target: { tabId, frameIds: [frameId || 0] },
    func: typeIntoField,
    args: [entry.content],
  });
  return Boolean(results && results[0] && results[0].result);
}

async function onMenuClicked(info, tab) {
  const id = String(info.menuItemId);
  if (id === ADD_PAGE) return addToQuorvel(info.pageUrl || (tab && tab.url), tab && tab.title);
  if (id === ADD_LINK) {
    const url = info.linkUrl || info.srcUrl;
    return addToQuorvel(url, info.linkText || url);
  }
  if (id.startsWith(ENTRY)) {
    const entry = entries[Number(id.slice(ENTRY.length))];
    if (entry && tab) return typeEntry(entry, tab.id, info.frameId);
  }
  return undefined;
}

api.contextMenus.onClicked.addListener((info, tab) => {
  onMenuClicked(info, tab);
});

// The entries follow the program's editor: at the browser's start, when the popup opens, and every
// minute.
api.runtime.onStartup.addListener(loadEntries);
api.runtime.onInstalled.addListener(loadEntries);
api.alarms.create("quorvel-entries", { periodInMinutes: 1 });
api.alarms.onAlarm.addListener((alarm) => {
  if (alarm.name === "quorvel-entries") loadEntries();
});
api.runtime.onMessage.addListener((message, sender, reply) => {
  if (message && message.reloadEntries) {
    loadEntries().then(reply);
    return true;
  }
  return false;
});

// A worker that the browser stopped and started again has its entries back at once.
api.storage.local.get("entries").then((stored) => {
  if (stored && Array.isArray(stored.entries) && entries.length === 0) {
    entries = stored.entries;
    rebuildMenus();
  }
});

// What the tests call, since a browser without a screen cannot open a context menu.
globalThis.quorvel = { onMenuClicked, loadEntries, addToQuorvel, entries: () => entries };
