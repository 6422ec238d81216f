// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A read file the main window shows in place of the card: its replay, a
// card session of its own beside the card's, and the card monitor's log
// over it, so the monitor shows the replayed exchange. The replay's monitor
// goes first: it points into the replay's card access.

#include "card/CardMonitor.h"
#include "data/keep/ReplayedRead.h"

#include <memory>

struct ShownReadFile {
    std::unique_ptr<ReplayedRead> read;
    std::unique_ptr<CardMonitor> monitor;
    // The command the file lacked was told.
    bool missingTold = false;
};
