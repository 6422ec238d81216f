// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/CardMonitor.h"

#include "card/CardAccess.h"

CardMonitor::CardMonitor(MonitorSurface& surface, CardAccess& access)
    : CardMonitor(surface, access, std::make_unique<QtSingleShotTimer>()) {}

// events_ is built on log_, so log_ has to stay declared before it in the class.
CardMonitor::CardMonitor(MonitorSurface& surface, CardAccess& access,
                         std::unique_ptr<SingleShotTimer> debounceTimer)
    : surface_(surface), access_(access), log_(surface),
      events_(log_, access, std::move(debounceTimer)) {
    // Registered last, so access gets no pointer to a monitor whose log and events are still
    // unbuilt.
    access_.SetMonitor(this);
}

CardMonitor::~CardMonitor() {
    log_.SetLogging(false);
    // Another monitor may have registered since; its registration must survive this one's end.
    if (access_.Monitor() == this) {
        access_.SetMonitor(nullptr);
    }
}

void CardMonitor::ShowMonitor(bool logging, bool visible) {
    surface_.SetWindowVisible(visible);
    log_.SetLogging(logging);
}
