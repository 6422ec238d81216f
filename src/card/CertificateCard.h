// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The certificate and key entries of the card-access module, beside
// CardCommand: the certificate file 1110 read with READ BINARY, and one key
// record of dedicated file 1000 read with READ RECORD and handed out as text.
// Both go through card's ExchangeApdu, so every exchange is logged in the
// monitor.

#include "card/CardAccess.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

inline constexpr const char* SelectCertificateCommand = "00 A4 00 0C 02 11 10";
inline constexpr const char* SelectMasterFileCommand = "00 A4 00 0C 02 3F 00";
inline constexpr const char* SelectDedicatedFileCommand = "00 A4 00 0C 02 10 00";
inline constexpr const char* ReadKeyRecordCommand = "00 b2 86 00 00";

// A read that kept nothing because its header states a size (CertificateHeader.h)
// the read did not reach: the file ended or a step was refused after received
// bytes, or the size is more than the buffer or a read can hold (stated above
// readable; nothing read past the first answer then).
struct CertificateShortfall {
    std::size_t stated = 0;
    std::size_t received = 0;
    std::size_t readable = 0;

    bool operator==(const CertificateShortfall&) const = default;
};

// Reads the certificate into buffer, which holds size bytes; *count gets the
// number of bytes stored. A header that states the certificate's size
// (CertificateHeader.h) is read to that size whole or not at all; any other
// header to at most UncheckedCertificateBytes. Whatever the card sends beyond
// the buffer is dropped. 0 read; -1 a command failed, the card sent no size
// or no data, or the header states more than the buffer or a read can hold
// (*count untouched; once the size is known, a red monitor line says how far
// the read came or that the certificate is too big, and *shortfall, when
// given, says the same); 1 CardBusy was set (nothing sent).
std::int32_t ReadCertificate(CardAccess& card, std::uint8_t* buffer, std::int32_t size,
                             std::int32_t* count,
                             std::optional<CertificateShortfall>* shortfall = nullptr);

// The file part of the key file's SELECT: "20 e" and one digit up to key 14,
// "20 f" and key - 10 from key 15 on; empty for keys outside 0 to 25, which
// have no one-digit file.
std::string KeyFilePart(std::int32_t keyNumber);

// Cuts part 1 and part 2 out of a key record (APDU text) as hex digits without
// blanks. False for a record that does not hold what its length bytes say or
// whose length bytes are 0; the parts are untouched then.
bool SplitKeyRecord(const std::string& record, std::string& part1, std::string& part2);

// SELECT 3F00, 1000 and the key file, then READ RECORD; true when all four
// succeeded and the record holds a key.
bool ReadKeyRecord(CardAccess& card, std::int32_t keyNumber, std::string& part1,
                   std::string& part2);

// Exports one key: *keyText points into ResponseBuffer, part 1, "\r\n",
// part 2, valid until the next card command or key export. 0 exported, -1 a
// command failed (*keyText untouched), 1 CardBusy was set (nothing sent or
// logged). Holds CardBusy while it runs.
std::int32_t ExportKey(CardAccess& card, std::int32_t keyNumber, const char** keyText);
