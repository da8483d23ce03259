#pragma once

#include <QDialog>

class DialogHost;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QToolButton;
class Store;
struct Session;

// "User Management...": accounts added, changed and deleted. ADMINISTER sees and manages every
// account; any other user sees only their own and may change its password and automatic login.
class UserManagementDialog : public QDialog {
    Q_OBJECT
  public:
    UserManagementDialog(Store& store, Session& session, DialogHost& host, QString settingsFile,
                         QWidget* parent = nullptr);

    void addUser();
    void editUser();
    void cancel();
    void save();
    void deleteUser();
    // Fills the list again and selects an entry (the current user when none is given).
    void refresh(const QString& select = QString());
    // Fills the name, password and automatic-login boxes from the selected entry.
    void fillFields();

    bool editing() const { return m_editing; }
    QListWidget* list() const { return m_list; }
    QLineEdit* nameBox() const { return m_name; }
    QLineEdit* passwordBox() const { return m_password; }
    QLineEdit* confirmBox() const { return m_confirm; }
    QCheckBox* autoLoginBox() const { return m_auto; }
    QToolButton* button(const QString& hint) const;

  private:
    void setMode(bool editing, bool adding);
    void refuse(const QString& text);
    bool administers() const;

    Store& m_store;
    Session& m_session;
    DialogHost& m_host;
    QString m_settingsFile;
    QToolButton *m_add, *m_delete, *m_edit, *m_save, *m_cancel, *m_close;
    QListWidget* m_list;
    QLineEdit *m_name, *m_password, *m_confirm;
    QCheckBox* m_auto;
    bool m_editing = false, m_adding = false;
};
