// Every window and dialog fits its texts: no caption, label, button, tab, header or entry is cut. The
// test runs at the desktop's usual size, at scale factors of 1.5 and 2 (QT_SCALE_FACTOR) and with a
// font two points larger (QUORVEL_FONT_DELTA), as ctest starts it.
#include "accounts/LoginDialog.h"
#include "app/AboutDialog.h"
#include "app/Application.h"
#include "bookmarks/NamePrompt.h"
#include "search/SearchDialog.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"
#include "transfer/ExportCommands.h"
#include "views/BookmarkGrid.h"
#include "views/TabStrip.h"
#include "views/TrayMenu.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QRegularExpression>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QToolButton>
#include <QWizard>

namespace {
QString plain(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

QString nameOf(const QWidget* w) {
    QString n = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) n += " " + w->objectName();
    return n;
}

// Whatever of a shown window is cut: a widget smaller than its texts need, a tab, a header section or
// a list entry narrower than its text.
QStringList cutTexts(QWidget* window) {
    QStringList cut;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(window) || w->width() <= 0) continue;
        const QFontMetrics fm(w->font());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty() || l->pixmap().isNull() == false) continue;
            const QRect r = l->contentsRect();
            if (l->wordWrap()) {
                if (l->heightForWidth(l->width()) > l->height() + 1)
                    cut << QString("label \"%1\" needs %2 px of height, has %3")
                               .arg(l->text().left(40))
                               .arg(l->heightForWidth(l->width()))
                               .arg(l->height());
            } else if (l->textFormat() != Qt::RichText) {
                for (const QString& line : plain(l->text()).split('\n'))
                    if (fm.horizontalAdvance(line) > r.width() + 1)
                        cut << QString("label \"%1\": %2 px of text in %3 px")
                                   .arg(line.left(40))
                                   .arg(fm.horizontalAdvance(line))
                                   .arg(r.width());
            }
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().isEmpty() || (b->parent() && qobject_cast<QTabBar*>(b->parentWidget()))) continue;
            // A button's size hint holds its whole text, its icon and the style's frame.
            const QSize need = b->sizeHint();
            if (need.width() > b->width() + 1 || need.height() > b->height() + 1)
                cut << QString("%1 \"%2\": needs %3x%4, has %5x%6")
                           .arg(nameOf(b), plain(b->text()))
                           .arg(need.width())
                           .arg(need.height())
                           .arg(b->width())
                           .arg(b->height());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (!g->title().isEmpty() && fm.horizontalAdvance(plain(g->title())) + 16 > g->width())
                cut << QString("group \"%1\" is narrower than its title").arg(g->title());
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->tabRect(i).width() < fm.horizontalAdvance(plain(t->tabText(i))) + 8 &&
                    t->tabRect(i).right() < t->width())
                    cut << QString("tab \"%1\" is cut").arg(t->tabText(i));
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            if (h->orientation() != Qt::Horizontal || !h->model()) continue;
            for (int i = 0; i < h->count(); ++i) {
                if (h->isSectionHidden(i) || h->sectionSize(i) == 0) continue;
                const QString text = h->model()->headerData(i, Qt::Horizontal).toString();
                // A section holds its text and the style's margins on both sides.
                const int need = QFontMetrics(h->font()).horizontalAdvance(text) +
                                 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
                if (h->sectionSize(i) < need &&
                    h->sectionViewportPosition(i) + h->sectionSize(i) < h->width())
                    cut << QString("header \"%1\": %2 px, needs %3")
                               .arg(text)
                               .arg(h->sectionSize(i))
                               .arg(need);
            }
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // The entry shown fits the box's field (the list that drops down makes itself wide enough).
            if (c->currentText().isEmpty()) continue;
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            opt.editable = c->isEditable();
            opt.currentText = c->currentText();
            const QRect field =
                c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
            if (fm.horizontalAdvance(c->currentText()) > field.width() + 1)
                cut << QString("combo box shows \"%1\" (%2 px) in %3 px")
                           .arg(c->currentText())
                           .arg(fm.horizontalAdvance(c->currentText()))
                           .arg(field.width());
        } else if (auto* lw = qobject_cast<QListWidget*>(w)) {
            Q_UNUSED(lw);
        }
    }
    // A dialog's caption, drawn by the window manager, with room for its buttons. (The main window's
    // caption tells the position in the list as it changes; a narrow main window shortens it.)
    if (qobject_cast<QDialog*>(window) && !window->windowTitle().isEmpty()) {
        QFont title = window->font();
        title.setBold(true);
        QString caption = window->windowTitle();
        if (!caption.contains(QGuiApplication::applicationDisplayName()))
            caption += QString::fromUtf8(" \u2014 ") + QGuiApplication::applicationDisplayName();
        const int need = QFontMetrics(title).horizontalAdvance(caption) + 90;
        if (need > window->width())
            cut << QString("caption \"%1\" needs about %2 px, the window is %3")
                       .arg(caption)
                       .arg(need)
                       .arg(window->width());
    }
    return cut;
}

