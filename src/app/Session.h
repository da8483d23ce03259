#pragma once

#include "app/Settings.h"
#include "store/ListBuilder.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The run state of the main window beside its widgets.
struct Session {
    Settings settings;          // what is kept in "myini.ini", current user included
    bool windowVisible = false; // false while the program lives only in the tray
    bool modalOpen = false;     // a modal dialog of the main window is open
    bool skipNextSave = false;  // the next user choice saves nothing (after a restore)

    // what the search dialog holds: the search mode and its inputs
    int searchMode = 1; // 0 duplicates, 1 keywords, 2 recent, 3 other lists
    QString keywords;
    bool inTitle = true, inContent = true, inDescription = true;
    bool duplicatesByUrl = false;
    ListBuilder::OtherList otherList = ListBuilder::OtherList::Subscribed;
    qint64 topCount = 5;

    // form-filling mode
    bool formFilling = false;
    QStringList savedTabs;
    int savedTabIndex = -1;
    int savedWidth = 0, savedHeight = 0;
    bool savedRatingVisible = false;

    // pending view target, consumed by the next view rebuild
    QString pendingCategory, pendingSubcategory, pendingTitle, pendingUrl;
    // pending add request from outside, consumed by the next Add
    QString pendingAddTitle, pendingAddUrl;
    // ids held by cut or copy
    QList<qint64> heldIds;
    // settings values already reported as unreadable in this run
    QSet<QString> reportedProblems;
};
