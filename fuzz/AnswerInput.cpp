// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnswerInput.h"

#include "util/HexText.h"

// Splits fuzz data into a form byte and the answer; empty data gives the default AnswerInput.
AnswerInput ReadAnswerInput(const std::uint8_t* data, std::size_t size) {
    static const char* const languages[] = {"", "fr", "uk", "xx"};
    AnswerInput input;
    if (size == 0) {
        return input;
    }
    const std::uint8_t form = data[0];
    // Form 5 (binary 101) picks index 2, "uk", and bit 0 set means plain text.
    input.language = languages[(form >> 1) & 3];
    input.bytes.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    input.asChannel = (form & 1) == 0;
    input.text = input.asChannel ? BytesToHexText(input.bytes) : input.bytes;
    return input;
}
