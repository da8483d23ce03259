/*
 * Runs the export dialog, in which the user moves (Category, Subcategory) items from an available
 * list to a chosen list and writes them to a file. The two PairList widgets accept drags only from
 * each other. A drop does not move anything by itself; it emits a signal that runs the same move
 * the arrow buttons run. Each item keeps its stored pair in Qt::UserRole, and execute reads those
 * pairs back to build the export statement. The statement's rows are then written as text or HTML
 * through Exports::writeFile, and a message box reports the outcome.
 */
#include "transfer/ExportDialog.h"

#include "app/Session.h"
#include "platform/Choosers.h"
#include "platform/DialogHost.h"
#include "platform/Failure.h"
#include "store/Store.h"
#include "transfer/Exports.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

// Sorting keeps moved items in order. The fixed-pitch font lines up the "|" of the items, whose
// category part categoryPairs pads with blanks to one width.
PairList::PairList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSortingEnabled(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setToolTip(QStringLiteral("Shift+click or Ctrl+click to select multi-item"));
}

void PairList::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags started in the partner list are taken, so items cannot be reordered inside one
    // list or dropped from another widget.
    if (event->source() == m_partner)
        event->acceptProposedAction();
    else
        event->ignore();
}

void PairList::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() == m_partner)
        event->acceptProposedAction();
    else
        event->ignore();
}

void PairList::dropEvent(QDropEvent* event) {
    if (event->source() != m_partner) {
        event->ignore();
        return;
    }
    // The items travel by the dialog's own move, as ">" and "<" move them.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    emit droppedFromPartner();
}

namespace {
// Each export form has a suffix without its dot, a chooser filter and a chooser title.
struct Form {
    QString extension, filter, title;
};
const Form kText{QStringLiteral("txt"), QStringLiteral("Text File (*.txt)"),
                 QStringLiteral("Export bookmarks to text file    Save File ")};
const Form kHtml{QStringLiteral("htm"), QStringLiteral("Html File (*.htm *.html)"),
                 QStringLiteral("Export Bookmarks to HTML file    Save File ")};

// Makes one arrow button and adds it to the arrow column between the lists.
QToolButton* arrow(QWidget* parent, QLayout* layout, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setMinimumWidth(36);
    layout->addWidget(b);
    return b;
}
} // namespace

