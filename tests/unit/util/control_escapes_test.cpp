// SPDX-License-Identifier: GPL-3.0-or-later
// Control characters of outside texts written as \xNN: which code points
// count, in UTF-8 and in the program's Windows-1252 texts.

#include "util/ControlEscapes.h"
#include "util/Windows1252.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
        {"\\x1B stays", "\\x1B stays"},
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
        EXPECT_EQ(EscapeControlsCp1252(byte), control ? std::string(escape) : byte) << value;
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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeControlsCp1252(c.text), c.shown) << Utf8FromCp1252(c.text);
    }
}

} // namespace
