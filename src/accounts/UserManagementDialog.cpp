/*
 * Manages accounts in one dialog that switches between a browsing state and an editing state
 * through setMode. While browsing, a click on a list entry copies its name, stored password and
 * automatic-login flag into the boxes through fillFields. Add or Edit then unlocks the boxes and
 * locks the list. Save checks the input, writes the account to the store and its automatic-login
 * choice to the settings file, refills the list on the saved name and returns to browsing; Cancel
 * returns without writing. The session's user decides, through administers(), whether the list
 * holds every account or only that user.
 */
#include "accounts/UserManagementDialog.h"

#include "accounts/Login.h"
#include "accounts/PasswordEdit.h"
#include "app/Icons.h"
#include "app/Session.h"
#include "platform/DialogHost.h"
#include "platform/ProfileFile.h"
#include "settings/ScrambleText.h"
#include "store/Accounts.h"
#include "store/Schema.h"
#include "store/Store.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton* barButton(QWidget* parent, QLayout* bar, Icons::Kind icon, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setIcon(Icons::icon(icon));
    b->setIconSize(QSize(20, 20));
    b->setAutoRaise(true);
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    bar->addWidget(b);
    return b;
}
} // namespace

UserManagementDialog::UserManagementDialog(Store& store, Session& session, DialogHost& host,
                                           QString settingsFile, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_store(store), m_session(session), m_host(host), m_settingsFile(std::move(settingsFile)) {
    // The window menu offers no Close: the "Close" button ends the dialog.
    setWindowTitle(QStringLiteral("User Management"));
    auto* bar = new QHBoxLayout;
    bar->setSpacing(1);
    m_add = barButton(this, bar, Icons::Kind::Add, QStringLiteral("Add  User "));
    m_delete = barButton(this, bar, Icons::Kind::Delete, QStringLiteral("Delete  User"));
    m_edit = barButton(this, bar, Icons::Kind::Edit, QStringLiteral("Edit  User"));
    m_save = barButton(this, bar, Icons::Kind::Save, QStringLiteral("Save"));
    m_cancel = barButton(this, bar, Icons::Kind::Undo, QStringLiteral("Cancel"));
    m_close = barButton(this, bar, Icons::Kind::Close, QStringLiteral("Close"));
    bar->addStretch();

    m_list = new QListWidget(this);
    m_list->setToolTip(QStringLiteral("Left-click it to select user"));
    m_name = new QLineEdit(this);
    // The name box accepts no more characters than the store's user column holds, so a typed name
    // always fits that column.
    m_name->setMaxLength(columnDef(Col::User).width);
    m_password = passwordEdit(this);
    m_confirm = passwordEdit(this);
    m_auto = new QCheckBox(QStringLiteral("Save auto login"), this);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Users List"), this));
    left->addWidget(m_list, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("User Name"), this));
    right->addWidget(m_name);
    right->addWidget(new QLabel(QStringLiteral("Input password"), this));
    right->addWidget(m_password);
    right->addWidget(new QLabel(QStringLiteral("Confirm password"), this));
    right->addWidget(m_confirm);
    right->addWidget(m_auto);
    right->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(bar);
    all->addLayout(body, 1);
    // The fixed size is at least 284 by 201 and grows to the layout's own size hint when the texts
    // need more room.
    setFixedSize(QSize(284, 201).expandedTo(sizeHint()));

    connect(m_add, &QToolButton::clicked, this, &UserManagementDialog::addUser);
    connect(m_delete, &QToolButton::clicked, this, &UserManagementDialog::deleteUser);
    connect(m_edit, &QToolButton::clicked, this, &UserManagementDialog::editUser);
    connect(m_save, &QToolButton::clicked, this, &UserManagementDialog::save);
    connect(m_cancel, &QToolButton::clicked, this, &UserManagementDialog::cancel);
    connect(m_close, &QToolButton::clicked, this, &QDialog::accept);
    connect(m_list, &QListWidget::itemClicked, this, [this] { fillFields(); });
    refresh();
    // Refresh comes first so the boxes show the current user's values before setMode locks them
    // for browsing.
    setMode(false, false);
}

