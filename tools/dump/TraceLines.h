// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dump's card monitor: the lines kept in memory and, with --trace, each
// written to a stream as it is logged, behind its colour's name
// (card/LogLineText.h), so a trace reads like the viewer's card monitor.

#include "card/LogLines.h"

#include <ostream>

class TraceLines : public LogLines {
public:
    // trace may be nullptr: then the lines are only kept.
    explicit TraceLines(std::ostream* trace) : trace_(trace) {}
    void AppendLine(const std::string& text, LineColour colour) override;

private:
    std::ostream* trace_;
};
