#include "store/WordIndex.h"

#include "platform/Failure.h"
#include "store/Database.h"

#include <QSet>
#include <sqlite3.h>

namespace {
// The make of the index: raised whenever what it holds changes, so that an older index is built
// again. The folding of letters follows the Unicode tables of the Qt in use.
const int kMake = 2;

QString foldTag() {
    return QStringLiteral("qt-fold-") + QString::number(int(QChar::currentUnicodeVersion()));
}

const char* kDrop[] = {
    "drop trigger if exists bookmark_words_insert", "drop trigger if exists bookmark_words_update",
    "drop trigger if exists bookmark_words_delete", "drop table if exists bookmark_words_queue",
    "drop table if exists bookmark_words_state",    "drop table if exists bookmark_words",
};

// The index keeps no copy of the texts (content=''): taking a row out of it needs the texts it was
// indexed with, which the triggers keep in the queue, the first change of a row since the last sync
// winning. "indexed" tells whether the row was in the index then. New rows need no note: their ids
// are above the highest one indexed. Only the engine's own statements run in the triggers, so any
// program may write the store.
const char* kCreate[] = {
    "create virtual table bookmark_words using fts5(words, content='', detail=none, "
    "tokenize='trigram case_sensitive 1')",
    "create table bookmark_words_state (make integer not null, fold text not null, indexed integer not null)",
    "create table bookmark_words_queue (id integer primary key, indexed boolean not null, \"name\", address, "
    "bz,"
    " \"user\")",
    "create trigger bookmark_words_update after update of \"name\", address, bz, \"user\", id on my_address "
    "begin"
    " insert or ignore into bookmark_words_queue (id, indexed, \"name\", address, bz, \"user\") values "
    "(old.id,"
    " old.id <= (select indexed from bookmark_words_state), old.\"name\", old.address, old.bz, old.\"user\");"
    " insert or ignore into bookmark_words_queue (id, indexed) values (new.id, 0); end",
    "create trigger bookmark_words_delete after delete on my_address begin"
    " insert or ignore into bookmark_words_queue (id, indexed, \"name\", address, bz, \"user\") values "
    "(old.id,"
    " old.id <= (select indexed from bookmark_words_state), old.\"name\", old.address, old.bz, "
    "old.\"user\"); end",
};

// Inside a transaction a savepoint, outside one a transaction of its own that takes the store for
// writing at once (a worker may write beside this connection): the index changes with the work
// around it.
class Savepoint {
  public:
    explicit Savepoint(Database& db) : m_db(db), m_outer(sqlite3_get_autocommit(db.handle()) != 0) {
        db.exec(m_outer ? "begin immediate" : "savepoint word_index");
    }
    ~Savepoint() {
        if (m_open && m_db.isOpen())
            sqlite3_exec(m_db.handle(), m_outer ? "rollback" : "rollback to word_index; release word_index",
                         nullptr, nullptr, nullptr);
    }
    void release() {
        m_db.exec(m_outer ? "commit" : "release word_index");
        m_open = false;
    }