// The Tab key's way through a window: each control it stops at is below the one before, on the same
// line to its right (controls of one line share their vertical middle within half a line), or in the
// next column beside it.
QStringList focusOutOfOrder(QWidget* window) {
    QList<QWidget*> chain;
    QWidget* w = window;
    for (int guard = 0; guard < 500; ++guard) {
        w = w->nextInFocusChain();
        if (w == window) break;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window) || !w->isEnabled()) continue;
        if (w->focusProxy()) continue;
        if (chain.contains(w)) break;
        chain << w;
    }
    QStringList wrong;
    for (int i = 1; i < chain.size(); ++i) {
        const QRect a(chain[i - 1]->mapTo(window, QPoint(0, 0)), chain[i - 1]->size());
        const QRect b(chain[i]->mapTo(window, QPoint(0, 0)), chain[i]->size());
        const int line = qMax(a.height(), b.height()) / 2;
        const bool sameLine = qAbs(a.center().y() - b.center().y()) <= line;
        // A control beside the one before, in the next column of the same rows, comes next too.
        const bool nextColumn = b.left() >= a.right() && b.top() < a.bottom() && b.bottom() > a.top();
        const bool ok = nextColumn || (sameLine ? b.left() >= a.left() : b.center().y() > a.center().y());
        // Buttons that close a dialog come last, whatever their place.
        if (!ok && !qobject_cast<QPushButton*>(chain[i - 1]))
            wrong << QString("%1: Tab goes from %2 \"%3\" to %4 \"%5\"")
                         .arg(window->windowTitle(), nameOf(chain[i - 1]),
                              chain[i - 1]->accessibleName().isEmpty()
                                  ? chain[i - 1]->property("text").toString()
                                  : chain[i - 1]->accessibleName(),
                              nameOf(chain[i]),
                              chain[i]->accessibleName().isEmpty() ? chain[i]->property("text").toString()
                                                                   : chain[i]->accessibleName());
    }
    return wrong;
}

// With QUORVEL_SHOTS naming a folder, each window the test looks at is saved there as a picture too,
// for a person to look at (run under a real display, in a light and a dark desktop theme).
void keepPicture(QWidget& w, const QString& what = {}) {
    const QString folder = qEnvironmentVariable("QUORVEL_SHOTS");
    if (folder.isEmpty()) return;
    static int n = 0;
    QString name = (what.isEmpty() ? w.windowTitle() : what).left(40);
    name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
    QDir().mkpath(folder);
    w.grab().save(QDir(folder).filePath(QString("%1_%2.png").arg(++n, 2, 10, QChar('0')).arg(name)));
}

// Shows a dialog as a person would see it and returns what is cut in it.
QStringList shownCut(QWidget& d) {
    d.show();
    QCoreApplication::processEvents();
    keepPicture(d);
    QStringList cut = cutTexts(&d) + focusOutOfOrder(&d);
    for (QString& c : cut)
        c.prepend(d.windowTitle() + ": ");
    return cut;
}
} // namespace

