// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture of the main window once the first read is over, for a run
// without a screen (the demo on Qt's offscreen platform). The viewer asks
// for it with VENNIK_SCREENSHOT=FILE; nothing else changes in the run.

#include <QString>

#include <chrono>

class ProgramWindows;

// The read is over: the start-up step and the debounce have run, the
// progress dialog is down and the months are read.
bool ReadIsOver(ProgramWindows& windows);

// Watches the windows; when the read at start-up is over it saves the main
// window as PNG in file and ends the loop with 0. If no read is over by the
// deadline it saves what shows then and ends the loop with 1, so a run
// without a card still ends. A file that cannot be written ends it with 2.
void SaveAfterFirstRead(ProgramWindows& windows, const QString& file,
                        std::chrono::milliseconds deadline);