  private:
    Database& m_db;
    bool m_outer;
    bool m_open = true;
};

qint64 single(Database& db, const char* sql) {
    Query q(db, Statement(QString::fromLatin1(sql)));
    return q.step() ? q.integer(0) : 0;
}

// The index text of a row (id, name, address, bz, user) in UTF-8; texts of plain ASCII, the most of
// them, are folded byte by byte.
QByteArray wordsOf(const Query& q) {
    QByteArray out;
    for (int c = 1; c <= 3; ++c) {
        const QByteArrayView v = q.utf8(c);
        bool ascii = true;
        for (const char ch : v)
            if (static_cast<unsigned char>(ch) >= 0x80) {
                ascii = false;
                break;
            }
        if (ascii) {
            const qsizetype at = out.size();
            out.append(v);
            for (qsizetype i = at; i < out.size(); ++i)
                if (out[i] >= 'A' && out[i] <= 'Z') out[i] = char(out[i] + 32);
        } else {
            out.append(QString::fromUtf8(v).toCaseFolded().toUtf8());
        }
        out.append('\n');
    }
    out.append(WordIndex::userToken(q.text(4)).toUtf8());
    return out;
}

// Puts rows into the index, or takes them out with the texts they were indexed with, through one
// prepared statement.
class Writer {
  public:
    enum Mode { Add, Remove };
    Writer(Database& db, Mode mode) : m_db(db) {
        const char* sql = mode == Add ? "insert into bookmark_words (rowid, words) values (?, ?)"
                                      : "insert into bookmark_words (bookmark_words, rowid, words) "
                                        "values ('delete', ?, ?)";
        if (sqlite3_prepare_v2(db.handle(), sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            db.fail();
        }
    }
    ~Writer() { sqlite3_finalize(m_stmt); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Every row of a statement that selects id, name, address, bz, user; returns the highest id.
    qint64 rows(const Statement& st, qint64 highest) {
        Query q(m_db, st);
        while (q.step()) {
            const qint64 id = q.integer(0);
            const QByteArray w = wordsOf(q);
            sqlite3_bind_int64(m_stmt, 1, id);
            sqlite3_bind_text(m_stmt, 2, w.constData(), int(w.size()), SQLITE_STATIC);
            const int rc = sqlite3_step(m_stmt);
            sqlite3_reset(m_stmt);
            if (rc != SQLITE_DONE) m_db.fail();
            highest = qMax(highest, id);
        }
        return highest;
    }

  private:
    Database& m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

QString quoted(QString run) {
    return QLatin1Char('"') + run.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

const QString kRowsFrom = QStringLiteral("select id, \"name\", address, bz, \"user\" from my_address ");

bool current(Database& db) {
    Query q(db, Statement(QStringLiteral("select make, fold from bookmark_words_state")));
    if (!q.step()) return false;
    return q.integer(0) == kMake && q.text(1) == foldTag();
}

// True when every object of the index is there.
bool complete(Database& db) {
    return single(db, "select count(*) from sqlite_master where name in ('bookmark_words', "
                      "'bookmark_words_state', 'bookmark_words_queue', 'bookmark_words_update', "
                      "'bookmark_words_delete')") == 5;
}
} // namespace

namespace WordIndex {

QString userToken(const QString& user) {
    // FNV-1a over the folded name: the same token in every run and on every machine.
    quint32 h = 2166136261u;
    for (const char c : user.toCaseFolded().toUtf8()) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    const QChar mark(0x0001), first(0xE000 + h % 6400), second(0xE000 + (h / 6400) % 6400);
    return QString(mark) + first + second;
}

QString words(const QString& name, const QString& address, const QString& description, const QString& user) {
    return name.toCaseFolded() + QLatin1Char('\n') + address.toCaseFolded() + QLatin1Char('\n') +
           description.toCaseFolded() + QLatin1Char('\n') + userToken(user);
}

QString matchFor(const QStringList& keywords) {
    QStringList terms;
    QSet<QString> seen;
    for (const QString& keyword : keywords) {
        // Runs of three that cover the keyword are enough: the like test decides anyway, and fewer
        // terms are quicker to join.
        const QList<uint> points = keyword.toCaseFolded().toUcs4();
        if (points.size() < 3) continue;
        QList<qsizetype> starts;
        for (qsizetype i = 0; i + 3 <= points.size(); i += 3)
            starts << i;
        if (points.size() % 3) starts << points.size() - 3;
        for (const qsizetype i : starts) {
            QString run = QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData() + i), 3);
            if (seen.contains(run)) continue;
            seen.insert(run);
            terms << quoted(run);
        }
    }
    return terms.join(QLatin1String(" AND "));
}

namespace {
// The statement through the index, the index being up to date.
Statement indexedStatement(Database& db, const Statement& st) {
    Statement run(st.indexedText, st.params);
    // With several accounts the user's token narrows the rows to the user's own; with one it would
    // only cost time.
    if (single(db, "select count(*) from dl_table") > 1) {
        QString user, words;
        for (const auto& p : st.params) {
            if (p.first == QLatin1String("user")) user = p.second.toString();
            if (p.first == QLatin1String("words")) words = p.second.toString();
        }
        run.bind(QStringLiteral("words"), words + QLatin1String(" AND ") + quoted(userToken(user)));
    }
    return run;
}

// Indexes what the notes tell: at most `limit` queued ids and `limit` new rows, or all of them when
// limit is negative. True when more is left.
bool indexNotes(Database& db, qint64 limit) {
    const qint64 indexed = single(db, "select indexed from bookmark_words_state");
    const QString upTo = limit < 0 ? QString() : QStringLiteral(" limit %1").arg(limit);
    bool more = false;
    if (single(db, "select exists (select 1 from bookmark_words_queue)") != 0) {
        // Changed and deleted rows leave the index with their old texts; those still there come back
        // with their present ones.
        const QString batch = "(select id from bookmark_words_queue order by id" + upTo + ")";
        Writer(db, Writer::Remove)
            .rows(Statement("select id, \"name\", address, bz, \"user\" from bookmark_words_queue where "
                            "indexed and id in " +
                            batch + " order by id"),
                  0);
        Writer(db, Writer::Add)
            .rows(Statement(kRowsFrom + "where id in " + batch + " and id <= :i order by id",
                            {{QStringLiteral("i"), indexed}}),
                  0);
        const int done = db.exec(Statement("delete from bookmark_words_queue where id in " + batch));
        more = limit >= 0 && done >= limit;
    }
    const qint64 highest = Writer(db, Writer::Add)
                               .rows(Statement(kRowsFrom + QStringLiteral("where id > :i order by id") + upTo,
                                               {{QStringLiteral("i"), indexed}}),
                                     indexed);
    if (highest != indexed)
        db.exec({QStringLiteral("update bookmark_words_state set indexed = :i"),
                 {{QStringLiteral("i"), highest}}});
    if (limit >= 0 && !more)
        more = single(db, "select exists (select 1 from my_address where id > (select indexed from "
                          "bookmark_words_state))") != 0;
    return more;
}

// Whether more than `rows` rows wait to be indexed (counted no further than that).
bool behind(Database& db, qint64 rows) {
    Query q(db,
            {QStringLiteral("select (select count(*) from (select 1 from bookmark_words_queue limit :n)) + "
                            "(select count(*) from (select 1 from my_address where id > (select indexed "
                            "from bookmark_words_state) limit :n))"),
             {{QStringLiteral("n"), rows + 1}}});
    return q.step() && q.integer(0) > rows;
}
} // namespace

Statement prepare(Database& db, const Statement& st) {
    db.finishIndexing(); // what runs in the background is waited for
    sync(db);
    return indexedStatement(db, st);
}

std::optional<Statement> prepareWithoutWaiting(Database& db, const Statement& st) {
    // While the counts are compared in the background the index answers; while rows are indexed it
    // answers for the rows indexed, and the others are read one by one.
    bool partly = db.indexingRows();
    if (!partly && behind(db, kRowsAtOnce)) {
        db.startIndexing();
        partly = db.indexing();
    }
    if (!partly) {
        sync(db);
        return indexedStatement(db, st);
    }
    Statement run = indexedStatement(db, st);
    const QString matched = QLatin1String(kMatchedIds);
    if (!run.text.contains(matched)) return std::nullopt;
    run.text.replace(matched, "(" + matched +
                                  " or id > (select indexed from bookmark_words_state) or id in (select id "
                                  "from bookmark_words_queue))");
    return run;
}

void clear(Database& db) {
    Savepoint sp(db);
    for (const char* sql : kDrop)
        db.exec(QString::fromLatin1(sql));
    for (const char* sql : kCreate)
        db.exec(QString::fromLatin1(sql));
    db.exec({QStringLiteral("insert into bookmark_words_state (make, fold, indexed) values (:m, :f, 0)"),
             {{QStringLiteral("m"), kMake}, {QStringLiteral("f"), foldTag()}}});
    sp.release();
}

bool countsAgree(Database& db) {
    // Rows that wait to be indexed make the counts differ rightly; they are looked at once indexed.
    if (behind(db, 0)) return true;
    // The index's table of text sizes holds a row for each row indexed, and counts quicker than the
    // index itself.
    return single(db, "select count(*) from bookmark_words_docsize") ==
           single(db, "select count(*) from my_address");
}

void rebuild(Database& db) {
    db.stopIndexing();
    Savepoint sp(db);
    clear(db);
    // A few rows are indexed at once; many in the background (a search reads them one by one until then).
    const bool many = behind(db, kRowsAtOnce);
    if (!many) indexNotes(db, -1);
    sp.release();
    if (many) {
        db.startIndexing();
        if (!db.indexing()) sync(db); // a store in memory
    }
}

void sync(Database& db) {
    const qint64 indexed = single(db, "select indexed from bookmark_words_state");
    const bool queued = single(db, "select exists (select 1 from bookmark_words_queue)") != 0;
    const qint64 newest = single(db, "select max(id) from my_address");
    if (!queued && newest <= indexed) return;
    Savepoint sp(db);
    indexNotes(db, -1);
    sp.release();
}

bool syncSome(Database& db, qint64 rows) {
    Savepoint sp(db);
    const bool more = indexNotes(db, rows);
    sp.release();
    return more;
}

void ensure(Database& db) {
    db.setWordIndexReady(false);
    if (db.isReadOnly()) return;
    try {
        if (!complete(db) || !current(db)) {
            rebuild(db);
        } else if (behind(db, kRowsAtOnce)) {
            // Many rows came while the program was away (another tool, or an import whose rows were
            // not all indexed yet): they are indexed in the background.
            db.startIndexing();
            if (!db.indexing()) sync(db);
        } else {
            sync(db);
            // Rows lost from the index (a damaged or half-copied file) show in the counts, which are
            // compared in the background (a store in memory compares them here).
            if (!db.startIndexing(true) && !countsAgree(db)) rebuild(db);
            // The index is opened now, while it can be read: a rebuild can then drop it even when its
            // pages are damaged later.
            single(db, "select rowid from bookmark_words where rowid = 0");
        }
        db.setWordIndexReady(true);
    } catch (const Failure&) {
        repair(db);
    }
}

void repair(Database& db) {
    db.setWordIndexReady(false);
    try {
        rebuild(db);
        db.setWordIndexReady(true);
    } catch (const Failure&) {
    }
}

} // namespace WordIndex
