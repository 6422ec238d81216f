// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The currency the card's amounts count in: its status names it by the ISO
// 4217 number. ICU knows the letters and, for most currencies, how many
// minor-unit digits ISO 4217 gives them; where CLDR, ICU's data, shows fewer
// digits than the currency has (IQD, RSD), ISO 4217's minor units count,
// since the card's amounts are whole numbers of those.

#include <string>

struct CardCurrency {
    std::string numericCode; // the store's CurrencyCode, "978"
    std::string isoCode;     // "EUR"; empty when ICU knows no current currency by the number
    int fractionDigits = 0;  // ISO 4217's minor units: 2 for EUR, 3 for IQD, 0 for JPY and for none
    bool operator==(const CardCurrency&) const = default;
};

// numericCode: a decimal number as the status shows it ("978", "756").
CardCurrency CurrencyOfCode(const std::string& numericCode);
