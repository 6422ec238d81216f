// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandApdu.h"

// Splits a short command by its length: four bytes are the bare header, a lone fifth byte is Le,
// and otherwise the fifth is Lc, followed by the data and perhaps an Le.
std::optional<CommandApdu> ParseCommandApdu(const Bytes& command) {
    if (command.size() < 4) {
        return std::nullopt;
    }
    CommandApdu apdu;
    apdu.cla = command[0];
    apdu.ins = command[1];
    apdu.p1 = command[2];
    apdu.p2 = command[3];
    if (command.size() == 4) {
        return apdu;
    }
    if (command.size() == 5) {
        apdu.le = command[4] == 0 ? 256 : command[4];
        return apdu;
    }
    const std::size_t lc = command[4];
    if (lc == 0) {
        return std::nullopt;
    }
    // With Lc 02 the command must have 7 bytes, or 8 with Le.
    if (command.size() != 5 + lc && command.size() != 6 + lc) {
        return std::nullopt;
    }
    apdu.data.assign(command.begin() + 5, command.begin() + 5 + static_cast<std::ptrdiff_t>(lc));
    if (command.size() == 6 + lc) {
        apdu.le = command.back() == 0 ? 256 : command.back();
    }
    return apdu;
}
