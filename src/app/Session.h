#pragma once

#include "settings/Settings.h"
#include "store/ListBuilder.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The run state of the program beside its windows: the settings in memory (the user and the
// password of the session among them), whether that user is logged in, and the held cut or copy.
struct Session {
    Settings settings; // what is kept in "myini.ini", current user included

    // a user has given the right password and not left since (also while a dialog runs)
    bool loggedIn = false;
    // ids held by cut or copy, and which of the two held them
    QList<qint64> heldIds;
    enum class Held { Cut, Copy } heldMode = Held::Cut;

    const QString& user() const { return settings.currentUser; }
    // The options of the list statements: the user and the user's sort order.
    ListBuilder::Options listOptions() const;
};
