#include "card/CardAccess.h"

#include "card/CardMonitor.h"
#include "card/LogColour.h"
#include "util/HexText.h"

#include <thread>

CardAccess::CardAccess(std::unique_ptr<CardConnector> connector)
    : connector_(std::move(connector)) {}

CardAccess::~CardAccess() {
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

std::string CardAccess::TransmitLogged(const std::string& command, std::uint32_t resultColour) {
    AddLine("Card,APDU;" + command);
    const std::string commandBytes = HexTextToBytes(command);
    const Bytes answer = connector_->TransmitBytes(Bytes(commandBytes.begin(), commandBytes.end()));
    lastStatusWord_.clear();
    if (answer.empty()) {
        ++unansweredCommands_;
        return {};
    }
    // An answer no APDU can be is the card's, but nothing to read: refused
    // like a failed transmission, without counting as none.
    if (answer.size() > CardConnector::MaxApduLength) {
        return {};
    }
    std::string response = BytesToHexText(std::string(answer.begin(), answer.end()));
    if (answer.size() >= 2) {
        lastStatusWord_ = response.substr(response.size() - 5);
    }
    AddColoredLine("Result;   " + response, resultColour);
    return response;
}

bool CardAccess::TransmitChecked(const std::string& command, std::string& response) {
    std::this_thread::yield();
    response = TransmitLogged(command, LogColour::Black);
    if (response.size() < 5) {
        response.clear();
        return false;
    }
    const std::string statusWord = response.substr(response.size() - 5);
    response.resize(response.size() == 5 ? 0 : response.size() - 6);
    return statusWord == "90 00";
}

std::int32_t CardAccess::CardCommand(const char* command, const char** response) {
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
