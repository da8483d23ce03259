#pragma once

#include "transfer/BrowserProfiles.h"

#include <QDialog>

class FileChooser;
class QCheckBox;
class QListWidget;
class QPushButton;

// "Import from Browser Profile": the browsers' profiles found for the desktop user, each with its
// number of bookmarks, a "Browse..." button for any places.sqlite or Bookmarks file, and whether
// links already stored are skipped.
class BrowserProfileDialog : public QDialog {
    Q_OBJECT

  public:
    BrowserProfileDialog(FileChooser& files, QList<BrowserProfiles::Profile> profiles,
                         QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    QCheckBox* skipBox() const { return m_skip; }
    QPushButton* importButton() const { return m_import; }
    void browse();

    // The profile (or file) chosen; valid after Import.
    BrowserProfiles::Profile chosen() const;
    bool skipStored() const;

  private:
    void addItem(const BrowserProfiles::Profile& p);

    FileChooser& m_files;
    QList<BrowserProfiles::Profile> m_profiles;
    QListWidget* m_list;
    QCheckBox* m_skip;
    QPushButton* m_import;
};
