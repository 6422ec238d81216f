// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/CertificateHeader.h"

namespace {
constexpr std::size_t HeaderBytes = 4;
constexpr unsigned char SequenceTag = 0x30;
constexpr unsigned char LongFormOneByte = 0x81;
constexpr unsigned char LongFormTwoBytes = 0x82;
} // namespace

std::optional<CertificateSize> CertificateSizeOf(const std::string& header) {
    if (header.size() < HeaderBytes) {
        return std::nullopt;
    }
    const auto byte = [&header](std::size_t index) -> std::size_t {
        // Plain char may be signed; without the cast 0x82 could widen to a huge std::size_t and
        // match no tag.
        return static_cast<unsigned char>(header[index]);
    };
    if (byte(0) == SequenceTag) {
        if (byte(1) < 0x80) {
            return CertificateSize{2 + byte(1), true};
        }
        if (byte(1) == LongFormOneByte) {
            return CertificateSize{3 + byte(2), true};
        }
        if (byte(1) == LongFormTwoBytes) {
            // The high byte comes first: 30 82 05 10 gives 4 + 0x0510 = 1300 bytes.
            return CertificateSize{HeaderBytes + (byte(2) << 8 | byte(3)), true};
        }
    }
    // A SEQUENCE whose length byte is 0x80 or above 0x82 also ends here, as not stated.
    return CertificateSize{HeaderBytes + (byte(2) << 8 | byte(3)), false};
}
