// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/Conversions.h"

#include "util/ConversionError.h"
#include "util/HexText.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr char Base64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// A plain char may be signed; without the cast a byte such as 0x9F could widen to a negative
// number and spoil the shifts.
unsigned char ByteAt(const std::string& bytes, std::size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}

char NibbleCharacter(unsigned nibble) {
    return static_cast<char>(0x30 + nibble);
}

} // namespace

std::string StripSpaces(const std::string& text) {
    // Made as long as the input so that remove_copy has room to write; erase then cuts off what
    // the dropped blanks left over.
    std::string out(text.size(), '\0');
    out.erase(std::remove_copy(text.begin(), text.end(), out.begin(), ' '), out.end());
    return out;
}

std::string DigitsToBcd(const std::string& digits) {
    std::string bytes;
    bytes.reserve((digits.size() + 1) / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        // The mask turns '0' to '9' into their values and undoes NibbleCharacter for ':' to '?'.
        // "123" becomes the bytes 12 30.
        const unsigned high = static_cast<unsigned char>(digits[i]) & 0x0F;
        const unsigned low =
            i + 1 < digits.size() ? static_cast<unsigned char>(digits[i + 1]) & 0x0F : 0;
        bytes += static_cast<char>(high << 4 | low);
    }
    return bytes;
}

std::string BcdToSignedText(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size() * 2 + 1);
    // Only the last byte decides the sign: 12 3D gives "-123" and 12 3C gives "123".
    if (!bytes.empty() && (ByteAt(bytes, bytes.size() - 1) & 0x0F) == 0x0D) {
        text += '-';
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned b = ByteAt(bytes, i);
        text += NibbleCharacter(b >> 4);
        const unsigned low = b & 0x0F;
        if (low != 0x0C && low != 0x0D) {
            text += NibbleCharacter(low);
        }
    }
    return text;
}

std::string BcdToDigits(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size() * 2 + 4);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned b = ByteAt(bytes, i);
        text += NibbleCharacter(b >> 4);
        text += NibbleCharacter(b & 0x0F);
    }
    // The byte 05 gives "05" and is filled up to "0005"; no bytes give "0000".
    if (text.size() < 4) {
        text.insert(0, 4 - text.size(), '0');
    }
    return text;
}

std::string BytesToInt(const std::string& bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The shift has cleared the low eight bits, so adding the byte never carries.
        value += ByteAt(bytes, i);
        if (i + 1 < bytes.size()) {
            // Shifting an unsigned value drops the bits above 32, which leaves the last four
            // bytes: 01 00 00 00 05 gives "5". The last byte is not shifted, and FF FF FF FE gives
            // "-2".
            value <<= 8;
        }
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

std::string BytesToHex(const std::string& bytes) {
    return bytes.empty() ? std::string() : BytesToHexText(bytes) + ' ';
}

std::string BytesToDecimal(const std::string& bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        value = value << 8 | ByteAt(bytes, i);
        // Checked after every byte, so the value stays below 2^40 and cannot overflow 64 bits
        // however long the input is. Leading zero bytes keep it at 0 and pass.
        if (value > UINT32_MAX) {
            // Quotes the whole input, not just the part read so far: 01 00 00 00 00 is reported as
            // "$0100000000".
            throw ConversionError::NotAnInteger("$" + BytesToHexDigits(bytes));
        }
    }
    if (bytes.empty()) {
        throw ConversionError::NotAnInteger("$");
    }
    // Values from 2^31 on come out negative: 80 00 00 00 gives "-2147483648".
    return std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

std::size_t Base64Encode(const std::string& bytes, char* buffer) {
    const std::size_t count = bytes.size();
    std::size_t out = 0;
    std::size_t i = 0;
    for (; i + 3 <= count; i += 3) {
        // Three bytes form 24 bits, cut into four groups of six: "Man" gives 19, 22, 5 and 46,
        // which is "TWFu".
        const std::uint32_t group =
            ByteAt(bytes, i) << 16 | ByteAt(bytes, i + 1) << 8 | ByteAt(bytes, i + 2);
        buffer[out++] = Base64Alphabet[group >> 18 & 0x3F];
        buffer[out++] = Base64Alphabet[group >> 12 & 0x3F];
        buffer[out++] = Base64Alphabet[group >> 6 & 0x3F];
        buffer[out++] = Base64Alphabet[group & 0x3F];
    }
    const std::size_t rest = count - i;
    if (rest > 0) {
        // One or two bytes are left over, and the missing ones count as zero bits. "Ma" becomes
        // "TWE=" and "M" becomes "TQ==".
        const std::uint32_t group =
            ByteAt(bytes, i) << 16 | (rest == 2 ? ByteAt(bytes, i + 1) << 8 : 0u);
        buffer[out++] = Base64Alphabet[group >> 18 & 0x3F];
        buffer[out++] = Base64Alphabet[group >> 12 & 0x3F];
        buffer[out++] = rest == 2 ? Base64Alphabet[group >> 6 & 0x3F] : '=';
        buffer[out++] = '=';
    }
    return out;
}

std::string Base64Encode(const std::string& bytes) {
    // The buffer has to have its full length before the other overload writes into it.
    std::string text(Base64Length(bytes.size()), '\0');
    text.resize(Base64Encode(bytes, text.data()));
    return text;
}
