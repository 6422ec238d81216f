// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one error type for a card value that cannot be converted (an empty or
// too long number, a cut-off item). Readers let it pass; the general error
// report at the event boundary shows it.

#include <cstddef>
#include <stdexcept>
#include <string>

// What did not convert, as values, so that it can be told in any language;
// the error's own message (what()) is the program's German.
struct ConversionFault {
    enum class Kind { Other, NotAnInteger, NotHexadecimal, ReportCutShort };
    Kind kind = Kind::Other;
    // Other: the message (Windows-1252); NotAnInteger, NotHexadecimal: the
    // text that is none.
    std::string text;
    std::size_t length = 0; // ReportCutShort: the bytes the answer holds
    std::size_t end = 0;    // ReportCutShort: the byte the cut item reaches to
    bool operator==(const ConversionFault&) const = default;
};

class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& message);
    explicit ConversionError(ConversionFault fault);

    // The error for a text that does not read as a whole number, with the
    // offending text quoted in the message.
    static ConversionError NotAnInteger(const std::string& text);

    const ConversionFault& Fault() const { return fault_; }

private:
    ConversionFault fault_;
};
