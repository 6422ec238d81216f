// SPDX-License-Identifier: GPL-3.0-or-later
// Readers coming and going under the running viewer, on the rig: pcscd with
// no reader when the viewer starts and with both later, the card moving to
// the other reader, a reader chosen in the "Leser" menu and what it says
// each reader holds, reader names that are not ASCII, and the card held by
// another program.

#include "ViewerRig.h"

#include "ExclusiveHolder.h"
#include "RenamedReaders.h"

#include "app/card-status/CardRemErr.h"
#include "app/card-status/KomErr.h"
#include "app/card-status/MonForm.h"
#include "app/main-window/MainForm.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTextEdit>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// A reader's entry in the "Leser" menu: its name and what it holds.
QString Entry(const QString& reader, const char* holding) {
    return reader + QStringLiteral(" – ") + Utf8(holding);
}

// The "Leser" menu as it shows: each reader's caption, and the checked one.
struct ShownReaders {
    QStringList readers;
    QString checked;
};

ShownReaders ShowReaderMenu(TMainForm& main) {
    QMenu& menu = *main.Leser1();
    emit menu.aboutToShow();
    ShownReaders shown;
    for (QAction* item : menu.actions()) {
        shown.readers.append(item->text());
        if (item->isChecked()) {
            shown.checked = item->text();
        }
    }
    return shown;
}

// pcscd's reader configuration put aside, with pcscd running without it,
// and back at the end whatever the test's outcome, so the tests after it
// have their readers.
class ReadersAway {
public:
    ReadersAway()
        : conf_(QDir(qEnvironmentVariable("VENNIK_RIG_CONFDIR")).filePath("vpcd")),
          // Outside the folder: pcscd reads every file in it.
          aside_(QDir(qEnvironmentVariable("VENNIK_RIG_CONFDIR")).filePath("../vpcd.aside")) {}
    ~ReadersAway() {
        if (away_) {
            BringBack();
        }
    }

    bool TakeAway() {
        away_ = StopPcscd() && QFile::rename(conf_, aside_);
        return away_ && StartPcscd();
    }
    bool BringBack() {
        const bool back = StopPcscd() && QFile::rename(aside_, conf_);
        away_ = !back;
        return back && StartPcscd();
    }

private:
    QString conf_;
    QString aside_;
    bool away_ = false;
};

class ReadersViewer : public ViewerRig {
protected:
    // The demo card read and shown, no notice left.
    bool WaitForDemoCardShown() {
        return WaitUntil(
                   [&] {
                       return Main().TaxIdLabel()->FullText() == Utf8(DemoTaxPayer) &&
                              !windows->KomErr().isVisible() && !windows->CardRemErr().isVisible();
                   },
                   30s) &&
               WaitUntilSettled() && WaitForReadCard();
    }

    QString MonitorText() { return windows->MonForm().Mess()->toPlainText(); }

    static constexpr const char* DemoTaxPayer = "DE 123/456/78901 Bäckerei Müller-123";
};

TEST_F(ReadersViewer, StartedWithoutReadersReadsTheCardWhenPcscdComesBackWithThem) {
    ReadersAway readers;
    ASSERT_TRUE(readers.TakeAway());
    Start({"-M"});
    ASSERT_TRUE(WaitUntil([&] { return windows->KomErr().isVisible(); }));
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_EQ(ShowReaderMenu(Main()).readers, QStringList{QStringLiteral("kein Leser")});

    ASSERT_TRUE(readers.BringBack());
    SimCard card("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(WaitForDemoCardShown()) << MonitorText().toStdString();
    EXPECT_TRUE(MonitorText().contains(QStringLiteral("QOR gefunden in Virtual PCD 00 01")));
    const ShownReaders shown = ShowReaderMenu(Main());
    EXPECT_EQ(shown.readers,
              (QStringList{Entry(FirstReader, "keine Karte"), Entry(SecondReader, "QOR-Karte")}));
    EXPECT_EQ(shown.checked, Entry(SecondReader, "QOR-Karte"));
}

TEST_F(ReadersViewer, CardMovedToTheOtherReaderIsReadThere) {
    auto card = std::make_unique<SimCard>("demo.json", SimCard::FirstReaderPort);
    ASSERT_TRUE(BlockUntilCardState(FirstReader, true)) << card->Output().toStdString();
    Start({"-M"});
    ASSERT_TRUE(WaitForDemoCardShown()) << card->Output().toStdString();
    EXPECT_EQ(ShowReaderMenu(Main()).checked, Entry(FirstReader, "QOR-Karte"));

    card = std::make_unique<SimCard>("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(WaitUntil(
        [&] { return MonitorText().contains(QStringLiteral("QOR gefunden in Virtual PCD 00 01")); },
        30s))
        << MonitorText().toStdString();
    ASSERT_TRUE(WaitForDemoCardShown()) << MonitorText().toStdString();
    EXPECT_EQ(ShowReaderMenu(Main()).checked, Entry(SecondReader, "QOR-Karte"));
    // The removal and the insertion each name their reader.
    EXPECT_TRUE(MonitorText().contains(QStringLiteral("Karte gezogen\nVirtual PCD 00 00")))
        << MonitorText().toStdString();
    EXPECT_TRUE(MonitorText().contains(QStringLiteral("Karte gesteckt\nVirtual PCD 00 01")))
        << MonitorText().toStdString();
}

