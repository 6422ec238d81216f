// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/store/LanguageChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Checks how the interface language is chosen: from the joined command line first, and from the
// locale code when the arguments name no language. The locale code has tests of its own, from ISO
// names with a numeric thread locale as the fallback, and from the environment variables. Most
// checks are tables of inputs with the expected code, so a new rule usually means a new row. The
// environment test changes variables of the whole process and unsets them when its rows are done.
struct ChoiceCase {
    std::vector<std::string> arguments;
    std::string localeCode;
    std::string expected;
};

class LanguageChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoiceTable, PicksTheLanguageCode) {
    const ChoiceCase& c = GetParam();
    // The search runs over the joined text, not over single arguments: {"fr", "en"} becomes "fr en
    // ", which holds "en" and gives "uk" although "fr" stands first.
    EXPECT_EQ(ChooseLanguage(JoinArguments(c.arguments), c.localeCode), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, LanguageChoiceTable,
    ::testing::Values(ChoiceCase{{}, "de_DE", ""},             // German locale
                      ChoiceCase{{}, "fr_CA", "fr"},           // French locale
                      ChoiceCase{{}, "nl_BE", "uk"},           // other locales: English
                      ChoiceCase{{}, "en_US", "uk"},           //
                      ChoiceCase{{"fr", "en"}, "de_DE", "uk"}, // "en" is looked for first
                      ChoiceCase{{"en", "fr"}, "de_DE", "uk"}, //
                      ChoiceCase{{"french"}, "de_DE", "uk"},   // contains "en"
                      ChoiceCase{{"f", "r"}, "de_AT", ""},     // "f r " holds no "fr"
                      ChoiceCase{{"-M"}, "fr_BE", "fr"},       // the switch leaves it to the locale
                      ChoiceCase{{"-M", "fr"}, "de_DE", "fr"}, //
                      ChoiceCase{{}, "nb_NO", "uk"},           // Norwegian
                      ChoiceCase{{}, "C", "uk"},               // no locale
                      ChoiceCase{{"xfrx"}, "de_DE", "fr"}));   // found anywhere

TEST(JoinArguments, EachArgumentFollowedByOneBlank) {
    EXPECT_EQ(JoinArguments({}), "");
    EXPECT_EQ(JoinArguments({"f", "r"}), "f r ");
}

struct LocaleCase {
    std::string language;
    std::string country;
    // std::nullopt means that there is no thread locale at all, while 9999 is one that the table
    // does not list; both end at "C".
    std::optional<std::uint32_t> threadLocale;
    std::string expected;
};

class LocaleCodeTable : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleCodeTable, FromIsoNamesOrThreadLocale) {
    const LocaleCase& c = GetParam();
    EXPECT_EQ(LocaleCodeFrom(c.language, c.country, c.threadLocale), c.expected);
}

// When the ISO names cannot be used, the whole code comes from the thread locale: "fil" and "PH"
// with 1036 give "fr_FR", and nothing of "PH" is kept.
INSTANTIATE_TEST_SUITE_P(
    Codes, LocaleCodeTable,
    ::testing::Values(LocaleCase{"fr", "CA", std::nullopt, "fr_CA"},
                      LocaleCase{"no", "NO", std::nullopt, "nb_NO"}, // Norwegian reports "no"
                      LocaleCase{"NO", "NO", std::nullopt, "nb_NO"},
                      LocaleCase{"fil", "PH", 1036u, "fr_FR"},    // three letters: thread table
                      LocaleCase{"fil", "PH", std::nullopt, "C"}, // and no thread locale: C
                      LocaleCase{"de", "", 1031u, "de_DE"},       // country missing
                      LocaleCase{"", "", 9999u, "C"},             // identifier not in the table
                      LocaleCase{"", "", 2068u, "nn_NO"}));

struct FallbackCase {
    std::uint32_t id;
    const char* expected;
};

// The lookup is exact: 1041 gives "C" although its neighbours 1040 and 1042 are listed. Two
// identifiers may share a code, as 1034 and 3082 do with "es_ES".
TEST(ThreadLocaleFallback, EveryIdentifierOfTheTable) {
    const FallbackCase cases[] = {
        {1030, "da_DK"}, {1031, "de_DE"}, {1032, "el_GR"}, {1033, "en_US"}, {1034, "es_ES"},
        {1035, "fi_FI"}, {1036, "fr_FR"}, {1039, "is_IS"}, {1040, "it_IT"}, {1042, "ko_KO"},
        {1043, "nl_NL"}, {1044, "nb_NO"}, {1045, "pl_PL"}, {1046, "pt_BR"}, {1049, "ru_RU"},
        {1053, "sv_SE"}, {2057, "en_GB"}, {2060, "fr_BE"}, {2067, "nl_BE"}, {2068, "nn_NO"},
        {2070, "pt_PT"}, {2077, "sv_FI"}, {3082, "es_ES"}, {3084, "fr_CA"}, {4103, "de_LU"},
        {0, "C"},        {1041, "C"},     {1037, "C"}};
    for (const FallbackCase& c : cases) {
        EXPECT_EQ(ThreadLocaleFallback(c.id), c.expected) << c.id;
    }
}

struct EnvironmentCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
};

// LC_ALL goes before LC_MESSAGES, and that before LANG. The code set after the dot and the
// modifier after the at sign are cut off: "nl_BE@euro" gives "nl_BE".
TEST(GetLocaleCode, ReadsTheFirstSetLocaleVariable) {
    const EnvironmentCase cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de_DE"},
        {"fr_CA.UTF-8", nullptr, "de_DE.UTF-8", "fr_CA"},
        {nullptr, "nl_BE@euro", "de_DE", "nl_BE"},
        {"", nullptr, "no_NO.ISO-8859-1", "nb_NO"},
        {nullptr, nullptr, "C.UTF-8", "C"},
        {nullptr, nullptr, "POSIX", "C"},
        {nullptr, nullptr, nullptr, "C"},
        {nullptr, nullptr, "fil_PH", "C"},
    };
    auto set = [](const char* name, const char* value) {
        if (value == nullptr) {
            unsetenv(name);
        } else {
            // The last argument makes setenv replace a value left by the row before.
            setenv(name, value, 1);
        }
    };
    // Each row sets or unsets all three variables, so nothing of an earlier row, or of the shell
    // that started the tests, decides the result.
    for (const EnvironmentCase& c : cases) {
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        EXPECT_EQ(GetLocaleCode(), c.expected) << (c.lang ? c.lang : "(unset)");
    }
    // Without this the values of the last row would stay for tests that run later in the same
    // process.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
}

} // namespace
