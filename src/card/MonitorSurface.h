// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the card monitor's lines go: the monitor window's rich edit, or an
// in-memory list of lines for the dump and the tests. The log's rules (the
// Logging switch, the trim) live in CardMonitorLog, above this.

#include "card/LogColour.h"

#include <cstddef>
#include <string>

class MonitorSurface {
public:
    virtual ~MonitorSurface() = default;

    // Characters of the whole log, each line break between lines counting one.
    virtual std::size_t TextLength() const = 0;
    // Deletes the first count lines, or all lines when there are fewer.
    virtual void DeleteFirstLines(int count) = 0;
    // Appends text (Windows-1252) as a new last line in colour, brings it
    // into view and paints it before returning.
    virtual void AppendLine(const std::string& text, LineColour colour) = 0;
    virtual void Clear() = 0;
    virtual void SetWindowVisible(bool visible) = 0;
};
