// SPDX-License-Identifier: GPL-3.0-or-later
// The program start, the start-up step, the card messages and the ending.

#include "ProgramFixture.h"

#include "app/card-status/CardInit.h"
#include "app/card-status/CardRemErr.h"
#include "app/card-status/KomErr.h"
#include "app/card-status/MonForm.h"
#include "app/main-window/MainForm.h"
#include "app/main-window/TreeNodes.h"
#include "card/CardMessages.h"

#include <QAction>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

TEST(ProgramStart, MonitorSwitchCountsOnlyAsTheFirstArgument) {
    struct Case {
        std::vector<std::string> arguments;
        bool shown;
    };
    const Case cases[] = {
        {{"-M"}, true},       {{"-m"}, true}, {{"-M", "fr"}, true}, {{"fr", "-m"}, false},
        {{"x", "-M"}, false}, {{}, false},    {{"-MM"}, false},     {{"M"}, false},
    };
    for (const Case& c : cases) {
        ProgramRun run(c.arguments);
        TMainForm& main = run.windows->MainForm();
        EXPECT_TRUE(main.isVisible());
        EXPECT_EQ(run.windows->MonForm().isVisible(), c.shown) << c.arguments.size();
        EXPECT_EQ(main.KartenMonitor1()->isChecked(), c.shown);
        // The monitor logs from InitWindow on, shown or not.
        EXPECT_TRUE(run.windows->MonForm().Monitor().Log().Logging());
    }
}

TEST(ProgramStart, OnlyTheMainWindowIsShownAtStart) {
    ProgramRun run({});
    EXPECT_TRUE(run.windows->MainForm().isVisible());
    // Asking a status dialog whether it is visible would make it; none made
    // is none shown.
    const StatusDialogs& dialogs = run.windows->Dialogs();
    EXPECT_EQ(dialogs.cardInit.IfMade(), nullptr);
    EXPECT_EQ(dialogs.cardRemErr.IfMade(), nullptr);
    EXPECT_EQ(dialogs.komErr.IfMade(), nullptr);
    EXPECT_FALSE(run.windows->MonForm().isVisible());
    EXPECT_TRUE(run.windows->MainForm().Timer1()->isActive());
    EXPECT_EQ(run.windows->MainForm().Timer1()->interval(), 200);
}

// What the main window's first paint does not show is not built for it:
// the status dialogs wait for their first use, the monitor's log for its
// first showing (at once with "-M").
TEST(ProgramStart, StartBuildsNoStatusDialogAndNoHiddenMonitorLog) {
    struct Case {
        std::vector<std::string> arguments;
        bool monitorBuilt;
    };
    const Case cases[] = {{{}, false}, {{"-M"}, true}};
    for (const Case& c : cases) {
        ProgramRun run(c.arguments);
        const StatusDialogs& dialogs = run.windows->Dialogs();
        EXPECT_EQ(dialogs.cardInit.IfMade(), nullptr);
        EXPECT_EQ(dialogs.cardRemErr.IfMade(), nullptr);
        EXPECT_EQ(dialogs.komErr.IfMade(), nullptr);
        EXPECT_EQ(run.windows->MonForm().centralWidget() != nullptr, c.monitorBuilt)
            << c.arguments.size();
    }
}

TEST(ProgramStart, MonitorCloseBoxThenMenuTwice) {
    ProgramRun run({"-M"});
    TMainForm& main = run.windows->MainForm();
    TMonForm& monitor = run.windows->MonForm();
    ASSERT_TRUE(monitor.isVisible());
    monitor.close();
    EXPECT_FALSE(monitor.isVisible());
    EXPECT_TRUE(main.KartenMonitor1()->isChecked());
    main.KartenMonitor1()->trigger();
    EXPECT_FALSE(main.KartenMonitor1()->isChecked());
    EXPECT_FALSE(monitor.isVisible());
    main.KartenMonitor1()->trigger();
    EXPECT_TRUE(main.KartenMonitor1()->isChecked());
    EXPECT_TRUE(monitor.isVisible());
    EXPECT_TRUE(monitor.Monitor().Log().Logging());
}

