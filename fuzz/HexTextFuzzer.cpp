// SPDX-License-Identifier: GPL-3.0-or-later
// HexTextToBytes on any text, and the round trip of any bytes through their
// APDU text.

#include "FuzzCheck.h"
#include "util/HexText.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // Every byte read needs at least one character of its own.
    FUZZ_CHECK(HexTextToBytes(input).size() <= input.size());
    FUZZ_CHECK(HexTextToBytes(BytesToHexText(input)) == input);
    return 0;
}
