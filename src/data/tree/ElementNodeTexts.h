// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the element tree's 19 design nodes in the three interface
// languages. A node without a translation keeps its German text.

#include "util/Language.h"

#include <string>

inline constexpr int DesignNodeCount = 19;

// Windows-1252 text of design node index (0 to 18) in language.
std::string ElementNodeText(int index, Language language);
