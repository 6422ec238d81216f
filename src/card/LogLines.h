// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card monitor's lines kept in memory, text and colour per line: the
// monitor of vennik-dump and of the tests, which have no window.

#include "card/MonitorSurface.h"

#include <vector>

struct LogLine {
    std::string text;
    LineColour colour;
    bool operator==(const LogLine&) const = default;
};

class LogLines : public MonitorSurface {
public:
    std::size_t TextLength() const override;
    void DeleteFirstLines(int count) override;
    void AppendLine(const std::string& text, LineColour colour) override;
    void Clear() override;
    void SetWindowVisible(bool visible) override;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool WindowVisible() const { return windowVisible_; }

private:
    std::vector<LogLine> lines_;
    bool windowVisible_ = false;
};
