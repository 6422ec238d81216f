// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's windows on the screen after a read: the main window and the
// card monitor, shown by "-M" and full of the read's lines, lie inside the
// screen's available geometry. With VENNIK_SCREENSHOT_DIR set the screen is
// saved as card-monitor-WIDTHxHEIGHT-PERCENT.png (scripts/screenshots runs
// this on a 2560 x 1440 screen at 200 %).

#include "ViewerRig.h"

#include "app/card-status/MonForm.h"
#include "app/main-window/MainForm.h"

#include <QScreen>
#include <QTextEdit>

namespace {

class ViewerScreen : public ViewerRig {};

TEST_F(ViewerScreen, MainWindowAndMonitorLieOnTheScreenAfterARead) {
    SimCard card("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
    Start({"-M"});
    ASSERT_TRUE(WaitForReadCard()) << card.Output().toStdString();
    ASSERT_TRUE(WaitUntilSettled());

    TMainForm& main = Main();
    TMonForm& monitor = windows->MonForm();
    ASSERT_TRUE(monitor.isVisible());
    EXPECT_TRUE(monitor.Mess()->toPlainText().contains(QStringLiteral("Booked months")));
    const QScreen& screen = *main.screen();
    const QRect area = screen.availableGeometry();
    for (const QWidget* window : {static_cast<QWidget*>(&main), static_cast<QWidget*>(&monitor)}) {
        EXPECT_TRUE(area.contains(window->frameGeometry())) << window->objectName().toStdString();
    }

    const QSize pixels = (QSizeF(screen.geometry().size()) * screen.devicePixelRatio()).toSize();
    ScreenPicture({&main, &monitor}, QStringLiteral("card-monitor-%1x%2-%3.png")
                                         .arg(pixels.width())
                                         .arg(pixels.height())
                                         .arg(qRound(screen.devicePixelRatio() * 100)));
}

} // namespace
