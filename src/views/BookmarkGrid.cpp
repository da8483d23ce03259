#include "views/BookmarkGrid.h"

#include "app/Icons.h"

#include <QDrag>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>

namespace {
// Draws the grid's lines itself: one under every row, and one right of every cell when the grid
// asks for column lines.
class GridLines : public QStyledItemDelegate {
  public:
    explicit GridLines(BookmarkGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, option, index);
        const QColor colour(
            static_cast<QRgb>(m_grid->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, m_grid)));
        p->save();
        p->setPen(colour);
        const QRect r = option.rect;
        p->drawLine(r.bottomLeft(), r.bottomRight());
        if (m_grid->columnLines()) p->drawLine(r.topRight(), r.bottomRight());
        p->restore();
    }

  private:
    BookmarkGrid* m_grid;
};
} // namespace

BookmarkGrid::BookmarkGrid(QWidget* parent) : QTableView(parent) {
    setShowGrid(false);
    setItemDelegate(new GridLines(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false); // the drag below offers the address only
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setWordWrap(false);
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

void BookmarkGrid::setColumnLines(bool on) {
    m_columnLines = on;
    viewport()->update();
}

QList<int> BookmarkGrid::rowsToActOn() const {
    QList<int> rows;
    if (selectionModel()) {
        for (const QModelIndex& i : selectionModel()->selectedRows())
            rows << i.row();
        std::sort(rows.begin(), rows.end());
    }
    if (rows.size() >= 2) return rows;
    if (currentIndex().isValid()) return {currentIndex().row()};
    return {};
}

void BookmarkGrid::mousePressEvent(QMouseEvent* event) {
    m_pressPos = event->position().toPoint();
    QTableView::mousePressEvent(event);
}

void BookmarkGrid::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier) {
        const QPoint d = event->position().toPoint() - m_pressPos;
        const QString text = dragText ? dragText() : QString();
        if (!text.isEmpty() && (qAbs(d.x()) >= DragDistance || qAbs(d.y()) >= DragDistance)) {
            startTextDrag(text);
            return;
        }
        return; // no rubber-band selection while the button is held
    }
    QTableView::mouseMoveEvent(event);
}
