// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/CertificateCard.h"

#include "card/CardAccess.h"
#include "card/CertificateHeader.h"
#include "card/LogColour.h"
#include "util/HexText.h"
#include "util/HexToDecimal.h"
#include "util/Windows1252.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// An Le byte of 00 asks for 256 bytes, so a remainder of 256 or more cannot be written as two
// digits.
constexpr std::size_t LongestLe = 256;

// Pads with zeros but does not cut: 10 with two digits gives "0A", 300 gives "12C". Callers keep
// the value within the width they need.
std::string UpperHex(std::size_t value, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "%0*zX", digits, value);
    return text;
}

// char may be signed; without the cast a byte such as 0x86 would become a huge size instead of
// 134.
std::size_t ByteAt(const std::string& bytes, std::size_t index) {
    return static_cast<unsigned char>(bytes[index]);
}

// Clears CardBusy on every way out of the export.
class BusyHold {
public:
    // Holds do not nest: the end of an inner one would clear the flag while the outer one still
    // runs.
    explicit BusyHold(CardAccess& access) : access_(access) { access_.SetCardBusy(true); }
    ~BusyHold() { access_.SetCardBusy(false); }
    BusyHold(const BusyHold&) = delete;
    BusyHold& operator=(const BusyHold&) = delete;

private:
    CardAccess& access_;
};

// The card ended the file, or refused a step, before the size its header
// states: the bytes so far are no certificate, and the monitor says so.
std::int32_t Incomplete(CardAccess& card, std::size_t received, std::size_t wanted,
                        std::size_t readable, bool stated,
                        std::optional<CertificateShortfall>* shortfall) {
    card.AddColoredLine(Cp1252("Zertifikat unvollständig: ") + std::to_string(received) + " von " +
                            std::to_string(wanted) + " Bytes",
                        LogColour::Red);
    if (stated && shortfall != nullptr) {
        *shortfall = CertificateShortfall{wanted, received, readable};
    }
    return -1;
}

} // namespace

std::int32_t ReadCertificate(CardAccess& card, std::uint8_t* buffer, std::int32_t size,
                             std::int32_t* count, std::optional<CertificateShortfall>* shortfall) {
    if (card.CardBusy()) {
        return 1;
    }
    std::string response;
    if (!card.ExchangeApdu(SelectCertificateCommand, response)) {
        return -1;
    }
    card.AddColoredLine("Lese Zertifikat", LogColour::Blue);

    const std::size_t capacity =
        std::min<std::size_t>(size > 0 ? size : 0, ReadableCertificateBytes);
    std::string collected;
    std::size_t offset = 0;
    std::size_t wanted = 0;
    std::size_t kept = 0;
    bool stated = false;
    std::string le = "00";
    do {
        const bool answered =
            card.ExchangeApdu("00 b0 " + UpperHex(offset, 4) + " " + le, response);
        const std::string bytes = answered ? HexTextToBytes(response) : std::string();
        // Without data the read would never advance.
        if (bytes.empty()) {
            return offset == 0 ? -1 : Incomplete(card, offset, wanted, kept, stated, shortfall);
        }
        if (offset == 0) {
            // Without a header there is no size to read to.
            const std::optional<CertificateSize> certificate = CertificateSizeOf(bytes);
            if (!certificate) {
                return -1;
            }
            stated = certificate->stated;
            kept = stated ? capacity : std::min(capacity, UncheckedCertificateBytes);
            if (stated && certificate->total > kept) {
                card.AddColoredLine(Cp1252("Zertifikat zu groß: ") +
                                        std::to_string(certificate->total) + " Bytes",
                                    LogColour::Red);
                if (shortfall != nullptr) {
                    *shortfall = CertificateShortfall{certificate->total, 0, kept};
                }
                return -1;
            }
            wanted = std::min(certificate->total, kept);
        }
        collected += bytes;
        offset += bytes.size();
        const std::size_t missing = wanted > offset ? wanted - offset : 0;
        if (missing < bytes.size() && missing < LongestLe) {
            le = UpperHex(missing, 2);
        }
    } while (offset < wanted);

    // Bytes the card sent beyond the stated size are kept, as far as they fit.
    const std::size_t stored = std::min(collected.size(), kept);
    std::memcpy(buffer, collected.data(), stored);
    *count = static_cast<std::int32_t>(stored);
    return 0;
}

