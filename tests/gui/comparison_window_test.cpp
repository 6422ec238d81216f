// SPDX-License-Identifier: GPL-3.0-or-later
// "Datei → Vergleichen mit…" and the comparison's window: the card shown
// compared with an older read file of the demo card (November's turnover
// one minor unit less then), the file chosen read later taken as the newer,
// the table and its severity colours under a light and a dark palette, the
// reads named with their times, the record written as a PDF naming both
// reads and digests, the keys and the names a screen reader gets. With
// VENNIK_SCREENSHOT_DIR set the window and the PDF's first page are saved
// there as pictures.

#include "DarkPalette.h"
#include "DemoCardRun.h"
#include "PdfReadBack.h"

#include "app/compare/ComparisonWindow.h"
#include "app/main-window/ShownReadFile.h"
#include "card/CardAccess.h"
#include "data/keep/ReadFileFormat.h"
#include "data/keep/ReplayedRead.h"
#include "data/keep/SavedRead.h"
#include "data/read/CardSession.h"
#include "data/read/QuietReadWindow.h"
#include "data/reports/BookedMonths.h"
#include "data/store/FileWriting.h"
#include "util/ProgramVersion.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The demo card, changed by change, read in process with every month's
// report and kept as read at at, written to folder/name; returns its path.
QString SavedCardRead(const QString& folder, const QString& name, const QDateTime& at,
                      const std::function<void(CardProfile&)>& change = {}) {
    // The profile is loaded anew on each call, so a change made for one file cannot carry over to
    // the next one.
    CardProfile profile = LoadCardProfile(std::string(VENNIK_EXAMPLE_CARDS) + "/demo.json");
    if (change) {
        change(profile);
    }
    auto card = std::make_shared<VirtualCard>(profile);
    // The connector gets its reader and its card through the raw pointer before the session
    // starts. CardAccess takes ownership through the unique_ptr, so nothing here may delete it.
    auto* connector = new ConnectorDouble;
    connector->readers = {"Virtual PCD 00 00"};
    connector->cards[0] = DemoCard(card);
    CardAccess access{std::unique_ptr<CardConnector>(connector)};
    CardSession session(access);
    QuietReadWindow window;
    EXPECT_EQ(session.Start(), 0);
    // CardReady has to come before the loop: the month labels are taken from the tree of the
    // session's view, which belongs to the card just read.
    session.CardReady(window);
    for (const ListedMonth& month : MonthsInDateOrder(MonthLabels(session.View().Tree()))) {
        // Fetching each listed month puts its report into the record. The finding these tests look
        // for concerns a booked month's report, so a file saved without the reports would have no
        // older value to set against the newer one.
        session.FetchMonthReport(month.label);
    }
    // The record is taken after the last fetch, so that it holds the reports as well.
    SavedRead read = KeptRead(access.Record(), Language::German, "vennik");
    // The given time replaces the one of the read itself. Which of two reads counts as the older
    // depends on it, so the tests set it rather than leave it to the clock.
    read.readAt = at;
    const QString path = folder + QLatin1Char('/') + name;
    WriteWholeFile(path, ReadFileBytes(read).toStdString());
    return path;
}

// Index 1 is the month the findings name as 11/2024, and vat[0] is their "Umsatz 1". The unchanged
// card has 00001610020 there, so the digits differ in the last place only: 16.100,19 € against
// 16.100,20 €. The leading zeros keep the field at its eleven digits.
void NovemberOneUnitLess(CardProfile& profile) {
    profile.months[1].vat[0].turnover.digits = "00001610019";
}

// The zone is a fixed offset of 3600 seconds, one hour ahead of UTC, not the zone of the machine
// running the test. The windows are expected to show this time as 06.01.2020 10:30:00.
const QDateTime LastVisit(QDate(2020, 1, 6), QTime(10, 30), QTimeZone(3600));

// The digest is taken by reading the file back from disk, so the expected text follows whatever
// bytes SavedCardRead wrote, and no digest needs to be kept in the tests.
QString Digest(const QString& path) {
    return QString::fromLatin1(ReadFileAt(path).digest);
}

