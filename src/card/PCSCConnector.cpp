#include "card/PCSCConnector.h"

#include "card/CardPresence.h"

#include <QMetaObject>

namespace {

constexpr std::size_t ReceiveBufferSize = 1024;

} // namespace

TPCSCConnector::TPCSCConnector(QObject* parent) : QObject(parent) {}

TPCSCConnector::~TPCSCConnector() {
    EndWatch();
    EndConnection(SCARD_LEAVE_CARD);
    ReleaseContext();
}

void TPCSCConnector::EndWatch() {
    watcher_.reset();
    ++watchNumber_;
    hasPrevious_ = false;
}

std::optional<DWORD> TPCSCConnector::WatchedState() const {
    if (!watcher_ || !hasPrevious_) {
        return std::nullopt;
    }
    return previous_.eventState;
}

void TPCSCConnector::EndConnection(DWORD disposition) {
    if (connected_) {
        SCardDisconnect(card_, disposition);
        connected_ = false;
    }
    cardAtr_.clear();
    protocol_ = 0;
}

void TPCSCConnector::ReleaseContext() {
    if (hasContext_) {
        SCardReleaseContext(context_);
        hasContext_ = false;
    }
}

bool TPCSCConnector::ListReaders() {
    EndWatch();
    EndConnection(SCARD_LEAVE_CARD);
    ReleaseContext();
    readerList_.clear();

    if (SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context_) != SCARD_S_SUCCESS) {
        return false;
    }
    hasContext_ = true;

    DWORD length = 0;
    if (SCardListReaders(context_, nullptr, nullptr, &length) != SCARD_S_SUCCESS || length == 0) {
        return false;
    }
    std::string names(length, '\0');
    if (SCardListReaders(context_, nullptr, names.data(), &length) != SCARD_S_SUCCESS) {
        return false;
    }
    // A multi-string: names ended by NUL, the list ended by an empty name.
    for (std::size_t start = 0; start < names.size() && names[start] != '\0';) {
        const std::size_t end = names.find('\0', start);
        readerList_.push_back(names.substr(start, end - start));
        start = end + 1;
    }
    return !readerList_.empty();
}

void TPCSCConnector::SetUseReaderNum(int index) {
    EndWatch();
    EndConnection(SCARD_LEAVE_CARD);
    if (index >= 0 && index < NumReaders()) {
        useReaderNum_ = index;
        readerName_ = readerList_[static_cast<std::size_t>(index)];
    } else {
        useReaderNum_ = -1;
        readerName_.clear();
    }
}

bool TPCSCConnector::StartWatch() {
    EndWatch();
    EndConnection(SCARD_LEAVE_CARD);
    if (useReaderNum_ < 0 || !hasContext_ || SCardIsValidContext(context_) != SCARD_S_SUCCESS) {
        return false;
    }
    const unsigned watchNumber = watchNumber_;
    watcher_ = std::make_unique<PcscWatcher>(
        readerName_, [this, watchNumber](const PcscWatcher::Report& report) {
            QMetaObject::invokeMethod(
                this, [this, watchNumber, report] { HandleReport(watchNumber, report); },
                Qt::QueuedConnection);
        });
    return true;
}

void TPCSCConnector::StopWatch() {
    EndWatch();
    EndConnection(SCARD_LEAVE_CARD);
}

bool TPCSCConnector::ConnectCard() {
    EndConnection(SCARD_LEAVE_CARD);
    if (useReaderNum_ < 0 || !hasContext_) {
        return false;
    }
    SCARDHANDLE card = 0;
    DWORD activeProtocol = 0;
    if (SCardConnect(context_, readerName_.c_str(), SCARD_SHARE_SHARED,
                     SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &card,
                     &activeProtocol) != SCARD_S_SUCCESS) {
        return false;
    }
    BYTE atr[MAX_ATR_SIZE];
    DWORD atrLength = sizeof atr;
    DWORD state = 0;
    DWORD protocol = 0;
    DWORD nameLength = 0;
    if (SCardStatus(card, nullptr, &nameLength, &state, &protocol, atr, &atrLength) !=
            SCARD_S_SUCCESS ||
        atrLength == 0) {
        SCardDisconnect(card, SCARD_LEAVE_CARD);
        return false;
    }
    card_ = card;
    connected_ = true;
    ++connectionNumber_;
    cardAtr_.assign(atr, atr + atrLength);
    protocol_ = activeProtocol == SCARD_PROTOCOL_T1 ? 2 : 1;
    return true;
}

void TPCSCConnector::DisconnectCard() {
    EndConnection(SCARD_RESET_CARD);
}

Bytes TPCSCConnector::TransmitBytes(const Bytes& command) {
    if (!connected_ || command.empty() || command.size() > MaxApduLength) {
        return {};
    }
    const SCARD_IO_REQUEST* sendPci = protocol_ == 2 ? SCARD_PCI_T1 : SCARD_PCI_T0;
    Bytes response(ReceiveBufferSize);
    DWORD responseLength = static_cast<DWORD>(response.size());
    const LONG rv =
        SCardTransmit(card_, sendPci, command.data(), static_cast<DWORD>(command.size()), nullptr,
                      response.data(), &responseLength);
    if (rv == SCARD_W_REMOVED_CARD || rv == SCARD_W_RESET_CARD) {
        // This handle stays unusable even after the card comes back; the next
        // ConnectCard makes a new one.
        EndConnection(SCARD_LEAVE_CARD);
        return {};
    }
    // A one-byte answer is still the card's answer: the channel logs it as
    // the result and refuses it by the status-word rule.
    if (rv != SCARD_S_SUCCESS || responseLength == 0 || responseLength > MaxApduLength) {
        return {};
    }
    response.resize(responseLength);
    return response;
}

void TPCSCConnector::FireRemoved() {
    const unsigned connection = connectionNumber_;
    cardAtr_.clear();
    protocol_ = 0;
    if (onCardRemoved_) {
        onCardRemoved_(this);
    }
    if (connectionNumber_ == connection) {
        EndConnection(SCARD_LEAVE_CARD);
    }
}

void TPCSCConnector::HandleReport(unsigned watchNumber, const PcscWatcher::Report& report) {
    if (watchNumber != watchNumber_) {
        return;
    }
    const CardChange change = CompareReports(hasPrevious_ ? &previous_ : nullptr, report);
    previous_ = report;
    hasPrevious_ = true;

    if (change.removed) {
        FireRemoved();
        // The handler may have restarted or ended the watch.
        if (watchNumber != watchNumber_) {
            return;
        }
    }
    if (change.inserted && onCardInserted_) {
        onCardInserted_(this);
    }
}
