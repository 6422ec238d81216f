// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's start-up and card messages on the rig: the demo card read at
// start, a start with no card, and the card taken out and put back.

#include "ViewerRig.h"

#include "app/card-status/CardInit.h"
#include "app/card-status/CardRemErr.h"
#include "app/card-status/KomErr.h"
#include "app/card-status/MonForm.h"
#include "app/main-window/MainForm.h"
#include "app/main-window/TreeNodes.h"
#include "card/CardMonitor.h"
#include "data/tree/ElementTree.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeWidget>

namespace {
// Takes the viewer through a start with a card, a start without one, and a removal with
// reinsertion, checking the message windows, the tree and the panel at each stage. The tests with
// a card wait until pcscd shows it, start the viewer and wait for the read, so that the checks
// meet a finished state; those without wait for KomErr instead. Expected texts with umlauts go
// through Utf8 because the comparison is with a QString.
QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// Nodes that reading demo.json adds to the DesignNodeCount nodes the tree has without a card.
const int MonthCount = 5;
} // namespace

TEST_F(ViewerRig, StartWithTheDemoCardReadsItWithoutAnErrorDialog) {
    SimCard card("demo.json", SimCard::SecondReaderPort);
    // The card has to be known to pcscd before the viewer starts, or the start could take the path
    // without a card and show KomErr.
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
    Start({});
    ASSERT_TRUE(WaitForReadCard()) << card.Output().toStdString();

    TMainForm& main = Main();
    EXPECT_FALSE(windows->KomErr().isVisible());
    EXPECT_FALSE(windows->CardRemErr().isVisible());
    EXPECT_FALSE(windows->CardInit().isVisible());
    EXPECT_EQ(NodeCount(*main.QOR_Elements()), DesignNodeCount + MonthCount);
    EXPECT_EQ(main.TaxIdLabel()->FullText(), Utf8("DE 123/456/78901 Bäckerei Müller-123"));
    EXPECT_TRUE(main.Zertifikat1()->menuAction()->isVisible());
    EXPECT_FALSE(main.View().CertificateBytes().empty());
    EXPECT_EQ(Select(1), QStringLiteral("Seriennummer:\n0A1B2C3D4E5F"));
    // The monitor logged the scan that found the card, hidden as it is.
    EXPECT_FALSE(windows->MonForm().isVisible());
    EXPECT_TRUE(windows->MonForm().Mess()->toPlainText().contains(
        QStringLiteral("QOR gefunden in Virtual PCD 00 01")))
        << windows->MonForm().Mess()->toPlainText().toStdString();
}

TEST_F(ViewerRig, StartWithNoCardShowsKomErrOnly) {
    Start({});
    ASSERT_TRUE(WaitUntil([&] { return windows->KomErr().isVisible(); }));
    // Events run on for a while after KomErr appears, so that another window opening late, or
    // KomErr closing again, is caught by the checks below.
    ProcessEventsFor(std::chrono::milliseconds(800));
    TMainForm& main = Main();
    EXPECT_TRUE(windows->KomErr().isVisible());
    EXPECT_FALSE(windows->CardInit().isVisible());
    EXPECT_FALSE(windows->CardRemErr().isVisible());
    EXPECT_EQ(NodeCount(*main.QOR_Elements()), DesignNodeCount);
    EXPECT_TRUE(main.TaxIdLabel()->FullText().isEmpty());
    EXPECT_FALSE(main.Zertifikat1()->menuAction()->isVisible());
    Screenshot(windows->KomErr(), "communication-error.png");
}

TEST_F(ViewerRig, RemovalShowsCardRemErrAndClearsAndReinsertionReadsAgain) {
    SimCard card("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
    Start({});
    ASSERT_TRUE(WaitForReadCard()) << card.Output().toStdString();
    TMainForm& main = Main();
    // Expanded so that the check for collapsed nodes after the removal means something; on a tree
    // that was never opened it could pass without any clearing.
    main.QOR_Elements()->expandAll();

    card.Remove();
    ASSERT_TRUE(WaitUntil([&] { return windows->CardRemErr().isVisible(); }));
    // Checked as soon as the message is seen, with no further wait, so the card's data must be
    // gone by the time CardRemErr shows.
    EXPECT_EQ(NodeCount(*main.QOR_Elements()), DesignNodeCount);
    EXPECT_TRUE(main.View().MonthsSummary().empty());
    EXPECT_TRUE(main.TaxIdLabel()->FullText().isEmpty());
    EXPECT_FALSE(main.Zertifikat1()->menuAction()->isVisible());
    EXPECT_TRUE(main.View().CertificateBytes().empty());
    for (int i = 0; i < DesignNodeCount; ++i) {
        EXPECT_FALSE(NodeAt(*main.QOR_Elements(), i)->isExpanded()) << "node " << i;
    }
    // The heading of the serial number stays while its value is gone.
    EXPECT_EQ(Select(1), QStringLiteral("Seriennummer:\n"));
    EXPECT_FALSE(windows->KomErr().isVisible());
    Screenshot(windows->CardRemErr(), "card-removed.png");

    card.Insert();
    // The message has to go first: it shows that the viewer has noticed the card, so the wait for
    // the read that follows is not about the state before it.
    ASSERT_TRUE(
        WaitUntil([&] { return !windows->CardRemErr().isVisible(); }, std::chrono::seconds(10)));
    ASSERT_TRUE(WaitForReadCard());
    EXPECT_EQ(NodeCount(*main.QOR_Elements()), DesignNodeCount + MonthCount);
    EXPECT_EQ(main.TaxIdLabel()->FullText(), Utf8("DE 123/456/78901 Bäckerei Müller-123"));
    EXPECT_TRUE(main.Zertifikat1()->menuAction()->isVisible());
    EXPECT_FALSE(windows->KomErr().isVisible());
}

class NoReadersViewer : public ViewerRig {
protected:
    void SetUp() override {
        // Set before the base SetUp, which reads it to decide whether to wait for the two readers
        // to be empty.
        withReaders = false;
        ViewerRig::SetUp();
    }
};

TEST_F(NoReadersViewer, StartShowsKomErrAndTheMainWindowStaysEmpty) {
    // The argument wins over the German locale from SetUp, as the French label text below shows.
    Start({"fr"});
    ASSERT_TRUE(WaitUntil([&] { return windows->KomErr().isVisible(); }));
    EXPECT_EQ(windows->KomErr().Label1()->text(), QStringLiteral("Erreur de communication"));
    EXPECT_FALSE(windows->CardInit().isVisible());
    EXPECT_FALSE(windows->CardRemErr().isVisible());
    EXPECT_EQ(NodeCount(*Main().QOR_Elements()), DesignNodeCount);
    EXPECT_TRUE(Main().TaxIdLabel()->FullText().isEmpty());
}
