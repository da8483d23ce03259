#include "search/SearchCommands.h"

#include "app/MainView.h"
#include "app/Session.h"
#include "platform/DialogHost.h"
#include "platform/Failure.h"
#include "platform/Shell.h"
#include "search/FindWorker.h"
#include "search/SearchDialog.h"
#include "search/SearchEngines.h"
#include "store/ListBuilder.h"
#include "store/RowCommands.h"
#include "store/Store.h"
#include "store/WordIndex.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QTimer>

#include <stdexcept>

using ListBuilder::SearchMode;

SearchCommands::SearchCommands(Store& store, Session& session, DialogHost& host, Shell& shell,
                               Navigation& navigation, Selection& selection, WindowControl& window,
                               ShownSearch& shown, QWidget* dialogParent)
    : m_store(store), m_session(session), m_host(host), m_shell(shell), m_navigation(navigation),
      m_selection(selection), m_window(window), m_shown(shown),
      m_dialog(new SearchDialog(host, dialogParent)) {
    m_dialog->loadSearchEngines(QDir(store.directory()).filePath(SearchEngines::fileName()));
}

void SearchCommands::run(const ShownSearch& search) {
    m_shown = search;
    m_store.runList(m_shown.statement(m_session.listOptions()));
}

void SearchCommands::showShown(bool publish) {
    PendingFind pending;
    pending.search = m_shown;
    pending.again = true;
    pending.publish = publish;
    if (readWhileIndexing(std::move(pending))) return;
    m_store.runList(m_shown.statement(m_session.listOptions()));
    if (publish) publishSearchResults();
}

bool SearchCommands::readWhileIndexing(PendingFind pending) {
    if (pending.search.mode != SearchMode::Keywords) return false;
    const Statement statement = pending.search.statement(m_session.listOptions());
    // (Asking the index may start the work in the background.)
    const std::optional<Statement> indexed = throughIndex(statement);
    if (statement.indexedText.isEmpty() || !m_store.database().wordIndexReady() ||
        !m_store.database().indexingRows())
        return false;
    // The shown search read again leaves the grid empty until its rows come (no row of another list
    // stands under the tab).
    if (pending.again) m_store.bookmarkList().adopt(statement, PackedRows());
    if (pending.fromDialog || pending.again) pending.busy = busyCursor();
    pending.statement = statement;
    readInThread(std::move(pending), indexed ? *indexed : statement);
    return true;
}

SearchCommands::~SearchCommands() = default;

std::shared_ptr<void> SearchCommands::busyCursor() {
    struct BusyCursor {
        BusyCursor() { QGuiApplication::setOverrideCursor(Qt::BusyCursor); }
        ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    };
    return std::make_shared<BusyCursor>();
}

QString SearchCommands::resultFile() const {
    return QDir(m_store.directory()).filePath(SearchResultFile::fileName());
}

void SearchCommands::keepInputs(const SearchRequest& r) {
    m_shown.inputs = r.inputs;
    m_session.settings.latest = r.latest;
    m_session.settings.lastRecord = r.lastRecord;
    m_session.settings.history = r.history;
}

