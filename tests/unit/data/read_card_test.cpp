// SPDX-License-Identifier: GPL-3.0-or-later
#include "CardFixture.h"
#include "GoodCard.h"
#include "RecordingWindow.h"
#include "data/read/ReadCard.h"
#include "util/ConversionError.h"
#include "util/HexText.h"
#include "util/Windows1252.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// Runs ReadCard against a scripted card and checks the order of its work, how it ends when the
// card fails, is removed or the read is abandoned, and which values stay in the view. Card
// commands, window calls and the supplied steps all write into one journal, so their order can be
// compared as a single list. A test changes the card by replacing or erasing entries of
// card.byCommand after the constructor has scripted the good card. Tests that read several times
// must set back whatever they compare.
class ReadCardTest : public CardFixture {
protected:
    // The hook notes each command as hex before it is answered, so failed commands appear in the
    // journal too. The clear gives every test the reset values to start from, which the failure
    // tests later expect to find untouched.
    ReadCardTest() {
        ScriptGoodCard(card);
        connector.beforeAnswer = [this](const Bytes& command) {
            journal.push_back("card " +
                              BytesToHexText(std::string(command.begin(), command.end())));
        };
        view.ClearCardData();
    }

    // Every step of the other units, each writing into the journal.
    CardReadSteps AllSteps() {
        CardReadSteps steps;
        // The steps capture this and write into the fixture's journal, so they must not be used
        // after the test object is gone.
        steps.ReadPublicKey = [this](CardView& v) {
            journal.push_back("public key");
            v.Data().PublicKey = "04 AB";
            // With this step returning true Zertifikat1Visible ends up true; without the step it
            // stays false.
            return true;
        };
        steps.ReadCertificateData = [this](CardView& v) {
            journal.push_back("certificate");
            v.Data().CertificateHex = "3082";
        };
        steps.ReadMonthReport = [this](CardData&, const std::string& first, const std::string& last,
                                       std::string& report) {
            // The bounds arrive as raw packed bytes, year then month, and are noted as hex:
            // 11/2008 is 20 08 11.
            journal.push_back("report " + BytesToHexText(first) + " - " + BytesToHexText(last));
            report += "\rBericht";
        };
        return steps;
    }

    // Must stay declared before window, whose initializer uses it, because members are constructed
    // in the order of their declaration.
    std::vector<std::string> journal;
    RecordingWindow window{journal};
    CardView view;
};

