/*
 * A read-only table of Bookmarks that draws its own row and column lines and turns a left-button
 * drag into a text drag of what dragText returns. Letters typed and palette changes go to
 * callbacks when these are set, and going to a row keeps the horizontal scroll position.
 * rowsToActOn gives the commands their rows.
 */
#include "views/BookmarkGrid.h"

#include "app/Icons.h"

#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>

BookmarkGrid::BookmarkGrid(QWidget* parent) : QTableView(parent) {
    setShowGrid(false); // the lines are drawn by paintEvent
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false); // the drag below offers the address only
    verticalHeader()->hide();
    // The last column shown takes the width the others leave, so a wider window shows more of it.
    horizontalHeader()->setStretchLastSection(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setWordWrap(false);
    // The default drag offers the text alone, for copying only, with the program icon centred
    // under the pointer; exec returns when the drag ends.
    startTextDrag = [this](const QString& text) {
        auto* drag = new QDrag(this);
        auto* mime = new QMimeData;
        mime->setText(text);
        drag->setMimeData(mime);
        drag->setPixmap(Icons::icon(Icons::Kind::Program).pixmap(32, 32));
        drag->setHotSpot(QPoint(16, 16));
        drag->exec(Qt::CopyAction);
    };
}

void BookmarkGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!model() || model()->rowCount() == 0) return;
    // A line under every row, and one right of every column when asked for, as far as the cells go.
    QPainter p(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The pen takes the style's grid line colour, the colour QTableView would use for its own
    // grid.
    p.setPen(QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this))));
    // The lines stop at the right edge of the rightmost shown column instead of running across the
    // empty part of the viewport.
    int right = 0;
    for (int c = 0; c < model()->columnCount(); ++c)
        if (!isColumnHidden(c)) right = qMax(right, columnViewportPosition(c) + columnWidth(c));
    const int first = qMax(0, rowAt(0));
    // rowAt gives -1 below the last row, so when the rows end above the viewport's bottom the last
    // row is the last one drawn.
    int last = rowAt(viewport()->height() - 1);
    if (last < 0) last = model()->rowCount() - 1;
    // The bottom of the last row drawn becomes the length of the column lines, so they end with
    // the cells.
    int bottom = 0;
    for (int r = first; r <= last; ++r) {
        bottom = rowViewportPosition(r) + rowHeight(r) - 1;
        p.drawLine(0, bottom, right - 1, bottom);
    }
    if (!m_columnLines) return;
    for (int c = 0; c < model()->columnCount(); ++c) {
        if (isColumnHidden(c)) continue;
        const int x = columnViewportPosition(c) + columnWidth(c) - 1;
        p.drawLine(x, 0, x, bottom);
    }
}

void BookmarkGrid::setColumnLines(bool on) {
    m_columnLines = on;
    viewport()->update();
}

QList<int> BookmarkGrid::rowsToActOn() const {
    QList<int> rows;
    if (selectionModel()) {
        for (const QModelIndex& i : selectionModel()->selectedRows())
            rows << i.row();
        // selectedRows comes in the order of selecting, so it is sorted into row order.
        std::sort(rows.begin(), rows.end());
    }
    // A single selected row is treated like none: the current row is used.
    if (rows.size() >= 2) return rows;
    if (currentIndex().isValid()) return {currentIndex().row()};
    return {};
}

void BookmarkGrid::mousePressEvent(QMouseEvent* event) {
    // The press point is kept in viewport coordinates to measure how far the pointer has moved.
    m_pressPos = event->position().toPoint();
    QTableView::mousePressEvent(event);
}

void BookmarkGrid::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier) {
        const QPoint d = event->position().toPoint() - m_pressPos;
        const QString text = dragText ? dragText() : QString();
        // A move of 10 pixels right and 3 down starts a drag; 9 and 9 does not.
        if (!text.isEmpty() && (qAbs(d.x()) >= DragDistance || qAbs(d.y()) >= DragDistance)) {
            startTextDrag(text);
            return;
        }
        // The base class never sees a move with the left button alone held.
        return; // no rubber-band selection while the button is held
    }
    QTableView::mouseMoveEvent(event);
}

void BookmarkGrid::keyboardSearch(const QString& search) {
    if (typed)
        typed(search);
    else
        QTableView::keyboardSearch(search);
}

void BookmarkGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && paletteChanged) paletteChanged();
}

void BookmarkGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // The horizontal scroll value is restored after the base class scrolls, so only vertical
    // scrolling remains.
    const int across = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(across);
}
