// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's texts around read files in the interface language: the
// line under the card picture while a file is shown, the save and open
// dialogs, and why a save wrote no file.

#include "data/keep/SavedRead.h"
#include "util/Language.h"

#include <QString>

struct KeptReadTexts {
    QString saveTitle;   // the save dialog's title
    QString openTitle;   // the open dialog's title
    QString filter;      // "Vennik-Lesung (*.vennik)"
    QString fetching;    // the progress dialog's title
    QString cancel;      // "&Abbrechen"
    QString cancelled;   // the months' fetch ended by Cancel
    QString cardGone;    // ended by the card's removal or a fresh read
    QString noAnswer;    // a report command got no answer
    QString serviceGone; // "%1": the PC/SC call and its error
    QString nothingRead; // no complete read to save
    QString writeFailed; // "%1": the file's path
};

KeptReadTexts KeptReadTextsIn(Language language);

// "Gespeicherte Lesung vom 30.11.2026 16:45:12, Leser Virtual PCD 00 00":
// the time of reading as it was on the reading workstation's clock.
QString SavedReadCaption(const SavedRead& read, Language language);

// The name a save suggests: "<serial>-<YYYY-MM-DD>.vennik", the day the card
// was read; serial is the card's serial number (Windows-1252).
QString SuggestedReadFileName(const std::string& serial, const SavedRead& read);
