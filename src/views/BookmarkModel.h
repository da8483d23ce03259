#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>

class BookmarkList;

// The grid's four columns over the rows the Bookmark list holds: rating, title, address and
// description. No widget per row, so tens of thousands of rows scroll freely.
class BookmarkModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { Rating, Title, Address, Description, ColumnCount };

    explicit BookmarkModel(BookmarkList& list, QObject* parent = nullptr);

    // Tells the views that the list was reopened or changed.
    void reload();
    void setColours(const QColor& level, const QColor& site, const QColor& mark, const QColor& subscribe,
                    const QColor& others);
    // The rating column's and the title column's fonts; the address and description columns keep
    // theirs unless one is given.
    void setFonts(const QFont& level, const QFont& site, const QFont* others = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    BookmarkList& m_list;
    QColor m_level, m_site, m_mark, m_subscribe, m_others;
    QFont m_levelFont, m_siteFont, m_otherFont;
};
