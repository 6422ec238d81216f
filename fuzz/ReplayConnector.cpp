/*
 * Wraps a card function, or a queue of answers turned into one, and filters what passes through it
 * by length.
 */
#include "ReplayConnector.h"

#include <deque>
#include <memory>

ReplayConnector::ReplayConnector(std::vector<Chunk> answers) {
    // Shared, so copies of the function draw from one queue.
    auto queue = std::make_shared<std::deque<Chunk>>(answers.begin(), answers.end());
    card_ = [queue](const Bytes&) {
        if (queue->empty()) {
            return Bytes{};
        }
        Bytes answer = std::move(queue->front());
        queue->pop_front();
        return answer;
    };
}

ReplayConnector::ReplayConnector(Card card) : card_(std::move(card)) {}

Bytes ReplayConnector::TransmitBytes(const Bytes& command) {
    if (command.empty() || command.size() > MaxApduLength) {
        return {};
    }
    Bytes answer = card_(command);
    if (answer.empty()) {
        // The card is gone: nothing was exchanged.
        return {};
    }
    // An answer of bad length is still recorded, as an empty one, unlike a card that is gone.
    if (answer.size() < 2 || answer.size() > MaxApduLength) {
        answer.clear();
    }
    exchanges_.push_back({command, answer});
    return answer;
}
