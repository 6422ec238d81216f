// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/tree/Memo.h"

#include <cstdlib>

// Keeps the panel's text as one string and splits it into lines only on request. Clear and AddLine
// both go through SetText, so the caret reset in ValueChange follows each of them.
void Memo::SetText(const std::string& text) {
    text_ = text;
    ValueChange();
}

void Memo::Clear() {
    SetText({});
}

void Memo::AddLine(const std::string& text) {
    SetText(text_ + text + "\r\n");
}

std::vector<std::string> Memo::Lines() const {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        const char c = text_[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            // Takes "\r\n" as one break: "a\r\n\r\nb" gives "a", "" and "b".
            if (c == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += c;
            open = true;
        }
    }
    if (open) {
        lines.push_back(line);
    }
    return lines;
}

void Memo::SetSelection(std::size_t caretPosition, std::size_t selectionLength) {
    caretPosition_ = caretPosition;
    selectionLength_ = selectionLength;
}

void Memo::ValueChange() {
    SetSelection(0, 0);
}

bool MemoNeedsScrollBar(int lineCount, int fontHeight, int memoHeight) {
    // With the default heights, 19 lines give 276 and fit below 287; 20 give 288 and need the bar.
    return (lineCount + 4) * std::abs(fontHeight) >= memoHeight;
}
