// SPDX-License-Identifier: GPL-3.0-or-later
// The vennik program on a Wayland compositor: weston's headless back end and
// Qt's wayland platform, on the rig with the demo card. The viewer reads the
// card, its windows reach the compositor drawn, and each names itself by the
// app id, the desktop entry's name. libwayland's own trace of the client's
// requests (WAYLAND_DEBUG) shows what the compositor was told.

#include "RigControl.h"
#include "SampledColours.h"
#include "SimCard.h"
#include "Waits.h"

#include "app/desktop/ApplicationIdentity.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace {
// Why the Wayland run cannot be tried on this machine; empty when it can.
QString MissingForWayland() {
    if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty()) {
        return QStringLiteral("weston is not installed (scripts/deps installs it)");
    }
    const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                           QStringLiteral("/platforms/libqwayland-generic.so");
    if (!QFileInfo::exists(plugin)) {
        return QStringLiteral("Qt's wayland platform (qt6-wayland) is not installed "
                              "(scripts/deps installs it)");
    }
    return {};
}

// weston on its headless back end, its socket in a runtime folder of its own
// (mode 0700, as libwayland and Qt want it). Stopped when destroyed.
class HeadlessWeston {
public:
    static constexpr char SocketName[] = "wayland-vennik";

    HeadlessWeston() : log_(runtime_.filePath(QStringLiteral("weston.log"))) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DISPLAY"));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        // No weston.ini of the machine's, and no screen lock while it waits.
        process_.start(QStringLiteral("weston"),
                       {QStringLiteral("--backend=headless-backend.so"),
                        QStringLiteral("--socket=%1").arg(QLatin1String(SocketName)),
                        QStringLiteral("--no-config"), QStringLiteral("--idle-time=0"),
                        QStringLiteral("--width=1280"), QStringLiteral("--height=1024"),
                        QStringLiteral("--log=%1").arg(log_)});
    }
    ~HeadlessWeston() {
        process_.terminate();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }
    HeadlessWeston(const HeadlessWeston&) = delete;
    HeadlessWeston& operator=(const HeadlessWeston&) = delete;

    // Clients may connect once the socket is there: weston handles them
    // after its shell is loaded.
    bool WaitUntilListening() {
        return WaitUntil([&] {
            return process_.state() == QProcess::Running &&
                   QFileInfo(runtime_.filePath(QLatin1String(SocketName))).exists();
        });
    }
    bool Running() const { return process_.state() == QProcess::Running; }
    QString RuntimeDir() const { return runtime_.path(); }
    // What weston said, for failure messages.
    QString Said() {
        QFile log(log_);
        const QString logged =
            log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
        return QString::fromLocal8Bit(process_.readAll()) + logged;
    }

private:
    QTemporaryDir runtime_;
    QString log_;
    QProcess process_;
};

// The requests of one kind that the client's Wayland trace shows, as their
// argument lists: "-> xdg_toplevel@25.set_app_id("...")" gives "\"...\"".
QStringList Requests(const QString& trace, const QString& request) {
    const QRegularExpression line(QStringLiteral("-> %1\\((.*)\\)$").arg(request),
                                  QRegularExpression::MultilineOption);
    QStringList arguments;
    for (auto match = line.globalMatch(trace); match.hasNext();) {
        arguments.append(match.next().captured(1));
    }
    return arguments;
}

// The first capture of the first request in the trace that matches; empty
// when none does.
QString FirstCapture(const QString& trace, const QString& request) {
    return QRegularExpression(QStringLiteral("-> ") + request).match(trace).captured(1);
}
} // namespace

TEST(WaylandViewer, ReadsTheDemoCardAndShowsItUnderItsAppId) {
    if (!OnRig()) {
        GTEST_SKIP() << "not running under scripts/rig";
    }
    if (const QString missing = MissingForWayland(); !missing.isEmpty()) {
        GTEST_SKIP() << missing.toStdString();
    }
    ASSERT_TRUE(BlockUntilCardState("Virtual PCD 00 01", false));
    SimCard card("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState("Virtual PCD 00 01", true)) << card.Output().toStdString();

    HeadlessWeston weston;
    struct stat runtime {};
    ASSERT_EQ(stat(QFile::encodeName(weston.RuntimeDir()).constData(), &runtime), 0);
    EXPECT_EQ(runtime.st_mode & 0777, 0700u);
    ASSERT_TRUE(weston.WaitUntilListening()) << weston.Said().toStdString();

    // The viewer leaves a picture of its main window once the read is over
    // and ends (VENNIK_SCREENSHOT), on weston and nowhere else.
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("main.png"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), weston.RuntimeDir());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"),
                       QLatin1String(HeadlessWeston::SocketName));
    environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    environment.insert(QStringLiteral("VENNIK_SCREENSHOT"), picture);
    environment.remove(QStringLiteral("DISPLAY"));
    QProcess viewer;
    viewer.setProcessEnvironment(environment);
    viewer.setProcessChannelMode(QProcess::MergedChannels);
    viewer.start(QStringLiteral(VENNIK_VIEWER), {QStringLiteral("en")});
    ASSERT_TRUE(viewer.waitForFinished(60000)) << weston.Said().toStdString();
    const QString output = QString::fromLocal8Bit(viewer.readAll());
    // The trace is long; on a failure its end and weston's log tell why.
    const std::string tail = output.right(4000).toStdString() + "\n" + weston.Said().toStdString();

    // The read ran to its end, with the report over the whole range of months.
    EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit) << tail;
    EXPECT_EQ(viewer.exitCode(), 0) << tail;
    EXPECT_TRUE(output.contains(QStringLiteral("main window after the read saved to"))) << tail;
    EXPECT_TRUE(card.Log()
                    .remove(QRegularExpression(QStringLiteral("\\s")))
                    .contains(QStringLiteral("8042030014CD04")))
        << card.Log().toStdString();
    const QImage main(picture);
    ASSERT_FALSE(main.isNull()) << tail;
    EXPECT_EQ(main.width(), 652);
    EXPECT_GT(SampledColours(main), 100);

    // It ran on weston: its windows were given to the compositor, each named
    // by the app id, and the main window's surface got its picture.
    const QStringList appIds = Requests(output, QStringLiteral("xdg_toplevel@\\d+\\.set_app_id"));
    ASSERT_FALSE(appIds.isEmpty()) << tail;
    for (const QString& appId : appIds) {
        EXPECT_EQ(appId.toStdString(), '"' + std::string(DesktopFileName) + '"');
    }
    const QString toplevel =
        FirstCapture(output, QStringLiteral("xdg_toplevel@(\\d+)\\.set_title\\(\"Vennik\"\\)"));
    ASSERT_FALSE(toplevel.isEmpty()) << "no main window\n" << tail;
    const QString xdgSurface = FirstCapture(
        output, QStringLiteral("xdg_surface@(\\d+)\\.get_toplevel\\(new id xdg_toplevel@%1\\)")
                    .arg(toplevel));
    const QString surface = FirstCapture(
        output, QStringLiteral("xdg_wm_base@\\d+\\.get_xdg_surface\\(new id xdg_surface@%1, "
                               "wl_surface@(\\d+)\\)")
                    .arg(xdgSurface));
    ASSERT_FALSE(surface.isEmpty()) << "no surface of the main window\n" << tail;
    EXPECT_FALSE(
        FirstCapture(output, QStringLiteral("(wl_surface@%1\\.attach\\(wl_buffer@)").arg(surface))
            .isEmpty())
        << "nothing drawn into the main window's surface\n"
        << tail;
    EXPECT_TRUE(weston.Running()) << weston.Said().toStdString();
}
