#pragma once

#include "transfer/Imports.h"

#include <QString>

// Reads a bookmark HTML file line by line, as browsers and the program's own export write it, without
// parsing HTML: a line with "<DT><H3" is a folder heading, one with "<DT><A HREF" a link, and the column
// of the marker tells the folder levels apart. The first heading's column is the first level (the
// Category), the first deeper column the second level (the Subcategory); deeper folders flatten into
// the Subcategory, and links outside every folder go to "Ordinary"/"Often".
class BookmarkHtmlReader {
  public:
    struct Link {
        QString category, subcategory, title, url;
    };

    // Reads one line; true when it holds a link, which is then in link.
    bool read(const QString& line, Link& link);

  private:
    QString m_category = Imports::outsideCategory();
    QString m_subcategory = Imports::outsideSubcategory();
    int m_p1 = 0, m_p2 = 0;
    bool m_p1Set = false, m_p2Set = false;
    QString m_small; // the line read, its ASCII letters small
};
