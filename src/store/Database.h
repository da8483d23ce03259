#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
class WordIndexer;

// A statement text with its named parameters (names without the leading colon). Values are always
// bound, never spliced into the text.
struct Statement {
    QString text;
    QList<QPair<QString, QVariant>> params;
    // The same list read through the word index, when the store has one (a keyword search).
    QString indexedText;

    Statement() = default;
    Statement(QString t) : text(std::move(t)) {}
    Statement(const char* t) : text(QString::fromLatin1(t)) {}
    Statement(QString t, QList<QPair<QString, QVariant>> p) : text(std::move(t)), params(std::move(p)) {}
    void bind(const QString& name, const QVariant& value);
    bool operator==(const Statement& o) const {
        return text == o.text && params == o.params && indexedText == o.indexedText;
    }
};

// The one connection to "database.mdb" in the program directory.
class Database {
  public:
    static QString fileName() { return QStringLiteral("database.mdb"); }

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens <dir>/database.mdb. A missing file is created with the schema and the ADMINISTER
    // account; an existing file that is not such a database is left untouched and DbError is thrown.
    void open(const QString& programDir);
    // Opens <dir>/database.mdb for reading only: nothing is created, migrated or changed (a reader in
    // another thread uses it beside the connection that writes).
    void openForReading(const QString& programDir);
    // Opens <dir>/database.mdb to write, as it is: nothing is created, checked or migrated (the
    // connection of a worker beside the store's own).
    void openForWork(const QString& programDir);
    // A new store of the same schema that lives in memory only, for readers tried on outside input.
    void openInMemory();
    void close();
    bool isOpen() const { return m_db != nullptr; }
    bool isReadOnly() const;
    QString path() const { return m_path; }
    QString directory() const { return m_dir; }
    sqlite3* handle() const { return m_db; }

    // Runs a statement that returns no rows; returns the number of rows changed.
    int exec(const Statement& st);
    // Prepares a statement and throws on error, without running it.
    void prepareOnly(const QString& sql);
    qint64 lastInsertId() const;
    // Whether the word index is there and may be used (the store can be written and it was checked).
    bool wordIndexReady() const { return m_wordIndex; }
    void setWordIndexReady(bool on) { m_wordIndex = on; }
    // The word index brought up to date in a thread of its own, on a connection of its own, a few
    // thousand rows a transaction, so that nobody waits for many rows to be indexed; the duplicate
    // lists' indexes that a large insert left to be made are made there first. It ends when nothing is left,
    // when stopIndexing() is called and when the store closes; called while it runs, it looks for work
    // once more before it ends. A store in memory, or one that cannot be written, is indexed where it
    // is asked for instead. With checkFirst the work first compares the rows of the index with the
    // Bookmarks and builds it anew when some are missing (a damaged or half-copied file); false when
    // no work could be started.
    bool startIndexing(bool checkFirst = false);
    // Whether work in the background can be started (a store in a file that can be written).
    bool canIndexInBackground() const;
    void stopIndexing();
    // Waits until the work in the background is done.
    void finishIndexing();
    bool indexing() const;
    // Rows are being indexed, or the duplicate lists' indexes made before them (not only the counts
    // compared): the index cannot answer yet.
    bool indexingRows() const;
    // A second connection to the same file, for reading only, that a thread reads with while this
    // connection reads too (one thread at a time). Opened on first use and kept, warm, until this
    // one closes; nothing for a store in memory or where it cannot be opened.
    Database* companion();

    // Throws DbError with the engine's current message.
    [[noreturn]] void fail() const;

    // The tables a committed change touched.
    enum Changed : unsigned { BookmarksChanged = 1, AccountsChanged = 2 };
    // Told once a change is kept: after a statement that ran outside a transaction, or after the
    // transaction that made it was committed (a rolled back one tells nothing). The listener may read
    // the store; it must not throw.
    void setChangeListener(std::function<void(unsigned)> listener) { m_listener = std::move(listener); }
    // Tells the listener what was changed since it was last told, unless a transaction is still open.
    void announceChanges();

  private:
    friend class Query;
    // A prepared statement with the positions of the parameter names it was last given.
    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        QList<QPair<QString, int>> names;
    };
    // Prepared statements kept for reuse, keyed by their text.
    Prepared takeStatement(const QString& text);
    void giveBack(const QString& text, Prepared prepared);
    void clearCache();
    enum class OpenAs { Store, Reader, Worker };
    void openFile(const QString& programDir, OpenAs as);
    static int onBusy(void* self, int tries);
    void openPath(bool exists, bool inMemory, OpenAs as = OpenAs::Store);

    sqlite3* m_db = nullptr;
    QHash<QString, Prepared> m_cache;
    QString m_path;
    QString m_dir;
    bool m_wordIndex = false;
    unsigned m_changed = 0;
    std::function<void(unsigned)> m_listener;
    std::unique_ptr<WordIndexer> m_indexer;
    std::unique_ptr<Database> m_companion;
};

// A prepared statement with its parameters bound; step() moves to the next result row.
class Query {
  public:
    // A parameter given as a void* is bound as a pointer of this kind, for the store's own functions.
    static constexpr const char* kPointerType = "quorvel";

    Query(Database& db, const Statement& st);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool step();
    int columnCount() const;
    QString columnName(int i) const;
    bool isNull(int i) const;
    // The engine's kind of value of a column in this row (SQLITE_INTEGER, SQLITE_TEXT, ...).
    int type(int i) const;
    QVariant value(int i) const;
    QString text(int i) const;
    // The UTF-8 bytes of a column as the engine holds them, valid until the next step.
    QByteArrayView utf8(int i) const;
    qint64 integer(int i) const;

  private:
    Database& m_db;
    QString m_text;
    sqlite3_stmt* m_stmt = nullptr;
    QList<QPair<QString, int>> m_names; // the parameter positions of the statement
    QList<QByteArray> m_texts;          // bound texts, alive as long as the query
};

// All or nothing: what runs while it lives is kept only when commit() is called; otherwise it is
// undone when it goes (also when an error leaves the scope).
class Transaction {
  public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

  private:
    Database& m_db;
    bool m_active = false;
};