// QTableWidget returns null for a cell that was never filled. An empty text then makes the
// comparison fail with a message, where following the pointer would end the whole test program.
QString Text(QTableWidget& table, int row, int column) {
    QTableWidgetItem* item = table.item(row, column);
    return item != nullptr ? item->text() : QString();
}

// Without the variable this does nothing, so an ordinary run writes no pictures. With it, a
// picture that cannot be saved fails the test.
void SavePicture(const QImage& image, const char* name) {
    const QString folder = qEnvironmentVariable("VENNIK_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(image.save(folder + QLatin1Char('/') + QString::fromLatin1(name)));
    }
}

// The demo card read in the viewer, compared with the file at path.
struct ComparedCard {
    DemoCardRun demo;
    // Messages the main window would have shown the user, in the order they came. A test of a
    // comparison that works expects this to stay empty.
    std::vector<std::string> prompted;

    // The order matters. The prompt is replaced first, so that messages from reading and comparing
    // are collected here; the card is read next, because the menu item is disabled until something
    // has been read; and the answer to the file dialog is prepared before the trigger that opens
    // it. The prompt's lambda holds this object's address, so a ComparedCard must stay where it
    // was built.
    explicit ComparedCard(const QString& path) {
        demo.main.SetErrorPrompt(
            [this](const std::string& message) { prompted.push_back(message); });
        demo.ReadCard();
        AnswerFileDialog(QFileInfo(path).absolutePath(), QFileInfo(path).fileName());
        demo.main.Vergleichen1()->trigger();
    }

    // Also called after a refused file, to check that nothing is visible, so it relies on
    // Comparison() giving a window object even when no comparison has been shown.
    ComparisonWindow& Window() { return *demo.main.Comparison(); }
};

TEST(ComparisonMenu, DateiHoldsCompareWithItsAccessKey) {
    DemoCardRun demo;
    TMainForm& main = demo.main;
    // The items are checked by position, so adding or moving an entry in this menu means changing
    // the count and the indexes here.
    const QList<QAction*> items = main.Datei1()->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[2], main.Vergleichen1());
    EXPECT_EQ(items[3], main.AlleKartenSpeichern1());
    EXPECT_EQ(main.Vergleichen1()->text(), QString::fromUtf8("&Vergleichen mit…"));
    EXPECT_FALSE(main.Vergleichen1()->isEnabled()) << "nothing read, nothing to compare";
    // German in every language, as the other menus are.
    main.loadLang("fr");
    EXPECT_EQ(main.Vergleichen1()->text(), QString::fromUtf8("&Vergleichen mit…"));
    demo.ReadCard();
    EXPECT_TRUE(main.Vergleichen1()->isEnabled());
}

TEST(Comparison, TheCardAgainstAnOlderFileFlagsTheChangedClosedMonth) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The file gets the lower turnover and the card in the reader keeps the demo card's value. The
    // difference therefore has a known direction: 00001610019 on the older side, 00001610020 on
    // the newer.
    const QString older =
        SavedCardRead(folder.path(), "older.vennik", LastVisit, NovemberOneUnitLess);
    ComparedCard compared(older);
    EXPECT_TRUE(compared.prompted.empty());
    ComparisonWindow& window = compared.Window();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vergleich zweier Lesungen"));
    // The two-argument form of arg() fills both places in one pass, so a "%2" that happened to be
    // in the folder's path would not be taken for the place of the digest.
    EXPECT_EQ(window.OlderLabel()->text(),
              QStringLiteral("Ältere Lesung: %1, gelesen am 06.01.2020 10:30:00, Leser Virtual "
                             "PCD 00 00\nSHA-256 %2")
                  .arg(QDir::toNativeSeparators(older), Digest(older)));
    // The test does not set the time of the card's own read, so the label is compared only up to
    // the point where that time begins.
    EXPECT_TRUE(window.NewerLabel()->text().startsWith(
        QStringLiteral("Neuere Lesung: Karte im Leser, gelesen am ")))
        << window.NewerLabel()->text().toStdString();
    // Only a read that came from a file has a digest to show; this one came straight from the
    // card.
    EXPECT_FALSE(window.NewerLabel()->text().contains(QStringLiteral("SHA-256")));
    EXPECT_EQ(window.Summary()->text(), QStringLiteral("Schwere Befunde: 1, Hinweise: 0"));

    QTableWidget& table = *window.Table();
    ASSERT_EQ(table.rowCount(), 1);
    ASSERT_EQ(table.columnCount(), 5);
    EXPECT_EQ(table.horizontalHeaderItem(0)->text(), QStringLiteral("Schwere"));
    EXPECT_EQ(table.horizontalHeaderItem(4)->text(), QStringLiteral("Neuerer Wert"));
    EXPECT_EQ(Text(table, 0, 0), QStringLiteral("schwer"));
    EXPECT_EQ(Text(table, 0, 1), QStringLiteral("Bericht eines gebuchten Monats geändert"));
    EXPECT_EQ(Text(table, 0, 2), QStringLiteral("11/2024, Umsatz 1"));
    // The cell shows the digits as stored, then the amount they stand for: 00001610019 minor units
    // are 16.100,19 €. The space before the euro sign is a no-break space, written as an escape
    // because it looks like an ordinary one in the source.
    EXPECT_EQ(Text(table, 0, 3), QString::fromUtf8("00001610019 (16.100,19\u00A0€)"));
    EXPECT_EQ(Text(table, 0, 4), QString::fromUtf8("00001610020 (16.100,20\u00A0€)"));
    // The expected background comes from the same function for the finding behind the row, so a
    // new choice of colour needs no change here. The text is fixed to black, whatever the palette
    // says.
    EXPECT_EQ(table.item(0, 0)->background().color(), SeverityBackground(window.Findings()[0]));
    EXPECT_EQ(table.item(0, 0)->foreground().color(), QColor(Qt::black));
}

