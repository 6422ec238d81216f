#include "ConnectorDouble.h"

#include "util/HexText.h"

namespace {
std::string Text(const Bytes& bytes) {
    return BytesToHexText(std::string(bytes.begin(), bytes.end()));
}
} // namespace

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
    ListReaders();
    SetUseReaderNum(0);
    StartWatch();
    ConnectCard();
    return cards.at(0);
}

void ConnectorDouble::SetUseReaderNum(int index) {
    EndWatch();
    useReader_ = index;
    used->push_back(index);
}

const Bytes& ConnectorDouble::AttrCardATR() const {
    return connected_ ? cards.at(useReader_).atr : none_;
}

int ConnectorDouble::AttrProtocol() const {
    return connected_ ? cards.at(useReader_).protocol : 0;
}

bool ConnectorDouble::ListReaders() {
    EndWatch();
    list_ = readers;
    return !list_.empty();
}

bool ConnectorDouble::StartWatch() {
    EndWatch();
    if (useReader_ < 0 || useReader_ >= NumReaders() || unwatchable.contains(useReader_)) {
        return false;
    }
    watching_ = true;
    watched.push_back(useReader_);
    return true;
}

bool ConnectorDouble::ConnectCard() {
    const auto card = cards.find(useReader_);
    connected_ = card != cards.end() && card->second.present;
    return connected_;
}

Bytes ConnectorDouble::TransmitBytes(const Bytes& command) {
    if (!connected_ || command.empty() || command.size() > MaxApduLength) {
        return {};
    }
    sent.push_back(command);
    if (beforeAnswer) {
        beforeAnswer(command);
    }
    const auto card = cards.find(useReader_);
    if (!connected_ || card == cards.end() || !card->second.present) {
        return {};
    }
    Bytes answer = card->second.Respond(command);
    // Like the PC/SC connector: a one-byte answer is handed on, and so is
    // one longer than an APDU, for the channel to refuse.
    if (answer.empty()) {
        return {};
    }
    exchanges.push_back({command, answer});
    return answer;
}

std::vector<std::string> ConnectorDouble::SentTexts() const {
    std::vector<std::string> texts;
    for (const Bytes& command : sent) {
        texts.push_back(Text(command));
    }
    return texts;
}

void ConnectorDouble::PullCard() {
    cards.erase(useReader_);
    connected_ = false;
    // A copy: the handler may register a new one while it runs.
    if (const CardEvent handler = onRemoved) {
        handler(this);
    }
}

void ConnectorDouble::InsertCard(DoubleCard card) {
    cards[useReader_] = std::move(card);
    if (const CardEvent handler = onInserted) {
        handler(this);
    }
}

void ConnectorDouble::EndWatch() {
    watching_ = false;
    connected_ = false;
}
