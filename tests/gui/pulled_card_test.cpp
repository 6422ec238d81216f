// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing of a card that went stays shown: the certificate window closes
// when the card is pulled or read anew, and the card-removed notice stays
// above the program's windows while the user works with the program.

#include "ProgramFixture.h"

#include "app/card-status/CardRemErr.h"
#include "app/card-status/MonForm.h"
#include "app/certificate/CertificateMenu.h"
#include "app/certificate/CertificateWindow.h"
#include "card/CardMessages.h"

#include <QAction>
#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// The offscreen desktop opens no file, so "Anzeigen" shows the program's
// own certificate window.
TEST(PulledCard, CertificateWindowClosesWhenTheCardGoesOrIsReadAnew) {
    const struct {
        const char* name;
        QEvent::Type message;
    } cases[] = {{"card removed", WM_CARD_REMOVED}, {"card ready", WM_CARD_READY}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run({});
        HoldStartUp(run);
        TMainForm& main = run.windows->MainForm();
        main.Anzeigen1()->trigger();
        CertificateWindow* window = run.windows->Certificate().Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());

        QEvent message(c.message);
        QCoreApplication::sendEvent(&main, &message);

        EXPECT_FALSE(window->isVisible());
        main.Anzeigen1()->trigger();
        EXPECT_TRUE(window->isVisible()) << "shown again on request";
    }
}

// While the user works with the program the notice stays above its windows,
// however they come forward; while another program has the user, it is an
// ordinary window again.
TEST(PulledCard, RemovalNoticeStaysAboveTheProgramsWindowsWhileItIsActive) {
    ProgramRun run({});
    HoldStartUp(run);
    TMainForm& main = run.windows->MainForm();
    TMonForm& monitor = run.windows->MonForm();
    monitor.show();
    monitor.activateWindow();
    ASSERT_TRUE(
        WaitUntil([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }));

    QEvent removed(WM_CARD_REMOVED);
    QCoreApplication::sendEvent(&main, &removed);
    TCardRemErr& notice = run.windows->CardRemErr();
    ASSERT_TRUE(notice.isVisible());
    const auto above = [&notice] {
        return notice.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    };
    EXPECT_TRUE(above());
    EXPECT_FALSE(monitor.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(main.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));

    // What the desktop tells when the user turns to another program and back.
    const struct {
        Qt::ApplicationState state;
        bool above;
    } cases[] = {{Qt::ApplicationInactive, false},
                 {Qt::ApplicationActive, true},
                 {Qt::ApplicationHidden, false},
                 {Qt::ApplicationActive, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        emit qGuiApp->applicationStateChanged(c.state);
        EXPECT_EQ(above(), c.above);
    }
}

} // namespace
