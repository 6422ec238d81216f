#include "card/CardEvents.h"

#include "card/CardAccess.h"
#include "card/CardMessages.h"
#include "card/CardMonitorLog.h"
#include "card/LogColour.h"

#include <QCoreApplication>
#include <QEvent>

CardEvents::CardEvents(CardMonitorLog& log, CardAccess& access) : log_(log), access_(access) {
    prellTimer.setSingleShot(true);
    prellTimer.setInterval(DebounceMilliseconds);
    // Never early: the card is ready no sooner than 500 ms after insertion.
    prellTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&prellTimer, &QTimer::timeout, &prellTimer, [this] { prellTimerTimer(); });
}

void CardEvents::pcsc2CardInserted(CardConnector* sender) {
    if (prellTimer.isActive()) {
        return;
    }
    prellTimer.start();
    if (sender != nullptr) {
        log_.AddColoredLine("Karte gesteckt", LogColour::Maroon);
        access_.StartCard();
    }
}

void CardEvents::pcsc2CardRemoved(CardConnector*) {
    log_.AddColoredLine("Karte gezogen", LogColour::Maroon);
    Notify(WM_CARD_REMOVED);
}

void CardEvents::prellTimerTimer() {
    prellTimer.stop();
    Notify(WM_CARD_READY);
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
