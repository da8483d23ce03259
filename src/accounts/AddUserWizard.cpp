/*
 * Runs a two-page dialog that creates a new user account. The first page takes the name, the
 * password twice and the auto-login choice. next() checks them and only then turns to the second
 * page, where the source of the first Bookmarks is chosen. finish() adds the account to the store,
 * writes the auto-login entries into the settings file and only then calls the import hook for the
 * chosen source. The one Next button serves both pages: its text becomes "&Finish" on page two,
 * and back() restores it. Every hook may be empty and is checked before it is called.
 */
#include "accounts/AddUserWizard.h"

#include "accounts/PasswordEdit.h"
#include "app/Icons.h"
#include "platform/Choosers.h"
#include "platform/DialogHost.h"
#include "platform/ProfileFile.h"
#include "settings/ScrambleText.h"
#include "store/Accounts.h"
#include "store/Schema.h"
#include "store/Store.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The bold font is derived from the label's own font, so the heading keeps the dialog's family and
// size.
QLabel* heading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
} // namespace

// Both pages are built before any connect, because the connects below use m_example and m_arrange,
// which only secondPage creates.
AddUserWizard::AddUserWizard(Store& store, DialogHost& host, FileChooser& files, QString settingsFile,
                             Hooks hooks, QWidget* parent)
    : QDialog(parent), m_store(store), m_host(host), m_files(files), m_settingsFile(std::move(settingsFile)),
      m_hooks(std::move(hooks)) {
    setWindowTitle(QStringLiteral("Add User Wizard"));
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(firstPage());
    m_pages->addWidget(secondPage());
    m_helpButton = new QPushButton(QStringLiteral("&Help"), this);
    m_back = new QPushButton(QStringLiteral("&Back"), this);
    m_back->setEnabled(false);
    m_next = new QPushButton(QStringLiteral("N&ext"), this);
    m_next->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_helpButton);
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(m_cancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(m_pages, 1);
    all->addLayout(buttons);
    // The dialog is fixed at 347 by 326, or at the size hint wherever that is larger, so the
    // contents are never cut off but the user cannot resize it.
    setFixedSize(QSize(347, 326).expandedTo(sizeHint()));

    // The Help button and the "?" button beside the Favorites hint share this handler and both ask
    // for help topic 80; with no help hook they do nothing.
    auto help = [this] {
        if (m_hooks.help) m_hooks.help(80);
    };
    connect(m_helpButton, &QPushButton::clicked, this, help);
    connect(m_example, &QToolButton::clicked, this, help);
    connect(m_arrange, &QToolButton::clicked, this, [this] {
        if (m_hooks.arrangeFavorites) m_hooks.arrangeFavorites();
    });
    connect(m_back, &QPushButton::clicked, this, &AddUserWizard::back);
    connect(m_next, &QPushButton::clicked, this, &AddUserWizard::next);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* AddUserWizard::firstPage() {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->addWidget(heading(QStringLiteral("1. Create New User Name"), page));
    l->addWidget(new QLabel(QStringLiteral("Quorvel Bookmark is a multi-user bookmark\n"
                                           "manager and form filler.Every user has his own\n"
                                           "bookmarks and password. You can create your\n"
                                           "username by filling out the form as follows:"),
                            page));
    auto* form = new QGridLayout;
    m_name = new QLineEdit(page);
    // The name box takes no more characters than the store's User column is defined to hold.
    m_name->setMaxLength(columnDef(Col::User).width);
    // Both password boxes come from the same helper, so the text typed and the text confirmed are
    // entered the same way.
    m_password = passwordEdit(page);
    m_confirm = passwordEdit(page);
    m_auto = new QCheckBox(QStringLiteral("Save for next auto login"), page);
    m_auto->setChecked(true);
    form->addWidget(new QLabel(QStringLiteral("Enter Username:"), page), 0, 0);
    form->addWidget(m_name, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Input Password:"), page), 1, 0);
    form->addWidget(m_password, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("Confirm Password:"), page), 2, 0);
    form->addWidget(m_confirm, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("Option:"), page), 3, 0);
    form->addWidget(m_auto, 3, 1);
    l->addLayout(form);
    l->addStretch();
    return page;
}

