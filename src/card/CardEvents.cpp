// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/CardEvents.h"

#include "card/CardAccess.h"
#include "card/CardConnector.h"
#include "card/CardMessages.h"
#include "card/CardMonitorLog.h"
#include "card/LogColour.h"
#include "card/ReaderName.h"

#include <QCoreApplication>
#include <QEvent>

CardEvents::CardEvents(CardMonitorLog& log, CardAccess& access,
                       std::unique_ptr<SingleShotTimer> prellTimer)
    : log_(log), access_(access), prellTimer(std::move(prellTimer)) {
    this->prellTimer->SetTimeout([this] { prellTimerTimer(); });
}

void CardEvents::pcsc2CardInserted(CardConnector* sender) {
    // A repeated insertion neither restarts nor extends the running debounce.
    if (prellTimer->IsActive()) {
        // The scan's own call after it found the card is no insertion.
        ignoredInsertion_ = ignoredInsertion_ || sender != nullptr;
        return;
    }
    ignoredInsertion_ = false;
    rescanned_ = false;
    prellTimer->Start(DebounceMilliseconds);
    if (sender != nullptr) {
        log_.AddColoredLine("Karte gesteckt", LogColour::Maroon);
        LogReader(*sender);
        access_.StartCard();
    }
}

void CardEvents::pcsc2CardRemoved(CardConnector* sender) {
    // The insertion being debounced is gone: its read would only fail.
    prellTimer->Stop();
    ignoredInsertion_ = false;
    log_.AddColoredLine("Karte gezogen", LogColour::Maroon);
    if (sender != nullptr) {
        LogReader(*sender);
    }
    Notify(WM_CARD_REMOVED);
}

void CardEvents::prellTimerTimer() {
    prellTimer->Stop();
    if (ignoredInsertion_ && !rescanned_ && access_.Connector().AttrCardATR().empty()) {
        ignoredInsertion_ = false;
        rescanned_ = true;
        prellTimer->Start(DebounceMilliseconds);
        access_.StartCard();
        return;
    }
    Notify(WM_CARD_READY);
}

// On a line of its own, as the scan names the reader it tests: with several
// readers, the log says which one the event was in.
void CardEvents::LogReader(const CardConnector& sender) {
    const std::string reader = sender.EventReader();
    if (!reader.empty()) {
        log_.AddColoredLine(ReaderNameCp1252(reader), LogColour::Maroon);
    }
}

void CardEvents::Notify(int type) {
    QObject* window = access_.NotifyWindow();
    if (window == nullptr) {
        return;
    }
    // Sent, not posted: the window has handled it when this returns.
    QEvent message(static_cast<QEvent::Type>(type));
    QCoreApplication::sendEvent(window, &message);
}
