// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the PC/SC service said when a call failed, for whoever has to find out
// why no card is read: the logging category vennik.pcsc, whose warnings name
// the SCard call and its error ("SCardEstablishContext: SCARD_E_NO_SERVICE").
// Warnings are on by default; the states a reader is normally in (no card,
// card pulled, a wait that timed out) are info messages, off by default.

#include <QLoggingCategory>

#include <winscard.h>

#include <string>

Q_DECLARE_LOGGING_CATEGORY(lcPcsc)

// The name of a PC/SC result, "SCARD_E_NO_SERVICE", or its value in
// hexadecimal when it has none.
std::string PcscResultName(LONG result);
// "call: NAME".
std::string PcscFailure(const char* call, LONG result);
// Logs a failed call in vennik.pcsc; a call on a reader names it after the
// error: "SCardConnect: SCARD_E_SHARING_VIOLATION (reader \"Virtual PCD 00 01\")".
void LogPcscFailure(const char* call, LONG result);
void LogPcscFailure(const char* call, LONG result, const std::string& reader);
// Qt's messages printed with their category in front, "vennik.pcsc: ...",
// unless QT_MESSAGE_PATTERN says otherwise: what a support person looks for.
void NameCategoriesInMessages();
// Whether result means the service itself is out of reach: not running,
// stopped, or gone during the call.
bool PcscServiceUnreachable(LONG result);