void SearchCommands::openSearch() {
    if (m_host.modalOpen() || m_navigation.categoryCount() == 0) return;
    m_dialog->prepare();
    m_host.showModal(*m_dialog, 6);
    const SearchRequest r = m_dialog->request();
    keepInputs(r);
    if (!r.search) return;
    if (r.web) {
        webSearch(r);
        return;
    }
    // Unbalanced quotes are evened out, and the box shows what was searched for.
    const QString fixed = ListBuilder::keywordQuoteFix(m_dialog->keywordBox()->currentText());
    m_dialog->keywordBox()->setEditText(fixed);
    m_shown.inputs.keywords = fixed;

    const QString tabBefore = m_navigation.selectedCategory();
    BookmarkList& list = m_store.bookmarkList();
    const QString childBefore = list.isOpen() ? list.value(Col::Subcategory).toString().trimmed() : QString();
    // While many new rows are being indexed (after a large import), a keyword search reads those not
    // indexed yet one by one: in a thread of its own, the window answering meanwhile; its rows are
    // shown when they come.
    {
        PendingFind pending;
        pending.search = {r.mode, m_shown.inputs};
        pending.fromDialog = true;
        pending.tabBefore = tabBefore;
        pending.childBefore = childBefore;
        if (readWhileIndexing(std::move(pending))) return;
    }
    m_selection.setGridUpdates(false);
    auto resume = qScopeGuard([this] { m_selection.setGridUpdates(true); });
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    {
        auto idle = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        run({r.mode, m_shown.inputs});
    }
    if (!list.isEmpty() && r.mode == SearchMode::Duplicates && r.deleteDuplicates) {
        m_navigation.showSearchResult();
        deleteDuplicates();
        return;
    }
    showDialogResult(tabBefore, childBefore);
}

void SearchCommands::automationSearch(const QString& keywords, int status, const Answer& answer) {
    // Nobody's Bookmarks while no one is logged in, also while the login dialog asks for a password.
    if (!m_session.loggedIn) {
        answer({{QString(), QString()}}, QString());
        return;
    }
    // A dialog may be working on the list (an add or an edit not yet saved): a search now would
    // throw its row away.
    const BookmarkList::State state = m_store.bookmarkList().state();
    if (m_host.modalOpen() || state == BookmarkList::State::Edit || state == BookmarkList::State::Insert) {
        answer({}, QStringLiteral("A dialog of the program is open; search again when it has closed"));
        return;
    }
    m_window.minimizeWindow();
    m_selection.setGridUpdates(false);
    auto resume = qScopeGuard([this] { m_selection.setGridUpdates(true); });
    QString remembered;
    if (status >= 1 && status <= 4) {
        // The request is made here as a value from the call (with the dialog's other inputs as they
        // stand); the dialog then shows what ran.
        SearchRequest r = m_dialog->request();
        if (status == 1) {
            remembered = r.inputs.keywords;
            r.mode = SearchMode::Keywords;
            r.inputs.keywords = keywords.trimmed();
            m_dialog->setKeywordSearch(r.inputs.keywords);
        } else {
            r.mode = status == 4 ? SearchMode::Recent : SearchMode::Other;
            r.inputs.other =
                status == 3 ? ListBuilder::OtherList::Marked : ListBuilder::OtherList::Subscribed;
            m_dialog->setOtherSearch(r.mode, r.inputs.other);
        }
        keepInputs(r);
        const ShownSearch search{r.mode, r.inputs};
        PendingFind pending;
        pending.search = search;
        pending.answer = answer;
        pending.remembered = remembered;
        if (readWhileIndexing(std::move(pending))) return;
        run(search);
    }
    answer(finishAutomationSearch(remembered), QString());
}

SearchCommands::Rows SearchCommands::finishAutomationSearch(const QString& remembered) {
    Rows rows;
    BookmarkList& list = m_store.bookmarkList();
    const int n = qMin(list.isOpen() ? list.rowCount() : 0, qMax(0, m_session.settings.ieBookmarksNumber));
    for (int r = 0; r < n; ++r)
        rows.append({list.row(r).text(Col::Title), list.row(r).text(Col::Address)});
    rows.append({QString(), QString()});
    if (n == 0) {
        if (m_navigation.categoryCount() > 0) {
            m_dialog->keywordBox()->setEditText(remembered);
            m_shown.inputs.keywords = remembered;
            closeSearchResult();
            m_navigation.selectFirstCategory();
        }
        return rows;
    }
    list.first();
    m_navigation.showSearchResult();
    publishSearchResults();
    return rows;
}

void SearchCommands::cancelFind() {
    const std::optional<PendingFind> pending = std::exchange(m_pendingFind, std::nullopt);
    if (pending && pending->answer)
        pending->answer({}, QStringLiteral("The search was cancelled in the program; search again"));
}

