// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/reports/MoneyText.h"

#include "util/MinorUnits.h"

#include <unicode/unum.h>

#include <cstddef>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace {
using Format = std::unique_ptr<UNumberFormat, decltype(&unum_close)>;

const char* Locale(Language language) {
    return ByLanguage<const char*>(language, "de_DE", "fr_FR", "en_GB");
}

// What a formatter is opened for: its style, language, currency (letters,
// none for a plain number) and number of fraction digits.
using FormatKey = std::tuple<UNumberFormatStyle, Language, std::string, int>;

Format OpenFormat(const FormatKey& key) {
    const auto& [style, language, isoCode, fractionDigits] = key;
    UErrorCode status = U_ZERO_ERROR;
    Format format(unum_open(style, nullptr, 0, Locale(language), nullptr, &status), &unum_close);
    if (U_FAILURE(status)) {
        return Format(nullptr, &unum_close);
    }
    if (!isoCode.empty()) {
        const std::u16string code(isoCode.begin(), isoCode.end());
        unum_setTextAttribute(format.get(), UNUM_CURRENCY_CODE, code.data(),
                              static_cast<int32_t>(code.size()), &status);
        if (U_FAILURE(status)) {
            return Format(nullptr, &unum_close);
        }
    }
    // A currency brings CLDR's display digits (none for IQD); the card's
    // minor units are ISO 4217's, and every one of them is shown.
    unum_setAttribute(format.get(), UNUM_MIN_FRACTION_DIGITS, fractionDigits);
    unum_setAttribute(format.get(), UNUM_MAX_FRACTION_DIGITS, fractionDigits);
    return format;
}

// Opening a formatter costs far more than formatting with it, and a record
// formats thousands of amounts in a few styles: each is opened once. An
// UNumberFormat is not safe to share between threads, so each thread keeps
// its own; the keys are few (three styles and languages, the currencies a
// card can name).
const UNumberFormat* CachedFormat(const FormatKey& key) {
    thread_local std::map<FormatKey, Format> formats;
    auto found = formats.find(key);
    if (found == formats.end()) {
        found = formats.emplace(key, OpenFormat(key)).first;
    }
    return found->second.get();
}

// decimal: a plain decimal text ("-11905.60"), formatted exactly.
std::optional<QString> Formatted(const UNumberFormat* format, const std::string& decimal) {
    if (format == nullptr) {
        return std::nullopt;
    }
    // A turnover may have hundreds of digits: when the text is longer than
    // the buffer, ICU says how long it is, and the second try fits it.
    std::vector<UChar> text(256);
    UErrorCode status = U_ZERO_ERROR;
    const auto formatInto = [&] {
        return unum_formatDecimal(format, decimal.c_str(), static_cast<int32_t>(decimal.size()),
                                  text.data(), static_cast<int32_t>(text.size()), nullptr, &status);
    };
    int32_t length = formatInto();
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        text.resize(static_cast<std::size_t>(length));
        status = U_ZERO_ERROR;
        length = formatInto();
    }
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return QString(reinterpret_cast<const QChar*>(text.data()), length);
}
} // namespace

std::optional<QString> MoneyText(const std::string& digits, const CardCurrency& currency,
                                 Language language) {
    const std::optional<std::string> units = UnitsFromMinorUnits(digits, currency.fractionDigits);
    if (!units) {
        return std::nullopt;
    }
    if (currency.isoCode.empty()) {
        return Formatted(CachedFormat({UNUM_DECIMAL, language, {}, 0}), *units);
    }
    return Formatted(
        CachedFormat({UNUM_CURRENCY, language, currency.isoCode, currency.fractionDigits}), *units);
}

std::optional<QString> VatRatePercent(const std::string& digits, Language language) {
    // Hundredths of a percent are ten-thousandths of the whole.
    const std::optional<std::string> fraction = UnitsFromMinorUnits(digits, 4);
    if (!fraction) {
        return std::nullopt;
    }
    return Formatted(CachedFormat({UNUM_PERCENT, language, {}, 2}), *fraction);
}
