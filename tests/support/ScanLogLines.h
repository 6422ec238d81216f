// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The monitor lines the reader scan writes, piece by piece, so a test
// states a whole scan's log as the pieces joined in order.

#include "card/LogLines.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace scanlog {
// "Start-Card" and the reader count (two decimal digits).
std::vector<LogLine> Heading(const std::string& count);
// The reader about to be tried.
std::vector<LogLine> Testing(const std::string& reader);
// A reader that gives no connection to a card.
std::vector<LogLine> NoCard();
// A card connected with this protocol ("T=0", "T=1").
std::vector<LogLine> Connected(const std::string& protocol = "T=1");
// The SELECT of the QOR application and its answer.
std::vector<LogLine> Select(const std::string& answer);
std::vector<LogLine> Join(std::initializer_list<std::vector<LogLine>> parts);
} // namespace scanlog
