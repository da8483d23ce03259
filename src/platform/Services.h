#pragma once

#include "platform/Choosers.h"
#include "platform/Clipboard.h"
#include "platform/MailService.h"
#include "platform/MessageService.h"
#include "platform/ModalRunner.h"
#include "platform/Shell.h"

class RegistryStore;

// The services through which the windows reach the user and the desktop. The program hands in the
// real ones; tests hand in scripted ones that answer and record.
struct Services {
    MessageService& messages;
    ModalRunner& modal;
    FileChooser& files;
    FontChooser& fonts;
    ColourChooser& colours;
    Shell& shell;
    RegistryStore& registry;
    Clipboard& clipboard;
    MailService& mail;
};
