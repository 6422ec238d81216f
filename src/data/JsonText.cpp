// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/JsonText.h"

#include "util/Windows1252.h"

#include <cstdio>

std::string JsonString(const std::string& text) {
    return JsonUtf8String(Utf8FromCp1252(text));
}

std::string JsonUtf8String(const std::string& utf8) {
    std::string out = "\"";
    // Byte by byte is enough: the bytes of a multi-byte UTF-8 character are all 0x80 or above, so
    // they match no case here and pass through unchanged.
    for (const char c : utf8) {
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
            // Where char is signed, a byte such as 0xC3 would be negative and count as a control
            // character without this cast.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}