void SearchCommands::answerHere(PendingFind pending) {
    if (!m_session.loggedIn) {
        pending.answer({{QString(), QString()}}, QString());
        return;
    }
    m_selection.setGridUpdates(false);
    auto resume = qScopeGuard([this] { m_selection.setGridUpdates(true); });
    // What fails goes to the caller alone, as for a search answered at once.
    try {
        run(pending.search);
        pending.answer(finishAutomationSearch(pending.remembered), QString());
    } catch (const Failure& e) {
        pending.answer({}, e.message());
    }
}

void SearchCommands::webSearch(const SearchRequest& r) {
    for (const SearchEngine& e : r.engines)
        if (e.selected)
            m_shell.startProgram(m_session.settings.browser, SearchEngines::address(e, r.webText));
}

void SearchCommands::publishSearchResults() {
    BookmarkList& list = m_store.bookmarkList();
    const int a = qMin(list.isOpen() ? list.rowCount() : 0, qMax(0, m_session.settings.bNumber));
    if (a == 0 || !m_window.trayMenuBuilt()) return;
    QVector<BookmarkRow> shown;
    shown.reserve(a);
    for (int i = 0; i < a; ++i)
        shown.append(list.row(i));
    m_window.setTraySearchResults(shown);
    const int toolBand = qMax(0, m_session.settings.ieBookmarksNumber);
    QList<SearchResultFile::Entry> entries;
    for (int i = 0; i < a && i < toolBand; ++i)
        entries.append({list.row(i).text(Col::Title), list.row(i).text(Col::Address)});
    SearchResultFile::write(resultFile(), qMin(a, toolBand), entries);
    list.first();
}

void SearchCommands::closeSearchResult() {
    cancelFind();
    if (!m_navigation.hasSearchResult()) return;
    if (m_window.trayMenuBuilt()) {
        m_window.setTraySearchResults({});
        SearchResultFile::erase(resultFile());
    }
    m_navigation.removeSearchResult();
}

void SearchCommands::find(const QString& text) {
    const BookmarkList::State state = m_store.bookmarkList().state();
    if (!m_session.loggedIn || m_host.modalOpen() || state == BookmarkList::State::Edit ||
        state == BookmarkList::State::Insert || !m_store.isOpen())
        return;
    SearchRequest r = m_dialog->request();
    r.mode = SearchMode::Keywords;
    r.inputs.keywords = text.trimmed();
    r.inputs.inTitle = r.inputs.inContent = r.inputs.inDescription = true;
    const ShownSearch search{r.mode, r.inputs};
    const Statement statement = search.statement(m_session.listOptions());
    Statement plain = statement;
    if (const auto indexed = throughIndex(statement)) plain = *indexed;
    PendingFind pending;
    pending.search = search;
    pending.statement = statement;
    readInThread(std::move(pending), plain);
}

std::optional<Statement> SearchCommands::throughIndex(const Statement& statement) {
    // The word index is brought up to date here, on the store's own connection, when a few rows wait
    // for it; while many are being indexed, it answers for those indexed and the others are read one
    // by one.
    if (statement.indexedText.isEmpty() || !m_store.database().wordIndexReady()) return std::nullopt;
    try {
        return WordIndex::prepareWithoutWaiting(m_store.database(), statement);
    } catch (const DbError&) {
        return std::nullopt;
    }
}

void SearchCommands::readInThread(PendingFind pending, Statement plain) {
    // A search from outside still waiting for its rows is answered first, with rows read here.
    if (m_pendingFind && m_pendingFind->answer) answerHere(*std::exchange(m_pendingFind, std::nullopt));
    plain.indexedText.clear();
    if (!m_finder)
        m_finder = std::make_unique<FindWorker>(m_store.directory(),
                                                [this](quint64 ticket, std::shared_ptr<PackedRows> rows,
                                                       QString error) { findAnswered(ticket, rows, error); });
    pending.ticket = ++m_findTicket;
    pending.generation = m_store.bookmarkList().generation();
    m_pendingFind = std::move(pending);
    m_finder->request(m_findTicket, plain);
}

