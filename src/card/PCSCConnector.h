// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC/SC reader component over the system's smart-card service (pcsc-lite,
// winscard on Windows): the only code that calls the SCard API. It lives on
// the UI thread; a watcher thread of its own watches every reader and the
// reader list, and the card events fire back on the UI thread: insertion and
// removal in the selected reader, and, while that holds no card, a card
// arriving in any reader (CompareSnapshots).

#include "card/CardConnector.h"
#include "card/PcscWatcher.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

class TPCSCConnector : public QObject, public CardConnector {
    Q_OBJECT
public:
    explicit TPCSCConnector(QObject* parent = nullptr);
    // Cancels and joins the watch at once, ends the connection and the context.
    ~TPCSCConnector() override;

    const std::vector<std::string>& ReaderList() const override { return readerList_; }
    int NumReaders() const override { return static_cast<int>(readerList_.size()); }
    int UseReaderNum() const override { return useReaderNum_; }
    void SetUseReaderNum(int index) override;
    const Bytes& AttrCardATR() const override { return cardAtr_; }
    int AttrProtocol() const override { return protocol_; }

    void SetOnCardInserted(CardEvent handler) override { onCardInserted_ = std::move(handler); }
    void SetOnCardRemoved(CardEvent handler) override { onCardRemoved_ = std::move(handler); }

    bool ListReaders() override;
    std::string ServiceFailure() const override { return serviceFailure_; }
    bool StartWatch() override;
    void StopWatch() override;
    bool ConnectCard() override;
    bool CardInUse() const override { return cardInUse_; }
    std::string EventReader() const override { return eventReader_; }
    std::vector<std::string> CurrentReaders() const override;
    std::vector<WatchedReader> WatchedReaders() const override;
    void DisconnectCard() override;
    Bytes TransmitBytes(const Bytes& command) override;
    std::size_t OversizedAnswerLength() const override { return oversizedAnswerLength_; }

    // From now on each connection holds a transaction while it lasts, so no
    // other program's commands come between this one's, and ends leaving
    // the card as it is: never a reset, also after a lost card. For a batch
    // read beside the viewer or another program, which would take a reset
    // for a card pulled.
    void HoldConnections() { holdConnections_ = true; }

    bool Watching() const { return watcher_ != nullptr; }
    // Whether the reader is still being tried for a card after a lost one.
    bool ProbingForLostCard() const { return lostCardProbe_.isActive(); }
    // The last picture of the readers the running watch handed over (card
    // events counted in the upper 16 bits), nothing before its first: equal
    // to the service's view once every card event has been handled.
    std::optional<PcscWatcher::Snapshot> WatchedPicture() const;

private:
    void EndWatch();
    void EndConnection(DWORD disposition);
    void ReleaseContext();
    bool EstablishContext();
    // The service went away under the context: a new one, when it is back.
    bool RenewContext(LONG rv);
    void HandleSnapshot(unsigned watchNumber, PcscWatcher::Snapshot snapshot);
    // The selected reader's state in the last picture, and setting it there.
    std::optional<DWORD> SelectedState() const;
    void SetSelectedState(DWORD state);
    // The readers as the service shows them now, for a listing made before
    // the watch's first picture.
    PcscWatcher::Snapshot ServiceSnapshot() const;
    void FireRemoved();
    void Announce(const CardEvent& handler);
    // A transmit got no answer; left when it said the card left.
    void CardLost(unsigned connection, bool left);
    void ProbeLostCard();
    // Whether a card in the reader answers a reset, now.
    bool CardAnswers();
    // The watched reader's state as the service shows it now.
    std::optional<DWORD> ServiceState();

    SCARDCONTEXT context_ = 0;
    bool hasContext_ = false;
    SCARDHANDLE card_ = 0;
    bool connected_ = false;
    bool holdConnections_ = false;
    // Counts connections, so the end of a removal does not end a connection
    // that the removal handler made itself.
    unsigned connectionNumber_ = 0;

    std::string serviceFailure_;
    std::vector<std::string> readerList_;
    int useReaderNum_ = -1;
    std::string readerName_;
    Bytes cardAtr_;
    int protocol_ = 0;
    std::size_t oversizedAnswerLength_ = 0;

    CardEvent onCardInserted_;
    CardEvent onCardRemoved_;

    bool cardInUse_ = false;
    std::string eventReader_;

    std::unique_ptr<PcscWatcher> watcher_;
    // Counts watches, so reports still queued from an ended watch are dropped.
    unsigned watchNumber_ = 0;
    // The readers as last seen: the watch's latest picture, or before its
    // first, what the listing saw, so cards already in are no insertions.
    std::optional<PcscWatcher::Snapshot> previous_;
    bool watchReported_ = false;
    // After a card was lost, the reader is tried a few times for a card that
    // came back before the service noticed it was gone.
    QTimer lostCardProbe_;
    int lostCardProbesLeft_ = 0;
    // The service's card-event count when the card was lost.
    DWORD lostAtEvents_ = 0;
    // The count at the last reread that no sign of a removal led to: one
    // per insertion of the card.
    std::optional<DWORD> rereadAtEvents_;
    // How often the service started again under the watch: its card-event
    // counts begin anew each time.
    unsigned serviceStarts_ = 0;
};
