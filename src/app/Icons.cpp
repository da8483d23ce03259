/*
 * Supplies each icon kind as a QIcon. It asks the desktop theme first and draws the program's own
 * picture when the theme has none or the kind has no theme name. draw paints every kind on a
 * 32-unit square scaled to the wanted pixel size, so one set of coordinates serves all sizes. icon
 * keeps each result in a cache keyed by the kind's number for the whole run, so later calls return
 * the same icon without asking the theme or drawing again.
 */
#include "app/Icons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace Icons {

namespace {
const QColor kInk(0x2d, 0x4b, 0x73);
const QColor kAccent(0xe0, 0x8a, 0x1e);

QPixmap draw(Kind kind, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Coordinates and pen widths are in 32nds of the side. At size 16 the factor is 0.5, so the
    // Add bar from (16,6) to (16,26) lands at (8,3) to (8,13), drawn with a 2-pixel pen.
    p.scale(size / 32.0, size / 32.0);
    QPen pen(kInk, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    switch (kind) {
    case Kind::Program: {
        // a bookmark ribbon on a page
        p.setBrush(QColor(0xf4, 0xf1, 0xe8));
        p.drawRoundedRect(QRectF(5, 3, 22, 26), 3, 3);
        QPainterPath ribbon;
        ribbon.moveTo(12, 3);
        ribbon.lineTo(20, 3);
        ribbon.lineTo(20, 19);
        ribbon.lineTo(16, 15);
        ribbon.lineTo(12, 19);
        ribbon.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawPath(ribbon);
        break;
    }
    case Kind::Add:
        p.setPen(QPen(QColor(0x2e, 0x8b, 0x57), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(16, 6, 16, 26);
        p.drawLine(6, 16, 26, 16);
        break;
    case Kind::Delete:
        p.setPen(QPen(QColor(0xc0, 0x39, 0x2b), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(8, 8, 24, 24);
        p.drawLine(24, 8, 8, 24);
        break;
    case Kind::Edit:
        p.drawLine(8, 24, 22, 10);
        p.setPen(QPen(kAccent, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(22, 10, 25, 7);
        p.setPen(pen);
        p.drawLine(6, 27, 14, 27);
        break;
    case Kind::Search:
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(6, 6, 14, 14));
        p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(19, 19, 26, 26);
        break;
    case Kind::Menu:
        for (int y : {9, 16, 23})
            p.drawLine(7, y, 25, y);
        break;
    case Kind::Close:
        p.drawLine(9, 9, 23, 23);
        p.drawLine(23, 9, 9, 23);
        break;
    case Kind::Exit:
        p.setBrush(Qt::NoBrush);
        // Arc angles are in sixteenths of a degree: the arc starts at 120 degrees and sweeps 300
        // degrees counter-clockwise, leaving a gap at the top where the line stands.
        p.drawArc(QRectF(7, 8, 18, 18), 120 * 16, 300 * 16);
        p.drawLine(16, 5, 16, 16);
        break;
    case Kind::Folder: {
        p.setBrush(QColor(0xf2, 0xc0, 0x5c));
        p.setPen(QPen(kInk, 2));
        QPainterPath f;
        f.moveTo(4, 9);
        f.lineTo(12, 9);
        f.lineTo(15, 12);
        f.lineTo(28, 12);
        f.lineTo(28, 26);
        f.lineTo(4, 26);
        f.closeSubpath();
        p.drawPath(f);
        break;
    }
    case Kind::Globe:
        p.setPen(QPen(kInk, 2));
        p.setBrush(QColor(0xcf, 0xe3, 0xf7));
        p.drawEllipse(QRectF(5, 5, 22, 22));
        p.drawEllipse(QRectF(11, 5, 10, 22));
        p.drawLine(5, 16, 27, 16);
        break;
    case Kind::SearchResult:
        p.setPen(QPen(kAccent, 3, Qt::SolidLine, Qt::RoundCap));
        for (int y : {9, 16, 23})
            p.drawLine(6, y, 10, y);
        p.setPen(pen);
        for (int y : {9, 16, 23})
            p.drawLine(14, y, 26, y);
        break;
    case Kind::Window:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kInk, 2));
        p.drawRect(QRectF(5, 7, 22, 18));
        p.fillRect(QRectF(5, 7, 22, 5), kInk);
        break;
    case Kind::Check:
        p.setPen(QPen(QColor(0x2e, 0x8b, 0x57), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(7, 17), QPointF(13, 23), QPointF(25, 9)}));
        break;
    case Kind::Save:
        // a disk
        p.setPen(QPen(kInk, 2));
        p.setBrush(QColor(0xcf, 0xe3, 0xf7));
        p.drawRoundedRect(QRectF(5, 5, 22, 22), 2, 2);
        p.fillRect(QRectF(10, 5, 12, 8), kInk);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 17, 14, 10));
        break;
    case Kind::Undo: {
        // an arrow turning back
        p.setBrush(Qt::NoBrush);
        // A negative span sweeps clockwise: the arc runs 220 degrees clockwise from its top point.
        p.drawArc(QRectF(8, 9, 18, 16), 90 * 16, -220 * 16);
        QPainterPath head;
        head.moveTo(5, 11);
        head.lineTo(12, 5);
        head.lineTo(13, 15);
        head.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawPath(head);
        break;
    }
    }
    return pm;
}
} // namespace

// Program, Check and Window return an empty name, which makes icon always draw them.
QString themeName(Kind kind) {
    switch (kind) {
    case Kind::Add:
        return QStringLiteral("list-add");
    case Kind::Delete:
        return QStringLiteral("edit-delete");
    case Kind::Edit:
        return QStringLiteral("document-edit");
    case Kind::Search:
    case Kind::SearchResult:
        return QStringLiteral("edit-find");
    case Kind::Menu:
        return QStringLiteral("open-menu");
    case Kind::Exit:
        return QStringLiteral("application-exit");
    case Kind::Folder:
        return QStringLiteral("folder");
    case Kind::Globe:
        return QStringLiteral("web-browser");
    case Kind::Save:
        return QStringLiteral("document-save");
    case Kind::Undo:
        return QStringLiteral("edit-undo");
    case Kind::Close:
        return QStringLiteral("window-close");
    case Kind::Program:
    case Kind::Check:
    case Kind::Window:
        break;
    }
    return {};
}

QIcon icon(Kind kind) {
    // Made once per run; menus of many entries share the same icon.
    static QHash<int, QIcon> cache;
    // The first answer for a kind holds for the rest of the run, whether it came from the theme or
    // from draw.
    const auto found = cache.constFind(int(kind));
    if (found != cache.constEnd()) return *found;
    const QString name = themeName(kind);
    if (!name.isEmpty() && QIcon::hasThemeIcon(name)) {
        const QIcon themed = QIcon::fromTheme(name);
        cache.insert(int(kind), themed);
        return themed;
    }
    QIcon i;
    // Each size is drawn separately rather than scaled from one pixmap, so the lines at small
    // sizes stay sharp, and the icon holds pixmaps of 16, 24, 32 and 48 pixels to choose from.
    for (int s : {16, 24, 32, 48})
        i.addPixmap(draw(kind, s));
    // The program's own icon also stands in the desktop's menus and task switchers.
    if (kind == Kind::Program)
        for (int s : {64, 128, 256})
            i.addPixmap(draw(kind, s));
    cache.insert(int(kind), i);
    return i;
}

} // namespace Icons
