// SPDX-License-Identifier: GPL-3.0-or-later
// The month overview on the rig: the demo card's months with the totals
// worked by hand, its export byte for byte the CSV vennik-dump writes with
// its sidecar naming the viewer and the card's read, and a
// card pulled while the months are fetched.

#include "DumpProcess.h"
#include "ViewerRig.h"

#include "app/card-status/CardRemErr.h"
#include "app/main-window/MainForm.h"
#include "app/overview/MonthOverviewWindow.h"

#include <QAction>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {
const QString Nbsp = QStringLiteral("\u00A0");

QString Text(const QTableWidget& table, int row, int column) {
    const QTableWidgetItem* item = table.item(row, column);
    return item != nullptr ? item->text() : QString();
}

QByteArray DumpCsv() {
    const DumpResult dump = RunDump({"--csv", "--reader", "Virtual PCD 00 01"});
    EXPECT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    return dump.out.toUtf8();
}
} // namespace

// Every sum worked by hand from examples/cards/demo.json.
TEST_F(ViewerRig, MonthOverviewOfTheDemoCardAndItsExportAsTheDumpWritesIt) {
    SimCard card("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
    Start({});
    ASSERT_TRUE(WaitForReadCard()) << card.Output().toStdString();
    TMainForm& main = Main();
    main.Monatsuebersicht1()->trigger();
    MonthOverviewWindow& window = *main.MonthOverview();
    const QTableWidget& table = *window.Table();
    ASSERT_EQ(table.rowCount(), 6);
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Monatsübersicht"));
    EXPECT_EQ(Text(table, 0, 0), "10/2024");
    EXPECT_EQ(Text(table, 4, 0), "02/2025");
    EXPECT_EQ(Text(table, 5, 0), "Summe");
    // 15234,50 + 16100,20 + 22980,00 + 11905,60 + 10044,00
    EXPECT_EQ(Text(table, 5, 1), "76.264,30" + Nbsp + "€");
    // -45,90 - 120,00
    EXPECT_EQ(Text(table, 5, 2), "-165,90" + Nbsp + "€");
    EXPECT_EQ(Text(table, 3, 3), "19,00" + Nbsp + "%");
    // 4120,30 + 3988,70 + 6115,10 + 3504,00 + 2879,00
    EXPECT_EQ(Text(table, 5, 4), "20.607,10" + Nbsp + "€");
    EXPECT_EQ(window.Notes()->text(),
              QString::fromUtf8("Beträge: Karteneinheiten als 1/100 EUR, aus Währungscode 978"));
    Screenshot(window, "month-overview.png");

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("months.csv"));
    ASSERT_NO_THROW(window.ExportTo(path));
    QFile exported(path);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll(), DumpCsv());
    // Beside it, what made it: the viewer and the card's read in its reader.
    QFile sidecar(folder.filePath(QStringLiteral("months.read.json")));
    ASSERT_TRUE(sidecar.open(QIODevice::ReadOnly));
    const QJsonObject read = QJsonDocument::fromJson(sidecar.readAll()).object()["read"].toObject();
    EXPECT_EQ(read["program"].toString(), "vennik");
    EXPECT_EQ(read["reader"].toString(), SecondReader);
    EXPECT_EQ(read["atr"].toString(), "3B 80 80 01 01");
    EXPECT_EQ(read["protocol"].toString(), "T=1");
    EXPECT_FALSE(read["readAt"].toString().isEmpty());
}

