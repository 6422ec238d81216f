#pragma once
// The card-access module's entries. The C-style ones pass zero-terminated
// 8-bit texts and return 32-bit results (0 success, -1 failure, 1 busy,
// -2 no reader); the others pass counted Windows-1252 texts. All of them act
// on the one CardAccess installed at program start and run on the UI thread.

#include <cstdint>
#include <string>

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

// True exactly when CardCommand gave 0; response is its copy of the answer.
bool ExchangeApdu(const std::string& command, std::string& response);
// The status word of the latest answer ("6A 88"), empty when the latest
// command got none or no module is installed.
std::string LastStatusWord();
// The reader scan: 0 found, -1 no QOR application, -2 no reader, 1 busy.
std::int32_t StartCard();
// 1 when CardBusy was set, else 0 after a fresh reader list.
std::int32_t ResetReaders();

// The monitor's line operations, for the card functions that log directly.
void AddLine(const std::string& text);
void AddColoredLine(const std::string& text, std::uint32_t colour);
