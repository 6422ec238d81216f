// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's names match its desktop entry, so the desktop can tie the
// running window to the entry and its icon.

#include "app/ApplicationIdentity.h"

#include "util/ProgramVersion.h"

#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {
// The keys of the [Desktop Entry] group.
QMap<QString, QString> DesktopEntry(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    QTextStream in(&file);
    QMap<QString, QString> keys;
    bool inEntry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith('[')) {
            inEntry = line == QStringLiteral("[Desktop Entry]");
        } else if (inEntry && line.contains('=')) {
            keys.insert(line.section('=', 0, 0), line.section('=', 1));
        }
    }
    return keys;
}
} // namespace

TEST(ApplicationIdentity, NamesMatchTheDesktopEntry) {
    NameApplication();
    const QString desktopFile = QGuiApplication::desktopFileName() + QStringLiteral(".desktop");
    const auto entry = DesktopEntry(QStringLiteral(VENNIK_PACKAGING_DIR "/") + desktopFile);
    // Qt's X11 window class is the application name.
    EXPECT_EQ(entry.value("StartupWMClass"), QCoreApplication::applicationName());
    EXPECT_EQ(entry.value("Exec"), QCoreApplication::applicationName());
    EXPECT_EQ(entry.value("Icon"), QString::fromLatin1(ApplicationId));
    EXPECT_EQ(QCoreApplication::applicationVersion(), QString::fromLatin1(VennikVersion));
}
