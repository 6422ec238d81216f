// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogLinePrinting.h"

void PrintTo(const LogLine& line, std::ostream* out) {
    *out << '"' << line.text << "\" ";
    // Hex is switched back to decimal, since the stream is shared with later output.
    if (line.colour) {
        *out << std::hex << *line.colour << std::dec;
    } else {
        *out << "default";
    }
}
