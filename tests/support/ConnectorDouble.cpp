// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConnectorDouble.h"

#include "util/HexText.h"

namespace {
// Plays a card reader in memory: tests fill readers and cards, and the connector's calls act on
// them. ListReaders takes over the readers, SetUseReaderNum selects one, ConnectCard connects the
// card stored under that index, and TransmitBytes passes commands to the card's Respond, recording
// what went out and came back. Listing, selecting, pulling a card and ending the watch each drop
// the connection, so ConnectCard has to follow before the next command.
std::string Text(const Bytes& bytes) {
    return BytesToHexText(std::string(bytes.begin(), bytes.end()));
}
} // namespace

// The first source that applies wins: queued answers, the answer function, the table keyed by the
// command's hex text, then the fallback. A queue that runs dry therefore hands over to the others.
Bytes DoubleCard::Respond(const Bytes& command) {
    if (!answers.empty()) {
        Bytes next = std::move(answers.front());
        answers.pop_front();
        return next;
    }
    if (answer) {
        return answer(command);
    }
    if (const auto found = byCommand.find(Text(command)); found != byCommand.end()) {
        const std::string bytes = HexTextToBytes(found->second);
        return Bytes(bytes.begin(), bytes.end());
    }
    return fallback;
}

DoubleCard TableCard(std::map<std::string, std::string> byCommand) {
    DoubleCard card;
    card.byCommand = std::move(byCommand);
    card.fallback = {0x6A, 0x82};
    return card;
}

DoubleCard QueuedCard(std::deque<Bytes> answers) {
    DoubleCard card;
    card.answers = std::move(answers);
    // With no fallback, a command past the end of the queue gets an empty answer, which
    // TransmitBytes does not record as an exchange.
    card.fallback.clear();
    return card;
}

DoubleCard ReplayedCard(const std::vector<std::uint8_t>& replay) {
    const std::vector<Chunk> chunks = ReadReplay(replay.data(), replay.size());
    return QueuedCard(std::deque<Bytes>(chunks.begin(), chunks.end()));
}

DoubleCard& ConnectorDouble::ScannedCard(DoubleCard card, std::string reader) {
    readers = {std::move(reader)};
    cards = {{0, std::move(card)}};
    // ConnectCard comes after the selection, which would drop the connection again.
    ListReaders();
    SetUseReaderNum(0);
    StartWatch();
    ConnectCard();
    // The reference points into cards and ends when PullCard erases the entry.
    return cards.at(0);
}

void ConnectorDouble::SetUseReaderNum(int index) {
    connected_ = false;
    useReader_ = index >= 0 && index < NumReaders() ? index : -1;
    // Records the index asked for, even where the selection became -1.
    used->push_back(index);
}

const Bytes& ConnectorDouble::AttrCardATR() const {
    return connected_ ? cards.at(useReader_).atr : none_;
}

int ConnectorDouble::AttrProtocol() const {
    return connected_ ? cards.at(useReader_).protocol : 0;
}

bool ConnectorDouble::ListReaders() {
    connected_ = false;
    list_ = readers;
    return !list_.empty();
}

bool ConnectorDouble::StartWatch() {
    watching_ = true;
    ++watchStarts;
    return true;
}

bool ConnectorDouble::ConnectCard() {
    const auto card = cards.find(useReader_);
    // Set only if a card is there, so a caller can tell a card in use from an empty reader; both
    // fail to connect.
    cardInUse_ = card != cards.end() && inUse.contains(useReader_);
    connected_ = card != cards.end() && card->second.present && !cardInUse_ &&
                 !unopenable.contains(useReader_);
    return connected_;
}

Bytes ConnectorDouble::TransmitBytes(const Bytes& command) {
    oversizedAnswerLength_ = 0;
    if (!connected_ || command.empty() || command.size() > MaxApduLength) {
        return {};
    }
    sent.push_back(command);
    if (beforeAnswer) {
        beforeAnswer(command);
    }
    // Looked up only now because beforeAnswer may have pulled the card. The command then stays in
    // sent without an exchange.
    const auto card = cards.find(useReader_);
    if (!connected_ || card == cards.end() || !card->second.present) {
        return {};
    }
    Bytes answer = card->second.Respond(command);
    // Like the PC/SC connector: a one-byte answer is handed on for the
    // channel to refuse; one longer than an APDU is not taken, only its
    // length told. Both are the card's answers.
    if (answer.empty()) {
        return {};
    }
    // Recorded ahead of the length check, so an oversized answer is kept whole here.
    exchanges.push_back({command, answer});
    if (answer.size() > MaxApduLength) {
        oversizedAnswerLength_ = answer.size();
        return {};
    }
    return answer;
}

std::vector<std::string> ConnectorDouble::SentTexts() const {
    std::vector<std::string> texts;
    for (const Bytes& command : sent) {
        texts.push_back(Text(command));
    }
    return texts;
}

std::vector<CardConnector::WatchedReader> ConnectorDouble::WatchedReaders() const {
    std::vector<WatchedReader> watched;
    for (std::size_t i = 0; i < list_.size(); ++i) {
        const int index = static_cast<int>(i);
        const auto card = cards.find(index);
        const bool present = card != cards.end() && card->second.present;
        const auto events = cardEvents.find(index);
        watched.push_back({list_[i], present, present && inUse.contains(index),
                           events != cardEvents.end() ? events->second : 0});
    }
    return watched;
}

void ConnectorDouble::PullCard() {
    cards.erase(useReader_);
    ++cardEvents[useReader_];
    connected_ = false;
    eventReader_ = useReader_ >= 0 ? list_.at(useReader_) : "";
    // A copy: the handler may register a new one while it runs.
    if (const CardEvent handler = onRemoved) {
        handler(this);
    }
}

void ConnectorDouble::InsertCard(DoubleCard card) {
    InsertCard(std::move(card), useReader_);
}

void ConnectorDouble::InsertCard(DoubleCard card, int reader) {
    cards[reader] = std::move(card);
    // Pulls and insertions both count: a swapped card raises the number by 2 although the reader
    // shows a card before and after.
    ++cardEvents[reader];
    eventReader_ = reader >= 0 && reader < NumReaders() ? list_.at(reader) : "";
    if (const CardEvent handler = onInserted) {
        handler(this);
    }
}

// The selection and the cards stay, so ConnectCard can connect again.
void ConnectorDouble::EndWatch() {
    watching_ = false;
    connected_ = false;
}
