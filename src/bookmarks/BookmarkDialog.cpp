/*
 * Builds the modal form that edits the Bookmark list's current row, which the caller has already
 * put into append or edit state. prepare loads the row into the widgets, fills the Category box
 * with the user's categories, and then lets refillSubcategories load that Category's
 * subcategories. Category and Subcategory choices go into the row as soon as they are made; the
 * other fields go in only through writeRow on Save. save records whether a new Category was added
 * or the row moved, posts the row and reports refusals. Cancel, Escape and closing the window all
 * discard the row's changes. The saved, newCategory and moved flags are read by the caller after
 * the dialog closes.
 */
#include "bookmarks/BookmarkDialog.h"

#include "app/MainView.h"
#include "app/Session.h"
#include "bookmarks/NamePrompt.h"
#include "platform/DialogHost.h"
#include "platform/Failure.h"
#include "store/Schema.h"
#include "store/Store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {
// A multi-line box that holds at most the width of its column, whatever is typed or pasted (an
// address box holds any length: an address cut short would point elsewhere, so saving refuses it).
QPlainTextEdit* textBox(QWidget* parent, int lines, Col column) {
    auto* e = new QPlainTextEdit(parent);
    e->setTabChangesFocus(true);
    // The height is the line spacing times lines plus 12; for example, 3 lines of 16 pixels give
    // 60.
    e->setFixedHeight(e->fontMetrics().lineSpacing() * lines + 12);
    // Right-clicks then reach editPopup through customContextMenuRequested instead of Qt's own
    // menu.
    e->setContextMenuPolicy(Qt::CustomContextMenu);
    if (column == Col::Address) return e;
    const int max = columnDef(column).width;
    // Text over the width is cut to its first max characters, and the cursor returns to where it
    // was, clamped to max. For example, pasting 15 characters into an empty box of width 10 leaves
    // the first 10, with the cursor at 10. setPlainText fires textChanged again, and that call
    // returns at once because the text now fits.
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [e, max] {
        const QString text = e->toPlainText();
        if (text.size() <= max) return;
        QTextCursor c = e->textCursor();
        const int at = qMin(c.position(), max);
        e->setPlainText(text.left(max));
        c = e->textCursor();
        c.setPosition(at);
        e->setTextCursor(c);
    });
    return e;
}

// Returns the first item equal to text ignoring case, or -1. Given -1, setCurrentIndex leaves the
// box with nothing selected.
int findNoCase(const QComboBox* box, const QString& text) {
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
} // namespace

