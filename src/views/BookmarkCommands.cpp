/*
 * Runs the Bookmark commands of the main window against its bookmark list. Adding and editing
 * share one modal dialog, and afterSave then picks the category tab or row to show from what the
 * dialog reports. Deleting and flag flipping act on the grid's rows to act on, and duplicate
 * deletion works through the whole open list. Every command returns at once unless the list is in
 * a state it can work from, and every change to the rows ends with the tray menu rebuilt or the
 * model told.
 */
#include "views/BookmarkCommands.h"

#include "search/SearchCommands.h"
#include "store/Compaction.h"
#include "store/ListBuilder.h"
#include "store/RowCommands.h"
#include "views/BookmarkGrid.h"
#include "views/BookmarkModel.h"
#include "views/CategoryView.h"
#include "views/MainWindow.h"
#include "views/Tmyaddedit.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {
// Deletes the current user's rows by id with one bound parameter, however many rows there are.
void deleteIds(Tvkmep_main& w, const QList<qint64>& ids) {
    RowCommands::deleteIds(w.database(), w.settings().currentUser, ids);
}
} // namespace

// compactFile starts as the real compaction; one dialog is made here and reused by every add and
// edit.
BookmarkCommands::BookmarkCommands(Tvkmep_main& w) : compactFile(Compaction::compactFile), m_w(w) {
    m_dialog = new Tmyaddedit(w);
}

BookmarkCommands::~BookmarkCommands() = default;

void BookmarkCommands::vkaddClick() {
    Session& s = m_w.session();
    // A disabled add button or an open modal means an add is already running; the button is
    // disabled below, so a second click during the dialog does nothing.
    if (!m_w.addButton()->isEnabled() || s.modalOpen) return;
    BookmarkList& list = m_w.bookmarkList();
    // A row already being edited or inserted is never disturbed by a new add.
    if (list.state() == BookmarkList::State::Edit || list.state() == BookmarkList::State::Insert) return;
    if (s.formFilling) m_w.leaveFormFilling();
    m_w.addButton()->setEnabled(false);
    // The destructor enables the button again on every return and when an exception leaves the
    // method.
    struct Enable {
        Tvkmep_main& w;
        ~Enable() { w.addButton()->setEnabled(true); }
    } enableAgain{m_w};

    // The category list is opened again for the current user so that isEmpty tells whether the
    // user has any Bookmark now.
    RowSet& cats = m_w.categoryList();
    cats.close();
    cats.setStatement(ListStatements::categories(m_w.settings().currentUser));
    cats.open();
    QString name, address;
    if (cats.isEmpty() && m_w.database().isOpen()) {
        // The user has no Bookmark yet: an empty list of the user's own.
        list.setStatement(ListBuilder::build(ListBuilder::View::Category, m_w.listOptions()));
        list.open();
        m_w.listChanged();
        list.append();
    } else {
        if (!list.isOpen()) list.open();
        // Title and address are kept to find this row again on cancel; category and subcategory
        // are read before append, which makes the new row current, so the new Bookmark starts
        // where the current one is.
        const BookmarkRow& cur = list.current();
        name = cur.text(Col::Name);
        address = cur.text(Col::Address);
        const QString child = cur.text(Col::ChildName);
        const QString main = cur.text(Col::MainName);
        list.append();
        list.setValue(Col::MainName, main);
        list.setValue(Col::ChildName, child);
    }
    list.setValue(Col::User, m_w.settings().currentUser);
    list.setValue(Col::Mylevel, QStringLiteral("A"));
    list.setValue(Col::Yndz, false);
    list.setValue(Col::Yncheck, false);
    list.setValue(Col::Mytime, timeText(QDateTime::currentDateTime()));
    // A page handed in from outside fills exactly one add.
    if (!s.pendingAddTitle.isEmpty()) list.setValue(Col::Name, s.pendingAddTitle);
    if (!s.pendingAddUrl.isEmpty()) list.setValue(Col::Address, s.pendingAddUrl);
    s.pendingAddTitle.clear();
    s.pendingAddUrl.clear();

    m_dialog->prepare(true);
    // If showing the dialog throws, the unfinished insert is dropped before the exception goes on.
    try {
        m_w.showModal(*m_dialog);
    } catch (...) {
        list.cancel();
        throw;
    }
    if (list.state() == BookmarkList::State::Insert) list.cancel(); // closed without Save or Cancel
    if (!m_dialog->saved()) {
        // back to the Bookmark that was current
        list.locate(name, address);
        m_w.listChanged();
        return;
    }
    // Only a saved dialog reaches this point; afterSave shows the new row.
    afterSave(true);
}

