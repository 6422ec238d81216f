// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card-access module's C-style entries, as the program's start wires
// them: zero-terminated 8-bit texts and 32-bit results (0 success, -1
// failure). They act on the one CardAccess installed at program start and run
// on the UI thread; everything below the windows is handed its CardAccess
// instead.

#include <cstdint>

class CardAccess;
class QObject;

// Makes access the module behind the entries below; nullptr uninstalls.
// Without an installed module commands fail and log lines are dropped.
void InstallCardAccess(CardAccess* access);
CardAccess* InstalledCardAccess();

// Sends command (APDU text); on 0 *response points into ResponseBuffer, valid
// until the next command or key export; on -1 it points to an empty text.
std::int32_t CardCommand(const char* command, const char** response);
// Shows or hides the monitor by visible, then switches logging; always 0.
std::int32_t ShowMonitor(std::int32_t logging, std::int32_t visible);
// Appends text as one monitor line in colour (red in the lowest byte); 0.
std::int32_t MonitorLog(const char* text, std::uint32_t colour);
// The receiver of WM_CARD_READY and WM_CARD_REMOVED, or nullptr; always 0.
std::int32_t SetNotifyWindow(QObject* window);
