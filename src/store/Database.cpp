#include "store/Database.h"

#include "platform/Failure.h"
#include "platform/PrivateFiles.h"
#include "store/Schema.h"
#include "store/SearchHalves.h"
#include "store/TextCompare.h"
#include "store/WordIndexer.h"

#include <QDir>
#include <QFileInfo>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <utility>

namespace {
// Each connection is used by one thread only (the find bar reads in a thread of its own, on a
// connection of its own): no locks on a connection, no memory statistics.
const int kEngineSetUp = [] {
    sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return 0;
}();
} // namespace

void Statement::bind(const QString& name, const QVariant& value) {
    for (auto& p : params)
        if (p.first == name) {
            p.second = value;
            return;
        }
    params.append({name, value});
}

Database::Database() = default;

Database::~Database() {
    close();
}

void Database::open(const QString& programDir) {
    openFile(programDir, OpenAs::Store);
}

void Database::openForReading(const QString& programDir) {
    openFile(programDir, OpenAs::Reader);
}

void Database::openForWork(const QString& programDir) {
    openFile(programDir, OpenAs::Worker);
}

void Database::openFile(const QString& programDir, OpenAs as) {
    close();
    m_dir = programDir;
    m_path = QDir(programDir).filePath(fileName());
    openPath(as != OpenAs::Store || QFileInfo::exists(m_path), false, as);
}

void Database::openInMemory() {
    close();
    m_dir.clear();
    m_path = QStringLiteral(":memory:");
    openPath(false, true);
}

void Database::openPath(bool exists, bool inMemory, OpenAs as) {
    const bool readOnly = as == OpenAs::Reader;
    // The store holds the accounts' passwords: a new one is its owner's alone (the engine gives its
    // journals the store's mode), and an older one readable by others is made so.
    if (!inMemory) {
        if (exists && QFileInfo(m_path).size() == 0)
            throw DbError(
                QDir::toNativeSeparators(m_path) +
                QStringLiteral(": the file is empty, so it holds no Bookmarks and no accounts. It was "
                               "left unchanged."));
        if (!exists) {
            const int fd =
                ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd >= 0) ::close(fd);
        } else if (!readOnly) {
            PrivateFiles::restrict(m_path);
        }
    }
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX |
                      (exists ? 0 : SQLITE_OPEN_CREATE) | (inMemory ? SQLITE_OPEN_MEMORY : 0);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(m_path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw DbError(QDir::toNativeSeparators(m_path) + ": " + msg);
    }
    m_db = db;
    m_changed = 0;
    sqlite3_extended_result_codes(m_db, 1);
    // Every row written is noted by its table; what is noted is told once it is kept.
    sqlite3_update_hook(
        m_db,
        [](void* self, int, const char*, const char* table, sqlite3_int64) {
            auto* d = static_cast<Database*>(self);
            if (qstrcmp(table, "my_address") == 0)
                d->m_changed |= BookmarksChanged;
            else if (qstrcmp(table, "dl_table") == 0)
                d->m_changed |= AccountsChanged;
        },
        this);
    sqlite3_rollback_hook(
        m_db, [](void* self) { static_cast<Database*>(self)->m_changed = 0; }, this);
    // A store that another connection writes is waited for up to 2 s; the store's own connection
    // asks the work in the background to let it in next.
    if (as == OpenAs::Store)
        sqlite3_busy_handler(m_db, &Database::onBusy, this);
    else
        sqlite3_busy_timeout(m_db, 2000);
    try {
        TextCompare::install(m_db);
        SearchHalves::install(m_db);
        // A large page cache and memory-mapped reads keep lists of a large store quick.
        exec("pragma cache_size = -65536");
        exec("pragma mmap_size = 268435456");
        if (as == OpenAs::Worker)
            ; // the store's own connection has checked the file
        else if (exists)
            Schema::verify(*this);
        else
            Schema::create(*this);
    } catch (const Failure& e) {
        // The statements prepared so far hold the connection open; they go first.
        clearCache();
        sqlite3_close(m_db);
        m_db = nullptr;
        if (!exists && !inMemory) QFile::remove(m_path);
        throw DbError(QDir::toNativeSeparators(m_path) + ": " + e.message());
    }
}

Database* Database::companion() {
    if (m_companion || !m_db || m_dir.isEmpty()) return m_companion.get();
    auto other = std::make_unique<Database>();
    try {
        other->openForReading(m_dir);
        other->exec("pragma cache_size = -16384"); // it reads through the file's mapping mostly
        m_companion = std::move(other);
    } catch (const DbError&) { // the store's own connection reads alone
    }
    return m_companion.get();
}

