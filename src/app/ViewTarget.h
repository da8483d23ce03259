#pragma once

#include <QString>

// Where the view goes after a command: the tab of a Category, the button of a Subcategory in it, and
// the Bookmark of that title and address. An empty Category means the first tab; an empty
// Subcategory the first button; no Bookmark found, the first row.
struct ViewTarget {
    QString category, subcategory, title, address;
};

// A page handed in from outside to be added as a Bookmark.
struct PageToAdd {
    QString title, address;
};
