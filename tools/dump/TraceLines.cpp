// SPDX-License-Identifier: GPL-3.0-or-later
#include "TraceLines.h"

#include "card/LogLineText.h"

void TraceLines::AppendLine(const std::string& text, LineColour colour) {
    LogLines::AppendLine(text, colour);
    // Flushed per line, so the trace is complete up to an abrupt end.
    if (trace_ != nullptr) {
        *trace_ << TraceLine(text, colour) << '\n' << std::flush;
    }
}