TEST(Comparison, TheSameCardGivesTheOneLineOfAHistoryThatHolds) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // No change is passed, so the file and the card hold the same data and differ only in when
    // they were read.
    ComparedCard compared(SavedCardRead(folder.path(), "same.vennik", LastVisit));
    QTableWidget& table = *compared.Window().Table();
    ASSERT_EQ(table.rowCount(), 1);
    EXPECT_EQ(Text(table, 0, 0), QStringLiteral("Hinweis"));
    EXPECT_TRUE(Text(table, 0, 1)
                    .startsWith(QStringLiteral(
                        "Die Historie der Karte ist zwischen 06.01.2020 10:30:00 und ")))
        << Text(table, 0, 1).toStdString();
    // The sentence starts in column 1 and covers columns 1 to 4, since without a difference there
    // is no place, older value or newer value to fill them.
    EXPECT_EQ(table.columnSpan(0, 1), 4);
}

TEST(Comparison, AFileReadLaterThanTheShownOneIsTheNewer) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The read on display is from 2020 and the chosen one from 2021. If the window took the chosen
    // file for the older read, as happens to be right in the tests with a card in the reader, both
    // labels and both values would be swapped.
    const QString shown =
        SavedCardRead(folder.path(), "shown.vennik", LastVisit, NovemberOneUnitLess);
    const QString later = SavedCardRead(folder.path(), "later.vennik", LastVisit.addYears(1));
    DemoCardRun demo(false);
    ASSERT_TRUE(demo.main.OpenReadFile(shown));
    AnswerFileDialog(folder.path(), QStringLiteral("later.vennik"));
    demo.main.Vergleichen1()->trigger();
    ComparisonWindow& window = *demo.main.Comparison();
    ASSERT_TRUE(window.isVisible());
    EXPECT_TRUE(window.OlderLabel()->text().contains(QStringLiteral("shown.vennik")));
    EXPECT_TRUE(window.NewerLabel()->text().contains(QStringLiteral("later.vennik")));
    EXPECT_TRUE(window.NewerLabel()->text().contains(Digest(later)));
    ASSERT_EQ(window.Findings().size(), 1U);
    // The lower turnover is in the file on display, so finding it on the older side shows that the
    // values follow the read times just as the labels do.
    EXPECT_EQ(window.Findings()[0].older, "00001610019");
    EXPECT_EQ(window.Findings()[0].newer, "00001610020");
}

