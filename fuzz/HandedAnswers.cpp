// SPDX-License-Identifier: GPL-3.0-or-later
#include "HandedAnswers.h"

#include "card/T0Procedure.h"

namespace {
// The channel goes on with an answer it can read: not one longer than an
// APDU, nor a lone byte without a status word.
bool Readable(const Bytes& answer) {
    return answer.size() >= 2 && answer.size() <= CardConnector::MaxApduLength;
}
} // namespace

std::vector<HandedAnswer> HandedAnswers(const std::vector<ConnectorDouble::Exchange>& exchanges) {
    std::vector<HandedAnswer> handed;
    std::size_t next = 0;
    while (next < exchanges.size()) {
        const Bytes& command = exchanges[next].command;
        Bytes answer = exchanges[next++].answer;
        // Cut: a round got no answer, or one the channel refuses.
        bool cut = !Readable(answer);
        if (!cut && t0::ExactLength(answer)) {
            cut = next == exchanges.size() || !Readable(exchanges[next].answer);
            answer = next == exchanges.size() ? Bytes{} : exchanges[next++].answer;
        }
        Bytes whole;
        for (std::size_t round = 0;
             !cut && t0::BytesWaiting(answer) && round < t0::MaxGetResponseRounds; ++round) {
            whole.insert(whole.end(), answer.begin(), answer.end() - 2);
            cut = next == exchanges.size() || !Readable(exchanges[next].answer);
            answer = next == exchanges.size() ? Bytes{} : exchanges[next++].answer;
        }
        if (cut) {
            handed.push_back({command, {}});
            continue;
        }
        whole.insert(whole.end(), answer.begin(), answer.end());
        handed.push_back({command, whole});
    }
    return handed;
}
