// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/reports/MoneyText.h"

#include "util/MinorUnits.h"

#include <unicode/numberformatter.h>

#include <charconv>
#include <cstdint>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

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
// none for a plain number or a rate), number of fraction digits, and the
// power of ten it scales each number by.
using FormatKey = std::tuple<Style, Language, std::string, int, int>;

// A formatter, or none when ICU does not take its settings.
std::optional<LocalizedNumberFormatter> MakeFormatter(const FormatKey& key) {
    const auto& [style, language, isoCode, fractionDigits, scale] = key;
    UErrorCode status = U_ZERO_ERROR;
    // A currency brings CLDR's display digits (none for IQD); the card's
    // minor units are ISO 4217's, and every one of them is shown.
    auto formatter = NumberFormatter::withLocale(icu::Locale(Locale(language)))
                         .precision(Precision::fixedFraction(fractionDigits))
                         .scale(Scale::powerOfTen(scale));
    if (style == Style::Money) {
        const std::u16string code(isoCode.begin(), isoCode.end());
        const icu::CurrencyUnit currency(code.c_str(), status);
        formatter = formatter.unit(currency);
    } else if (style == Style::Percent) {
        formatter = formatter.unit(icu::NoUnit::percent());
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
using Formatters = std::map<FormatKey, std::optional<LocalizedNumberFormatter>>;

const Formatters::value_type& Formatter(const FormatKey& key) {
    // A table formats one column after another, most amounts in a row with
    // the same formatter: the one a thread took last is checked first,
    // without the lock. A plain pointer, so the thread registers nothing.
    thread_local const Formatters::value_type* last = nullptr;
    if (last != nullptr && last->first == key) {
        return *last;
    }
    static std::mutex guard;
    static Formatters formatters;
    const std::lock_guard<std::mutex> lock(guard);
    auto found = formatters.find(key);
    if (found == formatters.end()) {
        found = formatters.emplace(key, MakeFormatter(key)).first;
    }
    last = &*found;
    return *last;
}

QString TextOf(const icu::number::FormattedNumber& number, UErrorCode& status) {
    const icu::UnicodeString text = number.toTempString(status);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// digits: the card's whole number of minor units, divided by ten to the
// power of minorDigits for display. A number that fits 64 bits goes to ICU
// as it is, scaled by ICU: exact, and without ICU parsing a decimal text,
// which costs as much as the formatting. A longer one goes as the decimal
// text, exact however many digits it has.
std::optional<QString> Formatted(Style style, Language language, const std::string& isoCode,
                                 int fractionDigits, int scale, const std::string& digits,
                                 int minorDigits) {
    UErrorCode status = U_ZERO_ERROR;
    std::int64_t whole = 0;
    const char* end = digits.data() + digits.size();
    if (const auto parsed = std::from_chars(digits.data(), end, whole);
        parsed.ec == std::errc() && parsed.ptr == end) {
        const std::optional<LocalizedNumberFormatter>& formatter =
            Formatter({style, language, isoCode, fractionDigits, scale - minorDigits}).second;
        if (!formatter) {
            return std::nullopt;
        }
        const QString text = TextOf(formatter->formatInt(whole, status), status);
        return U_FAILURE(status) ? std::nullopt : std::optional<QString>(text);
    }
    const std::optional<std::string> decimal = UnitsFromMinorUnits(digits, minorDigits);
    if (!decimal) {
        return std::nullopt;
    }
    const std::optional<LocalizedNumberFormatter>& formatter =
        Formatter({style, language, isoCode, fractionDigits, scale}).second;
    if (!formatter) {
        return std::nullopt;
    }
    const QString text =
        TextOf(formatter->formatDecimal(icu::StringPiece(decimal->data(), decimal->size()), status),
               status);
    return U_FAILURE(status) ? std::nullopt : std::optional<QString>(text);
}
} // namespace

std::optional<QString> MoneyText(const std::string& digits, const CardCurrency& currency,
                                 Language language) {
    if (currency.fractionDigits < 0) {
        return std::nullopt;
    }
    if (currency.isoCode.empty()) {
        return Formatted(Style::Plain, language, {}, 0, 0, digits, currency.fractionDigits);
    }
    return Formatted(Style::Money, language, currency.isoCode, currency.fractionDigits, 0, digits,
                     currency.fractionDigits);
}

std::optional<QString> VatRatePercent(const std::string& digits, Language language) {
    // A card has a few rates and every month's report repeats them: each is
    // formatted once per language, up to a bound a card of many odd rates
    // cannot push memory past.
    constexpr std::size_t KeptRates = 256;
    static std::mutex guard;
    static std::map<std::pair<Language, std::string>, std::optional<QString>> known;
    std::pair<Language, std::string> key{language, digits};
    {
        const std::lock_guard<std::mutex> lock(guard);
        if (const auto found = known.find(key); found != known.end()) {
            return found->second;
        }
    }
    // Hundredths of a percent are ten-thousandths of the whole, shown as
    // percent: a hundred times that.
    std::optional<QString> text = Formatted(Style::Percent, language, {}, 2, 2, digits, 4);
    const std::lock_guard<std::mutex> lock(guard);
    if (known.size() < KeptRates) {
        known.emplace(std::move(key), text);
    }
    return text;
}
