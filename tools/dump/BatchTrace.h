// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The --trace of a case read at once: every card's monitor lines written to
// one stream as they are logged, each line whole and behind its reader's
// name ("Virtual PCD 00 00: [blue] Start-Card"), so the lines of cards read
// on different threads never run into each other. Each card keeps its own
// lines in memory too.

#include "card/LogLines.h"

#include <mutex>
#include <ostream>
#include <string>

class BatchTrace {
public:
    // out may be nullptr: then nothing is written.
    explicit BatchTrace(std::ostream* out) : out_(out) {}
    // One monitor line (Windows-1252) of the card in reader; from any thread.
    void Write(const std::string& reader, const std::string& text, const LineColour& colour);

private:
    std::ostream* out_;
    std::mutex lock_;
};

class ReaderTraceLines : public LogLines {
public:
    ReaderTraceLines(BatchTrace& trace, std::string reader)
        : trace_(trace), reader_(std::move(reader)) {}
    void AppendLine(const std::string& text, LineColour colour) override;

private:
    BatchTrace& trace_;
    std::string reader_;
};
