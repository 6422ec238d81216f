// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A violated precondition of the digit list. Its text is the German message
// with the source name and line, "%s (%s, Zeile %d)", as the general error
// report shows it.

#include <stdexcept>
#include <string>

class AssertionFailure : public std::logic_error {
public:
    AssertionFailure(const std::string& message, const std::string& sourceName, int line);
};
