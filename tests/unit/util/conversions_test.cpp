// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/ConversionError.h"
#include "util/Conversions.h"
#include "util/Windows1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Conversion = std::string (*)(const std::string&);

// Builds binary text byte by byte, so zero bytes are kept; a plain literal converted to
// std::string would end at the first one. Values have to stay below 256, because the cast keeps
// just the low eight bits.
std::string Bytes(std::initializer_list<unsigned> values) {
    std::string bytes;
    for (const unsigned v : values) {
        bytes += static_cast<char>(v);
    }
    return bytes;
}

// One row for a text-to-text function. The function pointer is what gets called; the name beside
// it serves the test name alone, so the two have to be kept in step by hand.
struct Case {
    const char* function;
    Conversion convert;
    std::string input;
    std::string output;
};

// The index keeps names unique within a suite, since its rows share one function name: the third
// DigitsToBcd row is DigitsToBcd_2.
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.function) + "_" + std::to_string(info.index);
}

class Conversions : public testing::TestWithParam<Case> {};

TEST_P(Conversions, GiveTheStatedText) {
    const Case& c = GetParam();
    EXPECT_EQ(c.convert(c.input), c.output);
}

// Just the blank 0x20 is removed; tab, CR, LF and the zero byte stay. The explicit lengths keep
// the zero byte in the strings, and "\0001" is the octal escape \000 followed by the digit 1,
// hence two characters.
INSTANTIATE_TEST_SUITE_P(StripSpaces, Conversions,
                         testing::Values(Case{"StripSpaces", StripSpaces, "90 00\r\n", "9000\r\n"},
                                         Case{"StripSpaces", StripSpaces, "", ""},
                                         Case{"StripSpaces", StripSpaces, "   ", ""},
                                         Case{"StripSpaces", StripSpaces, "a\tb c", "a\tbc"},
                                         Case{"StripSpaces", StripSpaces, std::string(" \0 1", 4),
                                              std::string("\0001", 2)}),
                         CaseName);

// Two characters go into one byte, the first in the high half, and an odd count is filled with a
// zero at the end: "123" gives 12 30. Characters are not checked; their low four bits are taken,
// so "AB:?" (0x41, 0x42, 0x3A, 0x3F) gives 12 AF.
INSTANTIATE_TEST_SUITE_P(
    DigitsToBcd, Conversions,
    testing::Values(Case{"DigitsToBcd", DigitsToBcd, "20120531", Bytes({0x20, 0x12, 0x05, 0x31})},
                    Case{"DigitsToBcd", DigitsToBcd, "0959", Bytes({0x09, 0x59})},
                    Case{"DigitsToBcd", DigitsToBcd, "123", Bytes({0x12, 0x30})},
                    Case{"DigitsToBcd", DigitsToBcd, "201205", Bytes({0x20, 0x12, 0x05})},
                    Case{"DigitsToBcd", DigitsToBcd, "", ""},
                    Case{"DigitsToBcd", DigitsToBcd, "7", Bytes({0x70})},
                    Case{"DigitsToBcd", DigitsToBcd, "AB:?", Bytes({0x12, 0xAF})}),
    CaseName);

// A D in the last half-byte makes the text negative, a C there adds nothing: 01 23 4D gives
// "-01234". A C or D in the low half of an earlier byte is dropped without a sign, so 1C 2D gives
// "-12" and 1D 23 gives "123". Other half-bytes become '0' plus their value, which turns F into
// '?' and the high D of DD into '='.
INSTANTIATE_TEST_SUITE_P(
    BcdToSignedText, Conversions,
    testing::Values(Case{"BcdToSignedText", BcdToSignedText, Bytes({0x01, 0x23, 0x4D}), "-01234"},
                    Case{"BcdToSignedText", BcdToSignedText, Bytes({0x01, 0x23, 0x4C}), "01234"},
                    Case{"BcdToSignedText", BcdToSignedText, Bytes({0x1C, 0x2D}), "-12"},
                    Case{"BcdToSignedText", BcdToSignedText, Bytes({0x1D, 0x23}), "123"},
                    Case{"BcdToSignedText", BcdToSignedText, Bytes({0x12, 0x3F}), "123?"},
                    Case{"BcdToSignedText", BcdToSignedText, "", ""},
                    Case{"BcdToSignedText", BcdToSignedText, Bytes({0xDD}), "-="},
                    Case{"BcdToSignedText", BcdToSignedText, Bytes({0x00, 0x0C}), "000"}),
    CaseName);

