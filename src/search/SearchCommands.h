#pragma once

class Tvkmep_main;
class Tmyquery;

// The search command, web searches, and handing search results to the tray menu and "result.ini".
class SearchCommands {
  public:
    explicit SearchCommands(Tvkmep_main& w);

    Tmyquery& dialog() { return *m_dialog; }

    void vkqueryClick();
    void WebSearch();
    void PublishSearchResults();
    // Removes the "Search Result" tab, its tray entries and "result.ini" section.
    void CloseSearchResulr1Click();

  private:
    Tvkmep_main& m_w;
    Tmyquery* m_dialog;
};
