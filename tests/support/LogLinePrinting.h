// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Log lines in failure messages: text and colour.

#include "card/LogLines.h"

#include <ostream>

void PrintTo(const LogLine& line, std::ostream* out);