void BookmarkCommands::vkeditClick() {
    BookmarkList& list = m_w.bookmarkList();
    // Editing needs a current row, so an empty or closed list, a disabled button or an open modal
    // ends here.
    if (!m_w.editButton()->isEnabled() || m_w.session().modalOpen || !list.isOpen() || list.isEmpty()) return;
    if (list.state() != BookmarkList::State::Browse) return;
    m_w.editButton()->setEnabled(false);
    list.edit();
    m_dialog->prepare(false);
    try {
        m_w.showModal(*m_dialog);
    } catch (...) {
        list.cancel();
        m_w.editButton()->setEnabled(true);
        throw;
    }
    // A dialog closed while the row is still being edited leaves the edit unposted.
    if (list.state() == BookmarkList::State::Edit) list.cancel();
    m_w.editButton()->setEnabled(true);
    if (m_dialog->saved()) afterSave(false);
}

void BookmarkCommands::afterSave(bool add) {
    Session& s = m_w.session();
    // The saved values stay in the session for the branches that rebuild or select tabs; only the
    // last branch, which finds the row itself, clears them.
    s.pendingCategory = m_dialog->categoryBox()->currentText();
    s.pendingSubcategory = m_dialog->subcategoryBox()->currentText();
    s.pendingTitle = m_dialog->titleEdit()->text();
    s.pendingUrl = m_dialog->contentEdit()->toPlainText();
    CategoryView& view = m_w.view();
    BookmarkList& list = m_w.bookmarkList();
    // A new category needs the tabs rebuilt; a row moved by an add only needs its tab selected; a
    // row moved by an edit may have emptied its old tab, so the tabs are rebuilt when the list is
    // left empty.
    if (m_dialog->newCategory()) {
        view.RebuildCategoryTabs();
        view.SelectCategoryTab();
    } else if (m_dialog->moved() && add) {
        view.SelectCategoryTab();
    } else if (m_dialog->moved()) {
        list.open();
        if (list.isEmpty()) view.RebuildCategoryTabs();
        view.SelectCategoryTab();
    } else {
        list.open();
        list.locate(s.pendingTitle, s.pendingUrl);
        m_w.listChanged();
        s.pendingCategory.clear();
        s.pendingSubcategory.clear();
        s.pendingTitle.clear();
        s.pendingUrl.clear();
    }
    m_w.rebuildTrayMenu();
}

void BookmarkCommands::vkdelClick() {
    BookmarkList& list = m_w.bookmarkList();
    if (!list.isOpen() || list.isEmpty() || list.state() != BookmarkList::State::Browse) return;
    // Two or more selected rows, or else the current row alone; nothing to act on ends the
    // command.
    const QList<int> rows = m_w.grid()->rowsToActOn();
    if (rows.isEmpty()) return;
    QApplication::beep();
    const QString question = QStringLiteral("Do you want to delete the %1 bookmarks?").arg(rows.size());
    if (m_w.message(MsgIcon::Warning, question, MsgButtons::YesNo) != MsgAnswer::Yes) return;
    QList<qint64> ids;
    // Ids are taken before deleting, because the row numbers no longer match once the list is
    // opened again.
    for (int r : rows)
        ids << list.row(r).id();
    deleteIds(m_w, ids);
    list.open();
    // An empty list means the shown category has no rows left, so the remembered category is
    // dropped and the tabs are rebuilt.
    if (list.isEmpty()) {
        m_w.session().pendingCategory.clear();
        m_w.view().RebuildCategoryTabs();
        m_w.view().SelectCategoryTab();
    } else {
        m_w.grid()->clearSelection();
        m_w.listChanged();
    }
    m_w.rebuildTrayMenu();
}

