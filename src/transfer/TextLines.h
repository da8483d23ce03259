#pragma once

#include <QByteArray>
#include <QString>

// The lines of a text file read as UTF-8: a line ends at a carriage return, a line feed or both, and a
// byte-order mark at the start is not part of the first line. The bytes stay as they are until a line
// is asked for, so that a large file costs its size once.
class TextLines {
  public:
    explicit TextLines(QByteArray data);
    // Reads a whole file; false when it cannot be read.
    static bool readFile(const QString& path, QByteArray& data);

    // The next line, or false at the end.
    bool next(QString& line);

  private:
    QByteArray m_data;
    qsizetype m_pos = 0;
};
