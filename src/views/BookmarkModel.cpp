/*
 * Presents the rows of a BookmarkList as a four-column, read-only table for a Qt view, and reads
 * every cell from the list only when the view asks for it. The model stores the colours and fonts
 * and hands them out through the foreground and font roles. Changing them asks the view to repaint
 * every cell. reload only brackets a model reset.
 */
#include "views/BookmarkModel.h"

#include "store/BookmarkList.h"

BookmarkModel::BookmarkModel(BookmarkList& list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list) {}

void BookmarkModel::reload() {
    // Nothing happens between begin and end because the model keeps no copy of the rows. Views
    // drop their cached indexes and ask rowCount and data again.
    beginResetModel();
    endResetModel();
}

void BookmarkModel::setColours(const QColor& level, const QColor& site, const QColor& mark,
                               const QColor& subscribe, const QColor& others) {
    m_others = others;
    m_level = level;
    m_site = site;
    m_mark = mark;
    m_subscribe = subscribe;
    // The guard avoids index(-1, …) on an empty or closed list. With 3 rows the signal covers
    // cells (0,0) to (2,3).
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void BookmarkModel::setFonts(const QFont& level, const QFont& site, const QFont* others) {
    m_levelFont = level;
    m_siteFont = site;
    if (others) m_otherFont = *others;
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int BookmarkModel::rowCount(const QModelIndex& parent) const {
    // A closed list reports zero rows, so views never read from it. A valid parent asks for a
    // child level, which a flat table does not have.
    return parent.isValid() || !m_list.isOpen() ? 0 : m_list.rowCount();
}

int BookmarkModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BookmarkModel::data(const QModelIndex& index, int role) const {
    // A row past rowCount gives an empty value, and while the list is closed that is every row.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const BookmarkRow& r = m_list.row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Rating:
            return r.text(Col::Rating);
        case Title:
            return r.text(Col::Title);
        case Address:
            return r.text(Col::Address);
        default:
            // The Description column, and any column number past it.
            return r.text(Col::Description);
        }
    case Qt::ForegroundRole:
        // a subscribed row wins over a marked one
        if (r.flag(Col::Subscribed) && m_subscribe.isValid()) return m_subscribe;
        // Checked in this order: subscribed, then marked, then the colour for the column. An unset
        // QColor is invalid, so its rule is skipped. When no rule applies, the empty value leaves
        // the view's default colour.
        if (r.flag(Col::Marked) && m_mark.isValid()) return m_mark;
        if (index.column() == Rating && m_level.isValid()) return m_level;
        if (index.column() == Title && m_site.isValid()) return m_site;
        // Address and Description both use m_others.
        if (index.column() > Title && m_others.isValid()) return m_others;
        return {};
    case Qt::FontRole:
        // Address and Description share m_otherFont, which setFonts changes only when it is given
        // a pointer.
        return index.column() == Rating ? m_levelFont : index.column() == Title ? m_siteFont : m_otherFont;
    default:
        return {};
    }
}

QVariant BookmarkModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and other roles fall back to the view's defaults.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case Rating:
        return QStringLiteral("Rating");
    case Title:
        return QStringLiteral("Title");
    case Address:
        return QStringLiteral("URL");
    case Description:
        return QStringLiteral("Description");
    default:
        return {};
    }
}
