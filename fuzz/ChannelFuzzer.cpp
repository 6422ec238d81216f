// SPDX-License-Identifier: GPL-3.0-or-later
// The card channel on any run of card answers: byte 0 picks the command
// (ChannelCommands.h), the rest is the replay of the card's answers. Whatever
// the card says, the channel sends again only after 6C xx, once, fetches only
// after 61 xx, stops after the last GET RESPONSE round or an answer longer
// than an APDU, and hands out the data of the whole chain exactly when its
// last answer is 90 00.

#include "ChannelCommands.h"
#include "FuzzCheck.h"
#include "Replay.h"
#include "ReplayCard.h"
#include "card/T0Procedure.h"
#include "util/HexText.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

Bytes BytesOf(const std::string& apduText) {
    const std::string bytes = HexTextToBytes(apduText);
    return Bytes(bytes.begin(), bytes.end());
}

bool EndsInOk(const Bytes& answer) {
    return answer.size() >= 2 && answer[answer.size() - 2] == 0x90 && answer.back() == 0x00;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string command = ChannelCommands[data[0] % ChannelCommands.size()];
    ReplayCard card(ReadReplay(data + 1, size - 1));
    const char* response = nullptr;
    const std::int32_t result = card.Access().CardCommand(command.c_str(), &response);
    FUZZ_CHECK((result == 0 || result == -1) && response != nullptr);

    const auto& sent = card.Connector().sent;
    const auto& exchanges = card.Connector().exchanges;
    const Bytes first = BytesOf(command);
    FUZZ_CHECK(!sent.empty() && sent.front() == first);
    FUZZ_CHECK(sent.size() <= 2 + t0::MaxGetResponseRounds);
    // Each command after the first answers the answer before it.
    bool resent = false;
    std::size_t rounds = 0;
    for (std::size_t i = 1; i < sent.size(); ++i) {
        const Bytes& before = exchanges[i - 1].answer;
        if (i == 1 && t0::ExactLength(before)) {
            FUZZ_CHECK(sent[i] == t0::WithLe(first, *t0::ExactLength(before)));
            resent = true;
            continue;
        }
        const auto waiting = t0::BytesWaiting(before);
        FUZZ_CHECK(waiting && sent[i] == t0::GetResponse(*waiting));
        ++rounds;
    }
    FUZZ_CHECK(rounds <= t0::MaxGetResponseRounds);

    // The card stopped answering: the command got no answer, whatever came before.
    const bool unanswered = exchanges.size() < sent.size();
    FUZZ_CHECK(card.Access().UnansweredCommands() == (unanswered ? 1u : 0u));
    if (unanswered) {
        FUZZ_CHECK(result == -1 && std::string(response).empty());
        FUZZ_CHECK(card.Access().LastStatusWord().empty());
        return 0;
    }
    const Bytes& last = exchanges.back().answer;
    // An answer longer than an APDU, or a lone byte, ends the chain, refused
    // with its length, the card not taken for gone.
    for (std::size_t i = 0; i + 1 < exchanges.size(); ++i) {
        FUZZ_CHECK(exchanges[i].answer.size() >= 2 &&
                   exchanges[i].answer.size() <= CardConnector::MaxApduLength);
    }
    if (last.size() > CardConnector::MaxApduLength || last.size() < 2) {
        const AnswerFaultKind kind =
            last.size() < 2 ? AnswerFaultKind::NoStatusWord : AnswerFaultKind::TooLong;
        FUZZ_CHECK((card.Access().LastAnswerFault() == AnswerFault{kind, last.size()}));
        FUZZ_CHECK(result == -1 && std::string(response).empty());
        FUZZ_CHECK(card.Access().LastStatusWord().empty());
        return 0;
    }
    FUZZ_CHECK(!card.Access().LastAnswerFault());
    // The chain ended on its own, or after its last round.
    FUZZ_CHECK(!t0::BytesWaiting(last) || rounds == t0::MaxGetResponseRounds);
    FUZZ_CHECK(!t0::ExactLength(last) || resent || rounds > 0);
    const std::string statusWord = BytesToHexText(std::string(last.end() - 2, last.end()));
    FUZZ_CHECK(card.Access().LastStatusWord() == statusWord);
    FUZZ_CHECK((result == 0) == EndsInOk(last));
    if (result != 0) {
        FUZZ_CHECK(std::string(response).empty());
        return 0;
    }
    // The data of every answer of the chain, in order, without status words.
    std::string whole;
    for (std::size_t i = resent ? 1 : 0; i < exchanges.size(); ++i) {
        const Bytes& answer = exchanges[i].answer;
        whole.append(answer.begin(), answer.end() - 2);
    }
    FUZZ_CHECK(std::string(response) == BytesToHexText(whole));
    return 0;
}
