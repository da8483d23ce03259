#pragma once

#include <QDialog>
#include <functional>

class DialogHost;
class FileChooser;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class Store;

// "Add User Wizard... ": page 1 names the new account and its password, page 2 chooses where its first
// Bookmarks come from (the Favorites folder, a bookmark HTML file, or nothing).
class AddUserWizard : public QDialog {
    Q_OBJECT
  public:
    // What the wizard asks of the rest of the program: the imports for the new user (without their
    // closing messages), the help pages and the Favorites folder in the file manager.
    struct Hooks {
        std::function<void(const QString& user)> importFavorites;
        std::function<void(const QString& file, const QString& user)> importHtml;
        std::function<void()> arrangeFavorites;
        std::function<void(int topic)> help;
    };

    AddUserWizard(Store& store, DialogHost& host, FileChooser& files, QString settingsFile, Hooks hooks,
                  QWidget* parent = nullptr);

    // True once "&Finish" created the account.
    bool completed() const { return m_completed; }
    QString userName() const { return m_user; }

    void next(); // "N&ext" and "&Finish"
    void back();
    int page() const;

    QLineEdit* nameBox() const { return m_name; }
    QLineEdit* passwordBox() const { return m_password; }
    QLineEdit* confirmBox() const { return m_confirm; }
    QCheckBox* autoLoginBox() const { return m_auto; }
    QRadioButton* fromFavorites() const { return m_favorites; }
    QRadioButton* fromHtml() const { return m_html; }
    QRadioButton* fromNothing() const { return m_none; }
    QLineEdit* htmlFile() const { return m_file; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* helpButton() const { return m_helpButton; }
    QToolButton* arrangeButton() const { return m_arrange; }

  private:
    QWidget* firstPage();
    QWidget* secondPage();
    void refuse(const QString& text);
    void finish();

    Store& m_store;
    DialogHost& m_host;
    FileChooser& m_files;
    QString m_settingsFile;
    Hooks m_hooks;
    QStackedWidget* m_pages;
    QLineEdit *m_name, *m_password, *m_confirm, *m_file;
    QCheckBox* m_auto;
    QRadioButton *m_favorites, *m_html, *m_none;
    QLabel* m_fileLabel;
    QToolButton *m_example, *m_arrange, *m_browse;
    QPushButton *m_helpButton, *m_back, *m_next, *m_cancel;
    bool m_completed = false;
    QString m_user;
};
