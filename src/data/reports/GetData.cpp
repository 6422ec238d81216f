// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/reports/GetData.h"

// Copies the answer into response and data.LastResponse even after a failed exchange, with a null
// answer becoming an empty text.
bool GetData(CardAccess& card, CardData& data, const std::string& command, std::string& response) {
    const char* answer = nullptr;
    const bool ok = card.CardCommand(command.c_str(), &answer) == 0;
    response = answer != nullptr ? answer : "";
    data.LastResponse = response;
    return ok;
}