TEST(Comparison, ARefusedFileIsToldAndOpensNoWindow) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString broken = folder.filePath(QStringLiteral("broken.vennik"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text breaks off after the first key, so it is not complete JSON.
    file.write("{\"format\": ");
    // Closing writes out what QFile still buffers, so the program finds these bytes on disk when
    // it opens the file.
    file.close();
    ComparedCard compared(broken);
    ASSERT_EQ(compared.prompted.size(), 1U);
    // rfind with position 0 can match only at the very start, so a result of 0 means that the
    // message begins with the file's path.
    EXPECT_EQ(compared.prompted[0].rfind(QDir::toNativeSeparators(broken).toStdString(), 0), 0U)
        << compared.prompted[0];
    EXPECT_FALSE(compared.Window().isVisible());
}

TEST(Comparison, SavedAsPdfNamingBothReadsAndDigests) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString older =
        SavedCardRead(folder.path(), "older.vennik", LastVisit, NovemberOneUnitLess);
    ComparedCard compared(older);
    ComparisonWindow& window = compared.Window();
    // This answers the save dialog, so it has to be prepared before the click that opens it.
    AnswerFileDialog(folder.path(), QStringLiteral("comparison.pdf"));
    window.SavePdfButton()->click();
    const QString pdf = folder.filePath(QStringLiteral("comparison.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = PdfText(pdf);
    for (const QString& part :
         {QStringLiteral("Vergleich zweier Lesungen"), QStringLiteral("Ältere Lesung: ") + older,
          QStringLiteral("SHA-256: ") + Digest(older),
          QStringLiteral("Neuere Lesung: Karte im Leser"),
          QStringLiteral("Seriennummer: 0A1B2C3D4E5F"),
          QStringLiteral("Schwere Befunde: 1, Hinweise: 0"), QStringLiteral("11/2024, Umsatz 1"),
          QStringLiteral("00001610019 (16.100,19 €)"), QStringLiteral("Seite 1 von 1"),
          // Evidence as the audit record is: the card on every page, the
          // auditor's lines, the program and its version.
          QStringLiteral("Karte 0A1B2C3D4E5F · Steuerpflichtiger "),
          QStringLiteral("Bestätigung des Prüfers"), QStringLiteral("Unterschrift"),
          QStringLiteral("Vennik ") + QLatin1String(VennikVersion)}) {
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    }
    // The metadata is checked apart from the page text: the card's serial number as the source,
    // and part 1, which marks the document as PDF/A-1.
    const QMultiMap<QString, QString> xmp = XmpValues(PdfXmp(pdf));
    EXPECT_EQ(xmp.value(QStringLiteral("dc:source")), QStringLiteral("0A1B2C3D4E5F"));
    EXPECT_EQ(xmp.value(QStringLiteral("pdfaid:part")), QStringLiteral("1"));
    EXPECT_TRUE(
        xmp.value(QStringLiteral("xmp:CreatorTool")).contains(QLatin1String(VennikVersion)));
    const QString pictures = qEnvironmentVariable("VENNIK_SCREENSHOT_DIR");
    if (!pictures.isEmpty()) {
        // Only page 1 is drawn, at 60 dpi. The exit code is not looked at, so a machine without
        // pdftoppm lacks the picture but does not fail the test.
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                           QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                           QStringLiteral("1"), pdf, pictures + QStringLiteral("/comparison-pdf")});
    }
}

