/*
 * Splits and joins command lines by one quoting rule, and turns desktop-entry Exec values and
 * stored program settings into word lists. join quotes any word that split would otherwise break
 * apart, drop or misread. fromDesktopExec undoes the entry's own escapes, splits the result with
 * split, and then drops field codes. programWords takes an existing file path whole and splits
 * anything else.
 */
#include "platform/CommandLine.h"

#include <QFileInfo>

namespace CommandLine {

QStringList split(const QString& command) {
    QStringList words;
    QString word;
    bool inWord = false, quoted = false;
    for (int i = 0; i < command.size(); ++i) {
        const QChar c = command[i];
        if (quoted) {
            // Outside the four escapable characters a backslash is kept as written, so a\b inside
            // quotes stays a\b.
            if (c == QLatin1Char('\\') && i + 1 < command.size() &&
                QStringLiteral("\"`$\\").contains(command[i + 1])) {
                word += command[++i];
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inWord) words << word;
            word.clear();
            inWord = false;
        } else if (c == QLatin1Char('"')) {
            // Setting inWord on an opening quote keeps an empty quoted word as an empty word and
            // lets plain and quoted parts join, so ab"c d" gives the one word abc d.
            quoted = inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    // An unclosed quote ends the line with the text so far as its last word.
    if (inWord) words << word;
    return words;
}

QString join(const QStringList& words) {
    QStringList out;
    for (const QString& w : words) {
        // An empty word must be quoted too, or it would vanish when split again.
        const bool plain = !w.isEmpty() && !w.contains(QLatin1Char(' ')) && !w.contains(QLatin1Char('\t')) &&
                           !w.contains(QLatin1Char('"')) && !w.contains(QLatin1Char('\\'));
        if (plain) {
            out << w;
            continue;
        }
        QString q = QStringLiteral("\"");
        for (const QChar c : w) {
            if (QStringLiteral("\"`$\\").contains(c)) q += QLatin1Char('\\');
            q += c;
        }
        out << q + QLatin1Char('"');
    }
    return out.join(QLatin1Char(' '));
}

QStringList fromDesktopExec(const QString& exec) {
    // The escapes of a desktop entry's string values come first.
    QString value;
    for (int i = 0; i < exec.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is by the else
        // branch.
        if (exec[i] == QLatin1Char('\\') && i + 1 < exec.size()) {
            const QChar n = exec[++i];
            if (n == QLatin1Char('s'))
                value += QLatin1Char(' ');
            else if (n == QLatin1Char('n'))
                value += QLatin1Char('\n');
            else if (n == QLatin1Char('t'))
                value += QLatin1Char('\t');
            else if (n == QLatin1Char('r'))
                value += QLatin1Char('\r');
            else if (n == QLatin1Char('\\'))
                value += QLatin1Char('\\'); // then read again by the quoting rules
            else
                value += QLatin1Char('\\') + QString(n);
        } else {
            value += exec[i];
        }
    }
    QStringList words;
    for (const QString& w : split(value)) {
        QString out;
        for (int i = 0; i < w.size(); ++i) {
            // A '%' at the end of a word is kept, since no code letter follows it.
            if (w[i] != QLatin1Char('%') || i + 1 >= w.size()) {
                out += w[i];
            } else if (w[i + 1] == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
            } else {
                // Skipping the code letter removes both characters, so %U gives nothing and file%f
                // gives file.
                ++i; // a field code: the program is given its own arguments instead
            }
        }
        // A word that held only field codes is dropped, but a word that was already empty, from a
        // pair of quotes, stays.
        if (!out.isEmpty() || w.isEmpty()) words << out;
    }
    return words;
}

QStringList programWords(const QString& setting) {
    if (setting.isEmpty()) return {};
    // The file check comes first so that a path with blanks is not split into pieces; it asks the
    // file system on every call.
    if (QFileInfo(setting).isFile()) return {setting};
    return split(setting);
}

} // namespace CommandLine
