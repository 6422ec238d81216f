// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// vennik-dump --list-readers: each reader the system lists, whether it holds
// a card, and whether that card has the QOR application, as text or JSON.

#include "card/CardAccess.h"

#include <optional>
#include <string>
#include <vector>

struct ReaderCard {
    std::string reader; // as PC/SC gives it (UTF-8), shown through ReaderNameUtf8
    bool card = false;
    // Another program holds the card alone: whether it is a QOR card is
    // unknown.
    bool inUse = false;
    std::optional<bool> qor;
};

// Lists the readers and asks each card for the QOR application, as the
// scan does; leaves no reader selected.
std::vector<ReaderCard> SurveyReaders(CardAccess& access);

std::string RenderReaderSurveyText(const std::vector<ReaderCard>& readers);
std::string RenderReaderSurveyJson(const std::vector<ReaderCard>& readers);
