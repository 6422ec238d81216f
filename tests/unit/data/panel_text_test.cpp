// SPDX-License-Identifier: GPL-3.0-or-later
#include "CardFixture.h"
#include "GoodCard.h"
#include "RecordingWindow.h"
#include "data/read/ReadCard.h"
#include "util/Windows1252.h"

#include <gtest/gtest.h>

// The text panel of the group nodes and node 18 before any card, after
// ClearCardData and after a read, byte for byte.
namespace {
// Brings a CardView into one of three states, selects a tree node and compares the whole panel
// text with the expected bytes. The states build on each other: Read also runs ClearCardData first
// and then lets ReadCard fill the same view from the scripted good card. Each PanelCase names a
// state, a node and the full text, and one parameterized test walks all of them. The view is
// created anew per case, so no case sees data left by another.
enum class State { BeforeAnyCard, Cleared, Read };

struct PanelCase {
    State state;
    int node;
    const char* text; // UTF-8
};

class PanelTextTest : public CardFixture, public testing::WithParamInterface<PanelCase> {};

TEST_P(PanelTextTest, SelectedNodeShows) {
    const PanelCase& c = GetParam();
    CardView view;
    // Before any card the group nodes show their heading alone. It is ClearCardData that brings in
    // the item lines, with a blank or "nicht implementiert" as value.
    if (c.state != State::BeforeAnyCard) {
        view.ClearCardData();
    }
    if (c.state == State::Read) {
        ScriptGoodCard(card);
        std::vector<std::string> journal;
        RecordingWindow window(journal);
        CardReadSteps steps;
        // Only the month report is supplied. It appends to the string it is given, and node 18
        // expects the text with its leading \r kept, between the heading and the closing \r\n.
        steps.ReadMonthReport = [](CardData&, const std::string&, const std::string&,
                                   std::string& report) { report += "\rBericht"; };
        ReadCard(access, Language::German, view, window, steps);
    }
    // The node is selected after the state is reached, and QOR_ElementsChange is then called by
    // hand so that the panel is written for this selection.
    view.SetSelected(c.node);
    view.QOR_ElementsChange();
    // The literals are UTF-8 while the panel holds Windows-1252, so without the conversion an
    // umlaut would compare as two bytes against one.
    EXPECT_EQ(view.Value().Text(), Cp1252(c.text));
}

// A group node puts a blank before each value, a single item such as node 5 or 7 does not. Node 20
// exists only after a read: the month nodes begin at 19 with 11/2008, so 20 is 12/2008.
INSTANTIATE_TEST_SUITE_P(
    Nodes, PanelTextTest,
    testing::Values(PanelCase{State::BeforeAnyCard, 0, "Karteninformationen:\r\n"},
                    PanelCase{State::BeforeAnyCard, 6, "Karteninhaber:\r\n"},
                    PanelCase{State::BeforeAnyCard, 9, "Sicherheit:\r\n"},
                    PanelCase{State::BeforeAnyCard, 13, "Buchungen:\r\n"},
                    PanelCase{State::BeforeAnyCard, 18, "Buchungsmonate:\r\n"},
                    PanelCase{State::Cleared, 0,
                              "Karteninformationen:\r\n"
                              "\r\nSeriennummer:\r\n \r\n"
                              "\r\nLebenszyklus:\r\n \r\n"
                              "\r\nVersion:\r\n \r\n"
                              "\r\nWährungscode:\r\n \r\n"
                              "\r\nLänderkennzeichen:\r\n nicht implementiert\r\n"},
                    PanelCase{State::Cleared, 6,
                              "Karteninhaber:\r\n"
                              "\r\nSteuerpflichtigen-ID:\r\n \r\n"
                              "\r\nQOR lfd. Nummer:\r\n \r\n"},
                    PanelCase{State::Cleared, 9,
                              "Sicherheit:\r\n"
                              "\r\nZertifikat:\r\n \r\n"
                              "\r\nHash-Länge:\r\n nicht implementiert\r\n"
                              "\r\nKryptgraphischer Algoritmus:\r\n nicht implementiert\r\n"},
                    PanelCase{State::Cleared, 13,
                              "Buchungen:\r\n"
                              "\r\nErster Monat:\r\n \r\n"
                              "\r\nLetzter Monat:\r\n \r\n"
                              "\r\nSeq. Buchung:\r\n \r\n"
                              "\r\nSeq. Tagesabschluss:\r\n \r\n"},
                    PanelCase{State::Cleared, 18, "Buchungsmonate:\r\n"},
                    PanelCase{State::Cleared, 5, "Länderkennzeichen:\r\nnicht implementiert\r\n"},
                    PanelCase{State::Read, 0,
                              "Karteninformationen:\r\n"
                              "\r\nSeriennummer:\r\n 0A1B\r\n"
                              "\r\nLebenszyklus:\r\n 03 - aktiviert\r\n"
                              "\r\nVersion:\r\n 1.0\r\n"
                              "\r\nWährungscode:\r\n 978\r\n"
                              "\r\nLänderkennzeichen:\r\n 40\r\n"},
                    PanelCase{State::Read, 6,
                              "Karteninhaber:\r\n"
                              "\r\nSteuerpflichtigen-ID:\r\n ATU1234\r\n"
                              "\r\nQOR lfd. Nummer:\r\n 42\r\n"},
                    PanelCase{State::Read, 9,
                              "Sicherheit:\r\n"
                              "\r\nZertifikat:\r\n \r\n"
                              "\r\nHash-Länge:\r\n 32\r\n"
                              "\r\nKryptgraphischer Algoritmus:\r\n 01 0203 04\r\n"},
                    PanelCase{State::Read, 13,
                              "Buchungen:\r\n"
                              "\r\nErster Monat:\r\n 11/2008\r\n"
                              "\r\nLetzter Monat:\r\n 05/2012\r\n"
                              "\r\nSeq. Buchung:\r\n 256\r\n"
                              "\r\nSeq. Tagesabschluss:\r\n -1\r\n"},
                    PanelCase{State::Read, 18, "Buchungsmonate:\r\n\rBericht\r\n"},
                    PanelCase{State::Read, 7, "Steuerpflichtigen-ID:\r\nATU1234\r\n"},
                    PanelCase{State::Read, 20, "+  1 | 12/2008:\r\n"}));
} // namespace