TEST(ProgramStart, NoReaderShowsKomErrAndNothingElse) {
    ProgramRun run({});
    TMainForm& main = run.windows->MainForm();
    const QString valueBefore = main.Value()->toPlainText();
    const int nodesBefore = main.QOR_Elements()->topLevelItemCount();
    // The start-up step runs by itself 200 ms after the loop starts.
    ASSERT_TRUE(
        WaitUntil([&] { return run.windows->KomErr().isVisible(); }, std::chrono::seconds(30)));
    EXPECT_FALSE(main.Timer1()->isActive());
    EXPECT_FALSE(run.windows->CardInit().isVisible());
    EXPECT_FALSE(run.windows->CardRemErr().isVisible());
    EXPECT_FALSE(run.windows->MonForm().isVisible());
    EXPECT_EQ(main.Value()->toPlainText(), valueBefore);
    EXPECT_EQ(main.QOR_Elements()->topLevelItemCount(), nodesBefore);
    EXPECT_EQ(run.access.NotifyWindow(), &main);
    // The certificate buffer is there and empty whatever the scan gave, so a
    // later card message can clear it.
    EXPECT_TRUE(main.View().CertificateBytes().empty());
    QEvent removed(WM_CARD_REMOVED);
    QCoreApplication::sendEvent(&main, &removed);
    EXPECT_TRUE(main.View().CertificateBytes().empty());
}

TEST(ProgramStart, ScanResultDecidesTheErrorDialog) {
    struct Case {
        std::vector<std::string> readers;
        std::set<int> cards;
        bool komErr;
    };
    const Case cases[] = {
        {{}, {}, true},                         // no reader: -2
        {{"Reader A"}, {}, true},               // no QOR application: -1
        {{"Reader A", "Reader B"}, {1}, false}, // found in the second reader
    };
    for (const Case& c : cases) {
        ProgramRun run({}, [&](ConnectorDouble& connector) {
            connector.readers = c.readers;
            for (const int reader : c.cards) {
                connector.cards[reader] = {};
            }
        });
        run.windows->MainForm().Timer1Timer();
        EXPECT_EQ(run.windows->KomErr().isVisible(), c.komErr) << c.readers.size();
    }
}

TEST(ProgramStart, BusyScanShowsKomErr) {
    ProgramRun run({}, [](ConnectorDouble& connector) {
        connector.readers = {"Reader A"};
        connector.cards[0] = {};
    });
    run.access.SetCardBusy(true);
    run.windows->MainForm().Timer1Timer();
    EXPECT_TRUE(run.windows->KomErr().isVisible());
}

TEST(ProgramStart, CardMessagesHideAndShowTheNotices) {
    ProgramRun run({});
    TMainForm& main = run.windows->MainForm();
    main.Timer1Timer();
    ASSERT_TRUE(run.windows->KomErr().isVisible());
    QTreeWidgetItem* group = NodeAt(*main.QOR_Elements(), 13);
    ASSERT_NE(group, nullptr);
    group->setExpanded(true);

    QEvent removed(WM_CARD_REMOVED);
    QCoreApplication::sendEvent(&main, &removed);
    EXPECT_TRUE(run.windows->CardRemErr().isVisible());
    EXPECT_FALSE(group->isExpanded());

    // Card ready with no card to read: the notice goes, the read starts and
    // its failed status read shows the error dialog again.
    QEvent ready(WM_CARD_READY);
    QCoreApplication::sendEvent(&main, &ready);
    EXPECT_FALSE(run.windows->CardRemErr().isVisible());
    EXPECT_FALSE(run.windows->CardInit().isVisible());
    EXPECT_TRUE(run.windows->KomErr().isVisible());
    EXPECT_EQ(NodeCount(*main.QOR_Elements()), 19);
}

TEST(ProgramStart, AbortButtonEndsTheLoopWithCodeZero) {
    ProgramRun run({});
    TKomErr& komErr = run.windows->KomErr();
    komErr.show();
    EXPECT_EQ(RunLoopUntil([&] { komErr.AbortButton()->click(); }), 0);
}

TEST(ProgramStart, ClosingTheMainWindowEndsTheLoopWithCodeZero) {
    ProgramRun run({});
    TMainForm& main = run.windows->MainForm();
    EXPECT_EQ(RunLoopUntil([&] { main.close(); }), 0);
}

TEST(ProgramStart, KomErrCloseBoxOnlyHides) {
    ProgramRun run({});
    TKomErr& komErr = run.windows->KomErr();
    // The start-up step with no reader shows the dialog, and only once.
    run.windows->MainForm().Timer1Timer();
    ASSERT_TRUE(komErr.isVisible());
    bool loopEnded = false;
    QTimer::singleShot(0, [&] {
        komErr.close();
        QTimer::singleShot(300, [] { QCoreApplication::exit(7); });
    });
    loopEnded = QCoreApplication::exec() == 7;
    EXPECT_TRUE(loopEnded);
    EXPECT_FALSE(komErr.isVisible());
    EXPECT_TRUE(run.windows->MainForm().isVisible());
}
