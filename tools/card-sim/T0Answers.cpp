// SPDX-License-Identifier: GPL-3.0-or-later
#include "T0Answers.h"

#include "CommandApdu.h"
#include "StatusWords.h"

#include <algorithm>

namespace {

// Turns a card that answers in one go into one that hands out its data in two steps. Commands
// other than GET RESPONSE go to the card; data in the answer is put aside and only 61 xx is
// returned. GET RESPONSE then takes pieces from the front, and the saved status word goes out with
// the last one. The next command for the card drops whatever was not fetched.
constexpr std::uint8_t InsGetResponse = 0xC0;
constexpr std::uint8_t InsGetData = 0xCA;
constexpr std::uint8_t InsReadBinary = 0xB0;

Bytes Status(std::uint16_t word) {
    return {static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word & 0xFF)};
}

// 61 xx or 6C xx for a length of 1 to 256; 256 is written 00.
Bytes LengthStatus(std::uint8_t sw1, std::size_t length) {
    return {sw1, static_cast<std::uint8_t>(length & 0xFF)};
}

bool IsOk(const Bytes& answer) {
    return answer.size() >= 2 && answer[answer.size() - 2] == 0x90 && answer.back() == 0x00;
}

} // namespace

Bytes T0Answers::Answer(const Bytes& command, const CardAnswer& card) {
    const auto apdu = ParseCommandApdu(command);
    if (apdu && apdu->cla == 0x00 && apdu->ins == InsGetResponse) {
        return GetResponse(command);
    }
    Forget();
    Bytes answer = card(command);
    const bool lengthTold = apdu && apdu->cla == 0x00 && apdu->data.empty() && apdu->le &&
                            (apdu->ins == InsGetData || apdu->ins == InsReadBinary);
    // The card is asked a second time here, so answering these two commands must not change its
    // state. GET DATA with Le 00 on a 20-byte object: 20 is not 256, so the answer is 6C 14;
    // repeated with Le 14 it gets through and becomes 61 14.
    if (lengthTold) {
        // What the card has: its answer to the same command with Le 00.
        Bytes widest = command;
        widest.back() = 0x00;
        const Bytes has = card(widest);
        if (IsOk(has) && has.size() > 2 && has.size() - 2 != static_cast<std::size_t>(*apdu->le)) {
            return LengthStatus(0x6C, has.size() - 2);
        }
    }
    if (answer.size() <= 2) {
        return answer;
    }
    waiting_.assign(answer.begin(), answer.end() - 2);
    statusWord_.assign(answer.end() - 2, answer.end());
    return LengthStatus(0x61, std::min<std::size_t>(waiting_.size(), 256));
}

void T0Answers::Forget() {
    waiting_.clear();
    statusWord_.clear();
}

Bytes T0Answers::GetResponse(const Bytes& command) {
    // Answer has parsed these same bytes, so apdu holds a value. A refusal leaves the waiting data
    // in place.
    const auto apdu = ParseCommandApdu(command);
    if (apdu->P1P2() != 0x0000) {
        return Status(sw::WrongP1P2);
    }
    if (!apdu->le || !apdu->data.empty()) {
        return Status(sw::WrongLength);
    }
    if (waiting_.empty()) {
        return Status(sw::ConditionsNotSatisfied);
    }
    const auto wanted = static_cast<std::size_t>(*apdu->le);
    // With 20 bytes waiting, Le 08 gives 8 bytes and 61 0C; Le 0C then gives the other 12 and the
    // saved status word.
    if (wanted > waiting_.size()) {
        return LengthStatus(0x6C, std::min<std::size_t>(waiting_.size(), 256));
    }
    Bytes piece(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(wanted));
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(wanted));
    if (waiting_.empty()) {
        piece.insert(piece.end(), statusWord_.begin(), statusWord_.end());
        statusWord_.clear();
    } else {
        const Bytes more = LengthStatus(0x61, std::min<std::size_t>(waiting_.size(), 256));
        piece.insert(piece.end(), more.begin(), more.end());
    }
    return piece;
}