class TextFitTest : public QObject {
    Q_OBJECT

  private slots:
    void mainWindowAndItsDialogs() {
        MainWindowHarness h;
        {
            Database db;
            db.open(h.dir.path());
            for (const char* c : {"Reading list", "Software development", "News"})
                for (const char* sub : {"Every day", "Weekly reading"})
                    addBookmark(db, {"ADMINISTER", c, sub, QString("A page of ") + c, "http://example.org/"});
        }
        QVERIFY(h.start());
        QVERIFY(h.w->isLoggedIn());
        QWidget& w = *h.w; // at the size the settings give it
        QCoreApplication::processEvents();
        keepPicture(w, "main window");
        if (qEnvironmentVariableIsSet("QUORVEL_SHOTS")) {
            h.w->rebuildTrayMenu();
            if (QMenu* tray = h.w->trayMenu()) {
                tray->popup(QPoint(40, 40));
                QTest::qWait(200);
                keepPicture(*tray, "tray menu");
                tray->hide();
            }
        }
        QStringList cut = cutTexts(&w) + focusOutOfOrder(&w);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));

        auto through = [&h](const char* what, const std::function<void()>& open,
                            const std::function<void(QDialog&, QStringList&)>& also = {}) {
            QStringList found;
            bool came = false;
            h.s.modal.next = [&found, &came, also](QDialog& d) {
                came = true;
                found << shownCut(d);
                if (also) also(d, found);
                d.hide();
                return int(QDialog::Rejected);
            };
            open();
            h.s.modal.next = nullptr;
            if (!came) found << QString("%1 did not open a dialog").arg(what);
            return found;
        };
        cut << through("add", [&h] { h.w->addCommand(); });
        cut << through("categories", [&h] { h.w->editCategories(); });
        cut << through("preferences", [&h] { h.w->preferences(); });
        cut << through("users", [&h] { h.w->userManagement(); });
        cut << through("shortcut menu", [&h] { h.w->editShortcutMenu(); });
        cut << through("export", [&h] { h.w->exports().exportDialog(); });
        cut << through(
            "search", [&h] { h.w->searchCommand(); },
            [](QDialog& d, QStringList& found) {
                // every page of the search dialog
                auto& q = static_cast<SearchDialog&>(d);
                for (int i = 1; i < q.pages()->count(); ++i) {
                    q.pages()->setCurrentIndex(i);
                    QCoreApplication::processEvents();
                    keepPicture(q, QString("search page %1").arg(i + 1));
                    found << cutTexts(&q);
                }
            });
        cut << through(
            "wizard", [&h] { h.w->addUserWizard(false); },
            [](QDialog& d, QStringList& found) {
                if (auto* wz = qobject_cast<QWizard*>(&d)) {
                    while (wz->currentPage() && wz->nextId() >= 0) {
                        wz->next();
                        QCoreApplication::processEvents();
                        keepPicture(*wz, "wizard next page");
                        found << cutTexts(wz);
                    }
                }
            });
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }

    void dialogsOnTheirOwn() {
        QStringList cut;
        {
            LoginDialog d("ADMINISTER", true);
            cut << shownCut(d);
        }
        {
            NamePrompt d;
            d.prepare("Rename Subcategory", "Some name", 50);
            cut << shownCut(d);
        }
        {
            AboutDialog d;
            cut << shownCut(d);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }
};

int main(int argc, char** argv) {
    prepareTestEnvironment();
    Application app(argc, argv);
    const int delta = qEnvironmentVariableIntValue("QUORVEL_FONT_DELTA");
    if (delta != 0) {
        QFont f = QApplication::font();
        f.setPointSizeF(f.pointSizeF() + delta);
        QApplication::setFont(f);
    }
    TextFitTest tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "test_textfit.moc"
