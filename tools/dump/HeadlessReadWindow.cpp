// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeadlessReadWindow.h"

#include <QCoreApplication>

// Handles queued Qt events during a read, if an application object exists.
void HeadlessReadWindow::ProcessPendingEvents() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents();
    }
}
