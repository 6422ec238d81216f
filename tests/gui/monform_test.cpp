// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConnectorDouble.h"
#include "app/MonForm.h"
#include "card/CardAccess.h"
#include "card/CardFunc.h"
#include "util/Windows1252.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace {

class MonFormTest : public testing::Test {
protected:
    MonFormTest() { InstallCardAccess(&access); }
    ~MonFormTest() override { InstallCardAccess(nullptr); }

    QTextEdit& Mess() { return *form.Mess(); }
    QString Line(int i) { return Mess().document()->findBlockByNumber(i).text(); }

    // No reader: the monitor window needs a module, not a card.
    CardAccess access{std::make_unique<ConnectorDouble>()};
    TMonForm form{access};
};

TEST_F(MonFormTest, IsTheCardmonitorWindowHiddenAndSilentAtCreation) {
    EXPECT_EQ(form.windowTitle(), "Cardmonitor");
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Monitor().Log().Logging());
    EXPECT_TRUE(Mess().isReadOnly());
    access.AddLine("lost");
    EXPECT_TRUE(Mess().document()->isEmpty());
}

// At 258, 214 where its frame fits on the screen there (the offscreen
// platform's default screen of 800 x 800 is too narrow, CTest's run on a
// 1920 x 1080 one is not); else inside the screen's available geometry.
TEST_F(MonFormTest, ClientAreaIs632By541At258And214WhereItFits) {
    ShowMonitor(1, 1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Mess().size(), QSize(632, 541));
    EXPECT_EQ(form.centralWidget(), &Mess());
    const QRect area = form.screen()->availableGeometry();
    if (area.contains(QRect(QPoint(258, 214), form.frameGeometry().size()))) {
        EXPECT_EQ(form.pos(), QPoint(258, 214));
    } else {
        EXPECT_TRUE(area.contains(form.frameGeometry()));
    }
}

TEST_F(MonFormTest, MenuHoldsTheClearCommandThatWorksWhileLoggingIsOff) {
    ShowMonitor(1, 1);
    const QList<QAction*> actions = form.menuBar()->actions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions.front()->text(), "&Clear");
    ShowMonitor(1, 0);
    access.AddLine("one");
    ShowMonitor(0, 0);
    actions.front()->trigger();
    EXPECT_TRUE(Mess().document()->isEmpty());
}

TEST_F(MonFormTest, ClosingOnlyHidesAndLoggingGoesOn) {
    ShowMonitor(1, 1);
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.Monitor().Log().Logging());
    access.AddLine("while hidden");
    ShowMonitor(1, 1);
    EXPECT_EQ(Line(0), "while hidden");
}

TEST_F(MonFormTest, EachLineShowsInItsColour) {
    struct Case {
        std::string text;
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
    ASSERT_EQ(Mess().document()->blockCount(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.text);
        const QTextBlock block = Mess().document()->findBlockByNumber(i);
        EXPECT_EQ(block.text(), QString::fromUtf8(Utf8FromCp1252(c.text)));
        ASSERT_FALSE(block.begin().atEnd());
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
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
    const QString logged = Mess().toPlainText();
    const std::pair<const char*, std::function<void(QTextCursor&)>> carets[] = {
        {"at the end", [](QTextCursor& c) { c.movePosition(QTextCursor::End); }},
        {"in a line", [](QTextCursor& c) { c.setPosition(3); }},
        {"all selected", [](QTextCursor& c) { c.select(QTextCursor::Document); }},
    };
    for (const auto& [where, place] : carets) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + where);
            QApplication::clipboard()->setText(QStringLiteral("EINGEFÜGT"));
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
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Start-Card\nResult;   90 00"));

    // A keyboard selection of the last line's first word.
    QTest::keyClick(&Mess(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&Mess(), Qt::Key_Home);
    QTest::keyClick(&Mess(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    Mess().copy();
    EXPECT_EQ(QApplication::clipboard()->text().trimmed(), QStringLiteral("Result"));

    form.ClearMess()->trigger();
    EXPECT_TRUE(Mess().document()->isEmpty());
    access.AddLine("after the clear");
    EXPECT_EQ(Mess().toPlainText(), QStringLiteral("after the clear"));
}

TEST_F(MonFormTest, ScrollBarStaysShownAndTheNewestLineInView) {
    // Lines arrive with no event loop running, as during a read; 900 lines
    // pass the trim.
    const int counts[] = {3, 900};
    ShowMonitor(1, 1);
    for (const int count : counts) {
        SCOPED_TRACE(count);
        form.ClearMessClick();
        for (int i = 0; i < count; ++i) {
            access.AddLine("Result;   C1 01 03 00 00 00 00 00 00 00 90 00 line " +
                           std::to_string(i));
        }
        const QScrollBar& bar = *Mess().verticalScrollBar();
        EXPECT_TRUE(bar.isVisible());
        QTextDocument& document = *Mess().document();
        const QRect last = document.documentLayout()
                               ->blockBoundingRect(document.lastBlock())
                               .toRect()
                               .translated(0, -bar.value());
        EXPECT_TRUE(Mess().viewport()->rect().contains(last));
        EXPECT_EQ(Line(document.blockCount() - 1),
                  QString("Result;   C1 01 03 00 00 00 00 00 00 00 90 00 line %1").arg(count - 1));
    }
}

// The window is built when first shown; what was logged before waits in
// memory under the same trim, and shows in full, newest line in view.
TEST_F(MonFormTest, LinesLoggedBeforeTheWindowIsFirstShownShowThen) {
    struct Case {
        int lines;
        int kept;
        bool clearedBefore;
    };
    const Case cases[] = {{3, 3, false}, {40, 29, false}, {40, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        CardAccess fresh{std::make_unique<ConnectorDouble>()};
        TMonForm hidden{fresh};
        fresh.Monitor()->ShowMonitor(true, false);
        // 40 lines of 800 characters and 39 line breaks: 32039 characters,
        // so the next line trims the first 11.
        for (int i = 0; i < c.lines; ++i) {
            std::string text = "line " + std::to_string(i) + ".";
            text.resize(800, '.');
            fresh.AddLine(text);
        }
        fresh.AddColoredLine("new", LogColour::Red);
        if (c.clearedBefore) {
            hidden.ClearMessClick();
        }
        const std::size_t lengthBefore = hidden.TextLength();

        fresh.Monitor()->ShowMonitor(true, true);
        QTextDocument& document = *hidden.Mess()->document();
        EXPECT_EQ(hidden.TextLength(), lengthBefore);
        if (c.clearedBefore) {
            EXPECT_TRUE(document.isEmpty());
            continue;
        }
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
    access.AddLine("");
    EXPECT_EQ(Line(0), " ");
}

} // namespace
