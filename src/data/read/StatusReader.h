// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status object 01F1: life cycle, version, tax payer, module number,
// serial number, currency, the optional country, last booked month and the
// two sequence counters.

#include "card/CardAccess.h"
#include "data/store/CardData.h"
#include "data/tree/CardItems.h"
#include "util/Language.h"

#include <string>

inline constexpr const char* StatusCommand = "00 CA 01 F1 00";

// The life-cycle code (two hex digits) with its suffix in language, e.g.
// "03 - activated".
std::string LifeCycleText(const std::string& code, Language language);

// Decodes a status response (blanks allowed) into data, field by field in
// the order of the object, the version and the tax payer in textForm. A
// cut-off item raises ConversionError; the fields before it keep their new
// text, the later ones their old.
void DecodeStatus(const std::string& response, Language language, CardData& data,
                  CardTextForm textForm = CardTextForm::AsRead);

// Logs "QOR-Status", reads 01F1 from card and decodes it in language and
// textForm. False when the exchange failed; no field changes then.
bool ReadStatus(CardAccess& card, CardData& data, Language language,
                CardTextForm textForm = CardTextForm::AsRead);
