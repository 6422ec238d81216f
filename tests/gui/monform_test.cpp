// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConnectorDouble.h"
#include "FullDisk.h"
#include "SaveDialogAnswer.h"
#include "Waits.h"
#include "app/card-status/MonForm.h"
#include "card/CardAccess.h"
#include "card/CardFunc.h"
#include "util/Windows1252.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <functional>

namespace {

// Fixture for a monitor window on a card access that has no reader. Construction order matters:
// the members are built before the constructor body runs, so InstallCardAccess gets the address of
// a finished object. The destructor body runs before the members go, so the installed pointer is
// cleared while access still exists. GoogleTest builds a new fixture for each test, so no log text
// or window state passes from one test to the next.
class MonFormTest : public testing::Test {
protected:
    MonFormTest() { InstallCardAccess(&access); }
    ~MonFormTest() override { InstallCardAccess(nullptr); }

    QTextEdit& Mess() { return *form.Mess(); }
    // A number past the last block gives an invalid block whose text is empty, so a missing line
    // reads as "" and does not crash the test.
    QString Line(int i) { return Mess().document()->findBlockByNumber(i).text(); }

    // No reader: the monitor window needs a module, not a card.
    CardAccess access{std::make_unique<ConnectorDouble>()};
    // Takes access by reference, so it has to stay declared after it: members are built in order
    // of declaration and destroyed in reverse, which lets the window go first.
    TMonForm form{access};
};

TEST_F(MonFormTest, IsTheCardmonitorWindowHiddenAndSilentAtCreation) {
    EXPECT_EQ(form.windowTitle(), "Cardmonitor");
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Monitor().Log().Logging());
    EXPECT_TRUE(Mess().isReadOnly());
    // No ShowMonitor call has been made yet, so logging is off and this line must not turn up in
    // the document.
    access.AddLine("lost");
    EXPECT_TRUE(Mess().document()->isEmpty());
}

// At 258, 214 where its frame fits on the screen there (the offscreen
// platform's default screen of 800 x 800 is too narrow, CTest's run on a
// 1920 x 1080 one is not); else inside the screen's available geometry.
TEST_F(MonFormTest, ClientAreaIs632By541At258And214WhereItFits) {
    // The first argument switches logging, the second asks for the window. The other tests use (1,
    // 0) to log without showing it and (0, 0) to switch logging off.
    ShowMonitor(1, 1);
    EXPECT_TRUE(form.isVisible());
    // The size is that of the text field, which is the central widget. Frame and menu bar come on
    // top of it, so the position check below works with frameGeometry instead.
    EXPECT_EQ(Mess().size(), QSize(632, 541));
    EXPECT_EQ(form.centralWidget(), &Mess());
    const QRect area = form.screen()->availableGeometry();
    // The branch is chosen from the wanted position and the frame's size, not from where the
    // window ended up, so a misplaced window cannot pick its own expectation. On a screen 800
    // wide, 258 + 632 = 890 already rules the position out.
    if (area.contains(QRect(QPoint(258, 214), form.frameGeometry().size()))) {
        EXPECT_EQ(form.pos(), QPoint(258, 214));
    } else {
        EXPECT_TRUE(area.contains(form.frameGeometry()));
    }
}

TEST_F(MonFormTest, MenuHoldsTheClearCommandThatWorksWhileLoggingIsOff) {
    ShowMonitor(1, 1);
    const QList<QAction*> actions = form.menuBar()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions.front()->text(), "&Clear");
    EXPECT_EQ(actions[1]->text(), "&Speichern…");
    EXPECT_EQ(actions[2]->text(), "&Kopieren");
    ShowMonitor(1, 0);
    access.AddLine("one");
    // Logging goes off after "one" was logged, so the command has a line to remove at a time when
    // no new line would be accepted.
    ShowMonitor(0, 0);
    actions.front()->trigger();
    EXPECT_TRUE(Mess().document()->isEmpty());
}

