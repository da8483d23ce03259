#pragma once

#include <QTableView>

// The grid of Bookmarks: whole rows, read-only, several rows selectable. Pressing the left button
// and moving 10 pixels or more along either axis drags the current Bookmark's address out as text.
class BookmarkGrid : public QTableView {
    Q_OBJECT
  public:
    static constexpr int DragDistance = 10;

    explicit BookmarkGrid(QWidget* parent = nullptr);

    // The address offered by a drag; empty starts none.
    std::function<QString()> dragText;
    // Starts the drag; tests replace it to see what would be dragged.
    std::function<void(const QString&)> startTextDrag;
    // Letters typed while the grid has the focus, for the find bar (instead of jumping to a row).
    std::function<void(const QString&)> typed;
    // Told when the desktop's palette changed (a dark theme chosen, say).
    std::function<void()> paletteChanged;

    // Rows to act on: every selected row in row order when two or more are selected, otherwise
    // the current row alone.
    QList<int> rowsToActOn() const;

    // Lines between rows are always drawn; lines between columns only when asked for (while the
    // address or the description column is shown).
    void setColumnLines(bool on);
    bool columnLines() const { return m_columnLines; }

    void keyboardSearch(const QString& search) override;
    // Going to a row scrolls up or down only: rows are chosen whole, so a title wider than the grid
    // does not push the rating out of sight.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QPoint m_pressPos;
    bool m_columnLines = false;
};
