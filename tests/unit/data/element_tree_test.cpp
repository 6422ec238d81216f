// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/tree/ElementTree.h"
#include "util/Windows1252.h"

#include <gtest/gtest.h>

namespace {
// Checks a tree of nineteen fixed nodes, numbered 0 to 18, and the month nodes that are appended
// after them. A row of the table becomes one test, which builds a fresh tree, reads the German
// text it starts with and then switches the language of that same tree step by step. Expected
// texts are written in UTF-8 and pass through Cp1252, since the tree hands out Windows-1252 bytes.
struct NodeCase {
    int index;
    int parent;
    const char* german; // UTF-8
    const char* french;
    const char* english;
};

class DesignNodeTest : public testing::TestWithParam<NodeCase> {};

TEST_P(DesignNodeTest, ParentAndTextsInThreeLanguages) {
    const NodeCase& c = GetParam();
    ElementTree tree;
    EXPECT_EQ(tree.Parent(c.index), c.parent);
    EXPECT_EQ(tree.Text(c.index), Cp1252(c.german));
    // The tree is still German here, so this shows that a code other than those below does not
    // move it away from German.
    tree.ApplyLanguage(LanguageOfCode("xx"));
    EXPECT_EQ(tree.Text(c.index), Cp1252(c.german));
    tree.ApplyLanguage(LanguageOfCode("fr"));
    EXPECT_EQ(tree.Text(c.index), Cp1252(c.french));
    // English goes by the code "uk", not "en".
    tree.ApplyLanguage(LanguageOfCode("uk"));
    EXPECT_EQ(tree.Text(c.index), Cp1252(c.english));
}

INSTANTIATE_TEST_SUITE_P(
    NineteenNodes, DesignNodeTest,
    testing::Values(
        NodeCase{0, NoNode, "Karteninformationen", "Karteninformationen", "Karteninformationen"},
        NodeCase{1, 0, "Seriennummer", "N° de Série", "Serial no."},
        NodeCase{2, 0, "Lebenszyklus", "Durée de vie", "Life cycle"},
        NodeCase{3, 0, "Version", "Version", "Version"},
        NodeCase{4, 0, "Währungscode", "Code monnaie", "Currency code"},
        NodeCase{5, 0, "Länderkennzeichen", "Länderkennzeichen", "Länderkennzeichen"},
        NodeCase{6, NoNode, "Karteninhaber", "Contribuable", "Tax payer"},
        NodeCase{7, 6, "Steuerpflichtigen-ID", "Identifiant Fiscal", "Tax payer ID"},
        NodeCase{8, 6, "QOR lfd. Nummer", "N° Consécutif QOR", "QOR cons. no."},
        NodeCase{9, NoNode, "Sicherheit", "Sécurité", "Security"},
        NodeCase{10, 9, "Zertifikat", "Certificat", "Certificate"},
        NodeCase{11, 9, "Hash-Länge", "Hash-Länge", "Hash-Länge"},
        NodeCase{12, 9, "Kryptgraphischer Algoritmus", "Kryptgraphischer Algoritmus",
                 "Kryptgraphischer Algoritmus"},
        NodeCase{13, NoNode, "Buchungen", "Transactions", "Transactions"},
        NodeCase{14, 13, "Erster Monat", "Premier mois", "First month"},
        NodeCase{15, 13, "Letzter Monat", "Dernier mois", "Last month"},
        NodeCase{16, 13, "Seq. Buchung", "N° Consécutif Transaction", "Seq. no. transaction"},
        NodeCase{17, 13, "Seq. Tagesabschluss", "N° Consécutif Rapport", "Seq. no. Report"},
        NodeCase{18, NoNode, "Buchungsmonate", "Mois", "Months"}));

// The expected bytes are spelled out instead of going through Cp1252, so a wrong conversion cannot
// cancel itself out. A hex escape swallows every hex digit after it; these end in time because h,
// a blank and r are none.
TEST(ElementTree, TextsAreWindows1252) {
    EXPECT_EQ(ElementNodeText(4, LanguageOfCode("")), "W\xE4hrungscode");
    EXPECT_EQ(ElementNodeText(1, LanguageOfCode("fr")), "N\xB0 de S\xE9rie");
}

TEST(ElementTree, MonthNodesFollowNodeEighteen) {
    ElementTree tree;
    EXPECT_EQ(tree.AddMonthNode("+  0 | 11/2008"), 19);
    EXPECT_EQ(tree.AddMonthNode("+  1 | 12/2008"), 20);
    EXPECT_EQ(tree.Parent(20), MonthsNode);
    EXPECT_FALSE(tree.IsBound(20));
    tree.ApplyLanguage(LanguageOfCode("fr"));
    EXPECT_EQ(tree.Text(20), "+  1 | 12/2008");
    // Deleting closes the gap: the node at 20 moves to 19, so an index kept from before the
    // deletion no longer fits.
    tree.DeleteMonthNode(19);
    EXPECT_EQ(tree.Count(), 20);
    EXPECT_EQ(tree.Text(19), "+  1 | 12/2008");
    // 18 is a fixed node and cannot be deleted as a month.
    EXPECT_THROW(tree.DeleteMonthNode(18), std::out_of_range);
    EXPECT_THROW(tree.Text(20), std::out_of_range);
}
} // namespace
