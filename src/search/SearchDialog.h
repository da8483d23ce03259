#pragma once

#include "search/SearchEngines.h"
#include "store/ListBuilder.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class DialogHost;

// What the search dialog hands back when it closes: whether to search, and every input as the
// dialog holds it (kept also when it was closed without searching).
struct SearchRequest {
    bool search = false; // "&Search" was pressed; false after "Cl&ose"
    bool web = false;    // on the "Global" page
    ListBuilder::SearchMode mode = ListBuilder::SearchMode::Keywords; // of a local search
    ListBuilder::SearchInputs inputs;
    bool deleteDuplicates = false;
    QString webText;
    QList<SearchEngine> engines;
    int latest = 5;
    bool lastRecord = false;
    QStringList history;
};

// The search dialog: keywords ("Local"), web search engines ("Global"), duplicates ("Duplication")
// and the fixed lists ("Other").
class SearchDialog : public QDialog {
    Q_OBJECT
  public:
    enum Page { Local, Global, Duplication, Other };

    SearchDialog(DialogHost& host, QWidget* parent = nullptr);

    // Reads the engines of "search.ini" into the "Global" page.
    void loadSearchEngines(const QString& path);
    void saveSearchEngines(const QString& path) const;
    QList<SearchEngine> engines() const;

    // Opens on "Local" with the focus in the keyword box.
    void prepare();
    // The inputs kept in a user's settings, put in when the user's settings are loaded.
    void setUserInputs(const QStringList& history, int latest, bool lastRecord);
    // What the dialog holds now, and whether its last showing ended with a search.
    SearchRequest request() const;
    // Sets the inputs and the mode for a search asked for from outside: a keyword search for a
    // text, or the subscribed, marked or recently visited Bookmarks.
    void setKeywordSearch(const QString& keywords);
    void setOtherSearch(ListBuilder::SearchMode mode, ListBuilder::OtherList other);
    bool searched() const { return m_searched; }
    int page() const;

    // The keyword history, most recent first (at most five reach the settings file).
    QStringList history() const;
    void setHistory(const QStringList& items);
    // Puts a keyword text at the top of the history unless it is there already in any letter case.
    void remember(const QString& text);

    void runSearch();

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

  private:
    DialogHost& m_host;
    ListBuilder::SearchMode m_mode = ListBuilder::SearchMode::Keywords;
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