// The result is padded on the left to at least four characters, so even an empty input gives
// "0000". There is no sign handling here: the D of 4D comes out as '=', unlike in BcdToSignedText.
INSTANTIATE_TEST_SUITE_P(
    BcdToDigits, Conversions,
    testing::Values(Case{"BcdToDigits", BcdToDigits, Bytes({0x07}), "0007"},
                    Case{"BcdToDigits", BcdToDigits, Bytes({0x19, 0x00}), "1900"},
                    Case{"BcdToDigits", BcdToDigits, Bytes({0x01, 0x23, 0x45}), "012345"},
                    Case{"BcdToDigits", BcdToDigits, "", "0000"},
                    Case{"BcdToDigits", BcdToDigits, Bytes({0x1A}), "001:"},
                    Case{"BcdToDigits", BcdToDigits, Bytes({0x4D}), "004="}),
    CaseName);

// The bytes are read high byte first into 32 bits and taken as signed. A fifth byte is pushed out
// at the top without an error, so 01 00 00 00 05 gives 5. Shorter inputs are not sign-extended: FF
// is 255, not -1.
INSTANTIATE_TEST_SUITE_P(
    BytesToInt, Conversions,
    testing::Values(Case{"BytesToInt", BytesToInt, Bytes({0x01, 0x00}), "256"},
                    Case{"BytesToInt", BytesToInt, Bytes({0xFF, 0xFF, 0xFF, 0xFF}), "-1"},
                    Case{"BytesToInt", BytesToInt, Bytes({0x01, 0x00, 0x00, 0x00, 0x05}), "5"},
                    Case{"BytesToInt", BytesToInt, "", "0"},
                    Case{"BytesToInt", BytesToInt, Bytes({0x80, 0x00, 0x00, 0x00}), "-2147483648"},
                    Case{"BytesToInt", BytesToInt, Bytes({0x7F, 0xFF, 0xFF, 0xFF}), "2147483647"},
                    Case{"BytesToInt", BytesToInt, Bytes({0x00, 0x00, 0x00}), "0"},
                    Case{"BytesToInt", BytesToInt, Bytes({0xFF}), "255"}),
    CaseName);

// A blank follows the last byte too, so the text has three characters per byte.
INSTANTIATE_TEST_SUITE_P(
    BytesToHex, Conversions,
    testing::Values(Case{"BytesToHex", BytesToHex, Bytes({0x30, 0x82, 0x03}), "30 82 03 "},
                    Case{"BytesToHex", BytesToHex, "", ""},
                    Case{"BytesToHex", BytesToHex, Bytes({0xab}), "AB "},
                    Case{"BytesToHex", BytesToHex, Bytes({0x00, 0xFF}), "00 FF "}),
    CaseName);

// Leading zero bytes may be of any number in front, as the nine-byte row shows; the last four
// bytes are then read as a signed 32-bit value. That is why five zeros before FF FF FF FF still
// give -1.
INSTANTIATE_TEST_SUITE_P(
    BytesToDecimal, Conversions,
    testing::Values(
        Case{"BytesToDecimal", BytesToDecimal, Bytes({0x00, 0x00, 0x01, 0x00}), "256"},
        Case{"BytesToDecimal", BytesToDecimal, Bytes({0x80, 0x00, 0x00, 0x00}), "-2147483648"},
        Case{"BytesToDecimal", BytesToDecimal, Bytes({0xFF, 0xFF, 0xFF, 0xFF}), "-1"},
        Case{"BytesToDecimal", BytesToDecimal, Bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x01}), "1"},
        Case{"BytesToDecimal", BytesToDecimal, Bytes({0x00}), "0"},
        Case{"BytesToDecimal", BytesToDecimal, Bytes({0x7F, 0xFF, 0xFF, 0xFF}), "2147483647"},
        Case{"BytesToDecimal", BytesToDecimal,
             Bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}), "-1"}),
    CaseName);

class BytesToDecimalError : public testing::TestWithParam<std::string> {};

