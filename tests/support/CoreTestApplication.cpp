// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the layers below the windows: an event loop for the card layer's
// timers and the connector's queued calls, no widgets.

#include "TestApplication.h"

std::unique_ptr<QCoreApplication> TestApplication(int& argc, char** argv) {
    return std::make_unique<QCoreApplication>(argc, argv);
}