QToolButton* UserManagementDialog::button(const QString& hint) const {
    // Looks up a button by its accessible name, which is the hint given to barButton with its
    // exact spacing, such as "Add  User "; null when no button has that name.
    for (QToolButton* b : {m_add, m_delete, m_edit, m_save, m_cancel, m_close})
        if (b->accessibleName() == hint) return b;
    return nullptr;
}

bool UserManagementDialog::administers() const {
    return Accounts::isAdministrator(m_session.user());
}

void UserManagementDialog::refuse(const QString& text) {
    m_host.message(MsgIcon::Error, text, MsgButtons::Ok, this);
}

void UserManagementDialog::setMode(bool editing, bool adding) {
    m_editing = editing;
    m_adding = adding;
    // Editing and browsing lock each other out: while editing, the list and the Add, Delete, Edit
    // and Close buttons are off, so the selected row cannot change before Save or Cancel.
    for (QWidget* w : std::initializer_list<QWidget*>{m_list, m_add, m_delete, m_edit, m_close})
        w->setEnabled(!editing);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_save, m_cancel, m_name, m_password, m_confirm, m_auto})
        w->setEnabled(editing);
    // Only ADMINISTER names accounts, and nobody renames ADMINISTER.
    if (!administers()) m_name->setEnabled(false);
    // The check reads the name box, which fillFields filled from the selected row, so it takes
    // effect when Edit is pressed on the ADMINISTER row.
    if (editing && !adding && m_name->text() == QLatin1String("ADMINISTER")) m_name->setEnabled(false);
    if (!editing) {
        setWindowTitle(QStringLiteral("User Mangement"));
    } else if (adding) {
        setWindowTitle(QStringLiteral("Add a new user"));
        m_save->setToolTip(QStringLiteral("Save new user"));
        m_cancel->setToolTip(QStringLiteral("Cancel new user"));
    } else {
        setWindowTitle(QStringLiteral("Edit the user"));
        m_save->setToolTip(QStringLiteral("Save user modification"));
        m_cancel->setToolTip(QStringLiteral("Cancel user modification"));
    }
    // A user other than ADMINISTER may only edit; Add and Delete stay off even while browsing.
    if (!editing && !administers()) {
        m_add->setEnabled(false);
        m_delete->setEnabled(false);
    }
}

void UserManagementDialog::refresh(const QString& select) {
    const QString current = m_session.user();
    m_list->clear();
    if (administers())
        m_list->addItems(Accounts::userNames(m_store.database()));
    else
        m_list->addItem(current);
    // When the wanted name is not in the list, no row is made current and fillFields leaves the
    // boxes as they were.
    const QString wanted = select.isEmpty() ? current : select;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->text() == wanted) m_list->setCurrentRow(i);
    fillFields();
}

void UserManagementDialog::fillFields() {
    const QListWidgetItem* item = m_list->currentItem();
    // An entry that is current but not selected, as after addUser clears the selection, leaves the
    // boxes untouched.
    if (!item || !item->isSelected()) return;
    const QString name = item->text();
    m_name->setText(name);
    const QString password = Accounts::passwordOf(m_store.database(), name);
    m_password->setText(password);
    m_confirm->setText(password);
    // The flag is read from the settings section named after the trimmed name, and reads as off
    // when that section or key is absent.
    m_auto->setChecked(ProfileFile(m_settingsFile).readBool(name.trimmed(), QStringLiteral("auto"), false));
}

void UserManagementDialog::addUser() {
    m_list->clearSelection();
    m_list->setCurrentRow(-1);
    m_name->clear();
    m_password->clear();
    m_confirm->clear();
    setMode(true, true);
}

