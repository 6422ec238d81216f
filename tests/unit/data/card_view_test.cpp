// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/reports/MonthLabel.h"
#include "data/tree/CardView.h"
#include "util/ConversionError.h"
#include "util/Windows1252.h"

#include <gtest/gtest.h>

namespace {
// Exercises the view without a card: its tests fill the data and the tree themselves, then call
// QOR_ElementsChange, which renews the memo and the tax ID label from the current selection.
// Changing the data or the selection alone does not renew them. ClearCardData binds the fields,
// puts their cleared values in place and cuts the tree back to its design nodes, so several tests
// call it first to get the state a read starts from.
TEST(CardView, StartsEmptyAndUnbound) {
    CardView view;
    EXPECT_EQ(view.Tree().Count(), DesignNodeCount);
    for (int index = 0; index < DesignNodeCount; ++index) {
        EXPECT_FALSE(view.Tree().IsBound(index)) << index;
    }
    EXPECT_EQ(view.Data().CountryCode, "");
    EXPECT_EQ(view.TaxIdLabel(), "");
    EXPECT_FALSE(view.Zertifikat1Visible());
    EXPECT_EQ(view.Selected(), NoNode);
}

// The label stays empty as long as the fields are unbound. After ClearCardData has bound them, two
// empty fields give just the separator "-", and filled ones give "ATU1234-42".
TEST(CardView, TaxIdLabelFollowsTheBoundFields) {
    CardView view;
    view.SetSelected(0);
    view.QOR_ElementsChange();
    EXPECT_EQ(view.TaxIdLabel(), "");

    view.ClearCardData();
    EXPECT_EQ(view.TaxIdLabel(), "");
    view.QOR_ElementsChange();
    EXPECT_EQ(view.TaxIdLabel(), "-");

    view.Data().TaxPayerId = "ATU1234";
    view.Data().ModuleNumber = "42";
    view.QOR_ElementsChange();
    EXPECT_EQ(view.TaxIdLabel(), "ATU1234-42");
}

TEST(CardView, BoundNodesShowTheFieldItself) {
    CardView view;
    view.BindCardNodes();
    view.BindSecurityNodes();
    view.Data().SerialNumber = "0A1B";
    view.Data().CertificateHex = "3082";
    EXPECT_EQ(view.Tree().Value(1), "0A1B");
    EXPECT_EQ(view.Tree().Value(10), "3082");
    // No second bind follows, so the node has to refer to the field; a copy taken at binding would
    // still show 0A1B.
    view.Data().SerialNumber = "FFFF";
    EXPECT_EQ(view.Tree().Value(1), "FFFF");
    const int bound[] = {1, 2, 3, 4, 5, 7, 8, 10, 11, 12, 14, 15, 16, 17};
    for (const int index : bound) {
        EXPECT_TRUE(view.Tree().IsBound(index)) << index;
    }
    // These are the group nodes. Node 18 is MonthsNode, which has a bind of its own,
    // BindMonthsNode.
    for (const int group : {0, 6, 9, 13, 18}) {
        EXPECT_FALSE(view.Tree().IsBound(group)) << group;
    }
}

TEST(CardView, ClearCardDataRemovesFortyMonthNodes) {
    CardView view;
    for (int distance = 0; distance < 40; ++distance) {
        view.Tree().AddMonthNode(MonthLabel(distance, 1, 2008));
    }
    view.BindMonthsNode();
    view.MonthsSummary() = "summary";
    view.CertificateBytes() = std::string("\x30\x82", 2);
    view.SetZertifikat1Visible(true);
    view.Data().LastResponse = "90";
    view.Data().PublicKey = "04";
    // With 19 design nodes the months take 19 to 58, so 45 is a node that the clearing removes.
    // The selection must then move to MonthsNode and not point past the end of the tree.
    view.SetSelected(45);
    view.QOR_ElementsChange();
    ASSERT_EQ(view.Tree().Count(), 59);

    view.ClearCardData();
    EXPECT_EQ(view.Tree().Count(), DesignNodeCount);
    EXPECT_EQ(view.Tree().Text(18), "Buchungsmonate");
    EXPECT_EQ(view.Selected(), MonthsNode);
    EXPECT_TRUE(view.Tree().IsBound(MonthsNode));
    EXPECT_EQ(view.Tree().Value(MonthsNode), "");
    EXPECT_EQ(view.Value().Text(), "");
    EXPECT_EQ(view.CertificateBytes(), "");
    EXPECT_FALSE(view.Zertifikat1Visible());
    EXPECT_EQ(view.TaxIdLabel(), "");
    // The clearing treats fields differently: the last response survives, the public key becomes
    // empty, and the fields below get a placeholder text.
    EXPECT_EQ(view.Data().LastResponse, "90");
    EXPECT_EQ(view.Data().PublicKey, "");
    EXPECT_EQ(view.Data().HashLength, "nicht implementiert");
    EXPECT_EQ(view.Data().CryptoAlgorithms, "nicht implementiert");
    EXPECT_EQ(view.Data().CountryCode, "nicht implementiert");
}

TEST(CardView, MonthNodeAppendsItsReport) {
    CardView view;
    view.ClearCardData();
    const int node = view.Tree().AddMonthNode("+  1 | 12/2008");
    std::vector<std::string> asked;
    // The callback gets the memo with the title line already in it and has to append; setting only
    // its own text would lose the title.
    view.SetShowMonthReport([&asked](const std::string& label, Memo& memo) {
        asked.push_back(label);
        memo.SetText(memo.Text() + "\rBericht");
    });
    view.SetSelected(node);
    view.QOR_ElementsChange();
    EXPECT_EQ(asked, std::vector<std::string>{"+  1 | 12/2008"});
    EXPECT_EQ(view.Value().Text(), "+  1 | 12/2008:\r\n\rBericht");

    // Selecting the group node must not ask for a report, so the count stays at one.
    view.SetSelected(MonthsNode);
    view.QOR_ElementsChange();
    EXPECT_EQ(asked.size(), 1u);
}

TEST(CardView, ConversionErrorInAMonthReportLeavesTheTitleLine) {
    CardView view;
    view.ClearCardData();
    view.Data().TaxPayerId = "ATU1234";
    view.SetSelected(view.Tree().AddMonthNode("+  0 | 11/2008"));
    view.SetShowMonthReport(
        [](const std::string&, Memo&) { throw ConversionError("Zahl zu lang"); });
    EXPECT_THROW(view.QOR_ElementsChange(), ConversionError);
    EXPECT_EQ(view.Value().Text(), "+  0 | 11/2008:\r\n");
    // The exception leaves before the label is renewed, so it stays empty although the tax payer
    // is set. The title line was written before the callback ran and remains.
    EXPECT_EQ(view.TaxIdLabel(), "");
}

TEST(CardView, NoSelectionLeavesTheMemoEmpty) {
    CardView view;
    view.ClearCardData();
    // Leftover text shows that the memo is emptied even when nothing is selected to fill it.
    view.Value().AddLine("old");
    view.QOR_ElementsChange();
    EXPECT_EQ(view.Value().Text(), "");
    EXPECT_EQ(view.TaxIdLabel(), "-");
}

TEST(CardView, SelectionOutsideTheTreeIsRefused) {
    CardView view;
    // The last valid index in a fresh tree is 18, one below the node count.
    EXPECT_THROW(view.SetSelected(19), std::out_of_range);
    EXPECT_THROW(view.SetSelected(-2), std::out_of_range);
}

struct ScrollCase {
    int lines;
    bool scrollBar;
};

class ScrollBarTest : public testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollBarTest, NineteenLinesFitTwentyDoNot) {
    EXPECT_EQ(MemoNeedsScrollBar(GetParam().lines), GetParam().scrollBar);
    // A negative font height must give the same answer as the default.
    EXPECT_EQ(MemoNeedsScrollBar(GetParam().lines, -MemoFontHeight), GetParam().scrollBar);
}

// The cases 19 and 20 sit on either side of the limit.
INSTANTIATE_TEST_SUITE_P(Lines, ScrollBarTest,
                         testing::Values(ScrollCase{0, false}, ScrollCase{16, false},
                                         ScrollCase{19, false}, ScrollCase{20, true},
                                         ScrollCase{200, true}));

// Ties the line limit to real content: the longest check here is 16 lines for the cleared first
// group, which stays under the 19 that fit.
TEST(CardView, ClearedGroupNodeZeroHasSixteenLines) {
    CardView view;
    view.ClearCardData();
    view.SetSelected(0);
    view.QOR_ElementsChange();
    EXPECT_EQ(view.Value().Lines().size(), 16u);
    EXPECT_FALSE(MemoNeedsScrollBar(static_cast<int>(view.Value().Lines().size())));
}
} // namespace
