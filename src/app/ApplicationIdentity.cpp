// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ApplicationIdentity.h"

#include "util/ProgramVersion.h"

#include <QGuiApplication>

void NameApplication() {
    // Qt takes the X11 window class from the application name; set, it no
    // longer depends on the name the program was started by.
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationId));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(VennikVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ApplicationId));
}