TEST_F(MonFormTest, ClosingOnlyHidesAndLoggingGoesOn) {
    ShowMonitor(1, 1);
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.Monitor().Log().Logging());
    // Logged between closing and reopening. As the document was empty before, finding it in block
    // 0 shows both that the hidden window took the line and that reopening did not clear the log.
    access.AddLine("while hidden");
    ShowMonitor(1, 1);
    EXPECT_EQ(Line(0), "while hidden");
}

TEST_F(MonFormTest, EachLineShowsInItsColour) {
    struct Case {
        std::string text;
        // Empty for a line logged through AddLine, which takes no colour.
        LineColour colour;
        QColor shown; // invalid: the log font's colour
    };
    const Case cases[] = {
        {"Start-Card", LogColour::Blue, QColor(0, 0, 255)},
        {"Anzahl der angeschlossenen Leser 02", LogColour::Maroon, QColor(128, 0, 0)},
        {"Verbindung zur Karte kann nicht hergestellt werden ", LogColour::Red, QColor(255, 0, 0)},
        {"Result;   90 00", LogColour::Black, QColor(0, 0, 0)},
        {"Card,APDU;00 CA 01 F1 00", std::nullopt, QColor()},
        {Cp1252("Teste Lesegerät "), LogColour::Maroon, QColor(128, 0, 0)},
    };
    ShowMonitor(1, 0);
    for (const Case& c : cases) {
        if (c.colour) {
            access.AddColoredLine(c.text, *c.colour);
        } else {
            access.AddLine(c.text);
        }
    }
    // One block for each line, six here. A line break written after the last line would open an
    // empty seventh block and fail this.
    ASSERT_EQ(Mess().document()->blockCount(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.text);
        const QTextBlock block = Mess().document()->findBlockByNumber(i);
        // The case's text is in Windows-1252 bytes, as the log functions take it, so it is
        // converted before it is compared with the document's Unicode text. Plain ASCII lines pass
        // through unchanged.
        EXPECT_EQ(block.text(), QString::fromUtf8(Utf8FromCp1252(c.text)));
        // A block without fragments would skip the loop below and pass with no colour checked.
        ASSERT_FALSE(block.begin().atEnd());
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            // An uncoloured line must carry no foreground property at all. That keeps it apart
            // from LogColour::Black, which sets QColor(0, 0, 0) explicitly and would look the same
            // under a black default.
            if (c.shown.isValid()) {
                EXPECT_EQ(format.foreground().color(), c.shown);
            } else {
                EXPECT_FALSE(format.hasProperty(QTextFormat::ForegroundBrush));
            }
        }
    }
}

// Only the card writes into the log: what the user types, pastes, cuts or
// deletes there changes nothing, wherever the caret stands.
TEST_F(MonFormTest, KeysAndPastesChangeNothingInTheLog) {
    // One way of trying to edit the log. Nine of these run against each of three caret positions,
    // 27 rounds in all.
    struct Case {
        const char* name;
        std::function<void(QTextEdit&)> input;
    };
    const Case cases[] = {
        {"typing", [](QTextEdit& log) { QTest::keyClicks(&log, "TIPPTEST"); }},
        {"return", [](QTextEdit& log) { QTest::keyClick(&log, Qt::Key_Return); }},
        {"backspace", [](QTextEdit& log) { QTest::keyClick(&log, Qt::Key_Backspace); }},
        {"delete", [](QTextEdit& log) { QTest::keyClick(&log, Qt::Key_Delete); }},
        {"ctrl+v", [](QTextEdit& log) { QTest::keyClick(&log, Qt::Key_V, Qt::ControlModifier); }},
        {"shift+insert",
         [](QTextEdit& log) { QTest::keyClick(&log, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"ctrl+x", [](QTextEdit& log) { QTest::keyClick(&log, Qt::Key_X, Qt::ControlModifier); }},
        {"paste", [](QTextEdit& log) { log.paste(); }},
        {"cut", [](QTextEdit& log) { log.cut(); }},
    };
    ShowMonitor(1, 1);
    access.AddColoredLine("Start-Card", LogColour::Blue);
    access.AddLine("Card,APDU;00 A4 04 0C 06 D2 76 00 00 66 01");
    // Taken once before the first round. Every round compares with this same text, so a change
    // would also show in the rounds after the one that made it.
    const QString logged = Mess().toPlainText();
    // Each entry moves the cursor it is given. Position 3 lies inside "Start-Card", and with the
    // whole document selected, typing, pasting or cutting would replace everything at once if the
    // field accepted it.
    const std::pair<const char*, std::function<void(QTextCursor&)>> carets[] = {
        {"at the end", [](QTextCursor& c) { c.movePosition(QTextCursor::End); }},
        {"in a line", [](QTextCursor& c) { c.setPosition(3); }},
        {"all selected", [](QTextCursor& c) { c.select(QTextCursor::Document); }},
    };
    for (const auto& [where, place] : carets) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + where);
            // Filled anew in each round, so that the paste inputs have text to insert whatever an
            // earlier input did to the clipboard.
            QApplication::clipboard()->setText(QStringLiteral("EINGEFÜGT"));
            // textCursor() returns a copy. Moving it has no effect on the field until
            // setTextCursor hands it back.
            QTextCursor cursor = Mess().textCursor();
            place(cursor);
            Mess().setTextCursor(cursor);
            c.input(Mess());
            EXPECT_EQ(Mess().toPlainText(), logged);
        }
    }
}

