// SPDX-License-Identifier: GPL-3.0-or-later
// The monthly report on the rig with the demo card: the summary over the
// listed range, the report of a selected month, and a month whose report
// command the card refuses.

#include "CardAccessRig.h"
#include "SimCard.h"
#include "data/read/CardSession.h"
#include "data/read/LoadMonths.h"
#include "util/Windows1252.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {
// The last command the virtual card received, as bare upper-case hex.
QString LastCommand(const SimCard& card) {
    // Lines starting with '#' are skipped and each other line overwrites the one before, so the
    // newest command wins; a log without commands gives an empty string.
    QString last;
    for (const QString& line : card.Log().split('\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith('#')) {
            last = line;
        }
    }
    // Spaces go and the case is fixed so that the result can be held against the unspaced pattern
    // of ReportCommandFor.
    return last.remove(QRegularExpression("\\s")).toUpper();
}

// The report command for a range, the date and time of whatever day it is.
QRegularExpression ReportCommandFor(const QString& first, const QString& last) {
    // The length byte 14 is hex for 20 data bytes: 6 for CD, 4 for CE and 5 each for D0 and D1.
    // Months are given as YYYYMM, so "202410" stands for the bytes 20 24 10. Both ends are
    // anchored, so a longer or shorter command does not match.
    return QRegularExpression("^8042030014CD04[0-9]{8}CE02[0-9]{4}D003" + first + "D103" + last +
                              "00$");
}

class MonthReportRig : public CardAccessRig {
protected:
    void SetUp() override {
        CardAccessRig::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked again
        // here before access is dereferenced.
        if (IsSkipped()) {
            return;
        }
        session = std::make_unique<CardSession>(*access);
    }
    void TearDown() override {
        // The session was built on *access, so it goes before the base class tears down. After a
        // skipped SetUp it is still null and the reset does nothing.
        session.reset();
        CardAccessRig::TearDown();
    }

    CardView& View() { return session->View(); }

    // The demo card whose report command for 11/2024 is answered 6A 88.
    QString DemoRefusingNovember() {
        QFile demo(SimCard::ProfilePath("demo.json"));
        EXPECT_TRUE(demo.open(QIODevice::ReadOnly));
        QJsonObject profile = QJsonDocument::fromJson(demo.readAll()).object();
        profile.remove("certificate");
        profile["overrides"] = QJsonArray{QJsonObject{
            {"command",
             "80 42 03 00 14 CD 04 ?? ?? ?? ?? CE 02 ?? ?? D0 03 20 24 11 D1 03 20 24 11 00"},
            {"answer", "6A 88"}}};
        const QString path = profiles.filePath("refusing.json");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(profile).toJson());
        return path;
    }

    void InsertAndLoadMonths(SimCard& card) {
        ASSERT_TRUE(BlockUntilCardState(FirstReader, true)) << card.Output().toStdString();
        ASSERT_EQ(access->StartCard(), 0);
        ASSERT_TRUE(WaitForMessages(1));
        std::string summary;
        LoadMonths(*access, View(), summary, session->Steps());
    }

    // The index is a tree position, not a month number. Selecting a month sends its report
    // command, so LastCommand afterwards shows that request.
    std::string SelectMonth(int index) {
        session->Select(index);
        return View().Value().Text();
    }

    std::unique_ptr<CardSession> session;
};

// Converted to Windows-1252 like the text it is compared with; each umlaut is then one byte, and
// size() fits the substr calls below.
const std::string DemoHead = Cp1252("\r\nQOR Status: \t\t03"
                                    "\r\nSteuerpflichtigen ID: \tDE 123/456/78901 Bäckerei Müller"
                                    "\r\nQOR Nummer: \t\t123");

TEST_F(MonthReportRig, SummaryCoversTheListedRange) {
    SimCard card("demo.json", SimCard::FirstReaderPort);
    InsertAndLoadMonths(card);
    EXPECT_TRUE(ReportCommandFor("202410", "202502").match(LastCommand(card)).hasMatch())
        << LastCommand(card).toStdString();
    const std::string& summary = View().MonthsSummary();
    // The extra 1 is for the lone "\r" in front of the head, which itself begins with "\r\n".
    EXPECT_EQ(summary.substr(0, 1 + DemoHead.size()), "\r" + DemoHead);
    EXPECT_NE(summary.find("\r\nLetzter Tagesabschl.: \t58\r\nQOR Seq.nummer Start: \t1\r\n"),
              std::string::npos)
        << summary;
    EXPECT_EQ(View().Tree().Value(MonthsNode), summary);
}

TEST_F(MonthReportRig, SelectedMonthAppendsItsReport) {
    SimCard card("demo.json", SimCard::FirstReaderPort);
    InsertAndLoadMonths(card);
    const int december = MonthsNode + 3;
    // Guards the offset: if the listed months shift, the test stops here instead of checking
    // another month's report.
    ASSERT_EQ(View().Tree().Text(december), "+  2 | 12/2024");
    const std::string memo = SelectMonth(december);
    EXPECT_TRUE(ReportCommandFor("202412", "202412").match(LastCommand(card)).hasMatch())
        << LastCommand(card).toStdString();
    const std::string title = "+  2 | 12/2024:\r\n";
    EXPECT_EQ(memo.substr(0, title.size() + 1 + DemoHead.size()), title + "\r" + DemoHead);
    // Each entry is a std::string because a braced list in a range-for needs one type. The blocks
    // are searched for separately, so their order is not checked.
    for (const std::string& lines :
         {Cp1252("\r\nContainer1 :\r\n\tUmsatz:\t\t00002298000\r\n\tUmsatzst.satz:\t1900"
                 "\r\n\tUmsatzüberlauf!"),
          std::string("\r\nContainer3 :\r\n\tUmsatz:\t\t00000012000\r\n\tUmsatzst.satz:\t1080"),
          std::string("\r\nContainer Lieferschein:\r\n\tUmsatz:\t\t00000142300"
                      "\r\n\tBuchungen:\t17")}) {
        EXPECT_NE(memo.find(lines), std::string::npos) << memo;
    }
}

TEST_F(MonthReportRig, RefusedMonthShowsOnlyItsLabelLine) {
    SimCard card(DemoRefusingNovember(), SimCard::FirstReaderPort);
    InsertAndLoadMonths(card);
    EXPECT_EQ(View().MonthsSummary().substr(0, 1 + DemoHead.size()), "\r" + DemoHead);
    const int november = MonthsNode + 2;
    ASSERT_EQ(View().Tree().Text(november), "+  1 | 11/2024");
    EXPECT_EQ(SelectMonth(november), "+  1 | 11/2024:\r\n");
    // Shows that the report was really requested, so the bare label line above is the result of
    // the refusal and not of a command never sent.
    EXPECT_TRUE(ReportCommandFor("202411", "202411").match(LastCommand(card)).hasMatch())
        << LastCommand(card).toStdString();
}
} // namespace
