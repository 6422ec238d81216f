// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/keep/ReplayConnector.h"

#include <algorithm>
#include <utility>

namespace {
// Answers commands from an index of the kept exchanges, whose key is the command in its match
// form, built the same way for storing and for looking up. The constructor fills the index, and
// ConnectCard must succeed before a command is looked up. The position of the last answer is
// shared by all commands, so repeated commands follow the read's order.
constexpr std::uint8_t ReportClass = 0x80;
constexpr std::uint8_t ReportInstruction = 0x42;
constexpr std::uint8_t DateTag = 0xCD;
constexpr std::uint8_t TimeTag = 0xCE;
constexpr std::size_t HeaderLength = 5;

} // namespace

Bytes ReplayMatchForm(const Bytes& command) {
    if (command.size() <= HeaderLength || command[0] != ReportClass ||
        command[1] != ReportInstruction) {
        return command;
    }
    Bytes form(command.begin(), command.begin() + HeaderLength);
    std::size_t at = HeaderLength;
    while (at + 1 < command.size()) {
        const std::uint8_t tag = command[at];
        // The tag and length bytes make the 2; a length running past the command is cut at its
        // end.
        const std::size_t end = std::min(command.size(), at + 2 + command[at + 1]);
        if (tag != DateTag && tag != TimeTag) {
            form.insert(form.end(), command.begin() + static_cast<std::ptrdiff_t>(at),
                        command.begin() + static_cast<std::ptrdiff_t>(end));
        }
        at = end;
    }
    // Appends a last byte too short to be a tag with a length; otherwise nothing is left here.
    form.insert(form.end(), command.begin() + static_cast<std::ptrdiff_t>(at), command.end());
    return form;
}

namespace {
// A command as matched, as the index's key.
std::string Key(const Bytes& command) {
    const Bytes form = ReplayMatchForm(command);
    return std::string(form.begin(), form.end());
}
} // namespace

// readers_ is built from read_, as the parameter has been moved from; this needs read_ declared
// before readers_.
ReplayConnector::ReplayConnector(SavedRead read) : read_(std::move(read)), readers_{read_.reader} {
    for (std::size_t i = 0; i < read_.exchanges.size(); ++i) {
        exchangesOf_[Key(read_.exchanges[i].command)].push_back(i);
    }
}

void ReplayConnector::SetUseReaderNum(int index) {
    connected_ = false;
    useReader_ = index == 0 ? 0 : -1;
}

const Bytes& ReplayConnector::AttrCardATR() const {
    static const Bytes none;
    return connected_ ? read_.atr : none;
}

bool ReplayConnector::ConnectCard() {
    connected_ = useReader_ == 0;
    return connected_;
}

Bytes ReplayConnector::TransmitBytes(const Bytes& command) {
    if (!connected_) {
        return {};
    }
    const auto found = exchangesOf_.find(Key(command));
    if (found == exchangesOf_.end()) {
        if (!missing_) {
            missing_ = command;
        }
        return {};
    }
    // The first after the exchange answered last, else the first of all.
    const std::vector<std::size_t>& indices = found->second;
    // The search needs ascending indices, which the constructor's loop gives. With 2, 5 and 9, a
    // last answer at 5 leads to 9, and one at 9 goes back to 2.
    const auto after =
        last_ ? std::upper_bound(indices.begin(), indices.end(), *last_) : indices.begin();
    last_ = after != indices.end() ? *after : indices.front();
    return read_.exchanges[*last_].answer;
}
