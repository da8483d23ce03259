#pragma once

#include "store/BookmarkList.h"
#include "store/Database.h"

#include <QTemporaryDir>

// A fresh program directory with its own files.
class ProgramDir {
  public:
    ProgramDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    void write(const QString& name, const QByteArray& data) const;
    QByteArray read(const QString& name) const;
    bool exists(const QString& name) const;

  private:
    QTemporaryDir m_dir;
};

struct BookmarkFixture {
    QString user, category, subcategory, name, address;
    QString rating = QStringLiteral("A");
    QString description = QString();
    bool marked = false, subscribed = false;
    QVariant number = QVariant();
};

// Inserts a Bookmark directly; returns its id.
qint64 addBookmark(Database& db, const BookmarkFixture& b);
void addAccount(Database& db, const QString& user, const QString& password);
// The first column of every row a statement returns from the database of a program directory.
QStringList storedValues(const QString& programDir, const QString& sql);
