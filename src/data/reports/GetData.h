// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card channel for the data readers: sends one APDU text through card's
// CardCommand and keeps every response in data.LastResponse.

#include "card/CardAccess.h"
#include "data/store/CardData.h"

#include <string>

// True exactly when the card answered 90 00. response and data.LastResponse
// receive the response text without the status word, empty on failure.
bool GetData(CardAccess& card, CardData& data, const std::string& command, std::string& response);
