// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/export/JsonText.h"

#include "util/Windows1252.h"

#include <cstdio>

namespace {
std::string Escaped(unsigned codePoint) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04X", codePoint);
    return escaped;
}
} // namespace

std::string JsonString(const std::string& text) {
    return JsonUtf8String(Utf8FromCp1252(text));
}

std::string JsonUtf8String(const std::string& utf8) {
    std::string out = "\"";
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        // Where char is signed, a byte from 0x80 up is negative and would pass for a control
        // character below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        // 0 at the end of the text, so a final C2 matches no C1 control.
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // JSON would let DEL and the C1 controls (C2 80 to C2 9F) through
            // raw, and a terminal obeys them.
            if (byte < 0x20 || byte == 0x7F) {
                out += Escaped(byte);
            } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
                out += Escaped(next);
                ++i;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}
