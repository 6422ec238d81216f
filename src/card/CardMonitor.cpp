#include "card/CardMonitor.h"

#include "card/CardAccess.h"

CardMonitor::CardMonitor(MonitorSurface& surface, CardAccess& access)
    : surface_(surface), access_(access), log_(surface), events_(log_, access) {
    access_.SetMonitor(this);
}

CardMonitor::~CardMonitor() {
    log_.SetLogging(false);
    if (access_.Monitor() == this) {
        access_.SetMonitor(nullptr);
    }
}

void CardMonitor::ShowMonitor(bool logging, bool visible) {
    surface_.SetWindowVisible(visible);
    log_.SetLogging(logging);
}