// Key 14 gives "20 eE", key 15 "20 f5" and key 25 "20 fF".
std::string KeyFilePart(std::int32_t keyNumber) {
    if (keyNumber < 0 || keyNumber > 25) {
        return {};
    }
    if (keyNumber <= 14) {
        return "20 e" + UpperHex(static_cast<std::size_t>(keyNumber), 1);
    }
    return "20 f" + UpperHex(static_cast<std::size_t>(keyNumber - 10), 1);
}

// With L1 = 3 and L2 = 3, part 1 is the bytes at offsets 4 and 5, L2 stands at 6, part 2 is at 8
// and 9, and the record needs at least 10 bytes.
bool SplitKeyRecord(const std::string& record, std::string& part1, std::string& part2) {
    const std::string bytes = HexTextToBytes(record);
    // L1 counts the byte at offset 3 and part 1; L2 the byte after it and part 2.
    if (bytes.size() < 3) {
        return false;
    }
    const std::size_t l1 = ByteAt(bytes, 2);
    // A zero length would make l1 - 1 wrap, and substr would then take the whole rest. The size
    // test also guarantees that the L2 byte at l1 + 3 exists.
    if (l1 == 0 || bytes.size() < l1 + 4) {
        return false;
    }
    const std::size_t l2 = ByteAt(bytes, l1 + 3);
    if (l2 == 0 || bytes.size() < l1 + l2 + 4) {
        return false;
    }
    part1 = BytesToHexDigits(bytes.substr(4, l1 - 1));
    part2 = BytesToHexDigits(bytes.substr(l1 + 5, l2 - 1));
    return true;
}

bool ReadKeyRecord(CardAccess& card, std::int32_t keyNumber, std::string& part1,
                   std::string& part2) {
    const std::string filePart = KeyFilePart(keyNumber);
    if (filePart.empty()) {
        return false;
    }
    std::string response;
    // The order matters, as each SELECT sets the place the next command works in. Each exchange
    // uses the same response, so after the loop it holds the answer to READ RECORD.
    for (const std::string& command :
         {std::string(SelectMasterFileCommand), std::string(SelectDedicatedFileCommand),
          "00 A4 00 0C 02 " + filePart, std::string(ReadKeyRecordCommand)}) {
        if (!card.ExchangeApdu(command, response)) {
            return false;
        }
    }
    return SplitKeyRecord(response, part1, part2);
}

std::int32_t ExportKey(CardAccess& card, std::int32_t keyNumber, const char** keyText) {
    if (card.CardBusy()) {
        return 1;
    }
    // Taken only after the busy test: a hold created earlier would, on that return, clear a flag
    // somebody else had set.
    const BusyHold hold(card);
    card.AddLine("");
    card.AddColoredLine(Cp1252("Schlüssel exportieren"), LogColour::Blue);
    // The number is converted before its range is checked in KeyFilePart, so a negative one goes
    // through as its 32-bit pattern, -1 as FFFFFFFF.
    const std::string shownNumber =
        HexToDecimal(UpperHex(static_cast<std::uint32_t>(keyNumber), 1));
    std::string part1;
    std::string part2;
    if (!ReadKeyRecord(card, keyNumber, part1, part2)) {
        return -1;
    }
    *keyText = card.ReplaceResponseBuffer(part1 + "\r\n" + part2);
    card.AddColoredLine(Cp1252("Schlüssel #") + shownNumber + " wurde exportiert", LogColour::Blue);
    return 0;
}
