// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/AssertionFailure.h"
#include "util/LineareListe.h"
#include "util/Windows1252.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A list holding the given values, cursor on the last one.
void Fill(TLineareListe& liste, const std::vector<unsigned char>& values) {
    // Einfuegen puts the value behind the cursor and moves the cursor onto it, so repeated calls
    // keep the given order. The list is expected to be new: with the cursor elsewhere the values
    // would land in the middle, and at the end Einfuegen would raise.
    for (const unsigned char v : values) {
        liste.Einfuegen(v);
    }
}

// Collects the values by stepping forward. For an empty list position 1 is already the end, so the
// loop does not run. The cursor is left at the end, so checks of its position have to come before
// this call.
std::vector<unsigned char> Forwards(TLineareListe& liste) {
    std::vector<unsigned char> values;
    liste.GeheZu(1);
    while (!liste.AmEnde()) {
        values.push_back(liste.Lesen());
        liste.Vor();
    }
    return values;
}

// Walks from the last element to the head, which tests the backward links on their own. Values are
// put in front, so the result is in list order and can be compared with that of Forwards. For an
// empty list GeheZu(0) is the head and nothing is read. The cursor is left on the head.
std::vector<unsigned char> Backwards(TLineareListe& liste) {
    std::vector<unsigned char> values;
    liste.GeheZu(liste.Anzahl());
    while (!liste.AmAnfang()) {
        values.insert(values.begin(), liste.Lesen());
        liste.Zurueck();
    }
    return values;
}

// Positions run from 0, the head, over the elements from 1 to Anzahl, to Anzahl + 1, the end. Head
// and end hold no value and stay distinct even in an empty list, where the end is position 1.
TEST(TLineareListe, NewListIsEmptyWithTheCursorOnHead) {
    TLineareListe liste;
    EXPECT_EQ(liste.Anzahl(), 0);
    EXPECT_TRUE(liste.AmAnfang());
    EXPECT_FALSE(liste.AmEnde());
    liste.GeheZu(1);
    EXPECT_TRUE(liste.AmEnde());
    EXPECT_FALSE(liste.AmAnfang());
}

TEST(TLineareListe, EinfuegenPutsTheCursorOnTheNewElement) {
    TLineareListe liste;
    liste.Einfuegen(7);
    EXPECT_EQ(liste.Lesen(), 7);
    liste.Einfuegen(8);
    EXPECT_EQ(liste.Lesen(), 8);
    // From the head, the new value goes in front of the first element: 7, 8 becomes 6, 7, 8.
    liste.GeheZu(0);
    liste.Einfuegen(6);
    EXPECT_EQ(liste.Lesen(), 6);
    EXPECT_EQ(liste.Anzahl(), 3);
    EXPECT_EQ(Forwards(liste), (std::vector<unsigned char>{6, 7, 8}));
    EXPECT_EQ(Backwards(liste), (std::vector<unsigned char>{6, 7, 8}));
}

// Loeschen moves the cursor to the predecessor: after deleting position 2 of 1, 2, 3, 4 it is on
// 1, and after deleting position 1 it is on the head. The rows cover the first, an inner and the
// last element, whose neighbours differ.
TEST(TLineareListe, LinksHoldBothWaysAfterDeletions) {
    const struct {
        int position;
        std::vector<unsigned char> rest;
        bool onHead;
        // Not compared when the cursor is on the head.
        unsigned char cursorValue;
    } cases[] = {
        {1, {2, 3, 4}, true, 0},
        {2, {1, 3, 4}, false, 1},
        {4, {1, 2, 3}, false, 3},
    };
    for (const auto& c : cases) {
        TLineareListe liste;
        Fill(liste, {1, 2, 3, 4});
        liste.GeheZu(c.position);
        liste.Loeschen();
        EXPECT_EQ(liste.Anzahl(), 3) << "position " << c.position;
        EXPECT_EQ(liste.AmAnfang(), c.onHead) << "position " << c.position;
        // On the head there is no value, and Lesen would raise an AssertionFailure.
        if (!c.onHead) {
            EXPECT_EQ(liste.Lesen(), c.cursorValue) << "position " << c.position;
        }
        // Walking in both directions shows that both neighbours were relinked; a fault in one
        // direction would not show in the other. The walks move the cursor, so they come after the
        // checks on it.
        EXPECT_EQ(Forwards(liste), c.rest) << "position " << c.position;
        EXPECT_EQ(Backwards(liste), c.rest) << "position " << c.position;
    }
}

TEST(TLineareListe, DeletingTheOnlyElementLeavesTheCursorOnHead) {
    TLineareListe liste;
    liste.Einfuegen(5);
    liste.Loeschen();
    EXPECT_TRUE(liste.AmAnfang());
    EXPECT_EQ(liste.Anzahl(), 0);
    // Position 1 is the end again, as in a new list.
    liste.GeheZu(1);
    EXPECT_TRUE(liste.AmEnde());
}

TEST(TLineareListe, GeheZuReachesEveryPosition) {
    TLineareListe liste;
    Fill(liste, {10, 20, 30});
    for (int n = 1; n <= 3; ++n) {
        liste.GeheZu(n);
        EXPECT_EQ(liste.Lesen(), 10 * n);
    }
    liste.GeheZu(0);
    EXPECT_TRUE(liste.AmAnfang());
    // With three elements, 4 is the largest position allowed.
    liste.GeheZu(4);
    EXPECT_TRUE(liste.AmEnde());
}

