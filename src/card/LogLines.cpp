// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/LogLines.h"

#include <algorithm>

// Keeps the log in a vector and computes its length on demand, one break between neighbours: lines
// of 3 and 4 characters give 8.
std::size_t LogLines::TextLength() const {
    if (lines_.empty()) {
        return 0;
    }
    std::size_t length = lines_.size() - 1;
    for (const LogLine& line : lines_) {
        length += line.text.size();
    }
    return length;
}

void LogLines::DeleteFirstLines(int count) {
    // Negative counts become 0 before the cast, which would otherwise make them huge and delete
    // every line.
    const auto n = std::min(lines_.size(), static_cast<std::size_t>(std::max(count, 0)));
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(n));
}

void LogLines::AppendLine(const std::string& text, LineColour colour) {
    lines_.push_back({text, colour});
}

void LogLines::Clear() {
    lines_.clear();
}

void LogLines::SetWindowVisible(bool visible) {
    windowVisible_ = visible;
}
