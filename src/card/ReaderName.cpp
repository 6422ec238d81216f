// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/ReaderName.h"

#include "util/Windows1252.h"

#include <QString>

// Turns reader names into display text, repairing malformed UTF-8 before any Windows-1252
// conversion.
std::string ReaderNameUtf8(std::string_view name) {
    // The explicit size matters: a string_view need not end in NUL.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toStdString();
}

std::string ReaderNameCp1252(std::string_view name) {
    return Cp1252(ReaderNameUtf8(name));
}
