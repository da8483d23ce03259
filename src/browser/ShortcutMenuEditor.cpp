/*
 * A fixed-size dialog for listing, adding and deleting the text-field menu entries kept by
 * ShortcutMenu. setEntryState switches between two states: browsing, where Add and Delete work on
 * the list, and entry, where the name and content boxes with Save and Cancel are enabled. The list
 * is reread from the registry store on construction, on each show, on each reactivation and after
 * every save or delete, and fillList keeps a chosen name selected while it still exists.
 */
#include "browser/ShortcutMenuEditor.h"

#include "app/Icons.h"
#include "browser/ShortcutMenu.h"
#include "platform/DialogHost.h"
#include "platform/Failure.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton* imageButton(QWidget* parent, Icons::Kind icon, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setIcon(Icons::icon(icon));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(hint);
    // The hint doubles as the accessible name, which button() matches to find a tool button by its
    // hint.
    b->setAccessibleName(hint);
    return b;
}
} // namespace

ShortcutMenuEditor::ShortcutMenuEditor(RegistryStore& registry, DialogHost& host, QString programDir,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_registry(registry), m_host(host),
      m_programDir(std::move(programDir)) {
    setWindowTitle(QStringLiteral("Edit IE Shortcut Menu"));
    m_list = new QListWidget(this);
    m_nameLabel = new QLabel(QStringLiteral("IE Menu Name"), this);
    m_contentLabel = new QLabel(QStringLiteral("IE Menu Content"), this);
    m_name = new QLineEdit(this);
    m_name->setToolTip(QStringLiteral("Input new IE shortcut menu name"));
    m_name->setAccessibleName(QStringLiteral("IE Menu Name"));
    m_content = new QLineEdit(this);
    m_content->setToolTip(QStringLiteral("Input new IE shortcut menu content"));
    m_content->setAccessibleName(QStringLiteral("IE Menu Content"));
    m_add = imageButton(this, Icons::Kind::Add, QStringLiteral("Add IE Shortcut Menu"));
    m_delete = imageButton(this, Icons::Kind::Delete, QStringLiteral("Delete IE Shortcut Menu"));
    m_save = imageButton(this, Icons::Kind::Save, QStringLiteral("Save IE Shortcut Menu"));
    m_cancel = imageButton(this, Icons::Kind::Undo, QStringLiteral("Cancel"));
    m_close = new QPushButton(QStringLiteral("&Close"), this);

    auto* all = new QVBoxLayout(this);
    all->addWidget(new QLabel(QStringLiteral("IE Shortcut Menu List"), this));
    all->addWidget(m_list, 1);
    all->addWidget(m_nameLabel);
    all->addWidget(m_name);
    all->addWidget(m_contentLabel);
    all->addWidget(m_content);
    auto* buttons = new QHBoxLayout;
    for (QToolButton* b : {m_add, m_delete, m_save, m_cancel})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(m_close);
    all->addLayout(buttons);
    // The dialog is at least 279 by 266, larger when the layout needs more, and cannot be resized.
    setFixedSize(QSize(279, 266).expandedTo(sizeHint()));

    connect(m_add, &QToolButton::clicked, this, &ShortcutMenuEditor::addEntry);
    connect(m_delete, &QToolButton::clicked, this, &ShortcutMenuEditor::deleteEntry);
    connect(m_save, &QToolButton::clicked, this, &ShortcutMenuEditor::saveEntry);
    connect(m_cancel, &QToolButton::clicked, this, &ShortcutMenuEditor::cancel);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    setEntryState(false);
    fillList();
}

QToolButton* ShortcutMenuEditor::button(const QString& hint) const {
    for (QToolButton* b : {m_add, m_delete, m_save, m_cancel})
        if (b->accessibleName() == hint) return b;
    return nullptr;
}

void ShortcutMenuEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Refilled on every show, since entries may have changed in the store while the dialog was
    // hidden.
    fillList();
}

void ShortcutMenuEditor::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Each time the dialog becomes active again, the list shows what the store holds now.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        fillList(m_list->currentItem() ? m_list->currentItem()->text() : QString());
}

void ShortcutMenuEditor::setEntryState(bool on) {
    m_entry = on;
    // Add and Delete are disabled during entry, so only Save or Cancel can leave it.
    m_add->setEnabled(!on);
    m_delete->setEnabled(!on);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_save, m_cancel, m_name, m_content, m_nameLabel, m_contentLabel})
        w->setEnabled(on);
    if (on) {
        m_name->setFocus();
    } else {
        // Leaving entry mode, by Save or Cancel, empties both boxes.
        m_name->clear();
        m_content->clear();
    }
}

void ShortcutMenuEditor::fillList(const QString& select) {
    m_list->clear();
    m_list->addItems(ShortcutMenu::names(m_registry));
    if (m_list->count() == 0) return;
    const auto found =
        select.isEmpty() ? QList<QListWidgetItem*>() : m_list->findItems(select, Qt::MatchExactly);
    // An empty select, or a name no longer in the list, selects the first entry; an empty list
    // selects nothing.
    m_list->setCurrentItem(found.isEmpty() ? m_list->item(0) : found.first());
}

void ShortcutMenuEditor::addEntry() {
    setEntryState(true);
}

void ShortcutMenuEditor::cancel() {
    setEntryState(false);
}

void ShortcutMenuEditor::saveEntry() {
    const QString name = m_name->text().trimmed();
    const QString content = m_content->text().trimmed();
    // Both values are checked after trimming, so a name of only spaces is refused here before
    // ShortcutMenu::write is called.
    if (name.isEmpty() || content.isEmpty()) {
        m_host.message(MsgIcon::Error, QStringLiteral("Name or Content can not be blank!"), MsgButtons::Ok,
                       this);
        return;
    }
    try {
        ShortcutMenu::write(m_registry, m_programDir, name, content);
    } catch (const Failure& e) {
        // The boxes keep what was typed, to be put right.
        m_host.message(MsgIcon::Error, e.message());
        return;
    }
    // The saved entry becomes the selected one before entry mode is left.
    fillList(name);
    setEntryState(false);
}

void ShortcutMenuEditor::deleteEntry() {
    if (m_host.message(MsgIcon::Warning, QStringLiteral("Do you want to delete the IE shortcut menu?"),
                       MsgButtons::YesNo, this) != MsgAnswer::Yes)
        return;
    QListWidgetItem* item = m_list->currentItem();
    // The question comes first; with no current item, a Yes does nothing.
    if (!item) return;
    try {
        // The item's text is read here, before fillList below clears the list and deletes the
        // item.
        ShortcutMenu::remove(m_registry, m_programDir, item->text());
    } catch (const Failure& e) {
        m_host.message(MsgIcon::Error, e.message());
    }
    // Refilled even after a failure, so the list shows what the store holds; the selection falls
    // back to the first entry.
    fillList();
}
