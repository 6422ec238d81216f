// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/ConversionError.h"

#include "util/Windows1252.h"

#include <utility>

namespace {
std::string GermanMessage(const ConversionFault& fault) {
    switch (fault.kind) {
    case ConversionFault::Kind::NotAnInteger:
        return "'" + fault.text + Cp1252("' ist kein gültiger Integerwert");
    case ConversionFault::Kind::NotHexadecimal:
        return "Monatsbericht: \"" + fault.text + "\" ist keine Hexadezimalzahl";
    case ConversionFault::Kind::ReportCutShort:
        return Cp1252("Monatsbericht unvollständig: ") + std::to_string(fault.length) +
               " Bytes, Eintrag bis Byte " + std::to_string(fault.end);
    case ConversionFault::Kind::Other:
        break;
    }
    return fault.text;
}
} // namespace

ConversionError::ConversionError(const std::string& message)
    : ConversionError(ConversionFault{ConversionFault::Kind::Other, message}) {}

ConversionError::ConversionError(ConversionFault fault)
    : std::runtime_error(GermanMessage(fault)), fault_(std::move(fault)) {}

ConversionError ConversionError::NotAnInteger(const std::string& text) {
    return ConversionError(ConversionFault{ConversionFault::Kind::NotAnInteger, text});
}
