// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/AssertionFailure.h"

// The message "x" with "a.cpp" and 7 reads "x (a.cpp, Zeile 7)".
AssertionFailure::AssertionFailure(const std::string& message, const std::string& sourceName,
                                   int line)
    : std::logic_error(message + " (" + sourceName + ", Zeile " + std::to_string(line) + ")") {}
