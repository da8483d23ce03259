/*
 * Runs the Bookmark commands against the Store's shared Bookmark list. Add and edit put the list's
 * current row into its append or edit state and show the BookmarkDialog modally through the
 * DialogHost. After a save, afterSave moves the view through Navigation to where the row now
 * stands. Delete and flag flipping act on the rows that Selection names. Compaction closes the
 * store, runs the replaceable compactFile step, reports the outcome and reopens the store. Scope
 * guards give back the window's Add or Edit command and leave the list's append or edit state
 * however the dialog ends, including by an exception.
 */
#include "bookmarks/BookmarkCommands.h"
#include "store/BulkWork.h"

#include "app/MainView.h"
#include "app/Session.h"
#include "bookmarks/BookmarkDialog.h"
#include "platform/DialogHost.h"
#include "store/Compaction.h"
#include "store/ListBuilder.h"
#include "store/RowCommands.h"
#include "store/Store.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>

// compactFile starts as Compaction::compactFile and may be swapped before compressDatabase runs.
BookmarkCommands::BookmarkCommands(Store& store, Session& session, DialogHost& host, Navigation& navigation,
                                   Selection& selection, WindowControl& window, BookmarkDialog& dialog)
    : compactFile(Compaction::compactFile), m_store(store), m_session(session), m_host(host),
      m_navigation(navigation), m_selection(selection), m_window(window), m_dialog(dialog) {}

BookmarkCommands::Added BookmarkCommands::addBookmark(const std::optional<PageToAdd>& page) {
    // Returns before touching the list when Add is off, a modal is already open, or the list is
    // mid-edit or mid-append. Past this point Add stays disabled until the guard below fires at
    // return or on an exception.
    if (!m_window.addEnabled() || m_host.modalOpen()) return Added::NotOpened;
    BookmarkList& list = m_store.bookmarkList();
    if (list.state() == BookmarkList::State::Edit || list.state() == BookmarkList::State::Insert)
        return Added::NotOpened;
    if (m_window.isFormFilling()) m_window.leaveFormFilling();
    m_window.setAddEnabled(false);
    auto enableAgain = qScopeGuard([this] { m_window.setAddEnabled(true); });

    RowSet cats(m_store.database()); // a list of its own, which no other command reads
    cats.setStatement(ListStatements::categories(m_session.user()));
    cats.open();
    QString name, address;
    // cats holds the user's Categories. With none there is no current row to copy a place from, so
    // Category and Subcategory stay unset, and name and address stay empty.
    if (cats.isEmpty() && m_store.isOpen()) {
        // The user has no Bookmark yet: an empty list of the user's own.
        m_store.runList(ListBuilder::build(ListBuilder::View::Category, m_session.listOptions()));
        list.append();
    } else {
        // Otherwise the new row takes the current row's Category and Subcategory, so the add lands
        // beside the Bookmark being viewed. The current title and address are kept to find that
        // Bookmark again on Cancel.
        if (!list.isOpen()) list.open();
        const BookmarkRow& cur = list.current();
        name = cur.text(Col::Title);
        address = cur.text(Col::Address);
        const QString child = cur.text(Col::Subcategory);
        const QString main = cur.text(Col::Category);
        // The four values are read before append, because after it the current row is the new,
        // empty one.
        list.append();
        list.setValue(Col::Category, main);
        list.setValue(Col::Subcategory, child);
    }
    // These are the defaults of a new row: the session user as owner, the lowest rating "A", both
    // flags off, and now as last visit.
    list.setValue(Col::User, m_session.user());
    list.setValue(Col::Rating, QStringLiteral("A"));
    list.setValue(Col::Subscribed, false);
    list.setValue(Col::Marked, false);
    list.setValue(Col::LastVisit, timeText(QDateTime::currentDateTime()));
    // A page handed in from outside fills this add.
    if (page && !page->title.isEmpty()) list.setValue(Col::Title, page->title);
    if (page && !page->address.isEmpty()) list.setValue(Col::Address, page->address);

    m_dialog.prepare(true);
    {
        // Whatever happens, the list leaves its append state with the dialog.
        auto leave = qScopeGuard([&list] {
            if (list.state() == BookmarkList::State::Insert) list.cancel();
        });
        m_host.showModal(m_dialog, 4);
    }
    if (!m_dialog.saved()) {
        // back to the Bookmark that was current
        list.locate(name, address);
        return Added::Cancelled;
    }
    // With true, a row that moved is shown by its target alone, without reopening the list.
    afterSave(true);
    return Added::Saved;
}