TEST_F(ReadersViewer, ReaderChosenInTheMenuIsRead) {
    SimCard first("demo.json", SimCard::FirstReaderPort);
    SimCard second("large-cert.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(FirstReader, true)) << first.Output().toStdString();
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << second.Output().toStdString();
    Start({});
    ASSERT_TRUE(WaitForDemoCardShown());

    // A QOR card, but no scan has asked it yet.
    ASSERT_TRUE(ShowReaderMenu(Main()).readers.contains(Entry(SecondReader, "Karte")));
    for (QAction* item : Main().Leser1()->actions()) {
        if (item->text() == Entry(SecondReader, "Karte")) {
            item->trigger();
        }
    }
    ASSERT_TRUE(WaitUntil(
        [&] {
            return Main().TaxIdLabel()->FullText().startsWith(QStringLiteral("DE 987/654/32109"));
        },
        30s));
    ASSERT_TRUE(WaitUntilSettled());
    ASSERT_TRUE(WaitForReadCard());
    EXPECT_FALSE(windows->KomErr().isVisible());
    EXPECT_EQ(ShowReaderMenu(Main()).checked, Entry(SecondReader, "QOR-Karte"));
}

// Reader names that are not ASCII: the menu shows pcsc-lite's UTF-8 and
// chooses by it, the monitor's Windows-1252 lines hold "ä" as it is.
TEST_F(ReadersViewer, ReaderNamesThatAreNotAsciiAreShownAndChosen) {
    RenamedReaders renamed(QStringLiteral("Lesegerät"));
    ASSERT_TRUE(renamed.Renamed());
    const QString first = QStringLiteral("Lesegerät 00 00");
    const QString second = QStringLiteral("Lesegerät 00 01");
    SimCard demo("demo.json", SimCard::FirstReaderPort);
    SimCard other("large-cert.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(first.toStdString(), true)) << demo.Output().toStdString();
    ASSERT_TRUE(BlockUntilCardState(second.toStdString(), true)) << other.Output().toStdString();
    Start({});
    ASSERT_TRUE(WaitForDemoCardShown()) << MonitorText().toStdString();
    EXPECT_TRUE(MonitorText().contains("QOR gefunden in " + first)) << MonitorText().toStdString();
    const ShownReaders shown = ShowReaderMenu(Main());
    EXPECT_EQ(shown.readers, (QStringList{Entry(first, "QOR-Karte"), Entry(second, "Karte")}));
    EXPECT_EQ(shown.checked, Entry(first, "QOR-Karte"));

    for (QAction* item : Main().Leser1()->actions()) {
        if (item->text() == Entry(second, "Karte")) {
            item->trigger();
        }
    }
    ASSERT_TRUE(WaitUntil(
        [&] {
            return Main().TaxIdLabel()->FullText().startsWith(QStringLiteral("DE 987/654/32109"));
        },
        30s))
        << MonitorText().toStdString();
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_EQ(ShowReaderMenu(Main()).checked, Entry(second, "QOR-Karte"));
}

// F5 reads the card shown, not the first QOR card in the service's order:
// the other card came into the first reader after the read and went
// unannounced, as a card into another reader does while one is shown.
TEST_F(ReadersViewer, ReadingAgainReadsTheCardShown) {
    SimCard shown("large-cert.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << shown.Output().toStdString();
    Start({"-M"});
    const auto largeCardShown = [&] {
        return Main().TaxIdLabel()->FullText().startsWith(QStringLiteral("DE 987/654/32109")) &&
               !windows->KomErr().isVisible();
    };
    ASSERT_TRUE(WaitUntil(largeCardShown, 30s)) << MonitorText().toStdString();
    ASSERT_TRUE(WaitUntilSettled());
    ASSERT_TRUE(WaitForReadCard());
    SimCard other("demo.json", SimCard::FirstReaderPort);
    ASSERT_TRUE(BlockUntilCardState(FirstReader, true)) << other.Output().toStdString();
    ASSERT_TRUE(WaitUntilSettled());
    const QString before = MonitorText();
    ASSERT_EQ(before.count(QStringLiteral("Start-Card")), 1) << before.toStdString();

    Main().NeuEinlesen1()->trigger();
    ASSERT_TRUE(
        WaitUntil([&] { return MonitorText().count(QStringLiteral("QOR gefunden in")) == 2; }, 30s))
        << MonitorText().toStdString();
    ASSERT_TRUE(WaitUntilSettled());
    ASSERT_TRUE(WaitForReadCard());
    EXPECT_TRUE(largeCardShown());
    EXPECT_EQ(MonitorText().count(QStringLiteral("QOR gefunden in Virtual PCD 00 01")), 2)
        << MonitorText().toStdString();
    EXPECT_EQ(ShowReaderMenu(Main()).checked, Entry(SecondReader, "QOR-Karte"));
}

TEST_F(ReadersViewer, CardHeldByAnotherProgramIsNamedAndReadWhenLetGo) {
    SimCard card("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
    ExclusiveHolder holder(SecondReader);
    ASSERT_TRUE(holder.Holding());
    Start({"-M"});
    ASSERT_TRUE(WaitUntil([&] { return windows->KomErr().isVisible(); }));
    ASSERT_TRUE(WaitUntilSettled());
    TKomErr& dialog = windows->KomErr();
    EXPECT_EQ(dialog.Label2()->text(),
              QStringLiteral("Karte wird von einem anderen Programm benutzt"));
    EXPECT_TRUE(dialog.ReaderLabel()->isVisible());
    EXPECT_EQ(dialog.ReaderLabel()->text(), QString(SecondReader));
    Screenshot(dialog, "card-in-use.png");
    EXPECT_TRUE(MonitorText().contains(
        QStringLiteral("Karte wird von einem anderen Programm benutzt: Virtual PCD 00 01")))
        << MonitorText().toStdString();
    EXPECT_EQ(ShowReaderMenu(Main()).readers,
              (QStringList{Entry(FirstReader, "keine Karte"), Entry(SecondReader, "belegt")}));

    holder.LetGo();
    ASSERT_TRUE(WaitForDemoCardShown()) << MonitorText().toStdString();
    EXPECT_FALSE(windows->KomErr().isVisible());
    EXPECT_EQ(ShowReaderMenu(Main()).readers,
              (QStringList{Entry(FirstReader, "keine Karte"), Entry(SecondReader, "QOR-Karte")}));
}

// The demo card is read in the first reader; the second holds a card
// without the QOR application, or none. Chosen, the second reader alone is
// tried: the communication error names it, and the demo card is not read
// again in its place.
class ReaderWithoutQor : public ReadersViewer {
protected:
    void ChooseTheSecondReader(const char* holding) {
        ShownReaders shown = ShowReaderMenu(Main());
        EXPECT_EQ(shown.readers,
                  (QStringList{Entry(FirstReader, "QOR-Karte"), Entry(SecondReader, holding)}));
        EXPECT_EQ(shown.checked, Entry(FirstReader, "QOR-Karte"));
        for (QAction* item : Main().Leser1()->actions()) {
            if (item->text() == Entry(SecondReader, holding)) {
                item->trigger();
            }
        }
        ASSERT_TRUE(WaitUntil([&] { return windows->KomErr().isVisible(); }, 30s))
            << MonitorText().toStdString();
        ASSERT_TRUE(WaitUntilSettled());
        TKomErr& dialog = windows->KomErr();
        EXPECT_EQ(dialog.Label2()->text(), QStringLiteral("Keine QOR-Karte im Leser"));
        EXPECT_TRUE(dialog.ReaderLabel()->isVisible());
        EXPECT_EQ(dialog.ReaderLabel()->FullText(), QString(SecondReader));
        EXPECT_TRUE(Main().TaxIdLabel()->FullText().isEmpty());
        EXPECT_EQ(MonitorText().count(QStringLiteral("QOR gefunden in")), 1)
            << MonitorText().toStdString();
        // Asked now, the foreign card is still only a card; no reader is read.
        shown = ShowReaderMenu(Main());
        EXPECT_EQ(shown.readers,
                  (QStringList{Entry(FirstReader, "QOR-Karte"), Entry(SecondReader, holding)}));
        EXPECT_TRUE(shown.checked.isEmpty());
    }
};

TEST_F(ReaderWithoutQor, ForeignCardChosenIsNamedAsHoldingNoQorCard) {
    SimCard demo("demo.json", SimCard::FirstReaderPort);
    SimCard foreign("foreign.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(FirstReader, true)) << demo.Output().toStdString();
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << foreign.Output().toStdString();
    Start({"-M"});
    ASSERT_TRUE(WaitForDemoCardShown()) << MonitorText().toStdString();
    ChooseTheSecondReader("Karte");
    EXPECT_TRUE(MonitorText().contains(QStringLiteral("keine QOR in Virtual PCD 00 01")))
        << MonitorText().toStdString();
}

TEST_F(ReaderWithoutQor, EmptyReaderChosenIsNamedAsHoldingNoQorCard) {
    SimCard demo("demo.json", SimCard::FirstReaderPort);
    ASSERT_TRUE(BlockUntilCardState(FirstReader, true)) << demo.Output().toStdString();
    Start({"-M"});
    ASSERT_TRUE(WaitForDemoCardShown()) << MonitorText().toStdString();
    ChooseTheSecondReader("keine Karte");
}

} // namespace
