// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/tree/Memo.h"

#include <gtest/gtest.h>

namespace {
// Checks how a memo splits its text into lines, how it appends to it and where a change leaves the
// caret.
struct LinesCase {
    const char* text;
    std::vector<std::string> lines;
};

class MemoLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(MemoLinesTest, SplitsAtEveryKindOfBreak) {
    Memo memo;
    memo.SetText(GetParam().text);
    EXPECT_EQ(memo.Lines(), GetParam().lines);
}

// A break ends a line and does not open another, so "a\r\n" is one line. CR LF counts as one
// break, but a further CR is its own: "a:\r\n\rBericht" has an empty line in the middle.
INSTANTIATE_TEST_SUITE_P(
    Texts, MemoLinesTest,
    testing::Values(LinesCase{"", {}}, LinesCase{"a", {"a"}}, LinesCase{"a\r\n", {"a"}},
                    LinesCase{"a\r\n\r\n", {"a", ""}}, LinesCase{"a\r\n b\r\n", {"a", " b"}},
                    LinesCase{"a:\r\n\rBericht\r\n", {"a:", "", "Bericht"}},
                    LinesCase{"a\nb\rc", {"a", "b", "c"}}, LinesCase{"\r\n", {""}}));

TEST(Memo, AddLineEndsEachLineWithCrLf) {
    Memo memo;
    memo.AddLine("Titel:");
    memo.AddLine("a\r\nb");
    EXPECT_EQ(memo.Text(), "Titel:\r\na\r\nb\r\n");
    EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"Titel:", "a", "b"}));
}

TEST(Memo, EveryChangePutsTheCaretToTheStart) {
    Memo memo;
    memo.AddLine("Zertifikat:");
    // The selection must differ from zero first, or the checks below would pass without any reset.
    memo.SetSelection(7, 3);
    memo.AddLine("3082");
    EXPECT_EQ(memo.CaretPosition(), 0u);
    EXPECT_EQ(memo.SelectionLength(), 0u);
    memo.SetSelection(4, 1);
    memo.Clear();
    EXPECT_EQ(memo.CaretPosition(), 0u);
    EXPECT_EQ(memo.SelectionLength(), 0u);
}
} // namespace
