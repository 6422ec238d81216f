// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/ConversionError.h"

#include "util/Windows1252.h"

ConversionError::ConversionError(const std::string& message) : std::runtime_error(message) {}

ConversionError ConversionError::NotAnInteger(const std::string& text) {
    // Only the literal goes through Cp1252; the quoted text is joined on byte for byte.
    return ConversionError("'" + text + Cp1252("' ist kein gültiger Integerwert"));
}
