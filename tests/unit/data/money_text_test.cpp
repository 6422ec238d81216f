// SPDX-License-Identifier: GPL-3.0-or-later
// Amounts in money and rates in percent, as the overview, the chart and the
// record show them: the currency from its ISO 4217 number through ICU, the
// separators of the interface language, exact beyond 2^53.

#include "data/reports/CardCurrency.h"
#include "data/reports/MoneyText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

void PrintTo(const CardCurrency& currency, std::ostream* out) {
    *out << currency.numericCode << ' ' << currency.isoCode << ' ' << currency.fractionDigits;
}

namespace {
// ICU's spaces: no-break before the euro sign, narrow no-break as the French
// thousands separator.
const std::string Nbsp = "\u00A0";
const std::string Nnbsp = "\u202F";

std::optional<std::string> Utf8(const std::optional<QString>& text) {
    return text ? std::optional<std::string>(text->toStdString()) : std::nullopt;
}

TEST(CardCurrency, FromTheIsoNumberThroughIcu) {
    struct Case {
        std::string numericCode;
        CardCurrency currency;
    };
    const Case cases[] = {
        {"978", {"978", "EUR", 2}},
        {"756", {"756", "CHF", 2}},
        {"840", {"840", "USD", 2}},
        {"392", {"392", "JPY", 0}},
        {"48", {"48", "BHD", 3}},
        {"0978", {"0978", "EUR", 2}},
        // ISO 4217's minor units where CLDR shows fewer digits.
        {"368", {"368", "IQD", 3}},
        {"941", {"941", "RSD", 2}},
        {"8", {"8", "ALL", 2}},
        {"008", {"008", "ALL", 2}},
        {"422", {"422", "LBP", 2}},
        {"971", {"971", "AFN", 2}},
        {"364", {"364", "IRR", 2}},
        {"408", {"408", "KPW", 2}},
        {"418", {"418", "LAK", 2}},
        {"969", {"969", "MGA", 2}},
        {"104", {"104", "MMK", 2}},
        {"706", {"706", "SOS", 2}},
        {"760", {"760", "SYP", 2}},
        {"886", {"886", "YER", 2}},
        // Where CLDR agrees: none, two and three digits.
        {"152", {"152", "CLP", 0}},
        {"410", {"410", "KRW", 0}},
        {"704", {"704", "VND", 0}},
        {"352", {"352", "ISK", 0}},
        {"348", {"348", "HUF", 2}},
        {"414", {"414", "KWD", 3}},
        {"788", {"788", "TND", 3}},
        {"400", {"400", "JOD", 3}},
        {"512", {"512", "OMR", 3}},
        {"999", {"999", "", 0}},
        {"0", {"0", "", 0}},
        {"", {"", "", 0}},
        {"97A", {"97A", "", 0}},
        {"-978", {"-978", "", 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurrencyOfCode(c.numericCode), c.currency) << '"' << c.numericCode << '"';
    }
}

TEST(MoneyText, InTheInterfaceLanguage) {
    struct Case {
        std::string digits;
        std::string numericCode;
        Language language;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"00001190560", "978", Language::German, "11.905,60" + Nbsp + "€"},
        {"00001190560", "978", Language::French, "11" + Nnbsp + "905,60" + Nbsp + "€"},
        {"00001190560", "978", Language::English, "€11,905.60"},
        {"-00000012000", "978", Language::German, "-120,00" + Nbsp + "€"},
        {"-00000012000", "978", Language::English, "-€120.00"},
        {"00000000000", "978", Language::German, "0,00" + Nbsp + "€"},
        {"-000", "978", Language::German, "0,00" + Nbsp + "€"},
        {"5", "978", Language::German, "0,05" + Nbsp + "€"},
        {"00001190560", "756", Language::German, "11.905,60" + Nbsp + "CHF"},
        {"00001190560", "756", Language::English, "CHF" + Nbsp + "11,905.60"},
        {"1190560", "392", Language::German, "1.190.560" + Nbsp + "¥"},
        {"1190560", "48", Language::English, "BHD" + Nbsp + "1,190.560"},
        // Every minor unit shown, though CLDR would show IQD and RSD whole.
        {"1190560", "368", Language::English, "IQD" + Nbsp + "1,190.560"},
        {"1190565", "368", Language::German, "1.190,565" + Nbsp + "IQD"},
        {"1190560", "941", Language::English, "RSD" + Nbsp + "11,905.60"},
        {"-5", "422", Language::English, "-LBP" + Nbsp + "0.05"},
        // 2^53 + 1 cents and far beyond: no digit lost to a double.
        {"9007199254740993", "978", Language::German, "90.071.992.547.409,93" + Nbsp + "€"},
        {"-123456789012345678901", "978", Language::English, "-€1,234,567,890,123,456,789.01"},
        // A currency ICU does not know: the card's units as they are.
        {"00001190560", "999", Language::German, "1.190.560"},
        {"-00001190560", "999", Language::English, "-1,190,560"},
        {"12:4", "978", Language::German, std::nullopt}, // a nibble A as the panel shows it
        {"", "978", Language::German, std::nullopt},
        {"-", "978", Language::English, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8(MoneyText(c.digits, CurrencyOfCode(c.numericCode), c.language)), c.text)
            << '"' << c.digits << "\" in " << c.numericCode << ", " << static_cast<int>(c.language);
    }
}

TEST(MoneyText, VatRateAsPercent) {
    struct Case {
        std::string digits;
        Language language;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"1900", Language::German, "19,00" + Nbsp + "%"},
        {"1900", Language::French, "19,00" + Nbsp + "%"},
        {"1900", Language::English, "19.00%"},
        {"0700", Language::German, "7,00" + Nbsp + "%"},
        {"1080", Language::English, "10.80%"},
        {"0550", Language::German, "5,50" + Nbsp + "%"},
        {"0007", Language::German, "0,07" + Nbsp + "%"},
        {"0000", Language::English, "0.00%"},
        {"10000", Language::German, "100,00" + Nbsp + "%"},
        {"19:0", Language::German, std::nullopt},
        {"", Language::German, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8(VatRatePercent(c.digits, c.language)), c.text)
            << '"' << c.digits << "\" " << static_cast<int>(c.language);
    }
}
// n digits, the first not 0, so none of them is a leading zero ICU drops.
std::string Digits(std::size_t n) {
    std::string digits;
    while (digits.size() < n) {
        digits += "9876543210";
    }
    digits.resize(n);
    return digits;
}

