// The toolbar button's small search: keywords (the program's search 1), or the subscribed (2),
// marked (3) and recently visited (4) Bookmarks; a title opens its address in a new tab. The
// program gives at most "IE bookmarks number" of them.
"use strict";

const api = globalThis.browser ?? globalThis.chrome;
const HOST = "quorvel.bookmark";

function show(text) {
  document.getElementById("message").textContent = text;
}

function list(rows) {
  const ul = document.getElementById("results");
  ul.replaceChildren();
  for (const [title, url] of rows) {
    const a = document.createElement("a");
    a.href = url;
    a.textContent = title || url;
    a.title = url;
    a.addEventListener("click", (event) => {
      event.preventDefault();
      api.tabs.create({ url });
    });
    const li = document.createElement("li");
    li.append(a);
    ul.append(li);
  }
}

async function search(keywords, status) {
  show("Searching...");
  try {
    const answer = await api.runtime.sendNativeMessage(HOST, { op: "search", keywords, status });
    if (!answer || !answer.ok) {
      list([]);
      show((answer && answer.error) || "No answer from Quorvel Bookmark");
      return;
    }
    list(answer.rows);
    show(answer.rows.length ? "" : "No bookmarks satisfy query conditions");
  } catch (e) {
    list([]);
    show(String(e && e.message ? e.message : e));
  }
}

document.getElementById("search").addEventListener("submit", (event) => {
  event.preventDefault();
  const words = document.getElementById("keywords").value.trim();
  if (!words) {
    show("Please input text to search");
    return;
  }
  search(words, 1);
});
for (const button of document.querySelectorAll("[data-status]")) {
  button.addEventListener("click", () => search("", Number(button.dataset.status)));
}

// The user's own entries follow the program's editor each time the popup opens.
api.runtime.sendMessage({ reloadEntries: true }).catch(() => {});
