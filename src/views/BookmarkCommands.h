#pragma once

#include "store/Schema.h"

#include <QString>
#include <functional>

class Tvkmep_main;
class Tmyaddedit;

// The commands that add, edit, delete, mark and subscribe Bookmarks, delete duplicates and
// compact the database file.
class BookmarkCommands {
  public:
    explicit BookmarkCommands(Tvkmep_main& w);
    ~BookmarkCommands();

    Tmyaddedit& dialog() { return *m_dialog; }

    void vkaddClick();
    void vkeditClick();
    void vkdelClick();
    // Flips a flag (yncheck or yndz) of every row to act on to the negation of the current row's.
    void flipFlag(Col column);
    void deleteDuplicates();
    void compressDatabase();

    // The compaction itself; tests replace it.
    std::function<void(const QString&, const QString&)> compactFile;

  private:
    void afterSave(bool add);

    Tvkmep_main& m_w;
    Tmyaddedit* m_dialog;
};
