// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's names match its desktop entry and its AppStream metainfo, so
// the desktop can tie the running window to the entry and its icon, and a
// software centre the entry to the metainfo.

#include "app/desktop/ApplicationIdentity.h"

#include "util/ProgramVersion.h"

#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QTextStream>
#include <QXmlStreamReader>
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
    // The Wayland app id names the entry, as its file name.
    const QString appId = QGuiApplication::desktopFileName();
    EXPECT_EQ(appId, QString::fromLatin1(DesktopFileName));
    const auto entry =
        DesktopEntry(QStringLiteral(VENNIK_PACKAGING_DIR "/") + appId + QStringLiteral(".desktop"));
    // Qt's X11 window class is the application name, still the program's.
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("vennik"));
    EXPECT_EQ(entry.value("StartupWMClass"), QCoreApplication::applicationName());
    // The program, with the file the desktop opens it on.
    EXPECT_EQ(entry.value("Exec"), QCoreApplication::applicationName() + QStringLiteral(" %f"));
    EXPECT_EQ(entry.value("Icon"), appId);
    EXPECT_EQ(QCoreApplication::applicationVersion(), QString::fromLatin1(VennikVersion));
}

// Software centres find the entry through the metainfo: its id and
// launchable are the app id, and so is its file name.
TEST(ApplicationIdentity, MetainfoNamesTheSameId) {
    const QString appId = QString::fromLatin1(DesktopFileName);
    QFile file(QStringLiteral(VENNIK_PACKAGING_DIR "/") + appId +
               QStringLiteral(".metainfo.xml.in"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QXmlStreamReader xml(&file);
    QString id;
    QString launchable;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QStringLiteral("id")) {
            id = xml.readElementText();
        } else if (xml.name() == QStringLiteral("launchable")) {
            EXPECT_EQ(xml.attributes().value("type"), QStringLiteral("desktop-id"));
            launchable = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(id, appId);
    EXPECT_EQ(launchable, appId + QStringLiteral(".desktop"));
}
