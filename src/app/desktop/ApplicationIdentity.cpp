// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop/ApplicationIdentity.h"

#include "util/ProgramVersion.h"

#include <QGuiApplication>

void NameApplication() {
    // Qt takes the X11 window class from the application name; set, it no
    // longer depends on the name the program was started by.
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(VennikVersion));
    // Qt's wayland platform sends it as the window's app id.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopFileName));
}
