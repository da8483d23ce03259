#pragma once

#include <QString>

class Tvkmep_main;

// The grid's behaviour around its rows: caption and hint of the current row, the commands enabled
// by the list, the context menu's pop-up rules and the sort submenu.
class GridView {
  public:
    explicit GridView(Tvkmep_main& w);

    // Runs whenever the Bookmark list's current row or data changes.
    void dataChanged();
    // Each time the context menu opens.
    void menuAboutToShow();
    // A sort item: 31 rating, 32 title, 33 visits, 34 ascending, 35 descending.
    void sortCommand(int tag);
    // The hint text of the current row.
    QString hintText() const;

  private:
    Tvkmep_main& m_w;
};
