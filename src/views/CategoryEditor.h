#pragma once

#include <QDialog>

class DialogHost;
class QAction;
class QListWidget;
class QPushButton;
class Store;
class NamePrompt;
struct Session;

// "Edit Bookmark Category": renames, merges, deletes, copies and moves the current user's whole
// Categories and Subcategories. The main window rebuilds its view when it closes after a change.
class CategoryEditor : public QDialog {
    Q_OBJECT
  public:
    CategoryEditor(Store& store, Session& session, DialogHost& host, NamePrompt& prompt,
                   QWidget* parent = nullptr);

    bool changed() const { return m_changed; }

    // Fills the Category list again and selects its first entry.
    void reload();
    // Fills the Subcategory list for the selected Category and selects its first entry.
    void categorySelected();
    void renameCategory();
    void renameSubcategory();
    void deleteCategory();
    void deleteSubcategory();
    void cutSubcategory() { hold(Mode::Cut); }
    void copySubcategory() { hold(Mode::Copy); }
    void pasteSubcategory();

    QListWidget* categoryList() const { return m_categories; }
    QListWidget* subcategoryList() const { return m_subcategories; }
    QPushButton* button(const QString& caption) const;
    QAction* pasteAction() const { return m_pasteAction; }

  private:
    enum class Mode { Copy, Cut };
    void hold(Mode mode);
    // The name typed into the rename prompt, trimmed; empty when nothing is to be done.
    QString askName(const QString& caption, const QString& old, int width);
    // True when the list holds the name (letter case ignored) elsewhere than at the selected entry,
    // and the user does not want to merge.
    bool refuseMerge(QListWidget* list, const QString& name, const QString& question);
    void select(QListWidget* list, const QString& name);
    QString selected(const QListWidget* list) const;

    Store& m_store;
    Session& m_session;
    DialogHost& m_host;
    NamePrompt& m_prompt;
    QListWidget *m_categories, *m_subcategories;
    QPushButton* m_paste;
    QAction* m_pasteAction;
    bool m_changed = false;
    Mode m_mode = Mode::Copy;
    QString m_sourceCategory, m_sourceSubcategory;
};
