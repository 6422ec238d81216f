// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/CardAccess.h"

#include "card/CardMonitor.h"
#include "card/LogColour.h"
#include "card/T0Procedure.h"
#include "util/HexText.h"

#include <thread>

// Carries card commands given as hex text to the connector and brings the answers back as text.
// CardCommand and ExchangeApdu rest on TransmitChecked, which splits the status word from the
// answer TransmitLogged has put together; each single round trip goes through Exchange. Exchange
// also sets the last status word and answer fault, which the next exchange overwrites, follow-ups
// included, so they must be read before another command is sent. The connector is owned here, the
// monitor is not.
CardAccess::CardAccess(std::unique_ptr<CardConnector> connector)
    : connector_(std::move(connector)) {}

CardAccess::~CardAccess() {
    // Runs while connector_ still exists, so its handlers can be cleared.
    SetMonitor(nullptr);
}

void CardAccess::SetMonitor(CardMonitor* monitor) {
    if (monitor == nullptr && monitor_ != nullptr) {
        // The handlers point into the monitor that is going away.
        connector_->SetOnCardInserted(nullptr);
        connector_->SetOnCardRemoved(nullptr);
    }
    monitor_ = monitor;
}

const char* CardAccess::ReplaceResponseBuffer(const std::string& text) {
    responseBuffer_ = text;
    return responseBuffer_.c_str();
}

// One answer for everything above, as a T=1 card gives it: the channel
// fetches what a T=0 card withholds (61 xx, 6C xx) itself, and the last
// answer's status word is the command's.
std::string CardAccess::TransmitLogged(const std::string& command, std::uint32_t resultColour) {
    const std::string commandBytes = HexTextToBytes(command);
    const Bytes sent(commandBytes.begin(), commandBytes.end());
    std::optional<Bytes> answer = Exchange(sent, command, resultColour);
    // 6C xx is followed once: the command goes out again with the length the card named, and that
    // answer replaces the first.
    if (const auto length = answer ? t0::ExactLength(*answer) : std::nullopt) {
        answer = OwnExchange(t0::WithLe(sent, *length), resultColour);
    }
    Bytes whole;
    // The limit keeps a card that reports 61 xx without end from holding the loop. When it is
    // reached, the last 61 xx stays as the status word, which TransmitChecked takes as a failure.
    // Normally 61 10 leads to one GET RESPONSE for 16 bytes, and the result is those bytes and
    // their 90 00.
    for (std::size_t round = 0; answer && round < t0::MaxGetResponseRounds; ++round) {
        const auto waiting = t0::BytesWaiting(*answer);
        if (!waiting) {
            break;
        }
        // Cutting two bytes cannot pass the start, as Exchange returns no answer shorter than
        // that.
        whole.insert(whole.end(), answer->begin(), answer->end() - 2);
        answer = OwnExchange(t0::GetResponse(*waiting), resultColour);
    }
    if (!answer) {
        // Data fetched before is no answer without the rest.
        return {};
    }
    whole.insert(whole.end(), answer->begin(), answer->end());
    return BytesToHexText(std::string(whole.begin(), whole.end()));
}

std::optional<Bytes> CardAccess::Exchange(const Bytes& command, const std::string& shownCommand,
                                          std::uint32_t resultColour, bool own) {
    AddLine("Card,APDU;" + shownCommand);
    const Bytes answer = connector_->TransmitBytes(command);
    // Recorded before the checks below, so a refused single byte is in the record too.
    if (!answer.empty()) {
        record_.Add(command, answer, own);
    }
    lastStatusWord_.clear();
    lastAnswerFault_.reset();
    // An empty answer has two meanings: the connector names a length if it got one too long to
    // hand over, and 0 means that none came.
    const std::size_t length = answer.empty() ? connector_->OversizedAnswerLength() : answer.size();
    if (length == 0) {
        ++unansweredCommands_;
        return std::nullopt;
    }
    // The card answered, but with nothing to read: refused as its answer,
    // never counted as none.
    if (length > CardConnector::MaxApduLength) {
        lastAnswerFault_ = AnswerFault{AnswerFaultKind::TooLong, length};
        AddColoredLine("Result;   Antwort zu lang (" + std::to_string(length) +
                           " Bytes), abgelehnt",
                       LogColour::Red);
        return std::nullopt;
    }
    const std::string shown = BytesToHexText(std::string(answer.begin(), answer.end()));
    AddColoredLine("Result;   " + shown, resultColour);
    if (answer.size() < 2) {
        lastAnswerFault_ = AnswerFault{AnswerFaultKind::NoStatusWord, length};
        AddColoredLine("Antwort ohne Statuswort (" + std::to_string(length) + " Byte), abgelehnt",
                       LogColour::Red);
        return std::nullopt;
    }
    // Two bytes as text are five characters: "01 02 90 00" gives "90 00".
    lastStatusWord_ = shown.substr(shown.size() - 5);
    return answer;
}

std::optional<Bytes> CardAccess::OwnExchange(const Bytes& command, std::uint32_t resultColour) {
    return Exchange(command,
                    BytesToHexText(std::string(command.begin(), command.end())) + OwnCommandMark,
                    resultColour, true);
}

bool CardAccess::TransmitChecked(const std::string& command, std::string& response) {
    std::this_thread::yield();
    response = TransmitLogged(command, LogColour::Black);
    if (response.size() < 5) {
        response.clear();
        return false;
    }
    const std::string statusWord = response.substr(response.size() - 5);
    // Also cuts the space before the status word: "01 02 90 00" has 11 characters and keeps 5, "01
    // 02". A bare "90 00" has no such space and becomes empty.
    response.resize(response.size() == 5 ? 0 : response.size() - 6);
    return statusWord == "90 00";
}

std::int32_t CardAccess::CardCommand(const char* command, const char** response) {
    // Static, so the pointer handed out on failure outlives the call. A failure leaves
    // ResponseBuffer as it was.
    static const char empty[] = "";
    const char* handedOut = empty;
    std::int32_t result = -1;
    std::string answer;
    if (command != nullptr && TransmitChecked(command, answer)) {
        handedOut = ReplaceResponseBuffer(answer);
        result = 0;
    }
    if (response != nullptr) {
        *response = handedOut;
    }
    return result;
}

bool CardAccess::ExchangeApdu(const std::string& command, std::string& response) {
    const char* answer = nullptr;
    const bool success = CardCommand(command.c_str(), &answer) == 0;
    // CardCommand has set answer in either case, so it is not null here. The copy keeps response
    // valid when the buffer is next replaced.
    response = answer;
    return success;
}

void CardAccess::AddLine(const std::string& text) {
    if (monitor_ != nullptr) {
        monitor_->Log().AddLine(text);
    }
}

void CardAccess::AddColoredLine(const std::string& text, std::uint32_t colour) {
    if (monitor_ != nullptr) {
        monitor_->Log().AddColoredLine(text, colour);
    }
}