ExportDialog::ExportDialog(Store& store, Session& session, DialogHost& host, FileChooser& files,
                           QWidget* parent)
    : QDialog(parent), m_store(store), m_session(session), m_host(host), m_files(files) {
    setWindowTitle(QStringLiteral("Export bookmarks to text or Html file"));
    auto* type = new QGroupBox(QStringLiteral("Export Type"), this);
    m_text = new QRadioButton(QStringLiteral("Export to ASCII text file"), type);
    m_html = new QRadioButton(QStringLiteral("Export to IE bookmark HTML file"), type);
    m_text->setChecked(true);
    auto* typeLayout = new QHBoxLayout(type);
    typeLayout->addWidget(m_text);
    typeLayout->addWidget(m_html);

    auto* fileBox = new QGroupBox(QStringLiteral("Export to Filename"), this);
    m_file = new QLineEdit(fileBox);
    m_file->setToolTip(QStringLiteral("Please enter filename or click right button select"));
    // The filter lets eventFilter clean the name whenever the field loses focus.
    m_file->installEventFilter(this);
    m_browse = new QToolButton(fileBox);
    m_browse->setText(QStringLiteral("..."));
    m_browse->setToolTip(QStringLiteral("Open File Dialog ..."));
    auto* fileLayout = new QHBoxLayout(fileBox);
    fileLayout->addWidget(m_file);
    fileLayout->addWidget(m_browse);

    auto* pairs = new QGroupBox(QStringLiteral("Select Category to Export "), this);
    m_left = new PairList(pairs);
    m_right = new PairList(pairs);
    // Each list must know the other, or it would refuse every drop.
    m_left->setPartner(m_right);
    m_right->setPartner(m_left);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    auto* select = arrow(pairs, arrows, QStringLiteral(">"), QStringLiteral("Select"));
    auto* selectAllButton = arrow(pairs, arrows, QStringLiteral(">>"), QStringLiteral("Select All"));
    auto* remove = arrow(pairs, arrows, QStringLiteral("<"), QStringLiteral("Remove"));
    auto* removeAllButton = arrow(pairs, arrows, QStringLiteral("<<"), QStringLiteral("Remove All"));
    arrows->addStretch();
    auto* grid = new QGridLayout(pairs);
    grid->addWidget(new QLabel(QStringLiteral("Available Category"), pairs), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Category Selected "), pairs), 0, 2);
    grid->addWidget(m_left, 1, 0);
    grid->addLayout(arrows, 1, 1);
    grid->addWidget(m_right, 1, 2);
    // Tab goes through the lists and the arrows between them as they stand, left to right.
    setTabOrder(m_left, select);
    setTabOrder(select, selectAllButton);
    setTabOrder(selectAllButton, remove);
    setTabOrder(remove, removeAllButton);
    setTabOrder(removeAllButton, m_right);

    m_execute = new QPushButton(QStringLiteral("E&xecute"), this);
    m_execute->setDefault(true);
    m_close = new QPushButton(QStringLiteral("Cl&ose"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_execute);
    buttons->addWidget(m_close);
    auto* all = new QVBoxLayout(this);
    all->addWidget(type);
    all->addWidget(fileBox);
    all->addWidget(pairs, 1);
    all->addLayout(buttons);
    resize(560, 420);
    // The dialog is fixed to its layout's size, but never smaller than 560 by 420.
    setFixedSize(sizeHint().expandedTo(QSize(560, 420)));

    connect(m_text, &QRadioButton::clicked, this, &ExportDialog::formChosen);
    connect(m_html, &QRadioButton::clicked, this, &ExportDialog::formChosen);
    connect(m_browse, &QToolButton::clicked, this, &ExportDialog::browse);
    connect(select, &QToolButton::clicked, this, &ExportDialog::selectItems);
    connect(selectAllButton, &QToolButton::clicked, this, &ExportDialog::selectAll);
    connect(remove, &QToolButton::clicked, this, &ExportDialog::removeItems);
    connect(removeAllButton, &QToolButton::clicked, this, &ExportDialog::removeAll);
    // A drop on the right list runs ">" and a drop on the left list runs "<", each moving the
    // selected items of the other list.
    connect(m_right, &PairList::droppedFromPartner, this, &ExportDialog::selectItems);
    connect(m_left, &PairList::droppedFromPartner, this, &ExportDialog::removeItems);
    connect(m_execute, &QPushButton::clicked, this, &ExportDialog::execute);
    // Close only accepts the dialog; nothing is written.
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    // Each item carries its pair exactly as stored; the export selects by that, not by the item's text.
    for (const Exports::CategoryPair& p : Exports::categoryPairs(store.database(), session.user())) {
        auto* item = new QListWidgetItem(p.item, m_left);
        item->setData(Qt::UserRole, QStringList({p.category, p.subcategory}));
    }
    if (m_left->count() > 0) m_left->setCurrentRow(0);
}

bool ExportDialog::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the field takes the double quotes out of the name.
    if (watched == m_file && event->type() == QEvent::FocusOut)
        m_file->setText(m_file->text().remove(QLatin1Char('"')));
    return QDialog::eventFilter(watched, event);
}

void ExportDialog::formChosen() {
    // Clicking either form button clears the name, even when that button was already checked, so a
    // name chosen for one form is not kept for the other.
    m_file->clear();
}

void ExportDialog::browse() {
    const Form& form = m_html->isChecked() ? kHtml : kText;
    QString start = m_session.settings.backupPath;
    // The chooser starts in the settings' backup path when it is a directory, and in the home
    // directory otherwise.
    if (!QFileInfo(start).isDir()) start = QDir::homePath();
    // The field is cleared before the chooser opens, so a cancelled chooser leaves it empty.
    m_file->clear();
    QString name = m_files.saveFile(this, form.title, start, form.filter);
    if (name.isEmpty()) return;
    // "bm" becomes "bm.htm" in the HTML form, while "bm.html" is kept as it is.
    if (QFileInfo(name).suffix().isEmpty()) name += QLatin1Char('.') + form.extension;
    m_file->setText(name);
}

void ExportDialog::move(QListWidget* from, QListWidget* to, bool all) {
    // The index moves on only when an item stays, since takeItem shifts the later items down. For
    // A (selected), B, C (selected): A is taken at 0, B is kept at 0, and C is taken at 1.
    for (int i = 0; i < from->count();) {
        if (all || from->item(i)->isSelected())
            to->addItem(from->takeItem(i));
        else
            ++i;
    }
    from->clearSelection();
    to->clearSelection();
    // After a move the current row goes back to the first item of each list that still has items.
    if (from->count() > 0 && !all) from->setCurrentRow(0);
    if (to->count() > 0) to->setCurrentRow(0);
}

void ExportDialog::selectItems() {
    move(m_left, m_right, false);
}

void ExportDialog::selectAll() {
    move(m_left, m_right, true);
}

void ExportDialog::removeItems() {
    move(m_right, m_left, false);
}

void ExportDialog::removeAll() {
    move(m_right, m_left, true);
}

QList<Exports::CategoryPair> ExportDialog::pairs(const QListWidget* list) const {
    QList<Exports::CategoryPair> out;
    for (int i = 0; i < list->count(); ++i) {
        const QStringList names = list->item(i)->data(Qt::UserRole).toStringList();
        // Missing names come back empty from value(); the item's shown text goes along as the
        // third field.
        out.append({names.value(0), names.value(1), list->item(i)->text()});
    }
    return out;
}

void ExportDialog::execute() {
    const bool html = m_html->isChecked();
    // Nothing is chosen: this is checked before the file name, and both end with only a message.
    if (m_right->count() == 0) {
        m_host.message(MsgIcon::Error, QStringLiteral("Category have not been selected!"), MsgButtons::Ok,
                       this);
        return;
    }
    const QString file = m_file->text().trimmed();
    if (file.isEmpty()) {
        m_host.message(MsgIcon::Error, QStringLiteral("Please enter filename!"), MsgButtons::Ok, this);
        return;
    }
    bool ok = true;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_execute->setEnabled(false);
        m_close->setEnabled(false);
        // The guard enables the buttons again and restores the cursor whatever way the block is
        // left, including an exception other than Failure that passes on.
        auto done = qScopeGuard([this] {
            m_execute->setEnabled(true);
            m_close->setEnabled(true);
            QGuiApplication::restoreOverrideCursor();
        });
        try {
            const Statement rows =
                Exports::BuildExportQuery(m_session.user(), pairs(m_right), m_left->count() == 0);
            Database& db = m_store.database();
            Exports::writeFile(file, html ? Exports::htmlExport(db, rows) : Exports::textExport(db, rows));
        } catch (const Failure&) {
            ok = false; // the file as it was stays
        }
    }
    // The message comes after the block, so the buttons and cursor are back before the box is
    // shown.
    if (html)
        m_host.message(ok ? MsgIcon::Information : MsgIcon::Error,
                       ok ? QStringLiteral("Export Bookmarks succeeds! ")
                          : QStringLiteral("Export Bookmarks fails!"),
                       MsgButtons::Ok, this);
    else
        m_host.message(ok ? MsgIcon::Information : MsgIcon::Error,
                       ok ? QStringLiteral("Export Bookmarks succeeds")
                          : QStringLiteral("Export Bookmarks fails"),
                       MsgButtons::Ok, this);
}