void BookmarkCommands::flipFlag(Col column) {
    BookmarkList& list = m_w.bookmarkList();
    if (!list.isOpen() || list.isEmpty() || list.state() != BookmarkList::State::Browse) return;
    // Every row gets the negation of the current row's flag: with the current row set, all chosen
    // rows end up clear, whatever they held.
    const bool value = !list.value(column).toBool();
    const QList<int> rows = m_w.grid()->rowsToActOn();
    const int current = list.recNo();
    {
        BulkWork work(m_w.database());
        for (int r : rows) {
            // Grid rows count from 0 and list records from 1, so grid row 0 is record 1.
            list.moveTo(r + 1);
            list.edit();
            list.setValue(column, value);
            try {
                list.post();
            } catch (...) {
                // A refused row leaves the list ready for the next command.
                list.cancel();
                list.moveTo(current);
                throw;
            }
        }
    }
    list.moveTo(current);
    // Any row may have changed, so the whole model is reported changed.
    emit m_w.model()->dataChanged(m_w.model()->index(0, 0),
                                  m_w.model()->index(list.rowCount() - 1, BookmarkModel::ColumnCount - 1));
}

void BookmarkCommands::deleteDuplicates() {
    BookmarkList& list = m_w.bookmarkList();
    if (!list.isOpen() || list.state() != BookmarkList::State::Browse) return;
    if (m_w.message(MsgIcon::Warning, QStringLiteral("Do you want to delete duplication bookmarks?"),
                    MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    const Col key = m_w.session().duplicatesByUrl ? Col::Address : Col::Name;
    QList<qint64> ids;
    // Only neighbouring rows are compared: with names A, A, B, A, only the second row is deleted,
    // because the last A follows a B.
    if (!list.isEmpty()) {
        // The first row of each run of equal keys stays; equal means equal to the letter.
        QString previous = list.row(0).text(key);
        for (int i = 1; i < list.rowCount(); ++i) {
            const QString k = list.row(i).text(key);
            if (k == previous)
                ids << list.row(i).id();
            else
                previous = k;
        }
    }
    if (!ids.isEmpty()) deleteIds(m_w, ids);
    // The message is shown whether or not any row was deleted; the search result view is then
    // closed.
    m_w.message(MsgIcon::Information, QStringLiteral("Delete duplication bookmarks succeeds!"));
    m_w.search().CloseSearchResulr1Click();
    m_w.rebuildTrayMenu();
}

void BookmarkCommands::compressDatabase() {
    // With the store closed there is nothing to compact, so only the message is shown.
    if (!m_w.database().isOpen()) {
        m_w.message(MsgIcon::Error,
                    QStringLiteral(
                        "To Compress Database,please install one of the following products:Microsoft Office "
                        "2000,Microsoft Access 2000,Microsoft Jet database engine 4.0,Microsoft Visual Basic "
                        "6.0"));
        return;
    }
    BookmarkList& list = m_w.bookmarkList();
    // Which lists were open and the current record are kept so the view can be restored after the
    // store is reopened.
    const bool listWasOpen = list.isOpen();
    const int recNo = list.recNo();
    const bool categoriesWereOpen = m_w.categoryList().isOpen();
    // Every list is closed before the database, so none of them still holds the file while it is
    // compacted.
    list.close();
    m_w.categoryList().close();
    m_w.subcategoryList().close();
    m_w.spareQuery().close();
    m_w.database().close();
    const Compaction::Result result = Compaction::run(m_w.programDir(), compactFile);
    // The outcome is told first; the store and its lists are opened again after the box.
    if (result == Compaction::Result::Succeeded)
        m_w.message(MsgIcon::Information, QStringLiteral("Compress Database Succeeds!"));
    else
        m_w.message(MsgIcon::Error, QStringLiteral("Compress Database Fail!"));
    // The store is reopened whatever the outcome of the compaction.
    m_w.database().open(m_w.programDir());
    if (listWasOpen) {
        list.open();
        list.moveTo(recNo);
    }
    if (categoriesWereOpen) m_w.categoryList().open();
    m_w.listChanged();
}
