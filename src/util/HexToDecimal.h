// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The decimal text of a hexadecimal text of any length (upper or lower case
// digits, most significant first). Leading zero hex digits are kept as zeros:
// the result is then at least as long as the hex text ("00F" gives "015").
// Throws ConversionError for a character that is not a hex digit, and for the
// empty text, which has no value.

#include <string>

std::string HexToDecimal(const std::string& hex);