// whole grouped by three from the right with separator.
std::string Grouped(const std::string& whole, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) {
            text += separator;
        }
        text += whole[i];
    }
    return text;
}

// A turnover of up to 510 digits is a whole number like any other: every
// digit shown, grouped, however long ICU's text grows.
TEST(MoneyText, AmountsOfHundredsOfDigits) {
    struct Case {
        std::size_t length;
        bool negative;
        std::string numericCode;
        Language language;
    };
    const Case cases[] = {
        {189, false, "978", Language::German}, {190, false, "978", Language::German},
        {190, true, "978", Language::English}, {300, false, "978", Language::French},
        {510, true, "978", Language::German},  {510, false, "978", Language::English},
        {510, false, "999", Language::German},
    };
    for (const Case& c : cases) {
        const std::string digits = Digits(c.length);
        const std::string sign = c.negative ? "-" : "";
        const std::string whole = digits.substr(0, c.length - 2);
        const std::string cents = digits.substr(c.length - 2);
        std::string text;
        if (c.numericCode == "999") {
            text = sign + Grouped(digits, ".");
        } else if (c.language == Language::German) {
            text = sign + Grouped(whole, ".") + "," + cents + Nbsp + "€";
        } else if (c.language == Language::French) {
            text = sign + Grouped(whole, Nnbsp) + "," + cents + Nbsp + "€";
        } else {
            text = sign + "€" + Grouped(whole, ",") + "." + cents;
        }
        EXPECT_EQ(Utf8(MoneyText(sign + digits, CurrencyOfCode(c.numericCode), c.language)), text)
            << c.length << " digits in " << c.numericCode << ", " << static_cast<int>(c.language);
    }
}
// Either side of what 64 bits hold (2^63), amounts, plain numbers and rates
// are the same texts: a number within them and one beyond take different
// ways through ICU.
TEST(MoneyText, AmountsEitherSideOfSixtyFourBits) {
    const std::string numbers[] = {"9223372036854775807",      "9223372036854775808",
                                   "-9223372036854775808",     "-9223372036854775809",
                                   "-00009223372036854775807", "-000"};
    for (const std::string& number : numbers) {
        const bool negative = number[0] == '-';
        std::string digits = number.substr(negative ? 1 : 0);
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
        const std::string sign = negative && digits != "0" ? "-" : "";
        const std::string whole = digits.size() > 2 ? digits.substr(0, digits.size() - 2) : "0";
        const std::string cents =
            std::string(2 - std::min<std::size_t>(digits.size(), 2), '0') +
            digits.substr(digits.size() - std::min<std::size_t>(digits.size(), 2));
        const std::string rateWhole = digits.size() > 2 ? Grouped(whole, ".") : "0";
        EXPECT_EQ(Utf8(MoneyText(number, CurrencyOfCode("978"), Language::German)),
                  sign + Grouped(whole, ".") + "," + cents + Nbsp + "€")
            << number;
        EXPECT_EQ(Utf8(MoneyText(number, CurrencyOfCode("978"), Language::English)),
                  sign + "€" + Grouped(whole, ",") + "." + cents)
            << number;
        EXPECT_EQ(Utf8(MoneyText(number, CurrencyOfCode("999"), Language::French)),
                  sign + Grouped(digits, Nnbsp))
            << number;
        EXPECT_EQ(Utf8(VatRatePercent(number, Language::German)),
                  sign + rateWhole + "," + cents + Nbsp + "%")
            << number;
    }
}
} // namespace
