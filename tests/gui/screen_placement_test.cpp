// SPDX-License-Identifier: GPL-3.0-or-later
// Every window on the screen it opens on. FittedFrame by a table; then the
// program's windows, each shown as the program shows it, with its frame
// inside the screen's available geometry. CTest runs ScreenPlacement.* on
// two screens of the offscreen platform besides its default one, named in
// VENNIK_TEST_SCREEN as WIDTHxHEIGHT@SCALE: a 1366 x 768 laptop at 100, 150
// and 200 % and a 2560 x 1440 screen at 200 %.

#include "ProgramFixture.h"

#include "app/card-status/CardInit.h"
#include "app/card-status/CardRemErr.h"
#include "app/card-status/KomErr.h"
#include "app/card-status/MonForm.h"
#include "app/certificate/CertificateWindow.h"
#include "app/desktop/ScreenPlacement.h"

#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct FitCase {
    const char* name;
    QRect frame;
    QSize minimum;
    bool mayShrink;
    QRect fitted;
};

TEST(ScreenPlacement, FittedFrame) {
    const QRect area(0, 0, 1280, 720);
    const FitCase cases[] = {
        {"fits: stays", {258, 214, 636, 480}, {100, 100}, true, {258, 214, 636, 480}},
        {"fits at the corner", {0, 0, 1280, 720}, {100, 100}, false, {0, 0, 1280, 720}},
        {"below the edge: moved up", {258, 214, 636, 590}, {100, 100}, true, {258, 130, 636, 590}},
        {"right of the edge: moved left",
         {900, 10, 636, 480},
         {100, 100},
         false,
         {644, 10, 636, 480}},
        {"above and left: moved in", {-40, -30, 300, 200}, {100, 100}, false, {0, 0, 300, 200}},
        {"taller: shrunk", {258, 214, 636, 900}, {100, 100}, true, {258, 0, 636, 720}},
        {"taller than it may shrink: top left kept",
         {258, 214, 636, 900},
         {100, 800},
         true,
         {258, 0, 636, 800}},
        {"wider and fixed: top left kept",
         {100, 100, 1400, 300},
         {1400, 300},
         false,
         {0, 100, 1400, 300}},
        {"wider and taller: shrunk to the area",
         {-10, -10, 1400, 900},
         {100, 100},
         true,
         {0, 0, 1280, 720}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FittedFrame(c.frame, area, c.minimum, c.mayShrink), c.fitted);
    }
    EXPECT_EQ(FittedFrame({-5, 700, 100, 100}, QRect(1280, 100, 1280, 720), {50, 50}, false),
              QRect(1280, 700, 100, 100))
        << "a second screen's area";
}

// The screen the test runs on: the one VENNIK_TEST_SCREEN names, when set.
TEST(ScreenPlacement, TheScreenIsTheOneAskedFor) {
    const char* asked = std::getenv("VENNIK_TEST_SCREEN");
    if (asked == nullptr) {
        GTEST_SKIP() << "the offscreen platform's default screen";
    }
    const QRegularExpressionMatch parts =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)@(\\d+(\\.\\d+)?)$")).match(asked);
    ASSERT_TRUE(parts.hasMatch()) << asked;
    const double scale = parts.captured(3).toDouble();
    const QScreen& screen = *QGuiApplication::primaryScreen();
    // At 150 % a screen's logical size is rounded to whole pixels.
    EXPECT_NEAR(screen.geometry().width(), parts.captured(1).toInt() / scale, 1.0);
    EXPECT_NEAR(screen.geometry().height(), parts.captured(2).toInt() / scale, 1.0);
    EXPECT_EQ(screen.availableGeometry(), screen.geometry());
    EXPECT_EQ(screen.devicePixelRatio(), scale);
}

std::string DemoCertificate() {
    QFile file(QStringLiteral(VENNIK_EXAMPLE_CARDS "/demo-cert.der"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

void ExpectOnScreen(const QWidget& window) {
    const QRect area = window.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window.frameGeometry()))
        << window.objectName().toStdString() << " at " << window.frameGeometry().x() << ","
        << window.frameGeometry().y() << " " << window.frameGeometry().width() << "x"
        << window.frameGeometry().height() << " on " << area.width() << "x" << area.height();
}

// The main window, the monitor shown by "-M", the certificate window and the
// three status dialogs, each shown as the program shows it.
TEST(ScreenPlacement, EveryWindowLiesInsideTheAvailableGeometry) {
    ProgramRun run({"-M"});
    HoldStartUp(run);
    TMainForm& main = run.windows->MainForm();
    TMonForm& monitor = run.windows->MonForm();
    ASSERT_TRUE(monitor.isVisible());
    CertificateWindow certificate(&main);
    certificate.ShowCertificate(DemoCertificate(), Language::German);
    run.windows->CardInit().show();
    run.windows->CardRemErr().show();
    run.windows->KomErr().show();

    const QWidget* windows[] = {&main,
                                &monitor,
                                &certificate,
                                &run.windows->CardInit(),
                                &run.windows->CardRemErr(),
                                &run.windows->KomErr()};
    for (const QWidget* window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        ASSERT_TRUE(window->isVisible());
        ExpectOnScreen(*window);
    }

    // The monitor keeps its place where its frame fits there, and its client
    // area wherever the screen is tall enough.
    const QRect area = monitor.screen()->availableGeometry();
    const QRect designed(QPoint(258, 214), monitor.frameGeometry().size());
    if (area.contains(designed)) {
        EXPECT_EQ(monitor.pos(), QPoint(258, 214));
    }
    if (monitor.frameGeometry().height() - monitor.height() + 541 + monitor.menuBar()->height() <=
        area.height()) {
        EXPECT_EQ(monitor.Mess()->size(), QSize(632, 541));
    }
}

// Shown again after the user moved it off the screen, the monitor comes back.
TEST(ScreenPlacement, MonitorShownAgainComesBackOnTheScreen) {
    ProgramRun run({"-M"});
    HoldStartUp(run);
    TMonForm& monitor = run.windows->MonForm();
    const QRect area = monitor.screen()->availableGeometry();
    const QPoint outside[] = {area.bottomRight() - QPoint(10, 10), area.topLeft() - QPoint(600, 0)};
    for (const QPoint& place : outside) {
        monitor.hide();
        monitor.move(place);
        monitor.show();
        ExpectOnScreen(monitor);
    }
}

} // namespace
