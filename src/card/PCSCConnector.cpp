#include "card/PCSCConnector.h"

#include "card/CardPresence.h"
#include "card/PcscLog.h"

#include <QMetaObject>

namespace {

constexpr std::size_t ReceiveBufferSize = 1024;
// Tries for a card back in the reader after a lost one: a few of the
// service's 400 ms polls of the readers, with room for a busy machine. The
// first try waits until a debounce running at the loss has run out (500 ms),
// so the insertion it may announce is not ignored as part of it.
constexpr int LostCardProbes = 25;
constexpr auto LostCardFirstProbe = std::chrono::milliseconds(600);
constexpr auto LostCardProbeInterval = std::chrono::milliseconds(200);
// pcsc-lite counts card events in the upper 16 bits of dwEventState.
constexpr DWORD EventCounterMask = 0xFFFF0000;

// Transmit results that show the card behind the connection left or was
// changed: pulled, reset by another program, the reader empty.
bool CardLeft(LONG rv) {
    return rv == SCARD_W_REMOVED_CARD || rv == SCARD_W_RESET_CARD || rv == SCARD_E_NO_SMARTCARD;
}

// Results that only say the command got no answer, not why: a card pulled
// and put back faster than the service polls, or a card (or reader) that
// fails this command every time.
bool NoAnswer(LONG rv, DWORD responseLength) {
    return rv == SCARD_E_NOT_TRANSACTED || rv == SCARD_W_UNRESPONSIVE_CARD ||
           rv == SCARD_W_UNPOWERED_CARD || (rv == SCARD_S_SUCCESS && responseLength == 0);
}

} // namespace

TPCSCConnector::TPCSCConnector(QObject* parent) : QObject(parent) {
    connect(&lostCardProbe_, &QTimer::timeout, this, [this] { ProbeLostCard(); });
}

TPCSCConnector::~TPCSCConnector() {
    EndWatch();
    EndConnection(SCARD_LEAVE_CARD);
    ReleaseContext();
}

