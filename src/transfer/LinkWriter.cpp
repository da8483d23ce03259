/*
 * Turns links into my_address rows for one user and stores them. The constructor fixes the user,
 * the rating "A" and the current time in a reusable row template. With skipStored set, it also
 * loads a set of keys built from the user's stored Category, Subcategory and address, folded for
 * case. prepare validates one link, fills the template and encodes it. The store overloads insert
 * one row or a batch through the bulk indexes, and add simply calls prepare and then store.
 */
#include "transfer/LinkWriter.h"

#include <QDateTime>

LinkWriter::LinkWriter(Database& db, const QString& user, bool skipStored)
    : m_db(db), m_work(db), m_indexes(m_work), m_rows(db), m_skip(skipStored) {
    // The user is trimmed here and in both queries, so the stored rows and the skip keys match.
    m_row[Col::User] = user.trimmed();
    m_row[Col::Rating] = QStringLiteral("A");
    m_now = timeText(QDateTime::currentDateTime());
    if (!m_skip) return;
    {
        Query count(db, {QStringLiteral("select count(*) from my_address where \"user\" = :u"),
                         {{QStringLiteral("u"), user.trimmed()}}});
        // The reserve adds 1024 slots beyond the stored count to leave room for the keys the
        // import itself adds.
        if (count.step()) m_stored.reserve(qsizetype(count.integer(0)) + 1024);
    }
    Query q(db, {QStringLiteral("select main_name, child_name, address from my_address where \"user\" = :u"),
                 {{QStringLiteral("u"), user.trimmed()}}});
    // Every stored row of the user contributes a key, whatever its rating or time.
    while (q.step())
        m_stored.insert(key(q.utf8(0), q.utf8(1), q.utf8(2)));
}

namespace {
// Appends text folded as the store compares it: ASCII byte by byte, anything else through Qt.
void appendFolded(QByteArray& out, QByteArrayView utf8) {
    // A single byte of 0x80 or above sends the whole text through QString::toCaseFolded. Otherwise
    // only A–Z are lowered in place, so "News" becomes "news".
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80) {
            out += QString::fromUtf8(utf8).toCaseFolded().toUtf8();
            return;
        }
    const qsizetype at = out.size();
    out.append(utf8);
    for (qsizetype i = at; i < out.size(); ++i)
        if (out[i] >= 'A' && out[i] <= 'Z') out[i] = char(out[i] + 32);
}
} // namespace

QByteArray LinkWriter::key(QByteArrayView category, QByteArrayView subcategory, QByteArrayView url) {
    // The store compares these columns without regard to letter case, and so does the skip.
    QByteArray k;
    k.reserve(category.size() + subcategory.size() + url.size() + 2);
    appendFolded(k, category);
    // The separator 0x1f keeps the parts apart, so ("ab", "c") and ("a", "bc") give different
    // keys.
    k.append('\x1f');
    appendFolded(k, subcategory);
    k.append('\x1f');
    appendFolded(k, url);
    return k;
}

QByteArray LinkWriter::key(const QString& category, const QString& subcategory, const QString& url) {
    return key(QByteArrayView(category.toUtf8()), QByteArrayView(subcategory.toUtf8()),
               QByteArrayView(url.toUtf8()));
}

void LinkWriter::add(const QString& category, const QString& subcategory, const QString& title,
                     const QString& url, Imports::Result& result, const QString& time,
                     const QVariant& visits) {
    if (const auto row = prepare(category, subcategory, title, url, result, time, visits))
        store(*row, result);
}

std::optional<RowInserter::Encoded> LinkWriter::prepare(const QString& categoryName,
                                                        const QString& subcategoryName, const QString& title,
                                                        const QString& url, Imports::Result& result,
                                                        const QString& time, const QVariant& visits) {
    // Names are kept trimmed, as the add dialog keeps them: the tabs and buttons show them so.
    const QString category = categoryName.trimmed(), subcategory = subcategoryName.trimmed();
    // The length test runs before the skip test. A too-long link is counted in tooLong even if the
    // user has it, and it never enters the key set.
    if (url.size() > columnDef(Col::Address).width) {
        ++result.tooLong;
        return std::nullopt;
    }
    if (m_skip) {
        const QByteArray k = key(category, subcategory, url);
        if (m_stored.contains(k)) {
            ++result.skipped;
            return std::nullopt;
        }
        // The key enters the set as soon as a link is prepared, so a repeated link within the same
        // import is skipped too.
        m_stored.insert(k);
    }
    m_row[Col::Category] = category;
    m_row[Col::Subcategory] = subcategory;
    // An empty title falls back to the address, and either one is cut to the title column's width.
    m_row[Col::Title] = (title.isEmpty() ? url : title).left(columnDef(Col::Title).width);
    m_row[Col::Address] = url;
    // Without a time of its own, a link gets the time taken when the writer was built, so all rows
    // of one import share it.
    m_row[Col::LastVisit] = time.isEmpty() ? m_now : time;
    m_row[Col::Visits] = visits;
    return RowInserter::encode(m_row);
}

void LinkWriter::store(const std::vector<RowInserter::Encoded>& rows, Imports::Result& result) {
    m_indexes.insert(m_rows, rows, result.stored);
}

void LinkWriter::store(const RowInserter::Encoded& row, Imports::Result& result) {
    m_rows.insert(row);
    // The indexes are told of each single insert, and stored counts it, unlike the batch path
    // where insert does the counting.
    m_indexes.inserted();
    ++result.stored;
}
