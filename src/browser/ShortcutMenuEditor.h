#pragma once

#include <QDialog>

class DialogHost;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class RegistryStore;

// "Edit IE Shortcut Menu": the entries of the browser's context menu for text fields, each typing
// a stored text into the field under the mouse. The list shows every entry of the browser's menu;
// Add opens the two boxes for a new entry, Save writes it, Delete removes the selected one.
class ShortcutMenuEditor : public QDialog {
    Q_OBJECT

  public:
    ShortcutMenuEditor(RegistryStore& registry, DialogHost& host, QString programDir,
                       QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* contentEdit() const { return m_content; }
    QToolButton* button(const QString& hint) const;
    QPushButton* closeButton() const { return m_close; }
    bool entryState() const { return m_entry; }

    // Fills the list from the registry store and selects the entry of this name, or the first one.
    void fillList(const QString& select = QString());
    void addEntry();
    void saveEntry();
    void deleteEntry();
    void cancel();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void setEntryState(bool on);

    RegistryStore& m_registry;
    DialogHost& m_host;
    QString m_programDir;
    QListWidget* m_list;
    QLabel* m_nameLabel;
    QLabel* m_contentLabel;
    QLineEdit* m_name;
    QLineEdit* m_content;
    QToolButton *m_add, *m_delete, *m_save, *m_cancel;
    QPushButton* m_close;
    bool m_entry = false;
};