void UserManagementDialog::editUser() {
    setMode(true, false);
}

void UserManagementDialog::cancel() {
    setMode(false, false);
    // After a cancelled add nothing is selected, so the ADMINISTER row is chosen to show an
    // account again; only an administrator's list holds that row.
    if (!m_list->currentItem() || !m_list->currentItem()->isSelected()) {
        const auto found = m_list->findItems(QStringLiteral("ADMINISTER"), Qt::MatchExactly);
        if (!found.isEmpty()) m_list->setCurrentItem(found.first());
    }
    fillFields();
}

void UserManagementDialog::save() {
    const QString name = m_name->text().trimmed();
    const QString password = m_password->text().trimmed();
    const QString problem = Accounts::inputProblem(name, password, m_confirm->text().trimmed());
    if (!problem.isEmpty()) return refuse(problem);
    Database& db = m_store.database();
    // The row is read before refresh rebuilds the list, since both the duplicate test and old read
    // it by index; -1 means no row is selected.
    const int selected =
        m_list->currentItem() && m_list->currentItem()->isSelected() ? m_list->currentRow() : -1;
    // Compares trimmed names without regard to case, skipping the row at except. Renaming row 1
    // "bob" to "BOB" in a list of ADMINISTER and bob skips bob itself and finds no clash, while
    // adding "Bob" with except -1 meets bob and is refused.
    auto taken = [&](int except) {
        for (int i = 0; i < m_list->count(); ++i)
            if (i != except && m_list->item(i)->text().trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QString old;
    if (m_adding) {
        if (taken(-1)) return refuse(QStringLiteral("Username already exists,Retry"));
        Accounts::add(db, name, password);
    } else {
        if (selected < 0) return;
        // Only an administrator's list holds other accounts to clash with; anyone else sees only
        // their own row.
        if (administers() && taken(selected)) return refuse(QStringLiteral("Username already exists,Retry"));
        old = m_list->item(selected)->text();
        // The account and its Bookmarks move to the new name together; its settings stay under the old.
        Accounts::change(db, old, name, password);
    }
    ProfileFile settings(m_settingsFile);
    ProfileDocument doc = settings.load();
    doc.set(name, QStringLiteral("auto"), m_auto->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // A password is written to the settings only when automatic login is chosen, scrambled with
    // the name; with the box off, any password entry already in the file is left as it is.
    if (m_auto->isChecked())
        doc.set(name, QStringLiteral("password"),
                QString::fromLatin1(ScrambleText(password.toUtf8(), name.toUtf8(), true)));
    settings.save(doc);
    const bool changing = !m_adding;
    refresh(name);
    // A change of one's own account is the password and automatic login of the running program.
    if (changing && (!administers() || Accounts::isAdministrator(old))) {
        // The condition picks one's own account: anyone but the administrator can change only
        // their own row, and the administrator's own row is ADMINISTER.
        m_session.settings.password = password;
        m_session.settings.autoLogin = m_auto->isChecked();
    }
    setMode(false, false);
}

void UserManagementDialog::deleteUser() {
    const QListWidgetItem* item = m_list->currentItem();
    if (!item) return;
    // The untrimmed row text is compared here, while the name removed below is trimmed.
    if (item->text() == QLatin1String("ADMINISTER"))
        return refuse(QStringLiteral("ADMINISTER can not be deleted"));
    if (m_host.message(MsgIcon::Warning,
                       QStringLiteral("Do you want to delete this username\r\r     and his bookmarks?"),
                       MsgButtons::YesNo, this) != MsgAnswer::Yes)
        return;
    const QString name = item->text().trimmed();
    Accounts::remove(m_store.database(), name);
    // An account an older version let be named "common" leaves the program's own settings alone.
    if (!Accounts::isReservedName(name)) ProfileFile(m_settingsFile).eraseSection(name);
    // With no name given, the list returns to the logged-in user's row, since the deleted row is
    // gone.
    refresh();
}
