#pragma once

#include "app/Session.h"

class DialogHost;
class Navigation;
class Selection;
class Store;

// The grid's "C&ut  Bookmarks", "C&opy Bookmarks" and "&Paste Bookmarks": the rows to act on are held
// by their ids, and a paste moves them into the current Subcategory; after a copy, a copy of each
// stays where it stood.
class CutCopyPaste {
  public:
    CutCopyPaste(Store& store, Session& session, DialogHost& host, Navigation& navigation,
                 Selection& selection)
        : m_store(store), m_session(session), m_host(host), m_navigation(navigation), m_selection(selection) {
    }

    // Holds the rows to act on, to be cut or copied. Nothing in the store changes.
    void hold(Session::Held mode);
    void paste();

  private:
    Store& m_store;
    Session& m_session;
    DialogHost& m_host;
    Navigation& m_navigation;
    Selection& m_selection;
};
