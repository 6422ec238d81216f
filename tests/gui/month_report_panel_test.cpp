// SPDX-License-Identifier: GPL-3.0-or-later
// A month's report in the panel Value at the design size: its amounts stay on
// their label's line and line up in each container, in every language, and
// the scroll bar follows the lines as they are laid out.

#include "MonthCard.h"

#include "data/tree/Memo.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

// Every block of the panel's document laid out, as the panel shows it.
std::vector<QTextBlock> LaidOutBlocks(QPlainTextEdit& value) {
    QTextDocument* document = value.document();
    std::vector<QTextBlock> blocks;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        document->documentLayout()->blockBoundingRect(block);
        blocks.push_back(block);
    }
    return blocks;
}

int LaidOutLines(QPlainTextEdit& value) {
    int lines = 0;
    for (const QTextBlock& block : LaidOutBlocks(value)) {
        lines += block.layout()->lineCount();
    }
    return lines;
}

void SaveWhenAsked(QWidget& window, const QString& name) {
    if (const char* folder = std::getenv("VENNIK_SCREENSHOT_DIR")) {
        EXPECT_TRUE(window.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name)));
    }
}

struct PanelCase {
    const char* name;
    std::string languageCode;
    // A label whose text alone runs so far that no tab stop keeps its amount
    // on its line at this width; nullptr when every amount fits.
    const char* tooLong;
    int amounts; // the amounts that must line up
};

void PrintTo(const PanelCase& c, std::ostream* out) {
    *out << c.name;
}

class MonthReportPanel : public testing::TestWithParam<PanelCase> {};

TEST_P(MonthReportPanel, AmountsStayOnTheirLabelsLineAndLineUp) {
    const PanelCase& c = GetParam();
    MonthCardRun card(c.languageCode, 1, [](const std::string&) { return FullReport; });
    const QString shown = card.SelectMonth(0);
    ASSERT_TRUE(shown.startsWith(QStringLiteral("+  0 | 10/2024:\n"))) << shown.toStdString();
    QPlainTextEdit& value = *card.main.Value();
    ASSERT_EQ(value.size(), QSize(285, 287));
    SaveWhenAsked(card.main, QStringLiteral("month-report-%1.png").arg(c.name));

    // An amount ends its line, behind a tab or the blank of a label.
    const QRegularExpression amount(QStringLiteral("[\t ](-?[0-9]+)$"));
    const QString tooLong = c.tooLong != nullptr ? QString::fromUtf8(c.tooLong) : QString();
    int containers = 0;
    int amounts = 0;
    std::map<int, std::vector<qreal>> starts; // per container
    for (const QTextBlock& block : LaidOutBlocks(value)) {
        const QString text = block.text();
        if (text.startsWith(QStringLiteral("Container"))) {
            ++containers;
            continue;
        }
        const QRegularExpressionMatch match = amount.match(text);
        if (containers == 0 || !text.startsWith('\t') || !match.hasMatch() ||
            (!tooLong.isEmpty() && text.startsWith(tooLong))) {
            continue;
        }
        ++amounts;
        const int start = match.capturedStart(1);
        const QTextLine line = block.layout()->lineForTextPosition(start);
        EXPECT_EQ(line.lineNumber(), 0) << "wrapped: " << text.toStdString();
        starts[containers].push_back(line.cursorToX(start));
    }
    EXPECT_EQ(containers, 5);
    EXPECT_EQ(amounts, c.amounts);
    for (const auto& [container, xs] : starts) {
        for (const qreal x : xs) {
            EXPECT_EQ(x, xs.front()) << "container " << container;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MonthReportPanel,
                         testing::Values(PanelCase{"de", "", nullptr, 11},
                                         // "\tCA (chiffre d'affaires):\t\t" ends at column 48 of
                                         // the 36 the panel holds; its amount wraps by design.
                                         PanelCase{"fr", "fr", "\tCA (chiffre d'affaires):", 6},
                                         PanelCase{"en", "uk", nullptr, 11}),
                         [](const testing::TestParamInfo<PanelCase>& info) {
                             return std::string(info.param.name);
                         });

// The bar's rule counts the lines as the panel lays them out, tabs included:
// a report of 19 lines needs none, the full one does.
TEST(MonthReportScrollBar, FollowsTheLinesAsLaidOut) {
    const std::string nineteenLines = // title, two empty lines, four head lines, 4 x 3
        "C1 01 03 C2 0B 41 54 55 31 32 33 34 35 36 37 38 C3 01 7B C4 01 26 "
        "E1 00 D8 06 00 00 22 98 00 0C DA 02 19 00 "
        "E2 00 D8 06 00 00 06 11 51 0C DA 02 07 00 "
        "E3 00 D8 06 00 00 01 20 00 0C DA 02 10 80 "
        "E4 00 D8 06 00 00 00 45 00 0C DA 02 13 00";
    MonthCardRun card("", 2, [&](const std::string& month) {
        return month == "202410" ? nineteenLines : FullReport;
    });
    // Selecting the short one again after the long one counts anew.
    for (const int distance : {0, 1, 0}) {
        card.SelectMonth(distance);
        QPlainTextEdit& value = *card.main.Value();
        const int lines = LaidOutLines(value);
        if (distance == 0) {
            EXPECT_EQ(lines, 19);
            EXPECT_EQ(value.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        } else {
            EXPECT_GT(lines, 19);
            EXPECT_EQ(value.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        }
        EXPECT_EQ(value.verticalScrollBarPolicy(),
                  MemoNeedsScrollBar(lines) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff)
            << lines << " lines";
    }
}

} // namespace
