// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card monitor's card events: an insertion into the watched reader is
// logged, rescanned at once and announced to the NotifyWindow as
// WM_CARD_READY 500 ms later (insertions within that time are ignored); a
// removal is logged, ends a running debounce and is announced as
// WM_CARD_REMOVED at once. Both name the reader when the connector says
// which.
//
// An insertion ignored inside the debounce may be the card that is really in
// the reader: one put back quickly, or one the service showed only after the
// scan had looked. So when the debounce ends without a card connection and
// it ignored an insertion, that insertion's scan runs then and the debounce
// starts again, once per accepted insertion: a card that never answers still
// ends in one failed read.

#include "card/SingleShotTimer.h"

#include <memory>

class CardAccess;
class CardConnector;
class CardMonitorLog;

class CardEvents {
public:
    static constexpr int DebounceMilliseconds = 500;

    // The debounce runs on prellTimer; the program passes Qt's clock.
    CardEvents(CardMonitorLog& log, CardAccess& access,
               std::unique_ptr<SingleShotTimer> prellTimer);

    // sender is the connector when it fired the event, nullptr when the scan
    // calls it after finding the QOR application.
    void pcsc2CardInserted(CardConnector* sender);
    void pcsc2CardRemoved(CardConnector* sender);
    void prellTimerTimer();

    bool DebounceRunning() const { return prellTimer->IsActive(); }

private:
    void Notify(int type);
    void LogReader(const CardConnector& sender);

    CardMonitorLog& log_;
    CardAccess& access_;
    std::unique_ptr<SingleShotTimer> prellTimer;
    bool ignoredInsertion_ = false;
    bool rescanned_ = false;
};
