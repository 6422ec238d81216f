// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The outputs of a case read at once, every entry in reader order: the text
// (a block per card read, as the one-card dump prints it, then a table of
// every entry: reader, serial number, tax payer, booked months, result),
// the JSON (an array: each card read as the one-card dump's object with its
// "result", every other entry its reader and result) and the CSV (the
// month reports of every card read under one header, the serial number on
// every row).

#include "BatchCard.h"

#include <string>
#include <vector>

// blocks: the cards' blocks before the table; without them the table alone.
std::string RenderBatchText(const std::vector<BatchCard>& cards, bool blocks);
std::string RenderBatchJson(const std::vector<BatchCard>& cards);
std::string RenderBatchCsv(const std::vector<BatchCard>& cards);

// The table's words for what became of card: "read", "no card", ...
std::string BatchResultText(const BatchCard& card);
// How many months the card lists as booked, each once.
int BookedMonthCount(const CardDump& dump);