BookmarkDialog::BookmarkDialog(Store& store, Session& session, DialogHost& host, NamePrompt& prompt,
                               QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_store(store), m_session(session), m_host(host), m_prompt(prompt) {
    m_category = new QComboBox(this);
    m_subcategory = new QComboBox(this);
    m_rating = new QComboBox(this);
    // These are the five rating levels; prepare looks up the row's rating among them.
    m_rating->addItems({"A", "AA", "AAA", "AAAA", "AAAAA"});
    m_subscribe = new QCheckBox(QStringLiteral("Subscribe to site"), this);
    m_mark = new QCheckBox(QStringLiteral("Mark bookmark"), this);
    m_title = new QLineEdit(this);
    m_title->setMaxLength(columnDef(Col::Title).width);
    m_content = textBox(this, 3, Col::Address);
    m_description = textBox(this, 3, Col::Description);
    m_addCategory = new QToolButton(this);
    m_addCategory->setText(QStringLiteral("+"));
    m_addCategory->setToolTip(QStringLiteral("Add category"));
    m_addSubcategory = new QToolButton(this);
    m_addSubcategory->setText(QStringLiteral("+"));
    m_addSubcategory->setToolTip(QStringLiteral("Add Subcategory"));
    m_save = new QPushButton(QStringLiteral("S&ave"), this);
    m_save->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Can&cel"), this);
    for (QComboBox* b : {m_category, m_subcategory})
        b->setMinimumWidth(180);

    auto* g = new QGridLayout;
    auto label = [this](const QString& t) { return new QLabel(t, this); };
    g->addWidget(label(QStringLiteral("Category")), 0, 0);
    g->addWidget(m_category, 0, 1);
    g->addWidget(m_addCategory, 0, 2);
    g->addWidget(label(QStringLiteral("Subcategory")), 1, 0);
    g->addWidget(m_subcategory, 1, 1);
    g->addWidget(m_addSubcategory, 1, 2);
    g->addWidget(label(QStringLiteral("Rating")), 2, 0);
    auto* flags = new QHBoxLayout;
    flags->addWidget(m_rating);
    flags->addSpacing(12);
    flags->addWidget(m_subscribe);
    flags->addWidget(m_mark);
    flags->addStretch();
    g->addLayout(flags, 2, 1, 1, 2);
    g->addWidget(label(QStringLiteral("Title")), 3, 0);
    g->addWidget(m_title, 3, 1, 1, 2);
    g->addWidget(label(QStringLiteral("Content")), 4, 0, Qt::AlignTop);
    g->addWidget(m_content, 4, 1, 1, 2);
    g->addWidget(label(QStringLiteral("Desc-\nription")), 5, 0, Qt::AlignTop);
    g->addWidget(m_description, 5, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(g);
    all->addLayout(buttons);
    setMinimumWidth(420);

    // Tab moves through the form from top to bottom and left to right, ending on Save and then
    // Cancel.
    setTabOrder(m_category, m_subcategory);
    setTabOrder(m_subcategory, m_rating);
    setTabOrder(m_rating, m_subscribe);
    setTabOrder(m_subscribe, m_mark);
    setTabOrder(m_mark, m_title);
    setTabOrder(m_title, m_content);
    setTabOrder(m_content, m_description);
    setTabOrder(m_description, m_save);
    setTabOrder(m_save, m_cancel);

    connect(m_save, &QPushButton::clicked, this, &BookmarkDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &BookmarkDialog::cancel);
    connect(m_addCategory, &QToolButton::clicked, this, &BookmarkDialog::addCategory);
    connect(m_addSubcategory, &QToolButton::clicked, this, &BookmarkDialog::addSubcategory);
    connect(m_category, qOverload<int>(&QComboBox::activated), this, [this](int) {
        // The lists are bound to the row: the choice goes into it at once.
        m_store.bookmarkList().setValue(Col::Category, m_category->currentText());
        refillSubcategories(true);
    });
    // A Subcategory choice goes into the row at once as well.
    connect(m_subcategory, qOverload<int>(&QComboBox::activated), this,
            [this](int) { m_store.bookmarkList().setValue(Col::Subcategory, m_subcategory->currentText()); });
    connect(m_content, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { editPopup(m_content, p); });
    connect(m_description, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { editPopup(m_description, p); });
}

void BookmarkDialog::editPopup(QPlainTextEdit* edit, const QPoint& pos) {
    // The menu is built for each right-click and is destroyed when exec returns.
    QMenu menu(this);
    // The commands act on Content when it has the focus, otherwise on Description.
    auto target = [this] { return m_content->hasFocus() ? m_content : m_description; };
    menu.addAction(QStringLiteral("&Cut"), this, [target] { target()->cut(); });
    menu.addAction(QStringLiteral("C&opy"), this, [target] { target()->copy(); });
    menu.addAction(QStringLiteral("Pa&ste"), this, [target] { target()->paste(); });
    menu.exec(edit->mapToGlobal(pos));
}

void BookmarkDialog::setPlacesEnabled(bool enabled) {
    for (QWidget* wgt :
         std::initializer_list<QWidget*>{m_category, m_subcategory, m_addCategory, m_addSubcategory})
        wgt->setEnabled(enabled);
}

void BookmarkDialog::prepare(bool add) {
    const QString user = m_session.user();
    setWindowTitle((add ? QStringLiteral("Add Bookmark   User:") : QStringLiteral("Edit Bookmark   User:")) +
                   user);
    m_save->setText(add ? QStringLiteral("&Add") : QStringLiteral("Sa&ve"));
    // The flags are cleared so that a showing never reports the previous showing's result.
    m_saved = m_newCategory = m_moved = false;

    const BookmarkRow& row = m_store.bookmarkList().current();
    // m_filling keeps refillSubcategories from writing the Subcategory back into the row while the
    // widgets are being loaded.
    m_filling = true;
    // A stored rating that is none of the five gives -1 and leaves the box empty.
    const int level = m_rating->findText(row.text(Col::Rating));
    m_rating->setCurrentIndex(level);
    m_subscribe->setChecked(row.flag(Col::Subscribed));
    m_mark->setChecked(row.flag(Col::Marked));
    m_title->setText(row.text(Col::Title));
    m_content->setPlainText(row.text(Col::Address));
    m_description->setPlainText(row.text(Col::Description));

    // The Category box is refilled from the user's categories. Its count is kept so save can
    // recognise an item added by addCategory, which sits at or past that index.
    m_subcategory->clear();
    m_category->clear();
    RowSet cats(m_store.database()); // a list of its own, which no other command reads
    cats.setStatement(ListStatements::categories(user));
    cats.open();
    for (int i = 0; i < cats.rowCount(); ++i)
        m_category->addItem(cats.text(i, QStringLiteral("main_name")));
    m_initialCount = m_category->count();
    // A Category not found in any letter case leaves no Category selected.
    m_category->setCurrentIndex(findNoCase(m_category, row.text(Col::Category)));
    refillSubcategories(false);
    // These are taken after the refill, so save compares against what the form first showed.
    m_initialCategory = m_category->currentText();
    m_initialSubcategory = m_subcategory->currentText();
    m_filling = false;

    // The title gets the focus here; showEvent sets it again once the window is shown.
    setWindowState(Qt::WindowNoState);
    m_title->setFocus();
    m_title->deselect();
}

void BookmarkDialog::refillSubcategories(bool dropDown) {
    // The name to keep is the row's current Subcategory, trimmed.
    const QString child = m_store.bookmarkList().value(Col::Subcategory).toString().trimmed();
    m_subcategory->clear();
    if (m_category->count() == 0) return;
    RowSet subs(m_store.database()); // a list of its own, which no other command reads
    subs.setStatement(ListStatements::subcategories(m_session.user(), m_category->currentText()));
    subs.open();
    for (int i = 0; i < subs.rowCount(); ++i)
        m_subcategory->addItem(subs.text(i, QStringLiteral("child_name")));
    const int found = findNoCase(m_subcategory, child);
    // The row's Subcategory is kept when found in any case; otherwise the first item is chosen, or
    // nothing when there are no items. For example, "news" with the items "Blogs" and "News"
    // selects index 1.
    m_subcategory->setCurrentIndex(found >= 0 ? found : (m_subcategory->count() > 0 ? 0 : -1));
    // Outside prepare, the choice is written back, so a Subcategory missing from the new Category
    // is replaced in the row by the first one.
    if (!m_filling) m_store.bookmarkList().setValue(Col::Subcategory, m_subcategory->currentText());
    // The list drops open only when asked and the dialog is visible.
    if (dropDown && isVisible()) m_subcategory->showPopup();
}

void BookmarkDialog::addCategory() {
    m_prompt.prepare(QStringLiteral("Add Category"), QString(), columnDef(Col::Category).width);
    // A prompt that ends any way but Accepted adds nothing.
    if (m_host.showModal(m_prompt) != QDialog::Accepted) return;
    const QString name = m_prompt.text().trimmed();
    // "Search Result" names the search tab and can never be a Category.
    if (name.isEmpty() || name == Navigation::searchResult()) return;
    // The name is appended past the initial count, which is how save detects a new Category.
    // findNoCase selects the first case-insensitive match, so a name typed as "news" beside an
    // existing "News" selects the earlier item, and no new Category results.
    m_category->addItem(name);
    m_category->setCurrentIndex(findNoCase(m_category, name));
    // The new Category has no Subcategories yet, so both the box and the row's Subcategory are
    // emptied.
    m_subcategory->clear();
    m_store.bookmarkList().setValue(Col::Category, m_category->currentText());
    m_store.bookmarkList().setValue(Col::Subcategory, QString());
}

void BookmarkDialog::addSubcategory() {
    m_prompt.prepare(QStringLiteral("Add Subcategory"), QString(), columnDef(Col::Subcategory).width);
    if (m_host.showModal(m_prompt) != QDialog::Accepted) return;
    const QString name = m_prompt.text().trimmed();
    if (name.isEmpty()) return;
    // As with categories, a name that matches an existing item in another case selects the earlier
    // item, and that item's spelling goes into the row.
    m_subcategory->addItem(name);
    m_subcategory->setCurrentIndex(findNoCase(m_subcategory, name));
    m_store.bookmarkList().setValue(Col::Subcategory, m_subcategory->currentText());
}

void BookmarkDialog::writeRow() {
    BookmarkList& list = m_store.bookmarkList();
    list.setValue(Col::Category, m_category->currentText());
    list.setValue(Col::Subcategory, m_subcategory->currentText());
    // A rating that is none of the five stays as stored unless one is picked.
    if (m_rating->currentIndex() >= 0) list.setValue(Col::Rating, m_rating->currentText());
    list.setValue(Col::Subscribed, m_subscribe->isChecked());
    list.setValue(Col::Marked, m_mark->isChecked());
    list.setValue(Col::Title, m_title->text());
    list.setValue(Col::Address, m_content->toPlainText());
    const QString bz = m_description->toPlainText();
    // An empty description is stored as a null value, not as an empty text.
    list.setValue(Col::Description, bz.isEmpty() ? QVariant() : QVariant(bz));
}

void BookmarkDialog::save() {
    // For example, with 4 categories at prepare and a fifth one added and selected, position 4 is
    // at least 4 and marks a new Category. Otherwise, moved is set when the trimmed Category or
    // Subcategory text differs from the one first shown.
    const int position = m_category->currentIndex();
    if (position >= m_initialCount && position >= 0) {
        m_newCategory = true;
        m_moved = false;
    } else {
        m_newCategory = false;
        m_moved = m_initialCategory.trimmed() != m_category->currentText().trimmed() ||
                  m_initialSubcategory.trimmed() != m_subcategory->currentText().trimmed();
    }
    writeRow();
    try {
        // DbError passes on unchanged. Any other Failure keeps the dialog open, so the user can
        // correct the fields and save again.
        m_store.bookmarkList().post();
    } catch (const DbError&) {
        throw;
    } catch (const Failure& e) {
        // A missing required value asks for it; any other refusal says what is wrong.
        const bool missing = e.message().endsWith(QLatin1String("must have a value"));
        m_host.message(MsgIcon::Error, missing ? fillInMessage() : e.message());
        return;
    }
    // m_saved is set only after a successful post.
    m_saved = true;
    accept();
}

void BookmarkDialog::cancel() {
    // The row's pending changes are cancelled and the flags cleared before the dialog closes as
    // rejected.
    m_store.bookmarkList().cancel();
    m_saved = m_newCategory = m_moved = false;
    QDialog::reject();
}

void BookmarkDialog::reject() {
    // Escape and the window's close command arrive here, so they discard the row exactly as Cancel
    // does.
    cancel();
}

void BookmarkDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The title field takes the focus with nothing selected, once the window is active.
    QTimer::singleShot(0, m_title, [this] {
        m_title->setFocus();
        m_title->deselect();
    });
}