void TPCSCConnector::EndWatch() {
    lostCardProbe_.stop();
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
    serviceFailure_.clear();
    const auto failed = [this](const char* call, LONG rv) {
        LogPcscFailure(call, rv);
        if (PcscServiceUnreachable(rv)) {
            serviceFailure_ = PcscFailure(call, rv);
        }
        return false;
    };

    LONG rv = SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context_);
    if (rv != SCARD_S_SUCCESS) {
        return failed("SCardEstablishContext", rv);
    }
    hasContext_ = true;

    DWORD length = 0;
    rv = SCardListReaders(context_, nullptr, nullptr, &length);
    if (rv != SCARD_S_SUCCESS || length == 0) {
        return rv == SCARD_S_SUCCESS ? false : failed("SCardListReaders", rv);
    }
    std::string names(length, '\0');
    rv = SCardListReaders(context_, nullptr, names.data(), &length);
    if (rv != SCARD_S_SUCCESS) {
        return failed("SCardListReaders", rv);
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
    LONG rv = SCardConnect(context_, readerName_.c_str(), SCARD_SHARE_SHARED,
                           SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &card, &activeProtocol);
    if (rv != SCARD_S_SUCCESS) {
        LogPcscFailure("SCardConnect", rv);
        return false;
    }
    BYTE atr[MAX_ATR_SIZE];
    DWORD atrLength = sizeof atr;
    DWORD state = 0;
    DWORD protocol = 0;
    DWORD nameLength = 0;
    rv = SCardStatus(card, nullptr, &nameLength, &state, &protocol, atr, &atrLength);
    if (rv != SCARD_S_SUCCESS || atrLength == 0) {
        if (rv != SCARD_S_SUCCESS) {
            LogPcscFailure("SCardStatus", rv);
        }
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
    if (rv != SCARD_S_SUCCESS) {
        LogPcscFailure("SCardTransmit", rv);
    }
    // No answer at all, not even a status word: vpcd answers so when its card
    // went away during the command.
    const bool left = CardLeft(rv);
    if (left || NoAnswer(rv, responseLength)) {
        // This handle stays unusable even after the card comes back; the next
        // ConnectCard makes a new one.
        EndConnection(SCARD_LEAVE_CARD);
        // Handled once this command's caller is done, like a watch report.
        const unsigned connection = connectionNumber_;
        QMetaObject::invokeMethod(
            this, [this, connection, left] { CardLost(connection, left); }, Qt::QueuedConnection);
        return {};
    }
    // A one-byte answer is still the card's answer: the channel logs it as
    // the result and refuses it by the status-word rule.
    if (rv != SCARD_S_SUCCESS || responseLength == 0) {
        return {};
    }
    response.resize(responseLength);
    return response;
}

void TPCSCConnector::FireRemoved() {
    const unsigned connection = connectionNumber_;
    cardAtr_.clear();
    protocol_ = 0;
    Announce(onCardRemoved_);
    if (connectionNumber_ == connection) {
        EndConnection(SCARD_LEAVE_CARD);
    }
}

// A card pulled and put back faster than pcscd polls its readers leaves no
// trace in the watch's reports: the service still shows the card present
// with an unchanged event counter, and only the commands fail. A card that
// fails a command every time looks the same. So only what shows the card
// left (the transmit said so, the reader is empty, its event counter moved)
// is announced as a removal. Either way the reader is then tried for a card
// for a while: the reader takes a new card only at its next poll. A card
// that answers is announced as inserted, so it is scanned and read again as
// after any insertion; without a sign that the card left, that happens once
// for the card's insertion, so a card failing the same command every time
// ends in one failed read and no endless rereading. What the connector
// announces is recorded as the watch's last report, so the service noticing
// the same change later is not a second one.
void TPCSCConnector::CardLost(unsigned connection, bool left) {
    const bool knownRemoved = hasPrevious_ && (previous_.eventState & SCARD_STATE_PRESENT) == 0;
    if (!watcher_ || connection != connectionNumber_ || connected_ || knownRemoved) {
        return;
    }
    const std::optional<DWORD> service = ServiceState();
    const DWORD events =
        service ? (*service & EventCounterMask) : (previous_.eventState & EventCounterMask);
    const bool readerEmpty = service && (*service & SCARD_STATE_PRESENT) == 0;
    const bool counterMoved =
        hasPrevious_ && service && events != (previous_.eventState & EventCounterMask);
    if (left || readerEmpty || counterMoved) {
        const unsigned watchNumber = watchNumber_;
        FireRemoved();
        if (watchNumber != watchNumber_) {
            return;
        }
        previous_.freshContext = false;
        previous_.eventState = (service ? *service : previous_.eventState);
        previous_.eventState =
            (previous_.eventState & ~DWORD{SCARD_STATE_PRESENT}) | SCARD_STATE_EMPTY;
        hasPrevious_ = true;
    } else if (rereadAtEvents_ == events) {
        qCInfo(lcPcsc) << "the card failed a command again; it is read anew when inserted again";
        return;
    }
    rereadAtEvents_ = events;
    lostAtEvents_ = events;
    lostCardProbesLeft_ = LostCardProbes;
    lostCardProbe_.start(LostCardFirstProbe);
}

void TPCSCConnector::ProbeLostCard() {
    // The watch ended, or the service has counted a card event since the
    // loss: its reports rule again.
    const bool serviceNoticed =
        hasPrevious_ && (previous_.eventState & EventCounterMask) != lostAtEvents_;
    if (!watcher_ || serviceNoticed || connected_) {
        lostCardProbe_.stop();
        return;
    }
    lostCardProbe_.setInterval(LostCardProbeInterval);
    if (!CardAnswers()) {
        if (--lostCardProbesLeft_ <= 0) {
            lostCardProbe_.stop();
        }
        return;
    }
    lostCardProbe_.stop();
    SCARD_READERSTATE state{};
    state.szReader = readerName_.c_str();
    state.dwCurrentState = SCARD_STATE_UNAWARE;
    if (SCardGetStatusChange(context_, 0, &state, 1) == SCARD_S_SUCCESS) {
        previous_.eventState = state.dwEventState & ~DWORD{SCARD_STATE_CHANGED};
    } else {
        previous_.eventState =
            (previous_.eventState & ~DWORD{SCARD_STATE_EMPTY}) | SCARD_STATE_PRESENT;
    }
    Announce(onCardInserted_);
}

std::optional<DWORD> TPCSCConnector::ServiceState() {
    SCARD_READERSTATE state{};
    state.szReader = readerName_.c_str();
    state.dwCurrentState = SCARD_STATE_UNAWARE;
    if (SCardGetStatusChange(context_, 0, &state, 1) != SCARD_S_SUCCESS) {
        return std::nullopt;
    }
    return state.dwEventState & ~DWORD{SCARD_STATE_CHANGED};
}

// The service may still think the old card powered, and a connection alone
// does not reach the card: the reset does.
bool TPCSCConnector::CardAnswers() {
    if (!ConnectCard()) {
        return false;
    }
    DWORD protocol = 0;
    const bool answered =
        SCardReconnect(card_, SCARD_SHARE_SHARED, SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1,
                       SCARD_RESET_CARD, &protocol) == SCARD_S_SUCCESS;
    EndConnection(SCARD_LEAVE_CARD);
    return answered;
}

void TPCSCConnector::HandleReport(unsigned watchNumber, const PcscWatcher::Report& report) {
    if (watchNumber != watchNumber_) {
        return;
    }
    // While the reader is tried for a lost card, a report with no new card
    // event is the service's stale view of the old card: the tries decide.
    if (lostCardProbe_.isActive() && !report.freshContext &&
        (report.eventState & EventCounterMask) == lostAtEvents_) {
        return;
    }
    if (report.freshContext) {
        // The service started again and counts card events from anew.
        rereadAtEvents_.reset();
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
    if (change.inserted) {
        Announce(onCardInserted_);
    }
}

// The handlers run a reader scan, which registers them anew: the function
// object that runs would be destroyed under its own feet, so a copy runs.
void TPCSCConnector::Announce(const CardEvent& handler) {
    const CardEvent running = handler;
    if (running) {
        running(this);
    }
}
