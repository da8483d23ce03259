#pragma once
// Another program on the store: it stores many rows of "ann" ("Bulk page 0" .. at "http://bulk/0" ..,
// under Bulk/Rows) and then keeps the store from being written, so the word index cannot take them in
// until release(). The program's searches meanwhile read those rows one by one.
#include "store/TextCompare.h"

#include <QFile>
#include <QString>
#include <sqlite3.h>

class HeldBackRows {
  public:
    HeldBackRows(const QString& programDir, int rows) {
        const QString path = programDir + QStringLiteral("/database.mdb");
        m_ok = sqlite3_open(QFile::encodeName(path).constData(), &m_db) == SQLITE_OK;
        if (!m_ok) return;
        TextCompare::install(m_db);
        sqlite3_busy_timeout(m_db, 5000);
        QString sql = QStringLiteral("begin immediate;");
        for (int i = 0; i < rows; ++i)
            sql +=
                QStringLiteral("insert into my_address (\"user\", main_name, child_name, \"name\", address) "
                               "values ('ann', 'Bulk', 'Rows', 'Bulk page %1', 'http://bulk/%1');")
                    .arg(i);
        m_ok = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
               sqlite3_exec(m_db, "commit; begin immediate;", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~HeldBackRows() { sqlite3_close(m_db); }
    HeldBackRows(const HeldBackRows&) = delete;
    HeldBackRows& operator=(const HeldBackRows&) = delete;
    // The rows are stored and the store is held.
    bool ok() const { return m_ok; }
    // Lets the store go: the rows are indexed.
    bool release() { return sqlite3_exec(m_db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK; }

  private:
    sqlite3* m_db = nullptr;
    bool m_ok = false;
};
