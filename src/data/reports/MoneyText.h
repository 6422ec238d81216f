// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Amounts and VAT rates for people: the card's minor units in the currency's
// units and a rate as percent, with the separators and currency sign of the
// interface language as ICU writes them ("11.905,60 €", "€11,905.60",
// "19,00 %"). The digits go to ICU as a decimal text, so an amount beyond
// 2^53 is exact too. The month panels keep the card's raw digits.

#include "data/reports/CardCurrency.h"
#include "util/Language.h"

#include <QString>

#include <optional>
#include <string>

// digits: an amount as the panel shows it ("-00000012000"). Without a
// currency ICU knows, the plain card units with the language's grouping.
// None when digits is no whole number.
std::optional<QString> MoneyText(const std::string& digits, const CardCurrency& currency,
                                 Language language);

// digits: a VAT rate as the panel shows it, in hundredths of a percent
// ("1900" is 19 %). None when digits is no whole number.
std::optional<QString> VatRatePercent(const std::string& digits, Language language);