TEST(Comparison, KeysAndNamesAsTheOtherWindowsHave) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ComparedCard compared(
        SavedCardRead(folder.path(), "older.vennik", LastVisit, NovemberOneUnitLess));
    ComparisonWindow& window = compared.Window();
    EXPECT_EQ(window.SavePdfButton()->text(), QString::fromUtf8("Als &PDF speichern…"));
    EXPECT_EQ(window.CloseButton()->text(), QString::fromUtf8("&Schließen"));
    EXPECT_EQ(window.Table()->accessibleName(), QStringLiteral("Befunde"));
    EXPECT_EQ(window.Table()->accessibleDescription(), window.Summary()->text());
    EXPECT_EQ(window.OlderLabel()->accessibleName(), QStringLiteral("Ältere Lesung"));
    EXPECT_EQ(window.NewerLabel()->accessibleName(), QStringLiteral("Neuere Lesung"));
    // Shortcuts reach the active window only; on the offscreen platform no
    // window manager hands the activation on, so it is set here.
    const auto activate = [&window] {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    };
    ASSERT_TRUE(activate());
    EXPECT_EQ(QApplication::focusWidget(), window.Table()) << "the findings take the keys first";
    QWidget* next = window.Table()->nextInFocusChain();
    // The focus chain also lists widgets that cannot take the focus, which the Tab key passes
    // over, so the loop passes over them too. The chain is a ring and leads back to the table at
    // the latest.
    while (next != nullptr && next->focusPolicy() == Qt::NoFocus) {
        next = next->nextInFocusChain();
    }
    EXPECT_EQ(next, window.SavePdfButton());
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        // The window is shown and activated anew for each key, because the key before it has
        // hidden it.
        ASSERT_TRUE(activate());
        QTest::keySequence(&window, keys);
        EXPECT_FALSE(window.isVisible()) << keys.toString().toStdString();
    }
    // In English, and French, once the viewer speaks it.
    compared.demo.main.loadLang("uk");
    EXPECT_TRUE(compared.demo.main.Vergleichen1()->isEnabled());
    AnswerFileDialog(folder.path(), QStringLiteral("older.vennik"));
    compared.demo.main.Vergleichen1()->trigger();
    // prompted has been collecting since the card was read. A refusal is reported here with its
    // text, which explains the mismatches that would follow.
    for (const std::string& message : compared.prompted) {
        ADD_FAILURE() << message;
    }
    // The reference from the start of the test is still used, so the main window has to keep one
    // comparison window and relabel it for the new language, not replace it.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Two reads compared"));
    EXPECT_EQ(window.SavePdfButton()->text(), QStringLiteral("Save as P&DF…"));
    EXPECT_EQ(Text(*window.Table(), 0, 2), QStringLiteral("11/2024, Turnover 1"));
    compared.demo.main.loadLang("fr");
    AnswerFileDialog(folder.path(), QStringLiteral("older.vennik"));
    compared.demo.main.Vergleichen1()->trigger();
    EXPECT_EQ(window.Summary()->text(), QStringLiteral("Constats graves : 1, notes : 0"));
}

TEST(Comparison, SeverityStaysReadableUnderADarkPalette) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QPalette before = QApplication::palette();
    // The dark palette is set before the comparison, so the window is built and its table filled
    // under it.
    QApplication::setPalette(DarkPalette());
    ComparedCard compared(
        SavedCardRead(folder.path(), "older.vennik", LastVisit, [](CardProfile& profile) {
            NovemberOneUnitLess(profile);
            // The turnover alone gives one row. The changed transactionSeq adds the second, so the
            // colours are checked on more than one kind of finding.
            profile.status->transactionSeq = {0x00, 0x00, 0x12, 0x00};
        }));
    ComparisonWindow& window = compared.Window();
    QTableWidget& table = *window.Table();
    ASSERT_EQ(table.rowCount(), 2);
    for (int row = 0; row < table.rowCount(); ++row) {
        QTableWidgetItem& severity = *table.item(row, 0);
        EXPECT_GE(Contrast(severity.foreground().color(), severity.background().color()), 4.5)
            << row;
        EXPECT_GE(
            Contrast(table.palette().color(QPalette::Text), table.palette().color(QPalette::Base)),
            4.5);
    }
    // Each kind of severity on its own colour.
    Finding severe;
    severe.kind = FindingKind::CounterBack;
    severe.severity = FindingSeverity::Severe;
    Finding note;
    note.kind = FindingKind::CounterForward;
    // This one keeps the defaults of Finding. Only its background is compared with the note's, so
    // that the two cannot be mistaken for each other.
    Finding holds;
    EXPECT_NE(SeverityBackground(severe), SeverityBackground(note));
    EXPECT_NE(SeverityBackground(note), SeverityBackground(holds));
    for (const Finding& finding : {severe, note, holds}) {
        EXPECT_GE(Contrast(QColor(Qt::black), SeverityBackground(finding)), 4.5);
    }
    // The dark picture has to be taken before the palette goes back. For the second picture the
    // palette is also set on the window itself.
    SavePicture(window.grab().toImage(), "comparison-dark.png");
    QApplication::setPalette(before);
    window.setPalette(before);
    SavePicture(window.grab().toImage(), "comparison.png");
}

} // namespace
