// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchTrace.h"

#include "card/LogLineText.h"
#include "card/ReaderName.h"
#include "util/ControlEscapes.h"

// Sends monitor lines from several readers to one stream. ReaderTraceLines first keeps a line in
// its own log, then passes it to the shared BatchTrace, which writes and flushes it under a lock.
void BatchTrace::Write(const std::string& reader, const std::string& text,
                       const LineColour& colour) {
    if (out_ == nullptr) {
        return;
    }
    const std::string line =
        EscapeControls(ReaderNameUtf8(reader)) + ": " + TraceLine(text, colour);
    // The line is complete by now, so the lock is held only for the write.
    const std::lock_guard guard(lock_);
    *out_ << line << '\n' << std::flush;
}

void ReaderTraceLines::AppendLine(const std::string& text, LineColour colour) {
    LogLines::AppendLine(text, colour);
    trace_.Write(reader_, text, colour);
}
