// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/reports/MoneyText.h"

#include "util/MinorUnits.h"

#include <unicode/numberformatter.h>

#include <map>
#include <mutex>
#include <tuple>

namespace {
using icu::number::LocalizedNumberFormatter;
using icu::number::NumberFormatter;
using icu::number::Precision;
using icu::number::Scale;

const char* Locale(Language language) {
    return ByLanguage<const char*>(language, "de_DE", "fr_FR", "en_GB");
}

enum class Style { Plain, Money, Percent };

// What a formatter is made for: its style, language, currency (letters,
// none for a plain number or a rate) and number of fraction digits.
using FormatKey = std::tuple<Style, Language, std::string, int>;

// A formatter, or none when ICU does not take its settings.
std::optional<LocalizedNumberFormatter> MakeFormatter(const FormatKey& key) {
    const auto& [style, language, isoCode, fractionDigits] = key;
    UErrorCode status = U_ZERO_ERROR;
    // A currency brings CLDR's display digits (none for IQD); the card's
    // minor units are ISO 4217's, and every one of them is shown.
    auto formatter = NumberFormatter::withLocale(icu::Locale(Locale(language)))
                         .precision(Precision::fixedFraction(fractionDigits));
    if (style == Style::Money) {
        const std::u16string code(isoCode.begin(), isoCode.end());
        const icu::CurrencyUnit currency(code.c_str(), status);
        formatter = formatter.unit(currency);
    } else if (style == Style::Percent) {
        formatter = formatter.unit(icu::NoUnit::percent()).scale(Scale::powerOfTen(2));
    }
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return formatter;
}

// Making a formatter costs far more than formatting with it, and a record
// formats thousands of amounts in a few styles: each is made once for the
// whole process. ICU's formatters are immutable and safe to share between
// threads; the map is guarded. (Not a thread_local map: its first use in a
// thread registers its destructor under the loader's lock, and waits while
// another thread loads a module.) The keys are few: three styles and
// languages, the currencies a card can name. A map's entries stay where
// they are, so a formatter handed out stays valid.
const std::optional<LocalizedNumberFormatter>& Formatter(const FormatKey& key) {
    static std::mutex guard;
    static std::map<FormatKey, std::optional<LocalizedNumberFormatter>> formatters;
    const std::lock_guard<std::mutex> lock(guard);
    auto found = formatters.find(key);
    if (found == formatters.end()) {
        found = formatters.emplace(key, MakeFormatter(key)).first;
    }
    return found->second;
}

// decimal: a plain decimal text ("-11905.60"), formatted exactly, however
// many digits it has.
std::optional<QString> Formatted(const FormatKey& key, const std::string& decimal) {
    const std::optional<LocalizedNumberFormatter>& formatter = Formatter(key);
    if (!formatter) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::number::FormattedNumber number =
        formatter->formatDecimal(icu::StringPiece(decimal.data(), decimal.size()), status);
    const icu::UnicodeString text = number.toTempString(status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}
} // namespace

std::optional<QString> MoneyText(const std::string& digits, const CardCurrency& currency,
                                 Language language) {
    const std::optional<std::string> units = UnitsFromMinorUnits(digits, currency.fractionDigits);
    if (!units) {
        return std::nullopt;
    }
    if (currency.isoCode.empty()) {
        return Formatted({Style::Plain, language, {}, 0}, *units);
    }
    return Formatted({Style::Money, language, currency.isoCode, currency.fractionDigits}, *units);
}

std::optional<QString> VatRatePercent(const std::string& digits, Language language) {
    // Hundredths of a percent are ten-thousandths of the whole.
    const std::optional<std::string> fraction = UnitsFromMinorUnits(digits, 4);
    if (!fraction) {
        return std::nullopt;
    }
    return Formatted({Style::Percent, language, {}, 2}, *fraction);
}
