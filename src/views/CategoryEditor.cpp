/*
 * A dialog that lists the current user's Categories and, for the selected Category, its
 * Subcategories. Both lists are read again from the database each time they are filled. Each
 * action asks for a confirmation or a new name through DialogHost and NamePrompt, then runs one
 * CategoryCommands call, then refills the lists and selects the affected entry again. Cut and Copy
 * only remember the source Category, the source Subcategory and the mode. Paste applies them to
 * whichever Category is selected at that moment. m_changed records that the data was altered, so
 * whoever opened the dialog can rebuild its view.
 */
#include "views/CategoryEditor.h"

#include "app/MainView.h"
#include "app/Session.h"
#include "bookmarks/NamePrompt.h"
#include "platform/DialogHost.h"
#include "store/CategoryCommands.h"
#include "store/Schema.h"
#include "store/Store.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPushButton* addButton(QWidget* parent, QLayout* layout, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setToolTip(hint);
    // With autoDefault off, Enter goes to Close, which is the one default button, and not to
    // whichever button has focus.
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

// Returns the first row whose text matches with letter case ignored, or -1. It is used both to
// select a name again after a refill and to find a merge.
int findNoCase(const QListWidget* list, const QString& name) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
} // namespace

CategoryEditor::CategoryEditor(Store& store, Session& session, DialogHost& host, NamePrompt& prompt,
                               QWidget* parent)
    : QDialog(parent), m_store(store), m_session(session), m_host(host), m_prompt(prompt) {
    setWindowTitle(QStringLiteral("Edit Bookmark Category"));
    m_categories = new QListWidget(this);
    m_categories->setToolTip(QStringLiteral("Left-click it to select category"));
    m_subcategories = new QListWidget(this);
    m_subcategories->setToolTip(QStringLiteral("Left-click it to select subcategory"));

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Category"), this));
    left->addWidget(m_categories, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Subcategory"), this));
    right->addWidget(m_subcategories, 1);
    auto* leftButtons = new QVBoxLayout;
    auto* rightButtons = new QGridLayout;
    // button() matches captions exactly, so looking up this button must include its two trailing
    // spaces.
    auto* renameCat =
        addButton(this, leftButtons, QStringLiteral("Rename Category  "),
                  QStringLiteral("Give the selected category another name (merges with one of that name)"));
    auto* deleteCat = addButton(this, leftButtons, QStringLiteral("Delete Category"),
                                QStringLiteral("Delete the selected category and its bookmarks"));
    leftButtons->addStretch();
    auto* row = new QVBoxLayout;
    auto* renameSub = addButton(
        this, row, QStringLiteral("Rename Subcategory"),
        QStringLiteral("Give the selected subcategory another name (merges with one of that name)"));
    auto* deleteSub = addButton(this, row, QStringLiteral("Delete Subcategory"),
                                QStringLiteral("Delete the selected subcategory and its bookmarks"));
    auto* cutSub = addButton(this, row, QStringLiteral("Cut Subcategory"),
                             QStringLiteral("Move the selected subcategory to the category chosen next"));
    auto* copySub = addButton(this, row, QStringLiteral("Copy Subcategory"),
                              QStringLiteral("Copy the selected subcategory to the category chosen next"));
    m_paste = addButton(this, row, QStringLiteral("Paste Subcategory"),
                        QStringLiteral("Put the subcategory cut or copied into the selected category"));
    // Paste stays disabled until Cut or Copy has stored a source.
    m_paste->setEnabled(false);
    rightButtons->addLayout(row, 0, 0);
    left->addLayout(leftButtons);
    right->addLayout(rightButtons);

    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* lists = new QHBoxLayout;
    lists->addLayout(left);
    lists->addLayout(right);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    auto* all = new QVBoxLayout(this);
    all->addLayout(lists, 1);
    all->addLayout(bottom);
    resize(460, 360);

    // The dialog owns the menu, which is built once and reused for every right-click on the
    // Subcategory list. Its Paste action is enabled together with the Paste button.
    auto* menu = new QMenu(this);
    connect(menu->addAction(QStringLiteral("Cut")), &QAction::triggered, this,
            &CategoryEditor::cutSubcategory);
    connect(menu->addAction(QStringLiteral("Copy")), &QAction::triggered, this,
            &CategoryEditor::copySubcategory);
    m_pasteAction = menu->addAction(QStringLiteral("Paste"));
    m_pasteAction->setEnabled(false);
    connect(m_pasteAction, &QAction::triggered, this, &CategoryEditor::pasteSubcategory);
    m_subcategories->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_subcategories, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(m_subcategories->viewport()->mapToGlobal(p)); });

    // Only mouse clicks refill the Subcategory list. Moving the current Category with the keyboard
    // does not emit itemClicked.
    connect(m_categories, &QListWidget::itemClicked, this, [this] { categorySelected(); });
    connect(renameCat, &QPushButton::clicked, this, &CategoryEditor::renameCategory);
    connect(deleteCat, &QPushButton::clicked, this, &CategoryEditor::deleteCategory);
    connect(renameSub, &QPushButton::clicked, this, &CategoryEditor::renameSubcategory);
    connect(deleteSub, &QPushButton::clicked, this, &CategoryEditor::deleteSubcategory);
    connect(cutSub, &QPushButton::clicked, this, &CategoryEditor::cutSubcategory);
    connect(copySub, &QPushButton::clicked, this, &CategoryEditor::copySubcategory);
    connect(m_paste, &QPushButton::clicked, this, &CategoryEditor::pasteSubcategory);
}