// A card message handled while events are let through abandons the read:
// no further command goes to the card and no further step runs.
TEST_F(ReadCardTest, AbandonedReadEndsAtItsNextStep) {
    struct Case {
        int position;
        const char* lastCommand; // the last command the read sent
        bool monthsRead;         // whether the months were read before it ended
    };
    // Position 2 follows the status command F1, so an end there keeps F3 and F4 from being sent.
    // Positions 3 to 5 all have F4 as last command, since F2 for the months comes only after
    // position 5.
    const Case cases[] = {
        {2, "card 00 CA 01 F1 00", false}, {3, "card 00 CA 01 F4 00", false},
        {4, "card 00 CA 01 F4 00", false}, {5, "card 00 CA 01 F4 00", false},
        {6, "card 00 CA 01 F2 00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // The cases share one fixture, so card, view, journal and flag are set back by hand;
        // otherwise an earlier case's lines or its abandoned flag would carry over.
        ScriptGoodCard(card);
        view.ClearCardData();
        journal.clear();
        window.abandoned = false;
        // Assigns the comparison instead of only setting true, so the flag stays false at the
        // earlier positions and turns true exactly at the wanted one.
        window.duringEvents = [&](int position) { window.abandoned = position == c.position; };
        ReadCard(access, Language::German, view, window, AllSteps());
        const auto progressAt =
            std::find(journal.begin(), journal.end(), "progress " + std::to_string(c.position));
        // Has to be an ASSERT: the next check steps one past the iterator, which is not allowed at
        // the end.
        ASSERT_NE(progressAt, journal.end());
        // After the abandoning events only the progress is taken down.
        EXPECT_EQ(std::vector<std::string>(progressAt + 1, journal.end()),
                  (std::vector<std::string>{"events", "hide progress", "refresh"}));
        std::string lastCommand;
        for (const std::string& line : journal) {
            // rfind with start 0 can match only at the beginning, so this tests for the prefix,
            // and the last matching line wins.
            if (line.rfind("card ", 0) == 0) {
                lastCommand = line;
            }
        }
        EXPECT_EQ(lastCommand, c.lastCommand);
        EXPECT_FALSE(window.progressShown);
        EXPECT_EQ(!view.MonthsSummary().empty(), c.monthsRead);
    }
}

TEST_F(ReadCardTest, ReadsInOrderBehindTheProgressDialog) {
    ReadCard(access, Language::German, view, window, AllSteps());
    // Each stage closes with refresh, progress and events. F3, F4 and the public key share the
    // stage between positions 2 and 3.
    const std::vector<std::string> expected = {
        "show progress",
        "card 00 CA 01 F1 00",
        "refresh",
        "progress 2",
        "events",
        "card 00 CA 01 F3 00",
        "card 00 CA 01 F4 00",
        "public key",
        "refresh",
        "progress 3",
        "events",
        "certificate",
        "refresh",
        "progress 4",
        "events",
        "refresh",
        "progress 5",
        "events",
        "card 00 CA 01 F2 00",
        "report 20 08 11 - 20 09 01",
        "refresh",
        "progress 6",
        "events",
        "refresh",
        "hide progress",
    };
    EXPECT_EQ(journal, expected);
    // Position 0 is recorded here but has no journal line of its own; the first one noted is 2.
    EXPECT_EQ(window.positions, (std::vector<int>{0, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(window.progressShown);
    EXPECT_FALSE(window.communicationErrorShown);
    EXPECT_TRUE(view.Zertifikat1Visible());
    // The design nodes 0 to 18 plus one node per month, 19 to 21, for 11/2008 to 01/2009.
    ASSERT_EQ(view.Tree().Count(), 22);
    EXPECT_EQ(view.Tree().Text(19), "+  0 | 11/2008");
    EXPECT_EQ(view.Tree().Text(21), "+  2 | 01/2009");
    EXPECT_EQ(view.MonthsSummary(), "\rBericht");
    EXPECT_EQ(view.Tree().Value(18), "\rBericht");
}

TEST_F(ReadCardTest, StepsOfOtherUnitsLeftOutAreNotRun) {
    // With no step supplied the read still passes every position and adds the month nodes; just
    // the values that the steps would fill stay empty.
    ReadCard(access, Language::German, view, window, CardReadSteps{});
    EXPECT_EQ(window.positions, (std::vector<int>{0, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(view.Zertifikat1Visible());
    EXPECT_EQ(view.Data().CertificateHex, "");
    EXPECT_EQ(view.Tree().Count(), 22);
    EXPECT_EQ(view.MonthsSummary(), "");
    EXPECT_TRUE(view.Tree().IsBound(MonthsNode));
    EXPECT_EQ(view.Data().HashLength, "32");
}

TEST_F(ReadCardTest, FailedStatusReadShowsKomErrAndNothingElse) {
    // An answer of status bytes alone, other than 90 00. As the first command it ends the read
    // before any events are let through, and the dialog is hidden before KomErr appears.
    card.byCommand[StatusCommand] = "6A 82";
    ReadCard(access, Language::German, view, window, AllSteps());
    EXPECT_EQ(journal, (std::vector<std::string>{"show progress", "card 00 CA 01 F1 00", "refresh",
                                                 "hide progress", "KomErr"}));
    EXPECT_TRUE(window.communicationErrorShown);
    EXPECT_FALSE(window.progressShown);
    EXPECT_FALSE(view.Zertifikat1Visible());
    EXPECT_EQ(view.Tree().Count(), DesignNodeCount);
    EXPECT_EQ(view.Data().HashLength, NotImplemented);
}

TEST_F(ReadCardTest, FailedGetDataReadersLeaveTheirResetValues) {
    // Unlike a failed status read, these failures do not stop the read: it goes on to position 6.
    card.byCommand.erase(HashLengthCommand);
    card.byCommand.erase(CryptoAlgorithmsCommand);
    ReadCard(access, Language::German, view, window, AllSteps());
    EXPECT_EQ(view.Data().HashLength, "nicht implementiert");
    EXPECT_EQ(view.Data().CryptoAlgorithms, "nicht implementiert");
    EXPECT_EQ(window.positions.back(), 6);
}

TEST_F(ReadCardTest, EmptyMonthListShowsKeineEintraege) {
    // C1 holds the first month 20 08 11, C2 has length 0 and so lists no booked month, and 90 00
    // closes the answer. The first month is still taken over although no month node is added.
    card.byCommand[BookedMonthsCommand] = "C1 03 20 08 11 C2 00 90 00";
    ReadCard(access, Language::German, view, window, AllSteps());
    EXPECT_EQ(view.Tree().Count(), DesignNodeCount);
    EXPECT_EQ(view.MonthsSummary(), Cp1252("keine Einträge"));
    EXPECT_EQ(view.Data().FirstMonth, "11/2008");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "report 20 08 11 - 20 08 11"), 0);
}

TEST_F(ReadCardTest, ConversionErrorHidesTheProgressAndPassesOn) {
    // C0 announces one value byte, but the status 90 00 follows at once, so there is nothing to
    // convert.
    card.byCommand[HashLengthCommand] = "C0 01 90 00";
    EXPECT_THROW(ReadCard(access, Language::German, view, window, AllSteps()), ConversionError);
    EXPECT_FALSE(window.progressShown);
    EXPECT_EQ(window.positions, (std::vector<int>{0, 2}));
    // A refresh and not KomErr comes last: the exception reaches the caller without the
    // communication message. Values read before the error stay, later ones keep their reset text.
    EXPECT_EQ(journal.back(), "refresh");
    EXPECT_EQ(view.Data().TaxPayerId, "ATU1234");
    EXPECT_EQ(view.Data().CryptoAlgorithms, NotImplemented);
}

// The card-removed handler runs while events are let through: the rest of
// the read finds no card and the dialog still goes away.
TEST_F(ReadCardTest, CardRemovedDuringTheReadEndsWithEverythingCleared) {
    // window.abandoned stays false here, so the read goes through all positions. Even at 6, with
    // everything read, the handler's clear must not be undone by the end of the read.
    for (const int removedAt : {2, 3, 4, 5, 6}) {
        SCOPED_TRACE("removed at position " + std::to_string(removedAt));
        card.present = true;
        view.ClearCardData();
        window.positions.clear();
        window.duringEvents = [this, removedAt](int position) {
            if (position == removedAt) {
                card.present = false;
                view.ClearCardData();
            }
        };
        ReadCard(access, Language::German, view, window, AllSteps());
        EXPECT_FALSE(window.progressShown);
        EXPECT_EQ(window.positions, (std::vector<int>{0, 2, 3, 4, 5, 6}));
        EXPECT_EQ(view.Data().TaxPayerId, "");
        EXPECT_EQ(view.Tree().Count(), DesignNodeCount);
    }
}

TEST_F(ReadCardTest, EndShowsTheSelectedNodeAndTheTaxPayerLabel) {
    // Selected before the read and with no call to QOR_ElementsChange, so the text has to be
    // written by the read itself.
    view.SetSelected(6);
    ReadCard(access, Language::German, view, window, AllSteps());
    EXPECT_EQ(view.Value().Text(), "Karteninhaber:\r\n\r\nSteuerpflichtigen-ID:\r\n ATU1234\r\n"
                                   "\r\nQOR lfd. Nummer:\r\n 42\r\n");
    EXPECT_EQ(view.TaxIdLabel(), "ATU1234-42");
}
} // namespace
