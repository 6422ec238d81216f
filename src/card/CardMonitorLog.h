// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card monitor's log: lines are written only while Logging is set, and
// the oldest lines go 11 at a time once the log passes 32000 characters.

#include "card/MonitorSurface.h"

#include <cstdint>
#include <string>

class CardMonitorLog {
public:
    static constexpr std::size_t MaxLength = 32000;
    static constexpr int TrimLines = 11;

    explicit CardMonitorLog(MonitorSurface& surface) : surface_(surface) {}

    bool Logging() const { return logging_; }
    void SetLogging(bool logging) { logging_ = logging; }

    // One line in the log font's colour; an empty text logs one blank.
    void AddLine(const std::string& text);
    void AddColoredLine(const std::string& text, std::uint32_t colour);
    // Empties the log, whether logging is on or not.
    void ClearLog();

private:
    void Append(const std::string& text, LineColour colour);

    MonitorSurface& surface_;
    bool logging_ = false;
};
