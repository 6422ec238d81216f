// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop/VennikApplication.h"

#include "app/desktop/ApplicationIdentity.h"

VennikApplication::VennikApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The program ends by its main window or the abort button, never because
    // a dialog happened to be the last window closed.
    setQuitOnLastWindowClosed(false);
    NameApplication();
}

bool VennikApplication::notify(QObject* receiver, QEvent* event) {
    return DeliverGuarded([&] { return QApplication::notify(receiver, event); }, prompt_);
}
