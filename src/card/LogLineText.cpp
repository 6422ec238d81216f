// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/LogLineText.h"

#include "util/Windows1252.h"

#include <cstdio>

// Turns log lines into text in layers: LogText joins what TraceLine makes of each line, and
// TraceLine puts the name from ColourName in front of the converted text.
std::string ColourName(const LineColour& colour) {
    if (!colour) {
        return "default";
    }
    switch (*colour) {
    case LogColour::Blue:
        return "blue";
    case LogColour::Maroon:
        return "maroon";
    case LogColour::Red:
        return "red";
    case LogColour::Black:
        return "black";
    default: {
        char value[16];
        // Six digits at least, so 0x00FF00 keeps its leading zeros; even eight digits fit the
        // buffer with prefix and terminator.
        std::snprintf(value, sizeof value, "0x%06X", static_cast<unsigned>(*colour));
        return value;
    }
    }
}

std::string TraceLine(const std::string& text, const LineColour& colour) {
    // Appended, not "[" + ...: g++ 12 at -O3 warns falsely on that (-Wrestrict).
    std::string line(1, '[');
    line.append(ColourName(colour)).append("] ").append(Utf8FromCp1252(text));
    return line;
}

std::string LogText(const std::vector<LogLine>& lines) {
    std::string text;
    for (const LogLine& line : lines) {
        // The last line gets its break too, and an empty list gives an empty string.
        text.append(TraceLine(line.text, line.colour)).append(1, '\n');
    }
    return text;
}
