// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The input of the decoder targets: byte 0 chooses how the rest reaches the
// decoder and in which language, the rest is the card's answer without its
// status word.
//   bit 0: 0 the bytes as the card channel hands them over (APDU text),
//          1 the bytes as text themselves (lenient reading: odd digit
//          counts, stray blanks, characters that are no digits)
//   bits 1-2: language 0 German, 1 "fr", 2 "uk", 3 "xx" (German too)

#include <cstddef>
#include <cstdint>
#include <string>

struct AnswerInput {
    std::string language;
    // The answer's bytes, each character one byte.
    std::string bytes;
    // The response text the decoder gets.
    std::string text;
    bool asChannel = true;
};

AnswerInput ReadAnswerInput(const std::uint8_t* data, std::size_t size);
