#include "transfer/CutCopyPaste.h"

#include "app/MainView.h"
#include "app/Session.h"
#include "platform/DialogHost.h"
#include "platform/Failure.h"
#include "store/RowCommands.h"
#include "store/Store.h"

void CutCopyPaste::hold(Session::Held mode) {
    m_session.heldMode = mode;
    m_session.heldIds.clear();
    const BookmarkList& list = m_store.bookmarkList();
    if (!list.isOpen() || list.isEmpty()) return;
    for (int r : m_selection.rowsToActOn())
        m_session.heldIds << list.row(r).id();
}

void CutCopyPaste::paste() {
    const QString category = m_navigation.selectedCategory();
    const QString subcategory = m_navigation.pressedSubcategory();
    if (category == Navigation::searchResult()) {
        m_host.message(MsgIcon::Error, QStringLiteral("Can not paste on Search Result"));
        return;
    }
    const QString user = m_session.user();
    BookmarkList held(m_store.database());
    held.setStatement(ListStatements::rowsWithIds(user, m_session.heldIds));
    held.open();
    if (!held.isEmpty()) {
        QList<qint64> ids;
        for (int i = 0; i < held.rowCount(); ++i)
            ids << held.row(i).id();
        // The whole paste or nothing: a row refused part way leaves the store as it was. A copy
        // leaves a row with the very same values where each moved one stood.
        Transaction paste(m_store.database());
        if (m_session.heldMode == Session::Held::Copy) RowCommands::copyRows(m_store.database(), user, ids);
        RowCommands::moveRows(m_store.database(), user, ids, category, subcategory);
        paste.commit();
        BookmarkList& list = m_store.bookmarkList();
        if (list.isOpen()) list.open(list.recNo());
    }
}
