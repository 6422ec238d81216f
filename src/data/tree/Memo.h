// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text panel beside the element tree as the program fills it: a text of
// lines, each added line ending in "\r\n", with a caret. Every change puts
// the caret back to the start so a new value is seen from its first line.

#include <cstddef>
#include <string>
#include <vector>

class Memo {
public:
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    void Clear();
    // text may itself hold line breaks.
    void AddLine(const std::string& text);

    // The lines as shown: split at "\r\n", a lone "\r" or a lone "\n"; a
    // break at the very end starts no further line.
    std::vector<std::string> Lines() const;

    std::size_t CaretPosition() const { return caretPosition_; }
    std::size_t SelectionLength() const { return selectionLength_; }
    void SetSelection(std::size_t caretPosition, std::size_t selectionLength);

    // The memo's change handler.
    void ValueChange();

private:
    std::string text_;
    std::size_t caretPosition_ = 0;
    std::size_t selectionLength_ = 0;
};

// The memo font's height and the memo's height in pixels in the main window.
inline constexpr int MemoFontHeight = 12;
inline constexpr int MemoHeight = 287;

// True when lineCount lines (wrapped lines counted) need a vertical scroll
// bar: (lineCount + 4) * |fontHeight| is not less than memoHeight.
bool MemoNeedsScrollBar(int lineCount, int fontHeight = MemoFontHeight,
                        int memoHeight = MemoHeight);
