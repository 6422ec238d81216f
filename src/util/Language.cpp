// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/Language.h"

Language LanguageOfCode(const std::string& code) {
    if (code == "fr") {
        return Language::French;
    }
    if (code == "uk") {
        return Language::English;
    }
    // The comparisons are exact and case-sensitive, so "FR" or an empty code yields German.
    return Language::German;
}
