// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts from outside the program (a card's, a certificate's) may hold control
// characters: a line break that passes for a line of the program's own, an
// escape sequence a terminal obeys. Where such a text is shown among the
// program's lines, each control character is written as "\x" and two hex
// digits instead, and a backslash as two, so the escaped form reads back to
// exactly one text: a card cannot write a "\x0A" of its own that passes for
// an escaped line feed.

#include <string>
#include <string_view>

// utf8 with every control character, U+0000 to U+001F and U+007F to U+009F,
// written as "\x" and its code point in two upper-case hex digits ("\x1B",
// "\x0A", "\x85"), a backslash as "\\"; everything else as it is.
std::string EscapeControls(std::string_view utf8);

// The same for a Windows-1252 text, judged by the code points its bytes stand
// for: 0x80 to 0x9F are printable there ("€", "„"), but for the five bytes
// Windows-1252 leaves undefined, which stand for the C1 controls of their value.
std::string EscapeControlsCp1252(std::string_view text);
