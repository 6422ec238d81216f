// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnswerOverride.h"

// Turns a pattern text into one optional byte per command position and compares commands with it;
// the parser leaves the answer empty for its caller to fill.
bool AnswerOverride::Matches(const Bytes& command) const {
    if (command.size() < pattern.size() || (!anyTail && command.size() != pattern.size())) {
        return false;
    }
    // The length test above keeps command[i] in range, since the command is at least as long as
    // the pattern.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] && *pattern[i] != command[i]) {
            return false;
        }
    }
    return true;
}

std::optional<AnswerOverride> ParseOverridePattern(const std::string& pattern) {
    std::string compact;
    for (char c : pattern) {
        if (c != ' ' && c != '\t') {
            compact += c;
        }
    }
    AnswerOverride result;
    if (!compact.empty() && compact.back() == '*') {
        result.anyTail = true;
        compact.pop_back();
    }
    // Counted after blanks and the star are gone. A lone "*" leaves no entries and so matches
    // every command.
    if (compact.size() % 2 != 0) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < compact.size(); i += 2) {
        const std::string pair = compact.substr(i, 2);
        if (pair == "??") {
            result.pattern.emplace_back(std::nullopt);
            continue;
        }
        const auto byte = ParseHexBytes(pair);
        if (!byte) {
            return std::nullopt;
        }
        result.pattern.emplace_back(byte->front());
    }
    return result;
}
