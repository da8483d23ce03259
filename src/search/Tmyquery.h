#pragma once

#include "search/SearchEngines.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class Tvkmep_main;

// The search dialog: keywords ("Local"), web search engines ("Global"), duplicates ("Duplication")
// and the fixed lists ("Other").
class Tmyquery : public QDialog {
    Q_OBJECT
  public:
    enum Page { Local, Global, Duplication, Other };

    explicit Tmyquery(Tvkmep_main& w);

    // Reads the engines of "search.ini" into the "Global" page.
    void LoadSearchEngines(const QString& path);
    void SaveSearchEngines(const QString& path) const;
    QList<SearchEngine> engines() const;

    // Opens on "Local" with the focus in the keyword box.
    void prepare();
    // The inputs kept in a user's settings, put in when the user's settings are loaded.
    void setUserInputs(const QStringList& history, int latest, bool lastRecord);
    // The inputs as the dialog holds them go to the session and the settings: every later run of
    // the "Search Result" list and the next save use them, also when the dialog was closed
    // without searching.
    void storeInputs();
    bool searched() const { return m_searched; }
    int page() const;

    // The keyword history, most recent first (at most five reach the settings file).
    QStringList history() const;
    void setHistory(const QStringList& items);
    // Puts a keyword text at the top of the history unless it is there already in any letter case.
    void remember(const QString& text);

    void Button1Click();

    QTabWidget* pages() const { return m_pages; }
    QComboBox* keywordBox() const { return m_keywords; }
    QCheckBox* titleBox() const { return m_inTitle; }
    QCheckBox* contentBox() const { return m_inContent; }
    QCheckBox* descriptionBox() const { return m_inDescription; }
    QLineEdit* webText() const { return m_webText; }
    QListWidget* engineList() const { return m_engines; }
    QRadioButton* byTitle() const { return m_byTitle; }
    QRadioButton* byUrl() const { return m_byUrl; }
    QCheckBox* deleteDuplicates() const { return m_deleteDuplicates; }
    QRadioButton* recently() const { return m_recently; }
    QRadioButton* top() const { return m_top; }
    QRadioButton* subscribed() const { return m_subscribed; }
    QRadioButton* marked() const { return m_marked; }
    QSpinBox* recentCount() const { return m_recentCount; }
    QSpinBox* topCount() const { return m_topCount; }
    QCheckBox* afterLogin() const { return m_afterLogin; }
    QPushButton* searchButton() const { return m_search; }
    QPushButton* closeButton() const { return m_close; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Tvkmep_main& m_w;
    QTabWidget* m_pages;
    QComboBox* m_keywords;
    QCheckBox *m_inTitle, *m_inContent, *m_inDescription;
    QLineEdit* m_webText;
    QListWidget* m_engines;
    QList<SearchEngine> m_engineData;
    QRadioButton *m_byTitle, *m_byUrl;
    QCheckBox* m_deleteDuplicates;
    QRadioButton *m_recently, *m_top, *m_subscribed, *m_marked;
    QSpinBox *m_recentCount, *m_topCount;
    QCheckBox* m_afterLogin;
    QPushButton *m_search, *m_close;
    bool m_searched = false;
};
