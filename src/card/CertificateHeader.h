// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far the certificate file is read: what the first bytes of the file say
// of the certificate's size, and how many bytes a read can reach at all.

#include <cstddef>
#include <optional>
#include <string>

// READ BINARY carries the offset in P1-P2 with 15 bits (the top bit of P1
// names a short file identifier instead), so the last step of a read must
// start below 0x8000: whatever block size the card sends, 0x8000 bytes are
// sure to be reached. A DER length of two bytes could state up to 4 + 65535
// bytes; a certificate stating more than 0x8000 cannot be read whole with
// these commands and is not read at all. Certificates of these cards are a
// few kilobytes.
inline constexpr std::size_t ReadableCertificateBytes = 0x8000;

// What a read keeps at most of a file whose header states no size
// (CertificateSize::stated false): such a file is no bigger certificate, and
// is read as it has always been, bytes 2 and 3 taken as the content length.
inline constexpr std::size_t UncheckedCertificateBytes = 2051;

struct CertificateSize {
    // The certificate's bytes in all, the header included.
    std::size_t total = 0;
    // True when the header is a DER SEQUENCE stating its length (short form,
    // or long form of one or two bytes): the read must reach total bytes or
    // keep none. False for any other header.
    bool stated = false;

    bool operator==(const CertificateSize&) const = default;
};

// The size that the first bytes of the certificate file (each character one
// byte) give; nothing when fewer than 4 bytes came, so there is no size.
std::optional<CertificateSize> CertificateSizeOf(const std::string& header);
