// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatusDialogs.h"

#include "app/CardInit.h"
#include "app/CardRemErr.h"
#include "app/KomErr.h"

// Hands the main window, the language and the destruction on to three holders, without making a
// dialog.
StatusDialogs::StatusDialogs(QWidget* mainWindow)
    : cardInit(mainWindow), cardRemErr(mainWindow), komErr(mainWindow) {}

StatusDialogs::~StatusDialogs() {
    Destroy();
}

void StatusDialogs::SetLanguage(Language language) {
    cardInit.SetLanguage(language);
    cardRemErr.SetLanguage(language);
    komErr.SetLanguage(language);
}

// May run twice, as it does when ProgramWindows calls it before the destructor: an empty holder
// ignores it.
void StatusDialogs::Destroy() {
    komErr.Destroy();
    cardRemErr.Destroy();
    cardInit.Destroy();
}
