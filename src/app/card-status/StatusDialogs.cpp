// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/card-status/StatusDialogs.h"

#include "app/card-status/CardInit.h"
#include "app/card-status/CardRemErr.h"
#include "app/card-status/KomErr.h"

// Gives three lazily made status dialogs one main window and passes language changes and
// destruction on to all of them; Destroy may run before the destructor, whose second call then
// finds nothing left.
StatusDialogs::StatusDialogs(QWidget* mainWindow)
    : cardInit(mainWindow), cardRemErr(mainWindow), komErr(mainWindow) {}

// Defined here because the header only forward-declares the dialog types, which unique_ptr needs
// complete to delete them.
StatusDialogs::~StatusDialogs() {
    Destroy();
}

void StatusDialogs::SetLanguage(Language language) {
    cardInit.SetLanguage(language);
    cardRemErr.SetLanguage(language);
    komErr.SetLanguage(language);
}

void StatusDialogs::Destroy() {
    komErr.Destroy();
    cardRemErr.Destroy();
    cardInit.Destroy();
}
