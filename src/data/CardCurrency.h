// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The currency the card's amounts count in: its status names it by the ISO
// 4217 number, and ICU knows the letters and how many minor-unit digits the
// currency has, so the program keeps no table of its own.

#include <string>

struct CardCurrency {
    std::string numericCode; // the store's CurrencyCode, "978"
    std::string isoCode;     // "EUR"; empty when ICU knows no current currency by the number
    int fractionDigits = 0;  // digits of the minor unit: 2 for EUR, 0 for JPY and for none
    bool operator==(const CardCurrency&) const = default;
};

// numericCode: a decimal number as the status shows it ("978", "756").
CardCurrency CurrencyOfCode(const std::string& numericCode);