void BookmarkCommands::editBookmark() {
    BookmarkList& list = m_store.bookmarkList();
    // Edit requires the Edit command on, no modal open, and an open, non-empty list in browse
    // state. The guard below re-enables Edit and cancels any edit the dialog left open, even when
    // showModal throws.
    if (!m_window.editEnabled() || m_host.modalOpen() || !list.isOpen() || list.isEmpty()) return;
    if (list.state() != BookmarkList::State::Browse) return;
    m_window.setEditEnabled(false);
    // The row is put into edit state before prepare, because the dialog writes Category and
    // Subcategory choices into it as they are made.
    list.edit();
    m_dialog.prepare(false);
    {
        auto leave = qScopeGuard([this, &list] {
            if (list.state() == BookmarkList::State::Edit) list.cancel();
            m_window.setEditEnabled(true);
        });
        m_host.showModal(m_dialog, 4);
    }
    if (m_dialog.saved()) afterSave(false);
}

void BookmarkCommands::afterSave(bool add) {
    // The target is read from the dialog before anything reopens the list.
    const ViewTarget target{m_dialog.categoryBox()->currentText(), m_dialog.subcategoryBox()->currentText(),
                            m_dialog.titleEdit()->text(), m_dialog.contentEdit()->toPlainText()};
    BookmarkList& list = m_store.bookmarkList();
    // A new Category needs new tabs before its target can be shown. A moved edited row may have
    // left its old place empty, so the list is reopened and the tabs are rebuilt when the list is
    // empty. An unmoved row is found again by title and address.
    if (m_dialog.newCategory()) {
        m_navigation.rebuildCategoryTabs();
        m_navigation.showTarget(target);
    } else if (m_dialog.moved() && add) {
        m_navigation.showTarget(target);
    } else if (m_dialog.moved()) {
        list.open();
        if (list.isEmpty()) m_navigation.rebuildCategoryTabs();
        m_navigation.showTarget(target);
    } else {
        list.open();
        list.locate(target.title, target.address);
    }
}

void BookmarkCommands::deleteBookmarks() {
    BookmarkList& list = m_store.bookmarkList();
    if (!list.isOpen() || list.isEmpty() || list.state() != BookmarkList::State::Browse) return;
    const QList<int> rows = m_selection.rowsToActOn();
    if (rows.isEmpty()) return;
    // The rows named in the question are the rows deleted, whatever the list holds after it.
    QList<qint64> ids;
    for (int r : rows)
        ids << list.row(r).id();
    QApplication::beep();
    // The count is that of the rows to act on; for example, three selected rows ask about 3
    // bookmarks. Any answer but Yes deletes nothing.
    const QString question = QStringLiteral("Do you want to delete the %1 bookmarks?").arg(rows.size());
    if (m_host.message(MsgIcon::Warning, question, MsgButtons::YesNo) != MsgAnswer::Yes) return;
    // Rows are deleted by id for the session user directly in the database. The list is then
    // reopened, and if it is empty the tabs are rebuilt and showTarget is called with no target.
    RowCommands::deleteIds(m_store.database(), m_session.user(), ids);
    list.open();
    if (list.isEmpty()) {
        m_navigation.rebuildCategoryTabs();
        m_navigation.showTarget();
    }
}

void BookmarkCommands::flipFlag(Col column) {
    BookmarkList& list = m_store.bookmarkList();
    if (!list.isOpen() || list.isEmpty() || list.state() != BookmarkList::State::Browse) return;
    // The new value comes from the current row alone. For example, with the current row marked and
    // two rows to act on, one marked and one not, both end unmarked.
    const bool value = !list.value(column).toBool();
    const QList<int> rows = m_selection.rowsToActOn();
    // moveTo takes the same numbering as recNo, which is one past the selection's row index, hence
    // r + 1. The starting position is restored afterwards.
    const int current = list.recNo();
    {
        // BulkWork lives only for this block, so it has ended before the final moveTo, also when
        // post throws.
        BulkWork work(m_store.database());
        for (int r : rows) {
            list.moveTo(r + 1);
            list.edit();
            list.setValue(column, value);
            try {
                list.post();
            } catch (...) {
                // A refused row leaves the list ready for the next command.
                list.cancel();
                list.moveTo(current);
                // After the cleanup, the refusal still reaches the caller.
                throw;
            }
        }
    }
    list.moveTo(current);
}

void BookmarkCommands::compressDatabase() {
    // With the store not open, only an error box is shown.
    if (!m_store.isOpen()) {
        m_host.message(
            MsgIcon::Error,
            QStringLiteral("To Compress Database,please install one of the following products:Microsoft "
                           "Office 2000,Microsoft Access 2000,Microsoft Jet database engine 4.0,Microsoft "
                           "Visual Basic 6.0"));
        return;
    }
    // The store and its lists are closed before Compaction::run works on the store's directory.
    // The store is reopened whatever the result, and any text returned by reopen is shown as a
    // further error.
    m_store.closeAll();
    const Compaction::Result result = Compaction::run(m_store.directory(), compactFile);
    // The outcome is told first; the store and its lists are opened again after the box.
    if (result == Compaction::Result::Succeeded)
        m_host.message(MsgIcon::Information, QStringLiteral("Compress Database Succeeds!"));
    else
        m_host.message(MsgIcon::Error, QStringLiteral("Compress Database Fail!"));
    const QString why = m_store.reopen();
    if (!why.isEmpty()) m_host.message(MsgIcon::Error, why);
}