QWidget* AddUserWizard::secondPage() {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->addWidget(heading(QStringLiteral("2. Import Bookmarks For New User"), page));
    auto* intro = new QHBoxLayout;
    intro->addWidget(new QLabel(QStringLiteral("Before import,  you had better rearrange IE\n"
                                               "Favorites folder as the following:"),
                                page),
                     1);
    m_example = new QToolButton(page);
    m_example->setText(QStringLiteral("?"));
    m_example->setToolTip(QStringLiteral("An example of rearranged IE favorites folder"));
    m_arrange = new QToolButton(page);
    m_arrange->setIcon(Icons::icon(Icons::Kind::Folder));
    m_arrange->setToolTip(QStringLiteral("Arrange IE Favorites folder"));
    intro->addWidget(m_example);
    intro->addWidget(m_arrange);
    l->addLayout(intro);
    auto* tree = new QLabel(QStringLiteral("IE Favorites Folder / Directory / Subdirectory"), page);
    tree->setStyleSheet(QStringLiteral("color: red;"));
    l->addWidget(tree);
    l->addWidget(new QLabel(QStringLiteral("After finishing import,  if you are not satisfied\n"
                                           "with the category structure,you shall use Edit\n"
                                           "Bookmark Category to adjust it. "),
                            page));
    auto* from = new QGroupBox(QStringLiteral("Import From"), page);
    m_favorites = new QRadioButton(QStringLiteral("IE Favorites"), from);
    m_html = new QRadioButton(QStringLiteral("IE bookmark html file"), from);
    m_none = new QRadioButton(QStringLiteral("None"), from);
    // IE Favorites is the default source; the file row below stays disabled until the HTML choice
    // is made.
    m_favorites->setChecked(true);
    m_fileLabel = new QLabel(QStringLiteral("IE bookmark html filename:"), from);
    m_file = new QLineEdit(from);
    m_file->setToolTip(QStringLiteral("Please select IE bookmark html filename"));
    auto* g = new QVBoxLayout(from);
    auto* radios = new QHBoxLayout;
    for (QRadioButton* r : {m_favorites, m_html, m_none})
        radios->addWidget(r);
    g->addLayout(radios);
    g->addWidget(m_fileLabel);
    auto* fileRow = new QHBoxLayout;
    m_browse = new QToolButton(from);
    m_browse->setText(QStringLiteral("..."));
    m_browse->setToolTip(QStringLiteral("Please select IE bookmark html filename"));
    fileRow->addWidget(m_file);
    fileRow->addWidget(m_browse);
    g->addLayout(fileRow);
    // An empty result from the chooser, such as after a cancel, leaves the typed file name as it
    // was.
    connect(m_browse, &QToolButton::clicked, this, [this] {
        const QString file = m_files.openFile(this, QStringLiteral("IE bookmark html filename"),
                                              QDir::homePath(), QStringLiteral("Html (*.htm *.html)"));
        if (!file.isEmpty()) m_file->setText(file);
    });
    l->addWidget(from);
    // The file label, box and browse button follow the HTML radio only. The handler is connected
    // to all three radios, so it runs for the one switched off as well as the one switched on;
    // running it twice sets the same state.
    auto fileEnabled = [this] {
        m_fileLabel->setEnabled(m_html->isChecked());
        m_file->setEnabled(m_html->isChecked());
        m_browse->setEnabled(m_html->isChecked());
    };
    for (QRadioButton* r : {m_favorites, m_html, m_none})
        connect(r, &QRadioButton::toggled, this, fileEnabled);
    // It is called once here so that the starting state matches the default Favorites choice
    // before any toggle arrives.
    fileEnabled();
    return page;
}

// Pages are numbered from 1, so the first page is 1 and the import page is 2.
int AddUserWizard::page() const {
    return m_pages->currentIndex() + 1;
}

void AddUserWizard::refuse(const QString& text) {
    m_host.message(MsgIcon::Error, text, MsgButtons::Ok, this);
}

// With only two pages, Back always lands on the first page and gives the shared button its "N&ext"
// text again.
void AddUserWizard::back() {
    m_pages->setCurrentIndex(0);
    m_back->setEnabled(false);
    m_next->setText(QStringLiteral("N&ext"));
}

// On page two this is the Finish button. On page one the trimmed name and passwords go to
// Accounts::inputProblem, whose non-empty text is shown as the refusal; an existing name is
// refused next. Going Back and pressing Next again runs every check once more.
void AddUserWizard::next() {
    if (page() == 2) return finish();
    const QString name = m_name->text().trimmed();
    const QString password = m_password->text().trimmed();
    const QString problem = Accounts::inputProblem(name, password, m_confirm->text().trimmed());
    if (!problem.isEmpty()) return refuse(problem);
    if (Accounts::exists(m_store.database(), name))
        return refuse(QStringLiteral("Username already exists,Please input another"));
    m_pages->setCurrentIndex(1);
    m_back->setEnabled(true);
    m_next->setText(QStringLiteral("&Finish"));
}

// A missing path, or one that names a folder, fails isFile, and nothing is stored. Only the HTML
// choice needs a file.
void AddUserWizard::finish() {
    if (m_html->isChecked() && !QFileInfo(m_file->text().trimmed()).isFile())
        return refuse(QStringLiteral("Please input correctly bookmark html filename"));
    const QString name = m_name->text().trimmed();
    const QString password = m_password->text().trimmed();
    // The account is added before the settings file is touched. Names and passwords are trimmed
    // here just as next() trimmed them when it checked them.
    Accounts::add(m_store.database(), name, password);
    ProfileFile settings(m_settingsFile);
    ProfileDocument doc = settings.load();
    // "auto" is always written, as "1" or "0". The password entry is written only with auto-login
    // on: it holds the password scrambled together with the user name, stored as Latin-1 text.
    doc.set(name, QStringLiteral("auto"), m_auto->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    if (m_auto->isChecked())
        doc.set(name, QStringLiteral("password"),
                QString::fromLatin1(ScrambleText(password.toUtf8(), name.toUtf8(), true)));
    settings.save(doc);
    // The user and the completed flag are set before the imports run, so completed() reports true
    // even if an import then fails.
    m_user = name;
    m_completed = true;
    // The radios share one group, so at most one hook runs. "None" runs no hook, and the new user
    // starts with no Bookmarks.
    if (m_favorites->isChecked() && m_hooks.importFavorites) m_hooks.importFavorites(name);
    if (m_html->isChecked() && m_hooks.importHtml) m_hooks.importHtml(m_file->text().trimmed(), name);
    accept();
}
