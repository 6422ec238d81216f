// SPDX-License-Identifier: GPL-3.0-or-later
// ReadKeyRecord on any run of card answers. Byte 0 is the key number (as a
// signed byte, so numbers without a key file come too); the rest is the
// replay: the answers to SELECT 3F00, 1000, the key file and READ RECORD,
// and to the GET RESPONSE or repeated commands the channel sends for them.

#include "FuzzCheck.h"
#include "HandedAnswers.h"
#include "Replay.h"
#include "ReplayCard.h"
#include "card/CertificateCard.h"
#include "util/HexText.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const std::string Untouched = "untouched";

bool IsHexDigits(const std::string& text) {
    return text.size() % 2 == 0 && text.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::int32_t keyNumber = static_cast<std::int8_t>(data[0]);
    ReplayCard card(ReadReplay(data + 1, size - 1));
    std::string part1 = Untouched;
    std::string part2 = Untouched;
    if (!ReadKeyRecord(card.Access(), keyNumber, part1, part2)) {
        FUZZ_CHECK(part1 == Untouched && part2 == Untouched);
        return 0;
    }
    FUZZ_CHECK(!KeyFilePart(keyNumber).empty());
    // Both parts are cut out of the record itself.
    const std::vector<HandedAnswer> handed = HandedAnswers(card.Connector().exchanges);
    FUZZ_CHECK(handed.size() == 4 && handed.back().answer.size() >= 2);
    const std::string record(handed.back().answer.begin(), handed.back().answer.end() - 2);
    FUZZ_CHECK(IsHexDigits(part1) && IsHexDigits(part2));
    FUZZ_CHECK(record.find(HexTextToBytes(part1)) != std::string::npos);
    FUZZ_CHECK(record.find(HexTextToBytes(part2)) != std::string::npos);
    return 0;
}