void Database::close() {
    m_companion.reset();
    stopIndexing();
    clearCache();
    m_wordIndex = false;
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void Database::announceChanges() {
    if (!m_changed || !m_db || !sqlite3_get_autocommit(m_db)) return;
    const unsigned changed = std::exchange(m_changed, 0u);
    if (m_listener) m_listener(changed);
}

int Database::onBusy(void* self, int tries) {
    auto* d = static_cast<Database*>(self);
    if (d->m_indexer) d->m_indexer->makeWay();
    // About 2 s (10 x 2 ms, then 20 ms a time); while an index of the duplicate lists is made in the
    // background (a few seconds for a million rows), as long as that takes.
    const bool making = d->m_indexer && d->m_indexer->makingIndex();
    if (tries >= (making ? 3000 : 109)) return 0;
    sqlite3_sleep(tries < 10 ? 2 : 20);
    return 1;
}

bool Database::canIndexInBackground() const {
    return m_db && m_path != QLatin1String(":memory:") && !isReadOnly();
}

bool Database::startIndexing(bool checkFirst) {
    if (!canIndexInBackground()) return false;
    if (m_indexer && m_indexer->again()) return true;
    m_indexer.reset();
    m_indexer = std::make_unique<WordIndexer>(m_dir, checkFirst);
    return true;
}

void Database::finishIndexing() {
    if (m_indexer) m_indexer->finish();
}

void Database::stopIndexing() {
    m_indexer.reset();
}

bool Database::indexingRows() const {
    return m_indexer && m_indexer->running() && !m_indexer->checking();
}

bool Database::indexing() const {
    return m_indexer && m_indexer->running();
}

bool Database::isReadOnly() const {
    return m_db && sqlite3_db_readonly(m_db, "main") == 1;
}

void Database::fail() const {
    if (!m_db) throw DbError(QStringLiteral("The database is not open"));
    throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

int Database::exec(const Statement& st) {
    Query q(*this, st);
    while (q.step()) {
    }
    return sqlite3_changes(m_db);
}

void Database::prepareOnly(const QString& sql) {
    if (!m_db) fail();
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail();
    }
    sqlite3_finalize(stmt);
}

Database::Prepared Database::takeStatement(const QString& text) {
    if (m_cache.contains(text)) return m_cache.take(text);
    Prepared p;
    const QByteArray utf8 = text.toUtf8();
    if (sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &p.stmt,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(p.stmt);
        fail();
    }
    return p;
}

void Database::giveBack(const QString& text, Prepared prepared) {
    if (!prepared.stmt) return;
    sqlite3_reset(prepared.stmt);
    sqlite3_clear_bindings(prepared.stmt);
    if (m_db && m_cache.size() < 64 && !m_cache.contains(text))
        m_cache.insert(text, std::move(prepared));
    else
        sqlite3_finalize(prepared.stmt);
}

void Database::clearCache() {
    for (const Prepared& p : std::as_const(m_cache))
        sqlite3_finalize(p.stmt);
    m_cache.clear();
}

qint64 Database::lastInsertId() const {
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

Query::Query(Database& db, const Statement& st) : m_db(db), m_text(st.text) {
    if (!db.isOpen()) db.fail();
    Database::Prepared prepared = db.takeStatement(st.text);
    m_stmt = prepared.stmt;
    m_names = std::move(prepared.names);
    auto release = [&] {
        db.giveBack(m_text, {m_stmt, m_names});
        m_stmt = nullptr;
    };
    for (int i = 0; i < st.params.size(); ++i) {
        const auto& p = st.params[i];
        // The position of a name: as the statement was last given its names, or looked up.
        int idx;
        if (i < m_names.size() && m_names[i].first == p.first) {
            idx = m_names[i].second;
        } else {
            const QByteArray name = ':' + p.first.toUtf8();
            idx = sqlite3_bind_parameter_index(m_stmt, name.constData());
            if (i < m_names.size())
                m_names[i] = {p.first, idx};
            else
                m_names.append({p.first, idx});
        }
        if (idx == 0) continue; // a parameter the text does not use
        const QVariant& v = p.second;
        int rc;
        if (v.isNull() || !v.isValid()) {
            rc = sqlite3_bind_null(m_stmt, idx);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int(m_stmt, idx, v.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(m_stmt, idx, v.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(m_stmt, idx, v.toDouble());
                break;
            case QMetaType::VoidStar:
                rc = sqlite3_bind_pointer(m_stmt, idx, v.value<void*>(), Query::kPointerType, nullptr);
                break;
            default: {
                // The text stays alive with the query, so the engine need not copy it.
                m_texts.append(v.toString().toUtf8());
                const QByteArray& t = m_texts.last();
                rc = sqlite3_bind_text(m_stmt, idx, t.constData(), int(t.size()), SQLITE_STATIC);
            }
            }
        }
        if (rc != SQLITE_OK) {
            release();
            db.fail();
        }
    }
}

Query::~Query() {
    m_db.giveBack(m_text, {m_stmt, std::move(m_names)});
}

bool Query::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        m_db.announceChanges();
        return false;
    }
    const QString msg = QString::fromUtf8(sqlite3_errmsg(m_db.handle()));
    sqlite3_reset(m_stmt);
    throw DbError(msg);
}

int Query::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

QString Query::columnName(int i) const {
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

bool Query::isNull(int i) const {
    return sqlite3_column_type(m_stmt, i) == SQLITE_NULL;
}

int Query::type(int i) const {
    return sqlite3_column_type(m_stmt, i);
}

QVariant Query::value(int i) const {
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(m_stmt, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, i);
    default:
        return text(i);
    }
}

QString Query::text(int i) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, i)) : QString();
}

QByteArrayView Query::utf8(int i) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
    return p ? QByteArrayView(p, sqlite3_column_bytes(m_stmt, i)) : QByteArrayView();
}

qint64 Query::integer(int i) const {
    return sqlite3_column_int64(m_stmt, i);
}

Transaction::Transaction(Database& db) : m_db(db) {
    if (!db.isOpen()) db.fail();
    // Inside a transaction already, the outer one decides.
    if (sqlite3_get_autocommit(db.handle())) {
        // Immediate: the store is taken for writing at once, so that a worker writing beside this
        // connection is waited for rather than met half way (a read lock that wants to write while
        // another connection writes is refused without waiting).
        db.exec("begin immediate");
        m_active = true;
    }
}

Transaction::~Transaction() {
    if (m_active && m_db.isOpen()) sqlite3_exec(m_db.handle(), "rollback", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    if (!m_active) return;
    m_db.exec("commit");
    m_active = false;
}
