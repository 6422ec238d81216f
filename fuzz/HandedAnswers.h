// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the card channel hands its callers for a run of exchanges with the
// connector double: each command of the program with its one answer, the
// GET RESPONSE rounds and the command sent again folded in as the channel
// folds them. An empty answer: the channel refused an answer longer than an
// APDU or of one byte, or a round of the command got none. (A command that got no answer
// itself is not among the exchanges.)

#include "ConnectorDouble.h"

#include <vector>

struct HandedAnswer {
    Bytes command;
    Bytes answer;
};

std::vector<HandedAnswer> HandedAnswers(const std::vector<ConnectorDouble::Exchange>& exchanges);
