// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/CardMonitorLog.h"

void CardMonitorLog::AddLine(const std::string& text) {
    Append(text, std::nullopt);
}

void CardMonitorLog::AddColoredLine(const std::string& text, std::uint32_t colour) {
    Append(text, colour);
}

void CardMonitorLog::ClearLog() {
    surface_.Clear();
}

void CardMonitorLog::Append(const std::string& text, LineColour colour) {
    if (!logging_) {
        return;
    }
    // The trim stops if a deletion frees nothing, so a log that cannot shrink
    // (one huge line) still takes the new line.
    for (std::size_t length = surface_.TextLength(); length > MaxLength;) {
        surface_.DeleteFirstLines(TrimLines);
        const std::size_t shorter = surface_.TextLength();
        if (shorter >= length) {
            break;
        }
        length = shorter;
    }
    surface_.AppendLine(text.empty() ? std::string(" ") : text, colour);
}
