#include "transfer/TextLines.h"

#include <QFile>
#include <QFileInfo>

TextLines::TextLines(QByteArray data) : m_data(std::move(data)) {
    if (m_data.startsWith("\xEF\xBB\xBF")) m_pos = 3;
}

bool TextLines::readFile(const QString& path, QByteArray& data) {
    // Only a regular file is read: a pipe or a device would hold the window, or never end.
    if (!QFileInfo(path).isFile()) return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    data = f.readAll();
    return f.error() == QFile::NoError;
}

bool TextLines::next(QString& line) {
    const qsizetype n = m_data.size();
    if (m_pos >= n) return false;
    const char* d = m_data.constData();
    qsizetype end = m_pos;
    while (end < n && d[end] != '\n' && d[end] != '\r')
        ++end;
    line = QString::fromUtf8(d + m_pos, end - m_pos);
    m_pos = end;
    if (m_pos < n && d[m_pos] == '\r') {
        ++m_pos;
        if (m_pos < n && d[m_pos] == '\n') ++m_pos; // CR LF ends one line
    } else if (m_pos < n) {
        ++m_pos; // LF
    }
    return true;
}
