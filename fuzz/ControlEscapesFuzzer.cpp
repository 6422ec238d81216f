// SPDX-License-Identifier: GPL-3.0-or-later
// EscapeControls and EscapeControlsCp1252 on any text: no control character
// comes out, and the escaped text reads back to the text that went in, so
// no card text can pass for an escape of another.

#include "FuzzCheck.h"
#include "util/ControlEscapes.h"
#include "util/Windows1252.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {
bool IsControl(unsigned codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// Whether utf8 holds a control character: a byte below 0x20, 0x7F, or
// U+0080 to U+009F (C2 80 to C2 9F).
bool HoldsControl(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
        if (IsControl(byte) && byte < 0x80) {
            return true;
        }
        if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            return true;
        }
    }
    return false;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The text an escaped text stands for: "\xNN" is the code point NN (a
// control, or the backslash itself), "\\" a backslash; none when a backslash
// starts nothing else, so two texts never escape alike.
std::optional<std::string> Unescaped(std::string_view escaped) {
    std::string text;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '\\') {
            text += escaped[i];
            continue;
        }
        if (i + 1 < escaped.size() && escaped[i + 1] == '\\') {
            text += '\\';
            ++i;
            continue;
        }
        if (i + 3 >= escaped.size() || escaped[i + 1] != 'x' || HexDigit(escaped[i + 2]) < 0 ||
            HexDigit(escaped[i + 3]) < 0) {
            return std::nullopt;
        }
        const auto codePoint =
            static_cast<unsigned>(HexDigit(escaped[i + 2]) * 16 + HexDigit(escaped[i + 3]));
        if (codePoint == '\\') {
            text += '\\';
        } else if (!IsControl(codePoint)) {
            return std::nullopt;
        } else if (codePoint < 0x80) {
            text += static_cast<char>(codePoint);
        } else {
            text += '\xC2';
            text += static_cast<char>(codePoint);
        }
        i += 3;
    }
    return text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const std::string escaped = EscapeControls(input);
    FUZZ_CHECK(!HoldsControl(escaped));
    FUZZ_CHECK(Unescaped(escaped) == std::string(input));
    if (!HoldsControl(input) && input.find('\\') == std::string_view::npos) {
        FUZZ_CHECK(escaped == input);
    }

    // Windows-1252: the escaped text, read as the code points its bytes stand
    // for, holds no control and reads back to the input's code points.
    const std::string escapedCp1252 = EscapeControlsCp1252(input);
    const std::string utf8 = Utf8FromCp1252(escapedCp1252);
    FUZZ_CHECK(!HoldsControl(utf8));
    FUZZ_CHECK(Unescaped(utf8) == Utf8FromCp1252(std::string(input)));
    return 0;
}
