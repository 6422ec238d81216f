// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The interface language of a run, handed to whatever builds a text in it.
// The language choice and the windows know a language by the program's own
// code as well: "fr" French, "uk" English, anything else German.

#include <string>

enum class Language { German, French, English };

Language LanguageOfCode(const std::string& code);

// Of three variants in the program's column order, the one in language.
template <typename Text>
const Text& ByLanguage(Language language, const Text& german, const Text& french,
                       const Text& english) {
    switch (language) {
    case Language::French:
        return french;
    case Language::English:
        return english;
    case Language::German:
        break;
    }
    return german;
}