TEST_F(MonFormTest, LogCanBeSelectedAndCopied) {
    ShowMonitor(1, 1);
    access.AddColoredLine("Start-Card", LogColour::Blue);
    access.AddLine("Result;   90 00");
    QApplication::clipboard()->clear();

    QTest::keyClick(&Mess(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&Mess(), Qt::Key_C, Qt::ControlModifier);
    // The two blocks are joined by one line break, with none after the last line and no colour
    // names: this is the field's own copy, not the CopyLog command.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Start-Card\nResult;   90 00"));

    // A keyboard selection of the last line's first word.
    QTest::keyClick(&Mess(), Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End has put the caret at the end of the document. Home takes it to the start of that
    // last line, and Ctrl+Shift+Right then extends the selection by one word.
    QTest::keyClick(&Mess(), Qt::Key_Home);
    QTest::keyClick(&Mess(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    Mess().copy();
    // trimmed() allows for blanks that the word step may take into the selection.
    EXPECT_EQ(QApplication::clipboard()->text().trimmed(), QStringLiteral("Result"));

    form.ClearMess()->trigger();
    EXPECT_TRUE(Mess().document()->isEmpty());
    access.AddLine("after the clear");
    // Compared as a whole, so an empty first block left over from the clear would fail as a
    // leading line break.
    EXPECT_EQ(Mess().toPlainText(), QStringLiteral("after the clear"));
}

TEST_F(MonFormTest, ScrollBarStaysShownAndTheNewestLineInView) {
    // Lines arrive with no event loop running, as during a read; 900 lines
    // pass the trim.
    const int counts[] = {3, 900};
    ShowMonitor(1, 1);
    for (const int count : counts) {
        SCOPED_TRACE(count);
        // Starts each count from an empty log; otherwise the second pass would begin with the
        // three lines of the first.
        form.ClearMessClick();
        for (int i = 0; i < count; ++i) {
            access.AddLine("Result;   C1 01 03 00 00 00 00 00 00 00 90 00 line " +
                           std::to_string(i));
        }
        const QScrollBar& bar = *Mess().verticalScrollBar();
        EXPECT_TRUE(bar.isVisible());
        QTextDocument& document = *Mess().document();
        // The layout gives the block's rectangle in document coordinates. Subtracting the scroll
        // bar's value turns them into viewport coordinates: a block at 1000 with the bar at 900
        // lies at 100.
        const QRect last = document.documentLayout()
                               ->blockBoundingRect(document.lastBlock())
                               .toRect()
                               .translated(0, -bar.value());
        // The whole rectangle has to lie inside the viewport, so a last line that is cut off at
        // the bottom edge fails too.
        EXPECT_TRUE(Mess().viewport()->rect().contains(last));
        EXPECT_EQ(Line(document.blockCount() - 1),
                  QString("Result;   C1 01 03 00 00 00 00 00 00 00 90 00 line %1").arg(count - 1));
    }
}

// A log line as a read logs them: status bytes, width characters long, so
// that long ones wrap at their spaces.
std::string StatusLine(int i, std::size_t width) {
    std::string text = "Result;   C1 01 03 line " + std::to_string(i);
    while (text.size() < width) {
        text += " 9" + std::to_string(i % 10);
    }
    text.resize(width);
    return text;
}

// Logs count lines, one in five in the log font's colour, the others in
// turn blue, maroon, red and black; before each of the last atTop of them
// the view is scrolled to the top, so a trim then takes lines in view.
void LogLines(CardAccess& access, QTextEdit& log, int count, std::size_t width, int atTop = 0) {
    const std::uint32_t colours[] = {LogColour::Blue, LogColour::Maroon, LogColour::Red,
                                     LogColour::Black};
    for (int i = 0; i < count; ++i) {
        if (i >= count - atTop) {
            log.verticalScrollBar()->setValue(0);
        }
        if (i % 5 == 4) {
            access.AddLine(StatusLine(i, width));
        } else {
            access.AddColoredLine(StatusLine(i, width), colours[i % 4]);
        }
    }
}

// What the log shows once lines have arrived with no event loop running,
// as during a read, is what painting it afresh shows: each line in its
// place and colour, trimmed lines gone, the scroll bar's slider where the
// bar's values put it. The view is the window's pixels as last painted.
TEST_F(MonFormTest, ShownLogIsWhatPaintingItAfreshShows) {
    struct Case {
        const char* name;
        int lines;
        std::size_t width;
        int atTop;
    };
    const Case cases[] = {
        {"a few lines", 5, 40, 0},
        {"many short lines, trimmed", 1500, 40, 0},
        {"lines past the trim", 900, 60, 0},
        {"wrapping lines past the trim", 300, 400, 0},
        {"trims with the view at the top", 900, 60, 30},
    };
    ShowMonitor(1, 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.ClearMessClick();
        LogLines(access, Mess(), c.lines, c.width, c.atTop);
        const QRect area(Mess().mapTo(&form, QPoint(0, 0)), Mess().size());
        const QImage shown =
            form.screen()
                ->grabWindow(form.winId(), area.x(), area.y(), area.width(), area.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = Mess().grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), fresh.size());
        int differingRows = 0;
        for (int y = 0; y < shown.height(); ++y) {
            differingRows += std::memcmp(shown.constScanLine(y), fresh.constScanLine(y),
                                         static_cast<std::size_t>(shown.bytesPerLine())) != 0;
        }
        EXPECT_EQ(differingRows, 0);
    }
}

// Collects what is painted of a widget.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
    ~PaintedRegion() override { widget_.removeEventFilter(this); }
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }

private:
    QWidget& widget_;
};

// A new line in a full log, trim included, repaints only the rows it
// changed at the bottom of the view, not the lines above that the view
// only moved; the scroll bar repaints only when its slider moves.
TEST_F(MonFormTest, NewLinePaintsOnlyWhatItChanges) {
    ShowMonitor(1, 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    LogLines(access, Mess(), 900, 60);
    QWidget& view = *Mess().viewport();
    QScrollBar& bar = *Mess().verticalScrollBar();
    constexpr int Lines = 44; // four trims
    int barPaints = 0;
    for (int i = 0; i < Lines; ++i) {
        SCOPED_TRACE(i);
        PaintedRegion viewPainted(view);
        PaintedRegion barPainted(bar);
        const int valueBefore = bar.value();
        access.AddColoredLine(StatusLine(i, 60), LogColour::Black);
        QTextDocument& document = *Mess().document();
        const QRect last = document.documentLayout()
                               ->blockBoundingRect(document.lastBlock())
                               .toRect()
                               .translated(0, -bar.value());
        // The new line and the one before it, whose caret went.
        const QRect changed = QRect(0, last.top() - last.height(), view.width(),
                                    view.height() - last.top() + last.height());
        EXPECT_FALSE(viewPainted.painted.isEmpty());
        EXPECT_TRUE(changed.contains(viewPainted.painted.boundingRect()))
            << "painted " << viewPainted.painted.boundingRect().top() << " to "
            << viewPainted.painted.boundingRect().bottom() << ", line from " << last.top();
        EXPECT_NE(bar.value(), valueBefore);
        barPaints += barPainted.paints;
    }
    EXPECT_LT(barPaints, Lines / 2);
}

// The window is built when first shown; what was logged before waits in
// memory under the same trim, and shows in full, newest line in view.
TEST_F(MonFormTest, LinesLoggedBeforeTheWindowIsFirstShownShowThen) {
    struct Case {
        int lines;
        // How many of the numbered lines are left at the end. The "new" line logged after them is
        // not counted here.
        int kept;
        bool clearedBefore;
    };
    // In the second case 11 of 40 lines are trimmed, so 29 stay. The third case logs the same
    // lines but clears them before the window is shown, which must leave nothing to show.
    const Case cases[] = {{3, 3, false}, {40, 29, false}, {40, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // Each case needs its own window, since a window can be shown for the first time just
        // once. This access is not the installed one, so its monitor is called directly and not
        // through the free ShowMonitor.
        CardAccess fresh{std::make_unique<ConnectorDouble>()};
        TMonForm hidden{fresh};
        fresh.Monitor()->ShowMonitor(true, false);
        // 40 lines of 800 characters and 39 line breaks: 32039 characters,
        // so the next line trims the first 11.
        for (int i = 0; i < c.lines; ++i) {
            std::string text = "line " + std::to_string(i) + ".";
            // Pads each line to exactly 800 characters whatever the number of digits, which the
            // count above depends on.
            text.resize(800, '.');
            fresh.AddLine(text);
        }
        fresh.AddColoredLine("new", LogColour::Red);
        if (c.clearedBefore) {
            hidden.ClearMessClick();
        }
        // Measured before the window is shown and compared afterwards, so that moving the waiting
        // lines into the document neither adds nor drops a character.
        const std::size_t lengthBefore = hidden.TextLength();

        fresh.Monitor()->ShowMonitor(true, true);
        QTextDocument& document = *hidden.Mess()->document();
        EXPECT_EQ(hidden.TextLength(), lengthBefore);
        if (c.clearedBefore) {
            EXPECT_TRUE(document.isEmpty());
            // An empty document still has one block, so the checks on first and last line below
            // would be looking at a block without text.
            continue;
        }
        // The kept lines plus "new": 4 blocks in the first case, 30 in the second.
        ASSERT_EQ(document.blockCount(), c.kept + 1);
        EXPECT_TRUE(
            document.firstBlock().text().startsWith(QString("line %1.").arg(c.lines - c.kept)));
        EXPECT_EQ(document.lastBlock().text(), "new");
        EXPECT_EQ(document.lastBlock().begin().fragment().charFormat().foreground().color(),
                  QColor(255, 0, 0));
        const QScrollBar& bar = *hidden.Mess()->verticalScrollBar();
        const QRect last = document.documentLayout()
                               ->blockBoundingRect(document.lastBlock())
                               .toRect()
                               .translated(0, -bar.value());
        EXPECT_TRUE(hidden.Mess()->viewport()->rect().contains(last));
    }
}

TEST_F(MonFormTest, EmptyTextLogsOneBlank) {
    ShowMonitor(1, 0);
    // Line(0) would also be "" if nothing had been logged, so the single blank is what proves that
    // the line arrived.
    access.AddLine("");
    EXPECT_EQ(Line(0), " ");
}

} // namespace

namespace {

// A file that cannot be opened gives a marker text, not an empty array, so a missing file and an
// empty one fail a comparison differently.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The monitor's log as saved and copied: each line behind its colour's
// name, as vennik-dump --trace writes it, in UTF-8.
class MonFormLogFileTest : public MonFormTest {
protected:
    // Qt's own dialog is made of widgets in this process, which a test can fill in and click; a
    // native one is not. Error messages go into reported, so that a test can count them and read
    // their wording.
    MonFormLogFileTest() {
        form.SaveLogDialog().setOption(QFileDialog::DontUseNativeDialog);
        form.SetErrorPrompt([this](const std::string& message) { reported.push_back(message); });
    }

    // One line of each colour, with umlauts and "€" (Windows-1252 0x80).
    void LogEachColour() {
        // The order is that of EachColourSaved, and CtrlCInTheLogCopiesOnlyTheSelection counts on
        // the "Result" line being block 4.
        access.AddColoredLine("Start-Card", LogColour::Blue);
        access.AddColoredLine(Cp1252("Teste Lesegerät Virtual PCD 00 00"), LogColour::Maroon);
        access.AddColoredLine(Cp1252("Größe 12,50 € ungültig"), LogColour::Red);
        access.AddLine("Card,APDU;00 CA 01 F1 00");
        access.AddColoredLine("Result;   90 00", LogColour::Black);
    }
    // The line logged without a colour is saved as [default] and the explicitly black one as
    // [black], so the two stay distinct in the file. The last line ends in a line break as well.
    static constexpr const char* EachColourSaved = "[blue] Start-Card\n"
                                                   "[maroon] Teste Lesegerät Virtual PCD 00 00\n"
                                                   "[red] Größe 12,50 € ungültig\n"
                                                   "[default] Card,APDU;00 CA 01 F1 00\n"
                                                   "[black] Result;   90 00\n";

    // Shortcuts reach the active window only. On the offscreen platform a
    // closed dialog stays the application's active window (no window
    // manager hands the activation back), so it is set here.
    void ShowActive() {
        // A failing ASSERT below leaves this helper, not the test that called it.
        ShowMonitor(1, 1);
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ASSERT_EQ(QApplication::activeWindow(), &form);
    }

    // One for each test, removed with its contents when the fixture is destroyed.
    QTemporaryDir folder;
    std::vector<std::string> reported;
};

TEST_F(MonFormLogFileTest, SaveWritesEachLineBehindItsColourInUtf8AndCopyTheSame) {
    ShowMonitor(1, 1);
    LogEachColour();
    // Set up before the trigger, because the saved file is read as soon as trigger() returns. The
    // name is typed without a suffix and the file is expected as support.txt.
    TypeIntoSaveDialog(folder.path(), "support");
    form.SaveLog()->trigger();
    const QByteArray saved = ReadAll(folder.filePath("support.txt"));
    EXPECT_EQ(saved, QByteArray(EachColourSaved));
    // The UTF-8 bytes of "ä" and "€", not their Windows-1252 ones.
    EXPECT_TRUE(saved.contains("Leseger\xC3\xA4t"));
    EXPECT_TRUE(saved.contains("12,50 \xE2\x82\xAC"));

    QApplication::clipboard()->clear();
    form.CopyLog()->trigger();
    // Byte for byte the file's content, including the line break at the end.
    EXPECT_EQ(QApplication::clipboard()->text().toUtf8(), saved);
    EXPECT_TRUE(reported.empty());
}

// The dialog asks before it replaces a file; confirmed, the file holds the
// new log alone, and no other file is left beside it.
TEST_F(MonFormLogFileTest, SaveOverAnExistingFileAsksAndReplacesIt) {
    ShowMonitor(1, 1);
    const QString path = folder.filePath("support.txt");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // 5000 bytes are far more than the new log, so any rest of the old file left behind it
        // would show in the comparison. The enclosing block closes the file before the save
        // begins.
        old.write(QByteArray(5000, 'x'));
    }
    LogEachColour();
    bool asked = false;
    TypeIntoSaveDialog(folder.path(), "support.txt", [&asked] {
        // If no message box is up, the callback returns with asked still false, and the test fails
        // on that instead of on a null pointer.
        auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (question == nullptr) {
            return;
        }
        asked = true;
        question->button(QMessageBox::Yes)->click();
    });
    form.SaveLog()->trigger();
    EXPECT_TRUE(asked);
    EXPECT_EQ(ReadAll(path), QByteArray(EachColourSaved));
    // Hidden files are listed too, so a temporary file with a dot name would be noticed.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"support.txt"});
}

// The log holds every line logged, shown or not: before the window was
// first built, and while it was closed.
TEST_F(MonFormLogFileTest, SaveAndCopyHoldTheLinesLoggedWhileHidden) {
    // before brings a fresh window into the hidden state to be tested, with logging on.
    // loggedBefore is what it logged on the way, in saved form, and stands ahead of the lines
    // logged while hidden.
    struct Case {
        const char* name;
        std::function<void(TMonForm&, CardAccess&)> before; // shows and hides
        const char* loggedBefore;
    };
    const Case cases[] = {
        {"never shown",
         [](TMonForm&, CardAccess& card) { card.Monitor()->ShowMonitor(true, false); }, ""},
        {"closed",
         [](TMonForm& monitor, CardAccess& card) {
             card.Monitor()->ShowMonitor(true, true);
             card.AddColoredLine("shown", LogColour::Blue);
             monitor.close();
         },
         "[blue] shown\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardAccess fresh{std::make_unique<ConnectorDouble>()};
        TMonForm monitor{fresh};
        c.before(monitor, fresh);
        ASSERT_FALSE(monitor.isVisible());
        fresh.AddLine(Cp1252("während verborgen"));
        fresh.AddColoredLine("Result;   90 00", LogColour::Black);
        const std::string expected =
            std::string(c.loggedBefore) + "[default] während verborgen\n[black] Result;   90 00\n";

        // Named after the case, so the second case does not find the first one's file. SaveLogTo
        // takes the path directly, without the dialog.
        const QString path = folder.filePath(QString::fromLatin1(c.name) + ".txt");
        monitor.SaveLogTo(path);
        EXPECT_EQ(ReadAll(path).toStdString(), expected);
        QApplication::clipboard()->clear();
        monitor.CopyLog()->trigger();
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected);
    }
    EXPECT_TRUE(reported.empty());
}

// A file that cannot be written is reported, naming it, and nothing is
// left behind: no file of that name, no part of one beside it.
TEST_F(MonFormLogFileTest, FailedWriteIsReportedAndLeavesNoFile) {
    ShowMonitor(1, 1);
    LogEachColour();
    // A directory holds the name that one case wants to write to, so no file can be put there. The
    // folder "missing" of the other case is not created at all.
    ASSERT_TRUE(QDir(folder.path()).mkdir("a folder.txt"));
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"missing folder", folder.filePath("missing/support.txt")},
        {"a folder of that name", folder.filePath("a folder.txt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the count of one below belongs to this write alone.
        reported.clear();
        form.SaveLogTo(c.path);
        ASSERT_EQ(reported.size(), 1u);
        // The message gives the path in the platform's spelling, with backslashes on Windows, so
        // the expected path is converted the same way.
        EXPECT_NE(reported[0].find(QDir::toNativeSeparators(c.path).toStdString()),
                  std::string::npos)
            << reported[0];
        EXPECT_NE(reported[0].find("kann nicht geschrieben werden"), std::string::npos)
            << reported[0];
    }
    EXPECT_TRUE(QFileInfo(folder.filePath("a folder.txt")).isDir());
    EXPECT_TRUE(QDir(folder.filePath("a folder.txt")).isEmpty());
    // "." and ".." have to be excluded, as AllEntries would list them. What remains is the
    // directory made above, and neither a partial file nor the "missing" folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"a folder.txt"});
}

// On a full disk the old log stays byte for byte, and the message names the
// file and the system's reason.
TEST_F(MonFormLogFileTest, FullDiskKeepsTheOldLogAndSaysWhy) {
    const FullDisk disk;
    if (!disk.SkipReason().isEmpty()) {
        GTEST_SKIP() << disk.SkipReason().toStdString();
    }
    const std::string old(5567, 'o');
    ASSERT_TRUE(disk.Put("support.txt", old));
    ASSERT_TRUE(disk.Fill());
    ShowMonitor(1, 1);
    LogEachColour();
    TypeIntoSaveDialog(disk.FilePath(QString()), "support.txt", [] {
        if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            question->button(QMessageBox::Yes)->click();
        }
    });
    form.SaveLog()->trigger();
    EXPECT_TRUE(FileBytes(disk.FilePath("support.txt")) == old);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(
        reported[0].find(QDir::toNativeSeparators(disk.FilePath("support.txt")).toStdString()),
        std::string::npos)
        << reported[0];
    EXPECT_NE(reported[0].find(qt_error_string(ENOSPC).toStdString()), std::string::npos)
        << reported[0];
}

// Each command by its key on the window, as a user gives it: the
// shortcuts, and Alt with each caption's marked letter.
TEST_F(MonFormLogFileTest, EachCommandIsReachedByItsKeys) {
    // The name labels the trace and, for the save commands, is also the file's stem: "ctrl+s" is
    // saved as "ctrl+s.txt", so each key writes its own file.
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case clears[] = {{"ctrl+l", Qt::Key_L, Qt::ControlModifier},
                           {"alt+c", Qt::Key_C, Qt::AltModifier}};
    const Case saves[] = {{"ctrl+s", Qt::Key_S, Qt::ControlModifier},
                          {"alt+s", Qt::Key_S, Qt::AltModifier}};
    // Copying the whole log needs Shift with Ctrl+C, since plain Ctrl+C belongs to the selection
    // in the text field.
    const Case copies[] = {{"ctrl+shift+c", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier},
                           {"alt+k", Qt::Key_K, Qt::AltModifier}};
    for (const Case& c : saves) {
        SCOPED_TRACE(c.name);
        ShowActive();
        LogEachColour();
        TypeIntoSaveDialog(folder.path(), c.name);
        QTest::keyClick(&form, c.key, c.modifiers);
        EXPECT_EQ(ReadAll(folder.filePath(QString::fromLatin1(c.name) + ".txt")),
                  QByteArray(EachColourSaved));
        // Without this the next pass would log the five lines a second time, and the log would no
        // longer equal EachColourSaved.
        form.ClearMessClick();
    }
    for (const Case& c : copies) {
        SCOPED_TRACE(c.name);
        ShowActive();
        LogEachColour();
        // Emptied so that the second key cannot pass on the text the first one copied.
        QApplication::clipboard()->clear();
        QTest::keyClick(&form, c.key, c.modifiers);
        EXPECT_EQ(QApplication::clipboard()->text().toUtf8(), QByteArray(EachColourSaved));
        form.ClearMessClick();
    }
    for (const Case& c : clears) {
        SCOPED_TRACE(c.name);
        ShowActive();
        LogEachColour();
        QTest::keyClick(&form, c.key, c.modifiers);
        EXPECT_TRUE(Mess().document()->isEmpty());
        // The document shows what the window displays and LogFileText what a save would write; the
        // clear has to empty both.
        EXPECT_EQ(form.LogFileText(), "");
    }
    EXPECT_TRUE(reported.empty());
}

// Ctrl+C in the log still copies the selection, not the whole log.
TEST_F(MonFormLogFileTest, CtrlCInTheLogCopiesOnlyTheSelection) {
    ShowActive();
    LogEachColour();
    Mess().setFocus();
    // The cursor starts at the beginning of block 4, the last line. Moving to the end of the block
    // with the anchor kept selects its text without a line break.
    QTextCursor cursor(Mess().document()->findBlockByNumber(4));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    Mess().setTextCursor(cursor);
    QApplication::clipboard()->clear();
    QTest::keyClick(&Mess(), Qt::Key_C, Qt::ControlModifier);
    // The copied text lacks the "[black]" in front, which would be there if the key had reached
    // the log's own copy command.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Result;   90 00"));
}

} // namespace
