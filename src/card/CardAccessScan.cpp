// SPDX-License-Identifier: GPL-3.0-or-later
// CardAccess's reader scan: find the reader whose card accepts the SELECT of
// the QOR application, and keep that reader watched.

#include "card/CardAccess.h"
#include "card/CardMonitor.h"
#include "card/LogColour.h"
#include "card/ReaderName.h"
#include "util/Windows1252.h"

#include <cstdio>
#include <vector>

namespace {
std::string CountText(int count) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(count));
    return text;
}
} // namespace

bool CardAccess::SelectApplication() {
    AddColoredLine(Cp1252("QOR-Anwendung auswählen"), LogColour::Blue);
    std::string response;
    return ExchangeApdu(SelectQorCommand, response);
}

std::int32_t CardAccess::ResetReaders() {
    if (cardBusy_) {
        return 1;
    }
    cardBusy_ = true;
    connector_->DisconnectCard();
    connector_->ListReaders();
    cardBusy_ = false;
    return 0;
}

// Whatever the scan finds, the watch runs on afterwards: a reader plugged in,
// a card inserted anywhere, or a card another program lets go of starts the
// scan again, so a program started too early still finds the card.
std::int32_t CardAccess::StartCard() {
    return Scan(false);
}

std::int32_t CardAccess::StartCardIn(const std::string& reader) {
    if (cardBusy_) {
        return 1;
    }
    preferredReader_ = reader;
    return Scan(true);
}

std::int32_t CardAccess::Scan(bool preferredOnly) {
    if (cardBusy_) {
        return 1;
    }
    ResetReaders();
    AddColoredLine("Start-Card", LogColour::Blue);
    cardBusy_ = true;
    cardInUseReader_.clear();
    scanFoundCard_ = false;
    AddColoredLine("Anzahl der angeschlossenen Leser " + CountText(connector_->NumReaders()),
                   LogColour::Maroon);
    std::int32_t result = -2;
    if (connector_->NumReaders() > 0) {
        result = ScanReaders(preferredOnly);
    } else {
        connector_->SetUseReaderNum(-1);
        connector_->StartWatch();
    }
    cardBusy_ = false;
    ConnectCardEvents();
    if (result == 0 && monitor_ != nullptr) {
        monitor_->Events().pcsc2CardInserted(nullptr);
    }
    return result;
}

// The preferred reader first, then the others in the service's order.
std::vector<int> CardAccess::ScanOrder(bool preferredOnly) const {
    std::vector<int> order;
    const auto& readers = connector_->ReaderList();
    for (int i = 0; i < connector_->NumReaders(); ++i) {
        const bool preferred = static_cast<std::size_t>(i) < readers.size() &&
                               readers[static_cast<std::size_t>(i)] == preferredReader_;
        if (preferred || !preferredOnly) {
            order.insert(preferred ? order.begin() : order.end(), i);
        }
    }
    return order;
}

