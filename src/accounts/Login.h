#pragma once

#include <QString>

class DialogHost;
class SessionView;
class QComboBox;
class Store;
struct Session;

// Choosing a user in the selector and logging in, automatically or through the login dialog.
class Login {
  public:
    Login(Store& store, Session& session, DialogHost& host, SessionView& sessionView, QComboBox& users)
        : m_store(store), m_session(session), m_host(host), m_sessionView(sessionView), m_users(users) {}

    void chooseUser();
    void showLoginDialog();
    // After an import or a restore: fill the selector again and choose the same user.
    void reloadUsersAndChoose(bool skipSave);
    // Fills the selector with every account in table order and selects this user (none if absent).
    void fillUsers(const QString& select);

  private:
    Store& m_store;
    Session& m_session;
    DialogHost& m_host;
    SessionView& m_sessionView;
    QComboBox& m_users;
    bool m_skipNextSave = false; // the next choice of a user saves nothing (after a restore)
};