void SearchCommands::findAnswered(quint64 ticket, const std::shared_ptr<PackedRows>& rows,
                                  const QString& error) {
    if (!m_pendingFind || m_pendingFind->ticket != ticket) return;
    PendingFind found = *std::exchange(m_pendingFind, std::nullopt);
    BookmarkList& list = m_store.bookmarkList();
    // Another list was run meanwhile, or a dialog works on this one: these rows are out of date (a
    // search from outside is read again once the dialog has gone, and answered).
    const bool editing =
        list.state() == BookmarkList::State::Edit || list.state() == BookmarkList::State::Insert;
    if (found.answer && (list.generation() != found.generation || !m_session.loggedIn) && !editing &&
        !m_host.modalOpen()) {
        answerHere(std::move(found));
        return;
    }
    if (!found.answer && (list.generation() != found.generation || !m_session.loggedIn || editing)) return;
    if (m_host.modalOpen() || editing) {
        // The rows of the search dialog, of the shown search read again and of a search from outside
        // wait for the dialog or box that is open; those of the find bar are out of date.
        if (!found.fromDialog && !found.again && !found.answer) return;
        const quint64 again = found.ticket;
        m_pendingFind = std::move(found);
        QTimer::singleShot(100, m_finder.get(),
                           [this, again, rows, error] { findAnswered(again, rows, error); });
        return;
    }
    if (found.answer) {
        // What fails goes to the caller alone, as for a search answered at once.
        m_selection.setGridUpdates(false);
        auto resume = qScopeGuard([this] { m_selection.setGridUpdates(true); });
        try {
            m_shown = found.search;
            if (error.isEmpty())
                list.adopt(found.statement, std::move(*rows));
            else
                run(found.search);
            found.answer(finishAutomationSearch(found.remembered), QString());
        } catch (const Failure& e) {
            found.answer({}, e.message());
        }
        return;
    }
    // What the "Search Result" tab shows when it is chosen again.
    m_shown = found.search;
    if (error.isEmpty())
        list.adopt(found.statement, std::move(*rows));
    else
        run(found.search); // read here, where a failure is shown as any other
    if (!list.isEmpty()) list.first();
    if (found.fromDialog) {
        showDialogResult(found.tabBefore, found.childBefore);
        return;
    }
    if (found.again) {
        if (found.publish) publishSearchResults();
        return;
    }
    m_navigation.showSearchResult();
    if (foundShown) foundShown();
}

void SearchCommands::showDialogResult(const QString& tabBefore, const QString& childBefore) {
    if (!m_store.bookmarkList().isEmpty()) {
        m_navigation.showSearchResult();
        publishSearchResults();
        return;
    }
    m_host.message(MsgIcon::Information, QStringLiteral("No bookmarks satisfy query conditions"));
    closeSearchResult();
    if (tabBefore != Navigation::searchResult()) m_navigation.selectCategory(tabBefore, childBefore);
}

void SearchCommands::forgetResults() {
    m_window.setTraySearchResults({});
    SearchResultFile::erase(resultFile());
    m_dialog->keywordBox()->setEditText(QString());
}

void SearchCommands::deleteDuplicates() {
    BookmarkList& list = m_store.bookmarkList();
    if (!list.isOpen() || list.state() != BookmarkList::State::Browse) return;
    if (m_host.message(MsgIcon::Warning, QStringLiteral("Do you want to delete duplication bookmarks?"),
                       MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    // The key is the one the dialog's duplicate option names now.
    const Col key = m_shown.inputs.duplicatesByUrl ? Col::Address : Col::Title;
    QList<qint64> ids;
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
    RowCommands::deleteIds(m_store.database(), m_session.user(), ids);
    m_host.message(MsgIcon::Information, QStringLiteral("Delete duplication bookmarks succeeds!"));
    closeSearchResult();
}
