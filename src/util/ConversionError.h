// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one error type for a card value that cannot be converted (an empty or
// too long number, a cut-off item). Readers let it pass; the general error
// report at the event boundary shows it.

#include <stdexcept>
#include <string>

class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& message);

    // The error for a text that does not read as a whole number, with the
    // offending text quoted in the message.
    static ConversionError NotAnInteger(const std::string& text);
};
