// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/PCSCConnector.h"

#include "card/CardPresence.h"
#include "card/PcscLog.h"

#include <QMetaObject>

#include <algorithm>

namespace {

// One exchange's answer is at most as long as a command may be; a longer
// one is refused by PC/SC as too long for the buffer, with its length.
constexpr std::size_t ReceiveBufferSize = CardConnector::MaxApduLength;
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
    return rv == SCARD_W_REMOVED_CARD || rv == SCARD_W_RESET_CARD || rv == SCARD_E_NO_SMARTCARD ||
           rv == SCARD_E_READER_UNAVAILABLE || rv == SCARD_E_UNKNOWN_READER;
}

// Results that say the context is dead: the service stopped or restarted.
bool ContextDead(LONG rv) {
    return rv == SCARD_E_NO_SERVICE || rv == SCARD_E_SERVICE_STOPPED ||
           rv == SCARD_E_INVALID_HANDLE || rv == SCARD_F_COMM_ERROR;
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
    previous_.reset();
    watchReported_ = false;
}

std::optional<PcscWatcher::Snapshot> TPCSCConnector::WatchedPicture() const {
    if (!watcher_ || !watchReported_) {
        return std::nullopt;
    }
    return previous_;
}

std::optional<DWORD> TPCSCConnector::SelectedState() const {
    if (!previous_) {
        return std::nullopt;
    }
    for (const PcscWatcher::ReaderState& reader : previous_->readers) {
        if (reader.name == readerName_) {
            return reader.eventState;
        }
    }
    return std::nullopt;
}

void TPCSCConnector::SetSelectedState(DWORD state) {
    if (!previous_) {
        previous_.emplace();
    }
    for (PcscWatcher::ReaderState& reader : previous_->readers) {
        if (reader.name == readerName_) {
            reader.eventState = state;
            return;
        }
    }
    previous_->readers.push_back({readerName_, state});
}

std::vector<std::string> TPCSCConnector::CurrentReaders() const {
    if (!watchReported_) {
        return readerList_;
    }
    std::vector<std::string> names;
    for (const PcscWatcher::ReaderState& reader : previous_->readers) {
        names.push_back(reader.name);
    }
    return names;
}

// Before the watch's first picture, the listing's picture tells.
std::vector<CardConnector::WatchedReader> TPCSCConnector::WatchedReaders() const {
    std::vector<WatchedReader> readers;
    for (const std::string& name : CurrentReaders()) {
        WatchedReader reader{name, false, false, 0};
        if (previous_) {
            for (const PcscWatcher::ReaderState& state : previous_->readers) {
                if (state.name == name) {
                    reader.cardPresent = (state.eventState & SCARD_STATE_PRESENT) != 0;
                    reader.held = (state.eventState & SCARD_STATE_EXCLUSIVE) != 0;
                    reader.insertion = (std::uint64_t{serviceStarts_} << 16) |
                                       ((state.eventState & EventCounterMask) >> 16);
                }
            }
        }
        readers.push_back(std::move(reader));
    }
    return readers;
}

