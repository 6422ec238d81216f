// SPDX-License-Identifier: GPL-3.0-or-later
// Control characters of outside texts written as \xNN: which code points
// count, in UTF-8 and in the program's Windows-1252 texts.

#include "util/ControlEscapes.h"
#include "util/Windows1252.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

TEST(ControlEscapes, Utf8) {
    struct Case {
        std::string utf8;
        std::string shown;
    };
    const Case cases[] = {
        {"", ""},
        {"CN=Demo", "CN=Demo"},
        {std::string(1, '\0'), "\\x00"},
        {"a\nb", "a\\x0Ab"},
        {"a\r\nb", "a\\x0D\\x0Ab"},
        {"tab\there", "tab\\x09here"},
        {"\x1B[31mred\x1B[0m", "\\x1B[31mred\\x1B[0m"},
        {"\x1F\x20", "\\x1F "},
        {"~\x7F", "~\\x7F"},
        {"\xC2\x80\xC2\x85\xC2\x9B\xC2\x9F", "\\x80\\x85\\x9B\\x9F"},
        {"\xC2\xA0\xC2\xA9", "\xC2\xA0\xC2\xA9"}, // no-break space and © are no controls
        {"Bäckerei € „Müller“", "Bäckerei € „Müller“"},
        // A backslash of the text's own is doubled, so "\x1B" the card
        // wrote itself cannot read as an escaped ESC.
        {"\\x1B is text", "\\\\x1B is text"},
        {"\\", "\\\\"},
        {"C:\\Temp\\\n", "C:\\\\Temp\\\\\\x0A"},
        {"\xE2\x80\xA8", "\xE2\x80\xA8"}, // U+2028 is no C0 or C1 control
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeControls(c.utf8), c.shown) << c.utf8;
    }
}

// Every byte of a Windows-1252 text: escaped exactly when the code point it
// stands for is a control, and otherwise kept as the byte it is.
TEST(ControlEscapes, EveryWindows1252Byte) {
    const std::string undefined = "\x81\x8D\x8F\x90\x9D";
    for (int value = 0; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        const bool control =
            value < 0x20 || value == 0x7F || undefined.find(byte) != std::string::npos;
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(value));
        const std::string shown = control ? std::string(escape) : value == '\\' ? "\\\\" : byte;
        EXPECT_EQ(EscapeControlsCp1252(byte), shown) << value;
    }
}

TEST(ControlEscapes, Windows1252Texts) {
    struct Case {
        std::string text; // Windows-1252
        std::string shown;
    };
    const Case cases[] = {
        {"", ""},
        {Cp1252("Bäckerei Müller €"), Cp1252("Bäckerei Müller €")},
        {Cp1252("DE 1\x1B[2J\r\nCertificate SHA-256: 00"),
         Cp1252("DE 1\\x1B[2J\\x0D\\x0ACertificate SHA-256: 00")},
        {"\x80\x81\x9C\x9D\x9F", "\x80\\x81\x9C\\x9D\x9F"},
        {"DE\\x0A1\n", "DE\\\\x0A1\\x0A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeControlsCp1252(c.text), c.shown) << Utf8FromCp1252(c.text);
    }
}

// The escaped form read back: "\\" is a backslash, "\xNN" the control
// U+00NN in UTF-8; anything else is the text's own.
std::string Unescaped(const std::string& shown) {
    std::string text;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != '\\') {
            text += shown[i];
            continue;
        }
        if (shown.compare(i, 2, "\\\\") == 0) {
            text += '\\';
            ++i;
            continue;
        }
        const unsigned code = std::stoul(shown.substr(i + 2, 2), nullptr, 16);
        if (code >= 0x80) {
            text += '\xC2';
        }
        text += static_cast<char>(code);
        i += 3;
    }
    return text;
}

bool HoldsControl(const std::string& utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
        if (byte < 0x20 || byte == 0x7F || (byte == 0xC2 && next >= 0x80 && next <= 0x9F)) {
            return true;
        }
    }
    return false;
}

// Whatever the text, the escaped form holds no control character, and it
// reads back to the very text: no two texts are escaped alike.
TEST(ControlEscapes, EscapedFormReadsBackToTheText) {
    std::vector<std::string> texts = {
        "",
        "plain",
        "\\",
        "\\\\",
        "\\x0A",
        "\n",
        "\\\n",
        "\\x",
        "x\\",
        "ACME GmbH\nSerial number: FAKE-123",
        "\x1B[2J\x1B]0;title\x07",
        "\xC2\x85\xC2\x9B\xC2\xA0€",
        "\xC2",     // a lone lead byte, no character at all
        "\x80\x9F", // continuation bytes without their lead
        std::string("nul\0end", 7),
    };
    std::string everyByte;
    for (int value = 0; value < 256; ++value) {
        everyByte += static_cast<char>(value);
        texts.push_back(std::string("\xC2") + static_cast<char>(value));
    }
    texts.push_back(everyByte);
    for (const std::string& text : texts) {
        const std::string shown = EscapeControls(text);
        EXPECT_FALSE(HoldsControl(shown)) << shown;
        EXPECT_EQ(Unescaped(shown), text) << shown;
    }
    // Texts that look escaped stay apart from what they look like.
    EXPECT_NE(EscapeControls("\\x0A"), EscapeControls("\n"));
    EXPECT_NE(EscapeControls("\\\\"), EscapeControls("\\"));
}

} // namespace
