// SPDX-License-Identifier: GPL-3.0-or-later
// ReadCertificate assembling the certificate from any run of card answers
// (replay format: the SELECT's answer, then one per READ BINARY, and one per
// GET RESPONSE or repeated command the channel sends), into a buffer of
// exactly the size the read sequence gives it.

#include "FuzzCheck.h"
#include "HandedAnswers.h"
#include "Replay.h"
#include "ReplayCard.h"
#include "card/CertificateCard.h"
#include "data/certificate/CertificateData.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr std::int32_t Untouched = -7;
constexpr std::uint8_t ReadBinary = 0xB0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReplayCard card(ReadReplay(data, size));
    constexpr auto capacity = static_cast<std::int32_t>(CertificateBufferSize);
    // On the heap at its exact size, so a write past it is an ASan finding.
    const auto buffer = std::make_unique<std::uint8_t[]>(CertificateBufferSize);
    std::int32_t count = Untouched;
    const std::int32_t result = ReadCertificate(card.Access(), buffer.get(), capacity, &count);

    FUZZ_CHECK(result == 0 || result == -1);
    std::vector<std::uint8_t> received;
    for (const HandedAnswer& read : HandedAnswers(card.Connector().exchanges)) {
        if (read.command.size() < 5 || read.command[1] != ReadBinary) {
            continue;
        }
        // Offsets stay inside the buffer and leave the top bit of P1 clear.
        const std::size_t offset = read.command[2] << 8 | read.command[3];
        FUZZ_CHECK(offset < CertificateBufferSize);
        if (read.answer.size() > 2) {
            received.insert(received.end(), read.answer.begin(), read.answer.end() - 2);
        }
    }
    if (result != 0) {
        FUZZ_CHECK(count == Untouched);
        return 0;
    }
    // Exactly the first bytes the card sent, no more than the buffer holds.
    FUZZ_CHECK(count >= 0 && count <= capacity);
    FUZZ_CHECK(static_cast<std::size_t>(count) <= received.size());
    FUZZ_CHECK(std::memcmp(buffer.get(), received.data(), count) == 0);
    return 0;
}