void TPCSCConnector::EndConnection(DWORD disposition) {
    if (connected_) {
        if (holdConnections_) {
            disposition = SCARD_LEAVE_CARD;
            SCardEndTransaction(card_, SCARD_LEAVE_CARD);
        }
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

bool TPCSCConnector::EstablishContext() {
    const LONG rv = SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context_);
    if (rv != SCARD_S_SUCCESS) {
        LogPcscFailure("SCardEstablishContext", rv);
        if (PcscServiceUnreachable(rv)) {
            serviceFailure_ = PcscFailure("SCardEstablishContext", rv);
        }
        return false;
    }
    hasContext_ = true;
    return true;
}

// SCardIsValidContext still says yes for a context the restarted service no
// longer knows; only a call's result tells.
bool TPCSCConnector::RenewContext(LONG rv) {
    if (!ContextDead(rv)) {
        return false;
    }
    qCInfo(lcPcsc) << "the PC/SC context is dead; making a new one";
    EndConnection(SCARD_LEAVE_CARD);
    ReleaseContext();
    return EstablishContext();
}

// The watch keeps running: it watches every reader, whatever this listing
// finds, and its queued pictures stay valid.
bool TPCSCConnector::ListReaders() {
    EndConnection(SCARD_LEAVE_CARD);
    ReleaseContext();
    readerList_.clear();
    serviceFailure_.clear();
    if (!EstablishContext()) {
        return false;
    }
    LONG rv = ListReaderNames(context_, readerList_);
    if (RenewContext(rv)) {
        rv = ListReaderNames(context_, readerList_);
    }
    if (rv != SCARD_S_SUCCESS) {
        LogPcscFailure("SCardListReaders", rv);
        if (PcscServiceUnreachable(rv)) {
            serviceFailure_ = PcscFailure("SCardListReaders", rv);
        }
        return false;
    }
    if (readerList_.empty()) {
        // What the service says then, for whoever looks for the reader.
        LogPcscFailure("SCardListReaders", SCARD_E_NO_READERS_AVAILABLE);
    }
    if (!watchReported_) {
        previous_ = ServiceSnapshot();
    }
    return !readerList_.empty();
}

PcscWatcher::Snapshot TPCSCConnector::ServiceSnapshot() const {
    PcscWatcher::Snapshot snapshot;
    std::vector<SCARD_READERSTATE> states(readerList_.size());
    for (std::size_t i = 0; i < readerList_.size(); ++i) {
        states[i].szReader = readerList_[i].c_str();
        states[i].dwCurrentState = SCARD_STATE_UNAWARE;
    }
    if (states.empty() ||
        SCardGetStatusChange(context_, 0, states.data(), static_cast<DWORD>(states.size())) !=
            SCARD_S_SUCCESS) {
        return snapshot;
    }
    for (std::size_t i = 0; i < readerList_.size(); ++i) {
        snapshot.readers.push_back(
            {readerList_[i], states[i].dwEventState & ~DWORD{SCARD_STATE_CHANGED}});
    }
    return snapshot;
}

void TPCSCConnector::SetUseReaderNum(int index) {
    lostCardProbe_.stop();
    EndConnection(SCARD_LEAVE_CARD);
    if (index >= 0 && index < NumReaders()) {
        useReaderNum_ = index;
        readerName_ = readerList_[static_cast<std::size_t>(index)];
    } else {
        useReaderNum_ = -1;
        readerName_.clear();
    }
}

// Without the service the watch runs all the same: it waits for the
// service, and its first picture shows the readers then.
bool TPCSCConnector::StartWatch() {
    if (watcher_) {
        return true;
    }
    const unsigned watchNumber = watchNumber_;
    watcher_ =
        std::make_unique<PcscWatcher>([this, watchNumber](const PcscWatcher::Snapshot& snapshot) {
            QMetaObject::invokeMethod(
                this, [this, watchNumber, snapshot] { HandleSnapshot(watchNumber, snapshot); },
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
    cardInUse_ = false;
    SCARDHANDLE card = 0;
    DWORD activeProtocol = 0;
    const auto connect = [&] {
        return SCardConnect(context_, readerName_.c_str(), SCARD_SHARE_SHARED,
                            SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &card, &activeProtocol);
    };
    LONG rv = connect();
    if (RenewContext(rv)) {
        rv = connect();
    }
    if (rv != SCARD_S_SUCCESS) {
        LogPcscFailure("SCardConnect", rv, readerName_);
        cardInUse_ = rv == SCARD_E_SHARING_VIOLATION;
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
            LogPcscFailure("SCardStatus", rv, readerName_);
        }
        SCardDisconnect(card, SCARD_LEAVE_CARD);
        return false;
    }
    if (holdConnections_) {
        // Waits while another program holds a transaction on the card.
        rv = SCardBeginTransaction(card);
        if (rv != SCARD_S_SUCCESS) {
            LogPcscFailure("SCardBeginTransaction", rv, readerName_);
            SCardDisconnect(card, SCARD_LEAVE_CARD);
            return false;
        }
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
    oversizedAnswerLength_ = 0;
    if (!connected_ || command.empty() || command.size() > MaxApduLength) {
        return {};
    }
    const SCARD_IO_REQUEST* sendPci = protocol_ == 2 ? SCARD_PCI_T1 : SCARD_PCI_T0;
    Bytes response(ReceiveBufferSize);
    DWORD responseLength = static_cast<DWORD>(response.size());
    const LONG rv =
        SCardTransmit(card_, sendPci, command.data(), static_cast<DWORD>(command.size()), nullptr,
                      response.data(), &responseLength);
    if (rv == SCARD_E_INSUFFICIENT_BUFFER) {
        // The card answered, and the card is still there: pcscd names the
        // length of what it could not hand out.
        oversizedAnswerLength_ = std::max<std::size_t>(responseLength, ReceiveBufferSize + 1);
        return {};
    }
    if (rv != SCARD_S_SUCCESS) {
        LogPcscFailure("SCardTransmit", rv, readerName_);
        if (PcscServiceUnreachable(rv)) {
            serviceFailure_ = PcscFailure("SCardTransmit", rv);
        }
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
    const std::optional<DWORD> before = SelectedState();
    const bool knownRemoved = before && (*before & SCARD_STATE_PRESENT) == 0;
    if (!watcher_ || connection != connectionNumber_ || connected_ || knownRemoved) {
        return;
    }
    const std::optional<DWORD> service = ServiceState();
    const DWORD beforeEvents = before ? (*before & EventCounterMask) : 0;
    const DWORD events = service ? (*service & EventCounterMask) : beforeEvents;
    const bool readerEmpty = service && (*service & SCARD_STATE_PRESENT) == 0;
    const bool counterMoved = before && service && events != beforeEvents;
    if (left || readerEmpty || counterMoved) {
        const unsigned watchNumber = watchNumber_;
        eventReader_ = readerName_;
        FireRemoved();
        if (watchNumber != watchNumber_) {
            return;
        }
        const DWORD state = service ? *service : before.value_or(0);
        SetSelectedState((state & ~DWORD{SCARD_STATE_PRESENT}) | SCARD_STATE_EMPTY);
    } else if (rereadAtEvents_ == events) {
        qCInfo(lcPcsc) << "the card failed a command again; it is read anew when inserted again";
        return;
    }
    if (holdConnections_) {
        // Trying the reader for the card takes a reset.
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
    const std::optional<DWORD> selected = SelectedState();
    const bool serviceNoticed = selected && (*selected & EventCounterMask) != lostAtEvents_;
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
        SetSelectedState(state.dwEventState & ~DWORD{SCARD_STATE_CHANGED});
    } else {
        SetSelectedState((selected.value_or(0) & ~DWORD{SCARD_STATE_EMPTY}) | SCARD_STATE_PRESENT);
    }
    eventReader_ = readerName_;
    Announce(onCardInserted_);
}

std::optional<DWORD> TPCSCConnector::ServiceState() {
    SCARD_READERSTATE state{};
    state.szReader = readerName_.c_str();
    state.dwCurrentState = SCARD_STATE_UNAWARE;
    const LONG rv = SCardGetStatusChange(context_, 0, &state, 1);
    if (rv == SCARD_E_UNKNOWN_READER) {
        // The reader is gone, and so is its card.
        return DWORD{SCARD_STATE_UNKNOWN};
    }
    if (rv != SCARD_S_SUCCESS) {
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

void TPCSCConnector::HandleSnapshot(unsigned watchNumber, PcscWatcher::Snapshot snapshot) {
    if (watchNumber != watchNumber_) {
        return;
    }
    // While the reader is tried for a lost card, a picture with no new card
    // event in it is the service's stale view of the old card: the tries
    // decide about the selected reader.
    const std::optional<DWORD> selected = SelectedState();
    for (PcscWatcher::ReaderState& reader : snapshot.readers) {
        if (reader.name == readerName_ && lostCardProbe_.isActive() && !snapshot.freshContext &&
            (reader.eventState & EventCounterMask) == lostAtEvents_ && selected) {
            reader.eventState = *selected;
        }
    }
    if (snapshot.freshContext) {
        // The service started again and counts card events from anew.
        rereadAtEvents_.reset();
        ++serviceStarts_;
    }
    if (!watchReported_ && previous_ && !lostCardProbe_.isActive()) {
        // The listing saw the other readers' cards before the scan looked
        // at them; the selected reader's card is announced on the watch's
        // first picture as ever, which the debounce of a scan that found it
        // takes in. A card lost during the scan is the tries' to announce.
        std::erase_if(previous_->readers,
                      [this](const auto& reader) { return reader.name == readerName_; });
    }
    const ReadersChange change =
        CompareSnapshots(previous_ ? &*previous_ : nullptr, snapshot, readerName_);
    previous_ = std::move(snapshot);
    watchReported_ = true;

    if (change.removed) {
        eventReader_ = change.removedFrom;
        FireRemoved();
        // The handler may have restarted or ended the watch.
        if (watchNumber != watchNumber_) {
            return;
        }
    }
    if (change.inserted) {
        eventReader_ = change.insertedInto;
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
