// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/reports/CardCurrency.h"

#include <unicode/ucurr.h>
#include <unicode/uenum.h>
#include <unicode/ustring.h>

#include <array>
#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

namespace {
std::optional<int> CodeNumber(const std::string& text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return number;
}

struct MinorUnits {
    const char* isoCode;
    int fractionDigits;
};

// The currencies whose minor units CLDR gives as fewer digits than ISO 4217
// does, CLDR counting the digits people are shown rather than the minor
// unit. Source: ISO 4217 list one ("Current currency & funds"), column
// "CcyMnrUnts", as published by its maintenance agency SIX Financial
// Information on 2024-06-25, compared with ICU 72's standard usage digits.
constexpr std::array<MinorUnits, 13> IsoMinorUnits = {{
    {"AFN", 2},
    {"ALL", 2},
    {"IQD", 3},
    {"IRR", 2},
    {"KPW", 2},
    {"LAK", 2},
    {"LBP", 2},
    {"MGA", 2},
    {"MMK", 2},
    {"RSD", 2},
    {"SOS", 2},
    {"SYP", 2},
    {"YER", 2},
}};

std::optional<int> FractionDigits(const char* isoCode, const UChar* letters) {
    for (const MinorUnits& entry : IsoMinorUnits) {
        if (std::string_view(entry.isoCode) == isoCode) {
            return entry.fractionDigits;
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    const int digits =
        ucurr_getDefaultFractionDigitsForUsage(letters, UCURR_USAGE_STANDARD, &status);
    return U_SUCCESS(status) ? std::optional<int>(digits) : std::nullopt;
}
constexpr int MaxIsoNumber = 999;

// ICU maps letters to numbers only: walk the current currencies for ours.
CardCurrency CurrencyOfNumber(int number) {
    CardCurrency currency;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UEnumeration, decltype(&uenum_close)> codes(
        ucurr_openISOCurrencies(UCURR_COMMON | UCURR_NON_DEPRECATED, &status), &uenum_close);
    if (U_FAILURE(status)) {
        return currency;
    }
    while (const char* code = uenum_next(codes.get(), nullptr, &status)) {
        std::array<UChar, 4> letters{};
        u_charsToUChars(code, letters.data(), 3);
        if (ucurr_getNumericCode(letters.data()) != number) {
            continue;
        }
        if (const std::optional<int> digits = FractionDigits(code, letters.data())) {
            currency.isoCode = code;
            currency.fractionDigits = *digits;
        }
        break;
    }
    return currency;
}
} // namespace

CardCurrency CurrencyOfCode(const std::string& numericCode) {
    CardCurrency currency{numericCode, "", 0};
    const std::optional<int> number = CodeNumber(numericCode);
    if (!number) {
        return currency;
    }
    // A record looks up the same currency for every month: each number is
    // looked up once for the process (a guarded map, not a thread_local one,
    // whose first use in a thread waits on the loader's lock). ISO 4217
    // numbers have three digits; any other matches no currency and is not
    // kept.
    static std::mutex guard;
    static std::map<int, CardCurrency> known;
    {
        const std::lock_guard<std::mutex> lock(guard);
        if (const auto found = known.find(*number); found != known.end()) {
            currency.isoCode = found->second.isoCode;
            currency.fractionDigits = found->second.fractionDigits;
            return currency;
        }
    }
    currency = CurrencyOfNumber(*number);
    currency.numericCode = numericCode;
    if (*number >= 0 && *number <= MaxIsoNumber) {
        const std::lock_guard<std::mutex> lock(guard);
        known.emplace(*number, currency);
    }
    return currency;
}
