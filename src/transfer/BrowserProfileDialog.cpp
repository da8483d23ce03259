/*
 * Builds the dialog that lists the browser profiles found, lets the user add another bookmarks
 * file by hand, and reports which row was picked and whether stored links are skipped. Every row
 * is added through addItem, which appends the profile to m_profiles as it creates the list item,
 * so a list row number is also an index into m_profiles. chosen() relies on that pairing. Import
 * is enabled only once a row exists. The dialog is accepted by Import or by a double click, and
 * callers then read chosen() and skipStored().
 */
#include "transfer/BrowserProfileDialog.h"

#include "platform/Choosers.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

BrowserProfileDialog::BrowserProfileDialog(FileChooser& files, QList<BrowserProfiles::Profile> profiles,
                                           QWidget* parent)
    : QDialog(parent), m_files(files) {
    setWindowTitle(QStringLiteral("Import from Browser Profile"));
    m_list = new QListWidget(this);
    m_list->setAccessibleName(QStringLiteral("Browser profiles"));
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    m_skip = new QCheckBox(QStringLiteral("Skip links already stored in the same Subcategory"), this);
    m_skip->setChecked(true);
    auto* buttons = new QDialogButtonBox(this);
    m_import = buttons->addButton(QStringLiteral("&Import"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    m_import->setDefault(true);

    auto* all = new QVBoxLayout(this);
    all->addWidget(new QLabel(QStringLiteral("Bookmarks of the browsers on this computer:"), this));
    all->addWidget(m_list, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Another places.sqlite or Bookmarks file:"), this), 1);
    row->addWidget(browse);
    all->addLayout(row);
    all->addWidget(m_skip);
    all->addWidget(buttons);
    resize(460, 320);

    for (const BrowserProfiles::Profile& p : profiles)
        addItem(p);
    // Selecting the first row means Import acts on a profile even when the user clicks nothing.
    if (m_list->count() > 0) m_list->setCurrentRow(0);
    // With no profiles found, Import stays disabled until Browse adds a file.
    m_import->setEnabled(m_list->count() > 0);
    connect(browse, &QPushButton::clicked, this, &BrowserProfileDialog::browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void BrowserProfileDialog::addItem(const BrowserProfiles::Profile& p) {
    // The profile is appended before its item is created, so m_profiles and the list rows keep the
    // same order.
    m_profiles << p;
    const QString count =
        p.bookmarks < 0 ? QStringLiteral("cannot be read") : QStringLiteral("%1 bookmarks").arg(p.bookmarks);
    auto* item = new QListWidgetItem(QStringLiteral("%1 - %2 (%3)").arg(p.browser, p.name, count), m_list);
    item->setToolTip(QDir::toNativeSeparators(p.file));
}

void BrowserProfileDialog::browse() {
    const QString file =
        m_files.openFile(this, QStringLiteral("Import from browser bookmarks file"), QDir::homePath(),
                         QStringLiteral("Browser bookmarks (places.sqlite Bookmarks);;All files (*)"));
    // An empty name adds nothing.
    if (file.isEmpty()) return;
    BrowserProfiles::Profile p;
    p.browser = QStringLiteral("File");
    p.name = QFileInfo(file).fileName();
    p.file = file;
    // The kind is judged from the file name alone.
    p.kind = BrowserProfiles::kindOf(file);
    addItem(p);
    // The new row becomes current, so Import takes the file just chosen.
    m_list->setCurrentRow(m_list->count() - 1);
    m_import->setEnabled(true);
}

BrowserProfiles::Profile BrowserProfileDialog::chosen() const {
    const int row = m_list->currentRow();
    // With no current row, or a row beyond m_profiles, a default Profile with an empty file is
    // returned.
    return row >= 0 && row < m_profiles.size() ? m_profiles[row] : BrowserProfiles::Profile{};
}

bool BrowserProfileDialog::skipStored() const {
    return m_skip->isChecked();
}
