/*
 * Turns a grid view and its options into one SQL text plus named bindings. The sort field and
 * order pass through safeField and safeOrder, so only a fixed set of column names and directions
 * ever enters the text; the user, the keywords and the word-index match are bound. The keyword
 * view splits the text with keywordsOf and escapes each word for LIKE. It may also add a second
 * text limited by the word index. keywordQuoteFix and keywordsOf pair up: the fix doubles a quote,
 * and the split turns doubled quotes back into one.
 */
#include "store/ListBuilder.h"

#include "store/WordIndex.h"

namespace ListBuilder {

namespace {
// A keyword matches its own characters only: "%", "_" and the escape character itself are escaped.
QString likeLiteral(const QString& word) {
    QString out;
    out.reserve(word.size() + 4);
    for (const QChar c : word) {
        // Example: "50%_off" becomes "50\%\_off", which the escape '\' clause of the like test in
        // build reads literally.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

const QString kSelect = QStringLiteral("select * from my_address where (\"user\"=:user)");

QString sortColumn(const QString& field) {
    const QString f = safeField(field);
    // The result is one of three fixed identifiers, so joining it into the statement text adds
    // nothing else; name and number are double-quoted, mylevel goes in bare.
    return f == QLatin1String("mylevel") ? f : "\"" + f + "\"";
}
} // namespace

View viewForSearchMode(SearchMode mode) {
    switch (mode) {
    case SearchMode::Duplicates:
        return View::Duplicates;
    case SearchMode::Recent:
        return View::Recent;
    case SearchMode::Other:
        return View::Other;
    // Keywords, and any value not listed, fall back to the keyword view.
    default:
        return View::Keyword;
    }
}

QString safeField(const QString& field) {
    const QString f = field.trimmed().toLower();
    // The comparison runs after trimming and lower-casing: " Name " gives "name", while "title" or
    // an empty text gives "mylevel".
    return (f == QLatin1String("name") || f == QLatin1String("number")) ? f : QStringLiteral("mylevel");
}

QString safeOrder(const QString& order) {
    // Only a case-blind "asc" sorts ascending; empty or unknown text gives "desc".
    return order.trimmed().compare(QLatin1String("asc"), Qt::CaseInsensitive) == 0 ? QStringLiteral("asc")
                                                                                   : QStringLiteral("desc");
}

QString keywordQuoteFix(const QString& text) {
    const int first = text.indexOf(QLatin1Char('\''));
    if (first < 0) return text;
    // Quotes are counted from the first one on. For example, "it's" has one, an odd count, so a
    // quote goes in at index 2 to give "it''s"; "'a'" has two and comes back unchanged.
    const int count = int(text.mid(first).count(QLatin1Char('\'')));
    if (count % 2 == 0) return text;
    QString fixed = text;
    fixed.insert(first, QLatin1Char('\''));
    return fixed;
}

QStringList keywordsOf(const QString& text) {
    QStringList out;
    QString rest = text.trimmed();
    // The split is at spaces only, so "a\tb" stays one word; trimming the rest after each cut
    // swallows runs of blanks, so " a  b " gives "a" and "b".
    while (rest.contains(QLatin1Char(' '))) {
        const int blank = rest.indexOf(QLatin1Char(' '));
        const QString word = rest.left(blank);
        if (!word.isEmpty()) out << word;
        rest = rest.mid(blank + 1).trimmed();
    }
    if (!rest.isEmpty()) out << rest;
    // Undoes keywordQuoteFix: a doubled quote in each word becomes one.
    for (QString& w : out)
        w.replace(QLatin1String("''"), QLatin1String("'"));
    return out;
}

Statement build(View view, const Options& o) {
    Statement st;
    // Every view's text filters on :user, so the user is bound first in all of them.
    st.params.append({QStringLiteral("user"), o.user});
    const QString field = sortColumn(o.field);
    const QString order = safeOrder(o.order);
    switch (view) {
    case View::Category:
        // "+" keeps the planner on the place index (and the column's letter-case-blind order) rather
        // than walking all of the user's rows in title order to save a sort.
        st.text =
            QStringLiteral("select * from my_address where (\"user\"=:user ) and (main_name=:main_name)  and "
                           "(child_name=:child_name)  order by +") +
            field + " " + order;
        // When sorting by level, name is added as a second key, so rows of equal level come in
        // name order.
        if (safeField(o.field) == QLatin1String("mylevel")) st.text += QStringLiteral(", \"name\"");
        // Both category names are bound empty here; the category text needs them.
        st.params.append({QStringLiteral("main_name"), QString()});
        st.params.append({QStringLiteral("child_name"), QString()});
        break;
    case View::Keyword: {
        // Every keyword must occur in at least one of the checked columns.
        QStringList clauses;
        const QStringList words = keywordsOf(o.keywords);
        for (int i = 0; i < words.size(); ++i) {
            // Each word gets its own parameter :k0, :k1, and so on; p.mid(1) drops the colon for
            // the binding name.
            const QString p = QStringLiteral(":k%1").arg(i);
            QStringList parts;
            const QString test = " like " + p + " escape '\\')";
            if (o.inTitle) parts << "(\"name\"" + test;
            if (o.inContent) parts << "(address" + test;
            if (o.inDescription) parts << "(bz" + test;
            // With no column checked, the word adds neither a clause nor a parameter.
            if (parts.isEmpty()) continue;
            clauses << "(" + parts.join(QLatin1String(" or ")) + ")";
            // The word is wrapped in % on both sides, so "a_b" binds as "%a\_b%", a substring
            // match.
            st.params.append(
                {p.mid(1), QString(QLatin1Char('%') + likeLiteral(words[i]) + QLatin1Char('%'))});
        }
        // With nothing to search for, the list is empty rather than the whole store.
        const QString condition =
            clauses.isEmpty() ? QStringLiteral("(0)") : "(" + clauses.join(" and ") + ")";
        st.text = kSelect + " and " + condition + " order by " + field + " " + order;
        // The word index narrows the rows to those holding every run of three characters of the
        // keywords; the like test above still decides each of them.
        const QString match = clauses.isEmpty() ? QString() : WordIndex::matchFor(words);
        if (!match.isEmpty()) {
            // The rows come by their ids ("+" keeps the planner off the user's indexes).
            st.indexedText = QStringLiteral("select * from my_address where ") +
                             QLatin1String(WordIndex::kMatchedIds) +
                             QStringLiteral(" and (+\"user\"=:user) and ") + condition + " order by " +
                             field + " " + order;
            st.params.append({QStringLiteral("words"), match});
        }
        break;
    }
    case View::Duplicates:
        if (o.duplicatesByUrl)
            st.text = kSelect + QStringLiteral(" and (address in (select address from my_address  where "
                                               "\"user\"=:user group by address having (count(address)>1) )) "
                                               "order by address, id");
        else
            st.text =
                kSelect + QStringLiteral(" and (\"name\" in (select \"name\" from my_address where "
                                         "\"user\"=:user group by \"name\" having (count(\"name\")>1) )) "
                                         "order by \"name\", id");
        break;
    case View::Recent:
        // qMax turns a negative count into limit 0, where SQLite would read a negative limit as no
        // limit at all.
        st.text = kSelect + QStringLiteral(" order by mytime desc limit %1").arg(qMax(0, o.recentCount));
        break;
    case View::Other:
        switch (o.other) {
        case OtherList::Subscribed:
            st.text = kSelect + " and (yndz=1)  order by " + field + " " + order;
            break;
        case OtherList::Marked:
            st.text = kSelect + " and (yncheck=1)  order by " + field + " " + order;
            break;
        case OtherList::Top:
            st.text = kSelect +
                      QStringLiteral(" order by \"number\" desc limit %1").arg(qMax<qint64>(0, o.topCount));
            break;
        }
        break;
    }
    return st;
}

} // namespace ListBuilder
