#pragma once

#include "store/Database.h"
#include "store/Schema.h"

#include <QDateTime>
#include <QVector>
#include <array>

// One Bookmark as the list holds it: a value per column of my_address (a null QVariant for an
// empty value). Dates are kept as the stored text "yyyy-MM-dd hh:mm:ss".
struct BookmarkRow {
    std::array<QVariant, ColumnCount> v;

    const QVariant& operator[](Col c) const { return v[static_cast<int>(c)]; }
    QVariant& operator[](Col c) { return v[static_cast<int>(c)]; }
    QString text(Col c) const { return (*this)[c].toString(); }
    bool flag(Col c) const { return (*this)[c].toBool(); }
    qint64 id() const { return (*this)[Col::Id].toLongLong(); }
};

QString timeText(const QDateTime& t);
QDateTime timeFromText(const QString& s);

// The columns of my_address that a query's result columns stand for (-1 for any other), and one
// result row read through that map.
QVector<int> bookmarkColumnMap(const Query& q);
BookmarkRow readBookmarkRow(const Query& q, const QVector<int>& map);
