// Nothing of a card that went stays shown: the certificate window closes
// when the card is pulled or read anew, and the card-removed notice comes
// above whichever window of the program comes forward.

#include "ProgramFixture.h"

#include "app/CardRemErr.h"
#include "app/CertificateMenu.h"
#include "app/CertificateWindow.h"
#include "app/MonForm.h"
#include "card/CardMessages.h"

#include <QAction>
#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Counts how often a window was put above the others.
class RaiseCounter : public QObject {
public:
    int raised = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ZOrderChange) {
            ++raised;
        }
        return false;
    }
};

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

TEST(PulledCard, RemovalNoticeComesAboveAWindowOfTheProgramComingForward) {
    ProgramRun run({});
    HoldStartUp(run);
    TMainForm& main = run.windows->MainForm();
    QEvent removed(WM_CARD_REMOVED);
    QCoreApplication::sendEvent(&main, &removed);
    TCardRemErr& notice = run.windows->CardRemErr();
    ASSERT_TRUE(notice.isVisible());
    RaiseCounter counter;
    notice.installEventFilter(&counter);

    TMonForm& monitor = run.windows->MonForm();
    monitor.show();
    monitor.activateWindow();
    ASSERT_TRUE(
        WaitUntil([&] { return QGuiApplication::focusWindow() == monitor.windowHandle(); }));
    EXPECT_GE(counter.raised, 1);

    // Once the notice is gone, no window of the program brings it back.
    QEvent ready(WM_CARD_READY);
    QCoreApplication::sendEvent(&main, &ready);
    ASSERT_FALSE(notice.isVisible());
    counter.raised = 0;
    main.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return QGuiApplication::focusWindow() == main.windowHandle(); }));
    EXPECT_EQ(counter.raised, 0);
    EXPECT_FALSE(notice.isVisible());
}

} // namespace