// Whether the removal reaches the viewer before the next report command or
// that command goes unanswered, the fetch ends, the notice shows, and the
// overview shows nothing of the pulled card.
TEST_F(ViewerRig, CardPulledDuringTheMonthOverview) {
    SimCard card("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
    Start({});
    ASSERT_TRUE(WaitForReadCard()) << card.Output().toStdString();
    TMainForm& main = Main();
    MonthOverviewWindow& window = *main.MonthOverview();
    bool pulled = false;
    QObject::connect(window.Progress(), &QProgressBar::valueChanged, &window, [&](int done) {
        if (done == 2 && !pulled) {
            pulled = true;
            card.Remove();
        }
    });
    main.Monatsuebersicht1()->trigger();
    ASSERT_TRUE(pulled);
    ASSERT_TRUE(WaitUntil([&] { return windows->CardRemErr().isVisible(); }));
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_EQ(window.Table()->rowCount(), 0);
    EXPECT_TRUE(window.Reports().empty());
    EXPECT_EQ(
        window.FetchLabel()->text(),
        QString::fromUtf8("Die Karte wurde entfernt oder neu gelesen; die Übersicht ist leer."));
    EXPECT_FALSE(window.Progress()->isVisible());
}

// The card pulled during the fetch, so that a report command goes unanswered
// before the removal reaches the viewer: the overview names the removal, not
// a Cancel nobody gave. The card put back is read, and the open overview
// fetches the new read's months by itself.
TEST_F(ViewerRig, CardPulledDuringTheFetchAndPutBackIsFetchedAgain) {
    // A full read of the demo card takes 16 commands; the 18th is the
    // overview's second report command.
    MonthOverviewWindow* window = nullptr;
    {
        SimCard pulled("demo.json", SimCard::SecondReaderPort, {"--remove-at", "18"});
        ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << pulled.Output().toStdString();
        Start({});
        ASSERT_TRUE(WaitForReadCard()) << pulled.Output().toStdString();
        window = Main().MonthOverview();
        Main().Monatsuebersicht1()->trigger();
        ASSERT_TRUE(WaitUntil([&] { return windows->CardRemErr().isVisible(); }))
            << pulled.Log().toStdString();
        ASSERT_TRUE(WaitUntilSettled());
        EXPECT_EQ(window->Table()->rowCount(), 0);
        EXPECT_TRUE(window->Reports().empty());
        EXPECT_EQ(window->FetchLabel()->text(),
                  QString::fromUtf8(
                      "Die Karte wurde entfernt oder neu gelesen; die Übersicht ist leer."));
    }
    SimCard card("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(
        WaitUntil([&] { return window->Table()->rowCount() == 6; }, std::chrono::seconds(30)))
        << card.Log().toStdString() << "\n"
        << window->FetchLabel()->text().toStdString();
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_EQ(window->Reports().size(), 5u);
    EXPECT_TRUE(window->FetchLabel()->text().isEmpty());
    EXPECT_EQ(Text(*window->Table(), 5, 1), "76.264,30" + Nbsp + "€");
}

// pcscd stopped while the months are fetched: the next report command finds
// the service gone, and the overview names it with the call and its error,
// not a Cancel nobody gave.
TEST_F(ViewerRig, PcscdStoppedDuringTheMonthOverviewNamesTheService) {
    SimCard card("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
    Start({});
    ASSERT_TRUE(WaitForReadCard()) << card.Output().toStdString();
    MonthOverviewWindow& window = *Main().MonthOverview();
    // Started again however the test ends, so the tests after it have their
    // readers.
    struct PcscdBack {
        bool stopped = false;
        ~PcscdBack() {
            if (stopped) {
                StartPcscd();
            }
        }
    } pcscd;
    QObject::connect(window.Progress(), &QProgressBar::valueChanged, &window, [&](int done) {
        if (done == 2 && !pcscd.stopped) {
            pcscd.stopped = StopPcscd();
        }
    });
    Main().Monatsuebersicht1()->trigger();
    ASSERT_TRUE(pcscd.stopped);
    EXPECT_EQ(window.Table()->rowCount(), 0);
    EXPECT_TRUE(window.Reports().empty());
    EXPECT_TRUE(window.FetchLabel()->text().startsWith(
        QString::fromUtf8("Der PC/SC-Dienst ist nicht erreichbar (SCardTransmit: SCARD_")))
        << window.FetchLabel()->text().toStdString();
    EXPECT_TRUE(
        window.FetchLabel()->text().endsWith(QString::fromUtf8("); die Übersicht ist leer.")));
}
