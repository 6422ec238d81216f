// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A profile's replacement answer for the commands a pattern matches, so a
// test can feed answers no encoder would build.

#include "HexBytes.h"

#include <optional>
#include <string>
#include <vector>

struct AnswerOverride {
    // One entry per command byte; none matches any byte. With anyTail the
    // command may go on with any number of bytes.
    std::vector<std::optional<std::uint8_t>> pattern;
    bool anyTail = false;
    Bytes answer;

    bool Matches(const Bytes& command) const;
};

// "00 CA 01 F1 00", "00 B0 ?? ?? 00", "80 42 *": hex bytes, "??" for any one
// byte, a final "*" for any rest. None when the text is not such a pattern.
std::optional<AnswerOverride> ParseOverridePattern(const std::string& pattern);
