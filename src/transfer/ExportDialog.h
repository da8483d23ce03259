#pragma once

#include "transfer/Exports.h"

#include <QDialog>
#include <QListWidget>

class DialogHost;
class FileChooser;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class Store;
struct Session;

// A list of (Category, Subcategory) items that takes items dragged from its partner list only.
class PairList : public QListWidget {
    Q_OBJECT
  public:
    explicit PairList(QWidget* parent = nullptr);
    void setPartner(PairList* partner) { m_partner = partner; }

  signals:
    // Items of the partner were dropped here.
    void droppedFromPartner();

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    PairList* m_partner = nullptr;
};

// "Export bookmarks to text or Html file": the pairs to export are moved from the left list to the
// right one; "E&xecute" writes them to the named file as TransferRecords or as bookmark HTML.
class ExportDialog : public QDialog {
    Q_OBJECT
  public:
    ExportDialog(Store& store, Session& session, DialogHost& host, FileChooser& files,
                 QWidget* parent = nullptr);

    void selectItems(); // ">"
    void selectAll();   // ">>"
    void removeItems(); // "<"
    void removeAll();   // "<<"
    void browse();      // the save chooser of the file-name field
    void execute();     // "E&xecute"

    QRadioButton* textForm() const { return m_text; }
    QRadioButton* htmlForm() const { return m_html; }
    QLineEdit* fileName() const { return m_file; }
    PairList* available() const { return m_left; }
    PairList* chosen() const { return m_right; }
    QPushButton* executeButton() const { return m_execute; }
    QPushButton* closeButton() const { return m_close; }
    QToolButton* browseButton() const { return m_browse; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void formChosen();
    static void move(QListWidget* from, QListWidget* to, bool all);
    // The pairs of a list's items, as stored.
    QList<Exports::CategoryPair> pairs(const QListWidget* list) const;

    Store& m_store;
    Session& m_session;
    DialogHost& m_host;
    FileChooser& m_files;
    QRadioButton *m_text, *m_html;
    QLineEdit* m_file;
    QToolButton* m_browse;
    PairList *m_left, *m_right;
    QPushButton *m_execute, *m_close;
};
