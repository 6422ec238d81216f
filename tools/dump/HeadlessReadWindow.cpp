#include "HeadlessReadWindow.h"

#include <QCoreApplication>

void HeadlessReadWindow::ProcessPendingEvents() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents();
    }
}
