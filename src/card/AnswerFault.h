// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An answer the card channel refused before reading a status word from it:
// longer than one exchange may be, or a single byte, which holds none. The
// card did answer, so this is neither a lost card nor a missing answer; the
// monitor and every output name it with its length.

#include <cstddef>

enum class AnswerFaultKind { TooLong, NoStatusWord };

struct AnswerFault {
    AnswerFaultKind kind = AnswerFaultKind::TooLong;
    std::size_t length = 0; // in bytes
    bool operator==(const AnswerFault&) const = default;
};

// The fault as the JSON and the CSV name it in their "error".
inline const char* AnswerFaultError(const AnswerFault& fault) {
    return fault.kind == AnswerFaultKind::TooLong ? "answer too long" : "malformed answer";
}