std::int32_t CardAccess::ScanReaders(bool preferredOnly) {
    const std::string cannotOpen = Cp1252("Lesegerät kann nicht geöffnet werden ");
    const std::string cannotConnect = "Verbindung zur Karte kann nicht hergestellt werden ";
    const std::vector<int> order = ScanOrder(preferredOnly);
    if (order.empty()) {
        // The reader asked for is gone; the watch tells when it is back.
        connector_->StartWatch();
    }
    // A reader whose card stopped answering during the scan: it stays
    // selected, so the card is tried again there (the connector's lost
    // card) rather than taken for one without the QOR application.
    int lostCardReader = -1;
    for (std::size_t n = 0; n < order.size(); ++n) {
        const int i = order[n];
        const bool last = n + 1 == order.size();
        // Nothing said to the card of another reader is this one's.
        record_ = ExchangeRecord();
        connector_->SetUseReaderNum(i);
        // NumReaders and the list come from the same listing; a name missing
        // from it is logged empty rather than read past the list.
        const auto& readers = connector_->ReaderList();
        const std::string reader = static_cast<std::size_t>(i) < readers.size()
                                       ? readers[static_cast<std::size_t>(i)]
                                       : "";
        const std::string name = ReaderNameCp1252(reader);
        AddColoredLine(Cp1252("Teste Lesegerät "), LogColour::Maroon);
        AddColoredLine(name, LogColour::Maroon);
        bool failed = false;
        const bool connected = connector_->StartWatch() && connector_->ConnectCard();
        scanFoundCard_ = scanFoundCard_ || connected || connector_->CardInUse();
        if (!connected) {
            if (connector_->CardInUse()) {
                // The reader is fine; a program holds its card alone.
                AddColoredLine(std::string(CardInUseText) + ": " + name, LogColour::Red);
                if (cardInUseReader_.empty()) {
                    cardInUseReader_ = reader;
                }
            } else {
                AddColoredLine(cannotOpen, LogColour::Red);
            }
            failed = true;
        }
        if (connector_->AttrCardATR().empty()) {
            AddColoredLine(cannotConnect, LogColour::Red);
            failed = true;
        }
        if (!failed) {
            // The protocol pcscd chose; T=0 cards make the channel fetch
            // their answers (61 xx, 6C xx).
            AddColoredLine(connector_->AttrProtocol() == 1 ? "Protokoll T=0" : "Protokoll T=1",
                           LogColour::Maroon);
            record_.Begin(reader, connector_->AttrCardATR(), connector_->AttrProtocol(),
                          QDateTime::currentDateTime());
            const std::uint64_t unansweredBefore = unansweredCommands_;
            if (SelectApplication()) {
                AddColoredLine("QOR gefunden in " + name, LogColour::Maroon);
                RememberQor(reader, true);
                // The card found is read; a held one elsewhere is no error.
                cardInUseReader_.clear();
                return 0;
            }
            if (unansweredCommands_ != unansweredBefore) {
                lostCardReader = i;
            }
            RememberQor(reader, false);
            AddColoredLine("keine QOR in " + name, LogColour::Maroon);
            if (last) {
                AddColoredLine(cannotConnect, LogColour::Red);
            }
        }
    }
    // Otherwise no reader is read: the watch reports a card arriving in any
    // of them.
    connector_->SetUseReaderNum(lostCardReader);
    return -1;
}

void CardAccess::RememberQor(const std::string& reader, bool found) {
    qorFound_.erase(reader);
    if (!found) {
        return;
    }
    for (const CardConnector::WatchedReader& watched : connector_->WatchedReaders()) {
        if (watched.name == reader && watched.cardPresent) {
            qorFound_[reader] = watched.insertion;
        }
    }
}

// A card pulled, or pulled and put back, is another insertion: what a scan
// found on the one before says nothing about it.
std::vector<CardAccess::ReaderHolding> CardAccess::ReaderHoldings() const {
    std::vector<ReaderHolding> holdings;
    for (const CardConnector::WatchedReader& watched : connector_->WatchedReaders()) {
        const auto found = qorFound_.find(watched.name);
        Holding holding = Holding::NoCard;
        if (watched.held) {
            holding = Holding::Held;
        } else if (watched.cardPresent) {
            holding = found != qorFound_.end() && found->second == watched.insertion
                          ? Holding::QorCard
                          : Holding::Card;
        }
        holdings.push_back({watched.name, holding});
    }
    return holdings;
}

void CardAccess::ConnectCardEvents() {
    if (monitor_ == nullptr) {
        return;
    }
    CardEvents& events = monitor_->Events();
    connector_->SetOnCardRemoved(
        [&events](CardConnector* sender) { events.pcsc2CardRemoved(sender); });
    connector_->SetOnCardInserted(
        [&events](CardConnector* sender) { events.pcsc2CardInserted(sender); });
}
