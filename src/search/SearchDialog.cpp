/*
 * Builds the search dialog's four pages and turns them into a SearchRequest. The caller runs
 * prepare() before showing the dialog. "&Search" goes through runSearch(), which checks the
 * current page, sets m_mode and m_searched, and accepts. "Cl&ose" clears m_searched and rejects.
 * Either way, request() then reads every widget as it was left. The engine list is kept beside
 * m_engineData in the same order, so engines() can pair check states with loaded engines by index.
 */
#include "search/SearchDialog.h"

#include "platform/NumberBox.h"
#include "platform/DialogHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

SearchDialog::SearchDialog(DialogHost& host, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_host(host) {
    setWindowTitle(QStringLiteral("Search Bookmark"));
    m_pages = new QTabWidget(this);

    // Local
    auto* local = new QWidget;
    auto* textGroup = new QGroupBox(QStringLiteral("Text to search"), local);
    m_keywords = new QComboBox(textGroup);
    m_keywords->setEditable(true);
    // The combo never adds typed text to its list by itself; only remember() does, after a local
    // search passes its checks, so the history holds only searched texts.
    m_keywords->setInsertPolicy(QComboBox::NoInsert);
    m_keywords->setToolTip(
        QStringLiteral("Input one or more keywords to search.\nKeywords shall be separated with space"));
    (new QVBoxLayout(textGroup))->addWidget(m_keywords);
    auto* whereGroup = new QGroupBox(QStringLiteral("Where:"), local);
    m_inTitle = new QCheckBox(QStringLiteral("Title"), whereGroup);
    m_inContent = new QCheckBox(QStringLiteral("Content"), whereGroup);
    m_inDescription = new QCheckBox(QStringLiteral("Description"), whereGroup);
    auto* where = new QHBoxLayout(whereGroup);
    // All three ranges start checked; runSearch() refuses a local search when all of them are
    // cleared.
    for (QCheckBox* b : {m_inTitle, m_inContent, m_inDescription}) {
        b->setChecked(true);
        where->addWidget(b);
    }
    auto* localLayout = new QVBoxLayout(local);
    localLayout->addWidget(textGroup);
    localLayout->addWidget(whereGroup);
    localLayout->addStretch();
    m_pages->addTab(local, QStringLiteral("Local"));

    // Global
    auto* global = new QWidget;
    auto* globalLayout = new QVBoxLayout(global);
    globalLayout->addWidget(new QLabel(QStringLiteral("Text to search"), global));
    m_webText = new QLineEdit(global);
    globalLayout->addWidget(m_webText);
    globalLayout->addWidget(new QLabel(QStringLiteral("Search engine"), global));
    m_engines = new QListWidget(global);
    globalLayout->addWidget(m_engines);
    m_pages->addTab(global, QStringLiteral("Global"));

    // Duplication
    auto* dup = new QWidget;
    auto* dupLayout = new QVBoxLayout(dup);
    m_byTitle = new QRadioButton(QStringLiteral("Duplication bookmarks by website title"), dup);
    m_byUrl = new QRadioButton(QStringLiteral("Duplication bookmarks by website URL"), dup);
    m_byTitle->setChecked(true);
    dupLayout->addWidget(m_byTitle);
    dupLayout->addWidget(m_byUrl);
    auto* line = new QFrame(dup);
    line->setFrameShape(QFrame::HLine);
    dupLayout->addWidget(new QLabel(QStringLiteral("Option"), dup));
    dupLayout->addWidget(line);
    m_deleteDuplicates = new QCheckBox(QStringLiteral("Delete duplication bookmarks searched"), dup);
    dupLayout->addWidget(m_deleteDuplicates);
    dupLayout->addStretch();
    m_pages->addTab(dup, QStringLiteral("Duplication"));

    // Other
    auto* other = new QWidget;
    auto* grid = new QGridLayout(other);
    m_recently = new QRadioButton(QStringLiteral("Recently"), other);
    // Recent visits range from 1 to 200; setUserInputs() clamps a stored value into the same
    // range.
    m_recentCount = new NumberBox(1, 200, other);
    m_recentCount->setValue(5);
    m_afterLogin = new QCheckBox(QStringLiteral("Display these bookmarks after login"), other);
    m_top = new QRadioButton(QStringLiteral("Top "), other);
    // The top count allows 0, unlike the recent count.
    m_topCount = new NumberBox(0, 900000000, other);
    m_topCount->setValue(5);
    m_subscribed = new QRadioButton(QStringLiteral("Bookmarks that has been subscribed"), other);
    m_marked = new QRadioButton(QStringLiteral("Bookmarks  that  has  been  marked"), other);
    m_recently->setChecked(true);
    grid->addWidget(m_recently, 0, 0);
    grid->addWidget(m_recentCount, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("visited  bookmarks "), other), 0, 2);
    grid->addWidget(m_afterLogin, 1, 0, 1, 3);
    grid->addWidget(m_top, 2, 0);
    grid->addWidget(m_topCount, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bookmarks by visted times"), other), 2, 2);
    grid->addWidget(m_subscribed, 3, 0, 1, 3);
    grid->addWidget(m_marked, 4, 0, 1, 3);
    grid->setRowStretch(5, 1);
    // "Display these bookmarks after login" is enabled only while "Recently" is checked. toggled
    // fires only on a change, so prepare() sets the starting state itself.
    connect(m_recently, &QRadioButton::toggled, m_afterLogin, &QWidget::setEnabled);
    m_pages->addTab(other, QStringLiteral("Other"));

    m_search = new QPushButton(QStringLiteral("&Search"), this);
    m_search->setDefault(true);
    m_search->setToolTip(QStringLiteral("根据包含的字符查询网站"));
    m_close = new QPushButton(QStringLiteral("Cl&ose"), this);
    m_close->setToolTip(QStringLiteral("关闭查询窗口"));
    connect(m_search, &QPushButton::clicked, this, &SearchDialog::runSearch);
    // Inputs stay as they are, but request().search becomes false, so the caller does not search.
    connect(m_close, &QPushButton::clicked, this, [this] {
        m_searched = false;
        reject();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_search);
    buttons->addWidget(m_close);
    auto* all = new QVBoxLayout(this);
    all->addWidget(m_pages);
    all->addLayout(buttons);
    setMinimumSize(420, 300);
}

void SearchDialog::loadSearchEngines(const QString& path) {
    const QList<SearchEngine> loaded = SearchEngines::load(path);
    // A missing or empty "search.ini" leaves the engines already shown and their data untouched.
    if (loaded.isEmpty()) return;
    // Row i of m_engines stands for m_engineData[i]; engines() and saveSearchEngines() depend on
    // that order.
    m_engineData = loaded;
    m_engines->clear();
    for (const SearchEngine& e : loaded) {
        auto* item = new QListWidgetItem(e.title, m_engines);
        // The user picks engines by checking rows; the state starts from each engine's "selected"
        // key.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(e.selected ? Qt::Checked : Qt::Unchecked);
    }
}

QList<SearchEngine> SearchDialog::engines() const {
    QList<SearchEngine> out = m_engineData;
    // Only "selected" comes from the list; title and address parts come from the loaded data. The
    // loop stops at the shorter of the two lists.
    for (int i = 0; i < out.size() && i < m_engines->count(); ++i)
        out[i].selected = m_engines->item(i)->checkState() == Qt::Checked;
    return out;
}

void SearchDialog::saveSearchEngines(const QString& path) const {
    // With no engines loaded, the file is not rewritten.
    if (m_engineData.isEmpty()) return;
    SearchEngines::saveSelection(path, engines());
}

void SearchDialog::prepare() {
    // Every input stays as it was left, also after "Cl&ose".
    m_searched = false;
    m_pages->setCurrentIndex(Local);
    m_afterLogin->setEnabled(m_recently->isChecked());
    m_keywords->setFocus();
}

void SearchDialog::setUserInputs(const QStringList& history, int latest, bool lastRecord) {
    setHistory(history);
    // The stored count is clamped to the spin box's range, e.g. 0 becomes 1 and 500 becomes 200.
    m_recentCount->setValue(qBound(1, latest, 200));
    m_afterLogin->setChecked(lastRecord);
}

void SearchDialog::setKeywordSearch(const QString& keywords) {
    m_keywords->setEditText(keywords);
    // Only the keyword text and the mode are set; the range boxes keep their current state.
    m_mode = ListBuilder::SearchMode::Keywords;
}

void SearchDialog::setOtherSearch(ListBuilder::SearchMode mode, ListBuilder::OtherList other) {
    m_mode = mode;
    // Recent always selects "Recently", whatever other says. Otherwise Marked and Top pick their
    // own buttons, and any other value falls to "Bookmarks that has been subscribed".
    if (mode == ListBuilder::SearchMode::Recent)
        m_recently->setChecked(true);
    else if (other == ListBuilder::OtherList::Marked)
        m_marked->setChecked(true);
    else if (other == ListBuilder::OtherList::Top)
        m_top->setChecked(true);
    else
        m_subscribed->setChecked(true);
}

SearchRequest SearchDialog::request() const {
    SearchRequest r;
    // This is true only after runSearch() accepted during the latest showing.
    r.search = m_searched;
    // This reflects the page current when request() is called. After runSearch() that is the page
    // that was searched.
    r.web = page() == Global;
    r.mode = m_mode;
    r.inputs.keywords = m_keywords->currentText();
    r.inputs.inTitle = m_inTitle->isChecked();
    r.inputs.inContent = m_inContent->isChecked();
    r.inputs.inDescription = m_inDescription->isChecked();
    r.inputs.duplicatesByUrl = m_byUrl->isChecked();
    r.inputs.recentCount = m_recentCount->value();
    // When "Recently" is the checked button, none of the three matches, so other reads as
    // Subscribed.
    r.inputs.other = m_top->isChecked()      ? ListBuilder::OtherList::Top
                     : m_marked->isChecked() ? ListBuilder::OtherList::Marked
                                             : ListBuilder::OtherList::Subscribed;
    r.inputs.topCount = m_topCount->value();
    r.deleteDuplicates = m_deleteDuplicates->isChecked();
    r.webText = m_webText->text();
    r.engines = engines();
    // latest is the same spin box value as inputs.recentCount, handed on separately for the
    // settings.
    r.latest = m_recentCount->value();
    r.lastRecord = m_afterLogin->isChecked();
    r.history = history();
    return r;
}

int SearchDialog::page() const {
    return m_pages->currentIndex();
}

QStringList SearchDialog::history() const {
    QStringList out;
    for (int i = 0; i < m_keywords->count(); ++i)
        out << m_keywords->itemText(i);
    return out;
}

void SearchDialog::setHistory(const QStringList& items) {
    // clear() would also empty the edit text, so the text being typed is saved and put back after
    // the items change.
    const QString text = m_keywords->currentText();
    m_keywords->clear();
    m_keywords->addItems(items);
    m_keywords->setEditText(text);
}

void SearchDialog::remember(const QString& text) {
    // The comparison ignores letter case: with "Qt" already listed, remembering "qt" adds nothing,
    // and the existing item keeps its place.
    for (int i = 0; i < m_keywords->count(); ++i)
        if (m_keywords->itemText(i).compare(text, Qt::CaseInsensitive) == 0) return;
    // The text being edited is saved and restored around the insert, so the edit box shows what it
    // held before.
    const QString edit = m_keywords->currentText();
    m_keywords->insertItem(0, text);
    m_keywords->setEditText(edit);
}

void SearchDialog::runSearch() {
    // Shows the error and returns without accepting, so the dialog stays open with its inputs.
    auto refuse = [this](const QString& text) { m_host.message(MsgIcon::Error, text, MsgButtons::Ok, this); };
    switch (page()) {
    case Local: {
        // At least one of Title, Content or Description must be checked.
        if (!m_inTitle->isChecked() && !m_inContent->isChecked() && !m_inDescription->isChecked()) {
            refuse(QStringLiteral("Please select range to search"));
            return;
        }
        // Trimmed text is checked and remembered, so "  cats " is stored as "cats" and blank input
        // is refused.
        const QString text = m_keywords->currentText().trimmed();
        if (text.isEmpty()) {
            refuse(QStringLiteral("Please input text to search"));
            return;
        }
        m_mode = ListBuilder::SearchMode::Keywords;
        remember(text);
        break;
    }
    // A web search keeps m_mode as it was; the mode describes only local searches.
    case Global:
        if (m_webText->text().trimmed().isEmpty()) {
            refuse(QStringLiteral("Please input text to search"));
            return;
        }
        break;
    case Duplication:
        m_mode = ListBuilder::SearchMode::Duplicates;
        break;
    // Reached for the "Other" page: "Recently" gives Recent, and any other checked button gives
    // Other.
    default:
        m_mode = m_recently->isChecked() ? ListBuilder::SearchMode::Recent : ListBuilder::SearchMode::Other;
        break;
    }
    // Only a search that passed its page's checks gets here.
    m_searched = true;
    accept();
}
