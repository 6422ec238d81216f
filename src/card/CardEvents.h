#pragma once
// The card monitor's card events: an insertion into the watched reader is
// logged, rescanned at once and announced to the NotifyWindow as
// WM_CARD_READY 500 ms later (insertions within that time are ignored); a
// removal is logged and announced as WM_CARD_REMOVED at once.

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

    CardMonitorLog& log_;
    CardAccess& access_;
    std::unique_ptr<SingleShotTimer> prellTimer;
};
