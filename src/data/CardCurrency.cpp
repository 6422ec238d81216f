// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CardCurrency.h"

#include <unicode/ucurr.h>
#include <unicode/uenum.h>
#include <unicode/ustring.h>

#include <array>
#include <charconv>
#include <memory>
#include <optional>

namespace {
// Looks up a currency's letters and minor-unit digits in ICU by its ISO 4217 number. The code text
// must be a decimal number from end to end, so "978x" and an empty text give none. CurrencyOfCode
// starts from a result with no letters and 0 digits and returns it unchanged whenever a step
// fails, so callers test isoCode for empty.
std::optional<int> CodeNumber(const std::string& text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return number;
}
} // namespace

CardCurrency CurrencyOfCode(const std::string& numericCode) {
    CardCurrency currency{numericCode, "", 0};
    const std::optional<int> number = CodeNumber(numericCode);
    if (!number) {
        return currency;
    }
    // ICU maps letters to numbers only: walk the current currencies for ours.
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UEnumeration, decltype(&uenum_close)> codes(
        ucurr_openISOCurrencies(UCURR_COMMON | UCURR_NON_DEPRECATED, &status), &uenum_close);
    if (U_FAILURE(status)) {
        return currency;
    }
    while (const char* code = uenum_next(codes.get(), nullptr, &status)) {
        // Four zeroed units for three letters: the last one stays 0 and ends the string for the
        // ICU calls below.
        std::array<UChar, 4> letters{};
        u_charsToUChars(code, letters.data(), 3);
        if (ucurr_getNumericCode(letters.data()) != *number) {
            continue;
        }
        UErrorCode digitsStatus = U_ZERO_ERROR;
        const int digits = ucurr_getDefaultFractionDigits(letters.data(), &digitsStatus);
        if (U_SUCCESS(digitsStatus)) {
            currency.isoCode = code;
            currency.fractionDigits = digits;
        }
        break;
    }
    return currency;
}