QPushButton* CategoryEditor::button(const QString& caption) const {
    // Searches every QPushButton child, Close included, for an exact caption. Returns nullptr when
    // none matches.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

QString CategoryEditor::selected(const QListWidget* list) const {
    const QListWidgetItem* item = list->currentItem();
    // When nothing is selected the result is null rather than just empty, and the callers test it
    // with isNull.
    return item ? item->text() : QString();
}

void CategoryEditor::select(QListWidget* list, const QString& name) {
    const int at = findNoCase(list, name);
    // A name that is not found leaves the current row as it was.
    if (at >= 0) list->setCurrentRow(at);
}

void CategoryEditor::reload() {
    // The Subcategories are cleared first because they belong to the Category selection that is
    // being replaced.
    m_subcategories->clear();
    m_categories->clear();
    RowSet cats(m_store.database()); // a list of its own, which no other command reads
    cats.setStatement(ListStatements::categories(m_session.user()));
    cats.open();
    for (int i = 0; i < cats.rowCount(); ++i)
        m_categories->addItem(cats.text(i, QStringLiteral("main_name")));
    // With no Categories both lists stay empty with nothing selected, so every action returns
    // early on the null selection.
    if (m_categories->count() == 0) return;
    m_categories->setCurrentRow(0);
    categorySelected();
}

void CategoryEditor::categorySelected() {
    m_subcategories->clear();
    // The list can have entries and still no current item. In that case the Subcategory list stays
    // empty.
    if (m_categories->count() == 0 || !m_categories->currentItem()) return;
    RowSet subs(m_store.database()); // a list of its own, which no other command reads
    subs.setStatement(ListStatements::subcategories(m_session.user(), selected(m_categories)));
    subs.open();
    for (int i = 0; i < subs.rowCount(); ++i)
        m_subcategories->addItem(subs.text(i, QStringLiteral("child_name")));
    if (m_subcategories->count() > 0) m_subcategories->setCurrentRow(0);
}

QString CategoryEditor::askName(const QString& caption, const QString& old, int width) {
    m_prompt.prepare(caption, old, width);
    // Cancelling returns an empty string, which the callers treat as nothing to do.
    if (m_host.showModal(m_prompt) != QDialog::Accepted) return {};
    const QString name = m_prompt.text().trimmed();
    // The comparison uses trimmed text. Typing " Work " when the old name is "Work" counts as
    // unchanged and gives a null string.
    return name == old.trimmed() ? QString() : name;
}

bool CategoryEditor::refuseMerge(QListWidget* list, const QString& name, const QString& question) {
    // A change of letter case finds the selected entry itself: it is a rename, not a merge.
    const int at = findNoCase(list, name);
    // Example: the list holds "Home" and "Work", with "Work" selected. Typing "work" finds row 1,
    // which is the current row, so the rename goes ahead without a question. Typing "home" finds
    // row 0 and asks.
    if (at < 0 || at == list->currentRow()) return false;
    // Only OK lets the merge go ahead. Cancel or closing the box refuses it.
    return m_host.message(MsgIcon::Warning, question, MsgButtons::OkCancel, this) != MsgAnswer::Ok;
}

void CategoryEditor::renameCategory() {
    const QString old = selected(m_categories);
    if (old.isNull()) return;
    const QString name = askName(QStringLiteral("Rename Category"), old, columnDef(Col::Category).width);
    // Empty covers a cancel, blank input and an unchanged name.
    if (name.isEmpty()) return;
    // "Search Result" names the search tab: a Category of that name could never be shown.
    if (name == MainView::searchResult()) {
        m_host.message(
            MsgIcon::Error,
            QStringLiteral("\"Search Result\" is the name of the search tab; please choose another name"),
            MsgButtons::Ok, this);
        return;
    }
    if (refuseMerge(m_categories, name, QStringLiteral("Category already exists\rDo you want to merge?")))
        return;
    CategoryCommands::renameCategory(m_store.database(), m_session.user(), old, name);
    // reload selects row 0. select then moves to the new name, and categorySelected refills the
    // Subcategories for it. If the name is not in the refilled list, row 0 stays selected.
    reload();
    select(m_categories, name);
    categorySelected();
    m_changed = true;
}

void CategoryEditor::renameSubcategory() {
    const QString old = selected(m_subcategories);
    if (old.isNull()) return;
    const QString name =
        askName(QStringLiteral("Rename Subcategory"), old, columnDef(Col::Subcategory).width);
    if (name.isEmpty()) return;
    if (refuseMerge(m_subcategories, name,
                    QStringLiteral("Subcategory already exists\rDo you want to merge?")))
        return;
    CategoryCommands::renameSubcategory(m_store.database(), m_session.user(), selected(m_categories), old,
                                        name);
    // The Subcategory list is refilled before select, because select searches the refilled
    // entries.
    categorySelected();
    select(m_subcategories, name);
    m_changed = true;
}

void CategoryEditor::deleteCategory() {
    const QString category = selected(m_categories);
    if (category.isNull()) return;
    if (m_host.message(MsgIcon::Warning,
                       QStringLiteral("Do you want to delete this\rcategory and its bookmarks"),
                       MsgButtons::YesNo, this) != MsgAnswer::Yes)
        return;
    CategoryCommands::deleteCategory(m_store.database(), m_session.user(), category);
    reload();
    m_changed = true;
}

void CategoryEditor::deleteSubcategory() {
    const QString sub = selected(m_subcategories);
    if (sub.isNull()) return;
    if (m_host.message(MsgIcon::Warning,
                       QStringLiteral("  Do you want to delete this \r\rsubcategory and its bookmarks"),
                       MsgButtons::YesNo, this) != MsgAnswer::Yes)
        return;
    // The Category is read here, before reload resets the selection to row 0.
    const QString category = selected(m_categories);
    CategoryCommands::deleteSubcategory(m_store.database(), m_session.user(), category, sub);
    reload();
    // If the Category is missing after the refill, the dialog stays on the first Category that
    // reload selected.
    if (findNoCase(m_categories, category) >= 0) {
        select(m_categories, category);
        categorySelected();
    }
    m_changed = true;
}

void CategoryEditor::hold(Mode mode) {
    // The mode is stored and Paste is enabled even when no Subcategory is listed.
    m_mode = mode;
    m_paste->setEnabled(true);
    m_pasteAction->setEnabled(true);
    if (m_subcategories->count() == 0) return; // the source stays as it was
    m_sourceCategory = selected(m_categories);
    m_sourceSubcategory = selected(m_subcategories);
}

void CategoryEditor::pasteSubcategory() {
    if (m_categories->count() == 0) return;
    const QString target = selected(m_categories);
    // Both names are compared trimmed, so a selected "Work " still matches a source "Work".
    if (target.trimmed() == m_sourceCategory.trimmed()) {
        m_host.message(MsgIcon::Error, QStringLiteral("Can not paste on original category"), MsgButtons::Ok,
                       this);
        return;
    }
    const bool copy = m_mode == Mode::Copy;
    // Example: copying Home->Links and then selecting Work gives "Do you want to paste
    // 'Home->Links' which is just copied to 'Work'".
    const QString question =
        QStringLiteral("Do you want to paste '") + m_sourceCategory + "->" + m_sourceSubcategory +
        (copy ? QStringLiteral("' which is just copied to '") : QStringLiteral("' which is just cut to '")) +
        target + "'";
    if (m_host.message(MsgIcon::Warning, question, MsgButtons::YesNo, this) != MsgAnswer::Yes) {
        m_changed = true;
        return;
    }
    const QString user = m_session.user();
    if (copy) {
        // When the copy returns 0, the lists are not refilled and m_changed is not set.
        if (CategoryCommands::copySubcategory(m_store.database(), user, m_sourceCategory, m_sourceSubcategory,
                                              target) == 0)
            return;
    } else {
        // Only the move receives the trimmed target. The copy receives the target exactly as
        // selected.
        CategoryCommands::moveSubcategory(m_store.database(), user, m_sourceCategory, m_sourceSubcategory,
                                          target.trimmed());
    }
    reload();
    // The target was read before reload and is selected again afterwards if it is still listed.
    if (findNoCase(m_categories, target) >= 0) {
        select(m_categories, target);
        categorySelected();
    }
    m_changed = true;
}