TEST_P(BytesToDecimalError, RaisesTheConversionError) {
    EXPECT_THROW(BytesToDecimal(GetParam()), ConversionError);
}

// Empty input fails, and so does a value that needs more than four bytes. In 00 01 00 00 00 00 the
// leading zero is harmless, but five significant bytes remain. BytesToInt accepts such inputs, so
// the two functions cannot be swapped.
INSTANTIATE_TEST_SUITE_P(Cases, BytesToDecimalError,
                         testing::Values(std::string(), Bytes({0x01, 0x00, 0x00, 0x00, 0x00}),
                                         Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
                                         Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0x00}),
                                         Bytes({0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                0x00, 0x00})));

// The message quotes the bytes as hex digits without blanks after a '$'; for empty input the '$'
// stands alone.
TEST(BytesToDecimalError, NamesTheHexTextInTheMessage) {
    const struct {
        std::string bytes;
        std::string message;
    } cases[] = {
        {Bytes({0x01, 0x00, 0x00, 0x00, 0x00}), "'$0100000000' ist kein gültiger Integerwert"},
        {"", "'$' ist kein gültiger Integerwert"},
    };
    for (const auto& c : cases) {
        try {
            BytesToDecimal(c.bytes);
            // This failure is not fatal, so the remaining rows still run.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const ConversionError& error) {
            // The error text is in Windows-1252 while the literals here are UTF-8, so the ü has to
            // be converted before the comparison.
            EXPECT_EQ(std::string(error.what()), Cp1252(c.message));
        }
    }
}

// 300 digits fill 150 bytes. With one more digit the count is odd, and the final byte is 0x10, the
// 1 in the high half and the zero fill in the low half.
TEST(DigitsToBcd, PacksTextsLongerThan254Characters) {
    const std::string digits(300, '9');
    EXPECT_EQ(DigitsToBcd(digits), std::string(150, '\x99'));
    EXPECT_EQ(DigitsToBcd(digits + "1"), std::string(150, '\x99') + '\x10');
}

struct Base64Case {
    std::string bytes;
    std::string text;
};

class Base64Table : public testing::TestWithParam<Base64Case> {};

TEST_P(Base64Table, EncodesWithPadding) {
    const Base64Case& c = GetParam();
    // A guard character after the expected length proves nothing more is written.
    std::string buffer(c.text.size() + 1, '#');
    // The overload with a buffer returns the number of characters written, and the other one
    // returns the text itself; both have to agree.
    EXPECT_EQ(Base64Encode(c.bytes, buffer.data()), c.text.size());
    EXPECT_EQ(buffer, c.text + '#');
    EXPECT_EQ(Base64Encode(c.bytes), c.text);
}

// FB FF covers the last two characters of the alphabet: its bits split into 62, 63 and 60, which
// are '+', '/' and '8', with one '=' as padding.
INSTANTIATE_TEST_SUITE_P(Rfc4648Vectors, Base64Table,
                         testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg=="},
                                         Base64Case{"fo", "Zm8="}, Base64Case{"foo", "Zm9v"},
                                         Base64Case{"foob", "Zm9vYg=="},
                                         Base64Case{"fooba", "Zm9vYmE="},
                                         Base64Case{"foobar", "Zm9vYmFy"},
                                         Base64Case{Bytes({0xFB, 0xFF}), "+/8="},
                                         Base64Case{Bytes({0x00, 0x00, 0x00}), "AAAA"}));

// Each started group of three bytes takes four characters: 2051 bytes make 684 groups and so 2736
// characters.
TEST(Base64Encode, LengthFollowsTheCount) {
    const struct {
        std::size_t count;
        std::size_t length;
    } cases[] = {{0, 0}, {1, 4}, {2, 4}, {3, 4}, {4, 8}, {2051, 2736}};
    for (const auto& c : cases) {
        const std::string bytes(c.count, '\x5A');
        std::string buffer(c.length + 1, '#');
        EXPECT_EQ(Base64Encode(bytes, buffer.data()), c.length) << c.count << " bytes";
        EXPECT_EQ(Base64Length(c.count), c.length);
        EXPECT_EQ(buffer.back(), '#') << c.count << " bytes";
    }
}

} // namespace
