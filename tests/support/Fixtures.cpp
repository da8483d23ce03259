/*
 * Fixtures for tests: a throwaway program directory whose files are written, read and checked by
 * name, plus helpers that insert Bookmark and account rows straight into the store and read query
 * results back. The constructor fails the test if the temporary folder could not be made.
 */
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

ProgramDir::ProgramDir() {
    QVERIFY2(m_dir.isValid(), "no temporary folder");
}

void ProgramDir::write(const QString& name, const QByteArray& data) const {
    // Parent folders are created first, so a name such as "sub/x.ini" works; a file that cannot be
    // opened stops the whole run.
    QDir().mkpath(QFileInfo(file(name)).absolutePath());
    QFile f(file(name));
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write fixture %s", qPrintable(name));
    f.write(data);
}

QByteArray ProgramDir::read(const QString& name) const {
    QFile f(file(name));
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool ProgramDir::exists(const QString& name) const {
    return QFile::exists(file(name));
}

qint64 addBookmark(Database& db, const BookmarkFixture& b) {
    // Every row gets the same fixed time.
    db.exec(
        {QStringLiteral("insert into my_address (mylevel, \"name\", \"user\", main_name, child_name, address,"
                        " \"number\", mytime, bz, yndz, yncheck) values (:l, :n, :u, :m, :c, :a, :num,"
                        " '2026-01-01 10:00:00', :bz, :s, :k)"),
         {{"l", b.rating},
          {"n", b.name},
          {"u", b.user},
          {"m", b.category},
          {"c", b.subcategory},
          {"a", b.address},
          {"num", b.number},
          {"bz", b.description},
          {"s", b.subscribed},
          {"k", b.marked}}});
    return db.lastInsertId();
}

void addAccount(Database& db, const QString& user, const QString& password) {
    db.exec({QStringLiteral("insert into dl_table (mepuser, meppassword) values (:u, :p)"),
             {{"u", user}, {"p", password}}});
}

QStringList storedValues(const QString& programDir, const QString& sql) {
    // Opens its own connection on the directory and returns the first column of each row as text.
    Database db;
    db.open(programDir);
    QStringList out;
    Query q(db, Statement(sql));
    while (q.step())
        out << q.text(0);
    return out;
}
