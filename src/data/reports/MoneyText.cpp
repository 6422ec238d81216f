// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/reports/MoneyText.h"

#include "util/MinorUnits.h"

#include <unicode/unum.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace {
using Format = std::unique_ptr<UNumberFormat, decltype(&unum_close)>;

const char* Locale(Language language) {
    return ByLanguage<const char*>(language, "de_DE", "fr_FR", "en_GB");
}

Format OpenFormat(UNumberFormatStyle style, Language language) {
    UErrorCode status = U_ZERO_ERROR;
    Format format(unum_open(style, nullptr, 0, Locale(language), nullptr, &status), &unum_close);
    return U_SUCCESS(status) ? std::move(format) : Format(nullptr, &unum_close);
}

// decimal: a plain decimal text ("-11905.60"), formatted exactly.
std::optional<QString> Formatted(const Format& format, const std::string& decimal) {
    if (!format) {
        return std::nullopt;
    }
    // A turnover may have hundreds of digits: when the text is longer than
    // the buffer, ICU says how long it is, and the second try fits it.
    std::vector<UChar> text(256);
    UErrorCode status = U_ZERO_ERROR;
    const auto formatInto = [&] {
        return unum_formatDecimal(format.get(), decimal.c_str(),
                                  static_cast<int32_t>(decimal.size()), text.data(),
                                  static_cast<int32_t>(text.size()), nullptr, &status);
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

void SetFractionDigits(const Format& format, int digits) {
    if (format) {
        unum_setAttribute(format.get(), UNUM_MIN_FRACTION_DIGITS, digits);
        unum_setAttribute(format.get(), UNUM_MAX_FRACTION_DIGITS, digits);
    }
}
} // namespace

std::optional<QString> MoneyText(const std::string& digits, const CardCurrency& currency,
                                 Language language) {
    const std::optional<std::string> units = UnitsFromMinorUnits(digits, currency.fractionDigits);
    if (!units) {
        return std::nullopt;
    }
    if (currency.isoCode.empty()) {
        const Format format = OpenFormat(UNUM_DECIMAL, language);
        SetFractionDigits(format, 0);
        return Formatted(format, *units);
    }
    const Format format = OpenFormat(UNUM_CURRENCY, language);
    if (format) {
        const std::u16string code(currency.isoCode.begin(), currency.isoCode.end());
        UErrorCode status = U_ZERO_ERROR;
        unum_setTextAttribute(format.get(), UNUM_CURRENCY_CODE, code.data(),
                              static_cast<int32_t>(code.size()), &status);
        if (U_FAILURE(status)) {
            return std::nullopt;
        }
    }
    // The currency brings CLDR's display digits (none for IQD); the card's
    // minor units are ISO 4217's, and every one of them is shown.
    SetFractionDigits(format, currency.fractionDigits);
    return Formatted(format, *units);
}

std::optional<QString> VatRatePercent(const std::string& digits, Language language) {
    // Hundredths of a percent are ten-thousandths of the whole.
    const std::optional<std::string> fraction = UnitsFromMinorUnits(digits, 4);
    if (!fraction) {
        return std::nullopt;
    }
    const Format format = OpenFormat(UNUM_PERCENT, language);
    SetFractionDigits(format, 2);
    return Formatted(format, *fraction);
}