// One forbidden call: the list is filled with the values, the cursor is set to the position, and
// the operation has to raise the message with the given line. The position itself has to be valid,
// from 0 to the count plus one, or the set-up would raise outside the try block.
struct FailureCase {
    const char* name;
    std::vector<unsigned char> values;
    int position;
    std::function<void(TLineareListe&)> operation;
    const char* message;
    int line;
};

class TLineareListeFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(TLineareListeFailure, RaisesTheGermanAssertionAndChangesNothing) {
    const FailureCase& c = GetParam();
    TLineareListe liste;
    Fill(liste, c.values);
    liste.GeheZu(c.position);
    // The message literals are UTF-8 and the exception text is Windows-1252, which matters for the
    // ü in "zurück". Source name and line are part of the text, so a change to either fails the
    // test.
    const std::string expected =
        Cp1252(c.message) + " (UnitLineareListe, Zeile " + std::to_string(c.line) + ")";
    try {
        c.operation(liste);
        // Leaves the test at once, so the state checks below run just when the operation has
        // raised.
        FAIL() << "no assertion failure";
    } catch (const AssertionFailure& failure) {
        EXPECT_EQ(std::string(failure.what()), expected);
    }
    // A rejected call must leave count, cursor and values as they were. For a position inside the
    // list the two cursor checks show that it is on neither end, not on which element it is.
    // Forwards comes last because it moves the cursor.
    EXPECT_EQ(liste.Anzahl(), static_cast<int>(c.values.size()));
    EXPECT_EQ(liste.AmAnfang(), c.position == 0);
    EXPECT_EQ(liste.AmEnde(), c.position == liste.Anzahl() + 1);
    EXPECT_EQ(Forwards(liste), c.values);
}

// The allowed cursor ranges differ by operation. Vor is refused at the end and Zurueck at the
// head; Loeschen and Lesen need an element under the cursor; Einfuegen also accepts the head but
// not the end. GeheZu takes 0 to the count plus one, so with one element 2 is still valid and 3 is
// not.
INSTANTIATE_TEST_SUITE_P(
    Preconditions, TLineareListeFailure,
    testing::Values(FailureCase{"VorAtTail",
                                {1},
                                2,
                                [](TLineareListe& l) { l.Vor(); },
                                "Am Ende kann man nicht weiter vor!",
                                80},
                    FailureCase{"VorOnEmptyTail",
                                {},
                                1,
                                [](TLineareListe& l) { l.Vor(); },
                                "Am Ende kann man nicht weiter vor!",
                                80},
                    FailureCase{"ZurueckAtHead",
                                {1, 2},
                                0,
                                [](TLineareListe& l) { l.Zurueck(); },
                                "Am Anfang kann man nicht weiter zurück!",
                                87},
                    FailureCase{"GeheZuNegative",
                                {1},
                                1,
                                [](TLineareListe& l) { l.GeheZu(-1); },
                                "Der Parameter muss innerhalb der Liste liegen!",
                                95},
                    FailureCase{"GeheZuPastTail",
                                {1},
                                1,
                                [](TLineareListe& l) { l.GeheZu(3); },
                                "Der Parameter muss innerhalb der Liste liegen!",
                                95},
                    FailureCase{"LoeschenAtHead",
                                {1},
                                0,
                                [](TLineareListe& l) { l.Loeschen(); },
                                "Der Cursor muss sich innerhalb der Liste befinden!",
                                107},
                    FailureCase{"LoeschenAtTail",
                                {1},
                                2,
                                [](TLineareListe& l) { l.Loeschen(); },
                                "Der Cursor muss sich innerhalb der Liste befinden!",
                                107},
                    FailureCase{"LoeschenOnEmpty",
                                {},
                                0,
                                [](TLineareListe& l) { l.Loeschen(); },
                                "Der Cursor muss sich innerhalb der Liste befinden!",
                                107},
                    FailureCase{"EinfuegenAtTail",
                                {1, 2},
                                3,
                                [](TLineareListe& l) { l.Einfuegen(9); },
                                "Der Cursor muss innerhalb der Liste oder am Anfang liegen!",
                                119},
                    FailureCase{"LesenOnNewList",
                                {},
                                0,
                                [](TLineareListe& l) { l.Lesen(); },
                                "Der Cursor muss innerhalb der Liste liegen!",
                                130},
                    FailureCase{"LesenAtHead",
                                {1},
                                0,
                                [](TLineareListe& l) { l.Lesen(); },
                                "Der Cursor muss innerhalb der Liste liegen!",
                                130},
                    FailureCase{"LesenAtTail",
                                {1},
                                2,
                                [](TLineareListe& l) { l.Lesen(); },
                                "Der Cursor muss innerhalb der Liste liegen!",
                                130}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Source name and line come from the constructor's arguments, so the format is tested here without
// a list.
TEST(AssertionFailure, FormatsMessageSourceAndLine) {
    const AssertionFailure failure("Meldung", "UnitLineareListe", 42);
    EXPECT_STREQ(failure.what(), "Meldung (UnitLineareListe, Zeile 42)");
}

} // namespace
