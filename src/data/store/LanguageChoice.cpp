// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/store/LanguageChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Derives a locale code from the platform and chooses the interface language from it and the
// command line, where the arguments win. Both versions of GetLocaleCode only collect names;
// LocaleCodeFrom checks their form and falls back to this table or to "C". ChooseLanguage then
// takes the joined arguments and that code. The array size must match the number of entries: a
// spare slot would hold identifier 0 with a null code, from which no string can be made.
constexpr std::array<std::pair<std::uint32_t, const char*>, 25> ThreadLocales = {{
    {1030, "da_DK"}, {1031, "de_DE"}, {1032, "el_GR"}, {1033, "en_US"}, {1034, "es_ES"},
    {1035, "fi_FI"}, {1036, "fr_FR"}, {1039, "is_IS"}, {1040, "it_IT"}, {1042, "ko_KO"},
    {1043, "nl_NL"}, {1044, "nb_NO"}, {1045, "pl_PL"}, {1046, "pt_BR"}, {1049, "ru_RU"},
    {1053, "sv_SE"}, {2057, "en_GB"}, {2060, "fr_BE"}, {2067, "nl_BE"}, {2068, "nn_NO"},
    {2070, "pt_PT"}, {2077, "sv_FI"}, {3082, "es_ES"}, {3084, "fr_CA"}, {4103, "de_LU"},
}};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 may have.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

#ifndef _WIN32
// The locale variable in force for messages, as the C library would pick it.
std::string LocaleVariable() {
    // The order is the precedence. A variable that is set but empty counts as unset, so an empty
    // LC_ALL lets LC_MESSAGES decide.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}
#endif

} // namespace

// The blank after each argument keeps a search from matching across two of them: "-e" and "n"
// become "-e n ", which does not contain "en".
std::string JoinArguments(const std::vector<std::string>& arguments) {
    std::string joined;
    for (const std::string& argument : arguments) {
        joined += argument + " ";
    }
    return joined;
}

std::string ChooseLanguage(const std::string& joinedArguments, const std::string& localeCode) {
    // "en" is looked for first, so "fr en " gives "uk" whatever the order of the arguments. The
    // search is case-sensitive.
    if (joinedArguments.find("en") != std::string::npos) {
        return "uk";
    }
    if (joinedArguments.find("fr") != std::string::npos) {
        return "fr";
    }
    // A code shorter than two characters is no error: substr from 0 returns what there is, so "C"
    // stays "C" and ends at the last return.
    const std::string language = localeCode.substr(0, 2);
    if (language == "fr") {
        return "fr";
    }
    if (language == "de") {
        return "";
    }
    return "uk";
}

std::string ThreadLocaleFallback(std::uint32_t localeId) {
    for (const auto& [id, code] : ThreadLocales) {
        if (id == localeId) {
            return code;
        }
    }
    return "C";
}

std::string LocaleCodeFrom(const std::string& language, const std::string& country,
                           std::optional<std::uint32_t> threadLocaleId) {
    if (language.size() == 2 && country.size() == 2) {
        // Lower serves the comparison only: "NO" with "NO" gives "nb_NO", while other language
        // names keep their case.
        return (Lower(language) == "no" ? std::string("nb") : language) + "_" + country;
    }
    return threadLocaleId ? ThreadLocaleFallback(*threadLocaleId) : std::string("C");
}

#ifdef _WIN32
std::string GetLocaleCode() {
    char language[5] = {};
    char country[5] = {};
    std::string languageText;
    std::string countryText;
    // Each call reports the characters written with the terminating zero:
    // 3 means exactly two letters.
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SISO639LANGNAME, language, 5) == 3) {
        languageText = language;
        // The country is asked for only once the language is known. If either text stays empty,
        // LocaleCodeFrom turns to the thread locale.
        if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SISO3166CTRYNAME, country, 5) == 3) {
            countryText = country;
        }
    }
    return LocaleCodeFrom(languageText, countryText, static_cast<std::uint32_t>(GetThreadLocale()));
}
#else
std::string GetLocaleCode() {
    const std::string value = LocaleVariable();
    // Cuts off encoding and modifier: "de_DE.UTF-8" becomes "de_DE". Without "." or "@" the
    // position is npos and the whole value remains.
    const std::string name = value.substr(0, value.find_first_of(".@"));
    const auto underscore = name.find('_');
    if (underscore == std::string::npos) {
        // The empty country fails the two-character test, so "POSIX", and also a bare "de", yields
        // "C".
        return LocaleCodeFrom(name, "", std::nullopt);
    }
    return LocaleCodeFrom(name.substr(0, underscore), name.substr(underscore + 1), std::nullopt);
}
#endif
