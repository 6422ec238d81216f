// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts inside the program are Windows-1252; the windows show them here.

#include "card/ReaderName.h"
#include "util/Language.h"
#include "util/Windows1252.h"

#include <QString>

#include <string>

inline QString ShownText(const std::string& text) {
    return QString::fromStdString(Utf8FromCp1252(text));
}

// A reader's name is PC/SC's UTF-8, not one of the program's own texts.
inline QString ShownReaderName(const std::string& name) {
    return QString::fromStdString(ReaderNameUtf8(name));
}

// A text written in the source (UTF-8), passed through the program's 8-bit
// form once so that it shows exactly what the program holds.
inline QString ShownLiteral(const char* utf8) {
    return ShownText(Cp1252(utf8));
}

// The literal of the interface language, as ShownLiteral shows it.
inline QString ShownLiteral(Language language, const char* german, const char* french,
                            const char* english) {
    return ShownLiteral(ByLanguage(language, german, french, english));
}
