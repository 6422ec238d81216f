// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/T0Procedure.h"

namespace t0 {
namespace {
std::optional<std::uint8_t> ParameterOf(const Bytes& answer, std::uint8_t sw1) {
    if (answer.size() < 2 || answer[answer.size() - 2] != sw1) {
        return std::nullopt;
    }
    return answer.back();
}

// A short command APDU ends in Le when it is CLA INS P1 P2 Le, or
// CLA INS P1 P2 Lc, Lc data bytes and Le.
bool HasLe(const Bytes& command) {
    return command.size() == 5 || (command.size() > 5 && command.size() == 6u + command[4]);
}
} // namespace

std::optional<std::uint8_t> BytesWaiting(const Bytes& answer) {
    return ParameterOf(answer, 0x61);
}

std::optional<std::uint8_t> ExactLength(const Bytes& answer) {
    return ParameterOf(answer, 0x6C);
}

Bytes GetResponse(std::uint8_t length) {
    return {0x00, 0xC0, 0x00, 0x00, length};
}

Bytes WithLe(const Bytes& command, std::uint8_t le) {
    Bytes again = command;
    if (HasLe(command)) {
        again.back() = le;
    } else {
        again.push_back(le);
    }
    return again;
}
} // namespace t0
