// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/ControlEscapes.h"

#include "util/Windows1252.h"

namespace {
void AppendEscape(std::string& out, unsigned codePoint) {
    constexpr const char* Digits = "0123456789ABCDEF";
    out += "\\x";
    out += Digits[codePoint >> 4];
    out += Digits[codePoint & 0x0F];
}
} // namespace

std::string EscapeControls(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendEscape(out, byte);
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            // U+0080 to U+009F are the two bytes C2 80 to C2 9F.
            AppendEscape(out, next);
            ++i;
        } else {
            out += utf8[i];
        }
    }
    return out;
}

std::string EscapeControlsCp1252(std::string_view text) {
    // Every byte converts to a code point and back unchanged, and the escapes
    // are ASCII, so the round trip changes nothing but the controls.
    return Cp1252(EscapeControls(Utf8FromCp1252(text)));
}
