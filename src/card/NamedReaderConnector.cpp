// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/NamedReaderConnector.h"

// Narrows an owned connector to one reader by translating indexes: 0 here stands for innerIndex_
// there. ListReaders finds that index, so it must run before SetUseReaderNum can select the
// reader.
NamedReaderConnector::NamedReaderConnector(std::unique_ptr<CardConnector> inner,
                                           std::string readerName)
    : inner_(std::move(inner)), readerName_(std::move(readerName)) {}

int NamedReaderConnector::UseReaderNum() const {
    // Without the first test, an unlisted reader and an inner connector with no selection would
    // both be -1 and wrongly give 0.
    return innerIndex_ >= 0 && inner_->UseReaderNum() == innerIndex_ ? 0 : -1;
}

void NamedReaderConnector::SetUseReaderNum(int index) {
    inner_->SetUseReaderNum(index == 0 ? innerIndex_ : -1);
}

CardConnector::CardEvent NamedReaderConnector::FromThis(CardEvent handler) {
    if (!handler) {
        return nullptr;
    }
    // Handlers tell the connector's own events by the sender: that is us.
    return [this, handler = std::move(handler)](CardConnector* sender) {
        handler(sender != nullptr ? this : nullptr);
    };
}

void NamedReaderConnector::SetOnCardInserted(CardEvent handler) {
    inner_->SetOnCardInserted(FromThis(std::move(handler)));
}

void NamedReaderConnector::SetOnCardRemoved(CardEvent handler) {
    inner_->SetOnCardRemoved(FromThis(std::move(handler)));
}

bool NamedReaderConnector::ListReaders() {
    const bool listed = inner_->ListReaders();
    readers_.clear();
    // Forgotten before the search, so a reader that has gone leaves no old index behind; the inner
    // selection stays untouched.
    innerIndex_ = -1;
    const std::vector<std::string>& all = inner_->ReaderList();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == readerName_) {
            readers_.push_back(all[i]);
            innerIndex_ = static_cast<int>(i);
            // The first match wins, so the list never holds more than one entry.
            break;
        }
    }
    return listed && innerIndex_ >= 0;
}
