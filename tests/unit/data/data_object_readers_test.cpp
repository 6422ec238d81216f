// SPDX-License-Identifier: GPL-3.0-or-later
#include "CardFixture.h"
#include "card/LogColour.h"
#include "data/read/DataObjectReaders.h"
#include "util/ConversionError.h"

#include <gtest/gtest.h>

namespace {
// Checks how GET DATA responses for the hash length, the cryptographic algorithms and the booked
// months become CardData fields. The parameterised suites feed response text straight to the
// decoders; the fixture tests then run the whole readers against a simulated card and also look at
// the commands sent and the log. Decoding starts from cleared data, so a field that was not
// reached is recognisable. A decoder that meets a short response keeps what was complete and then
// throws ConversionError.
CardData ClearedData() {
    CardData data;
    ClearCardData(data);
    return data;
}

// Shared by the hash length and algorithm suites. The stored text is compared after an exception
// too, because a partial result is part of the behaviour.
struct FieldCase {
    const char* response;
    const char* stored;   // the field's text afterwards
    bool conversionError; // raised after storing what is complete
};

class HashLengthTest : public testing::TestWithParam<FieldCase> {};

TEST_P(HashLengthTest, ByteTwoInDecimal) {
    const FieldCase& c = GetParam();
    CardData data = ClearedData();
    if (c.conversionError) {
        EXPECT_THROW(DecodeHashLength(c.response, data), ConversionError);
    } else {
        DecodeHashLength(c.response, data);
    }
    EXPECT_EQ(data.HashLength, c.stored);
}

// In "C0 01 20" the byte at index 2 is 20 hex, so "32". The length byte is not consulted: "C0 00
// 00" still gives "0". Without a third byte the cleared text stays.
INSTANTIATE_TEST_SUITE_P(Responses, HashLengthTest,
                         testing::Values(FieldCase{"C0 01 20", "32", false},
                                         FieldCase{"C0 01 FF 00 11", "255", false},
                                         FieldCase{"C0 00 00", "0", false},
                                         FieldCase{"C0 01", NotImplemented, true},
                                         FieldCase{"", NotImplemented, true}));

class CryptoAlgorithmsTest : public testing::TestWithParam<FieldCase> {};

TEST_P(CryptoAlgorithmsTest, ThreeHexValuesWithBlanksBetween) {
    const FieldCase& c = GetParam();
    CardData data = ClearedData();
    if (c.conversionError) {
        EXPECT_THROW(DecodeCryptoAlgorithms(c.response, data), ConversionError);
    } else {
        DecodeCryptoAlgorithms(c.response, data);
    }
    EXPECT_EQ(data.CryptoAlgorithms, c.stored);
}

// The length after each tag says how many bytes belong to it: 1, 2 and 1 give "01 0203 04". Empty
// values still leave both blanks. A C3 that announces two bytes but has one is dropped whole,
// leaving "01 0203". "C1" alone empties the field, so the cleared text is already gone when the
// error comes.
INSTANTIATE_TEST_SUITE_P(
    Responses, CryptoAlgorithmsTest,
    testing::Values(FieldCase{"C1 01 01 C2 02 02 03 C3 01 04", "01 0203 04", false},
                    FieldCase{"C1 01 0a C2 01 0B C3 01 0C C4 01 0D", "0A 0B 0C", false},
                    FieldCase{"C1 00 C2 00 C3 00", "  ", false},
                    FieldCase{"C1 01 01 C2 02 02 03 C3 02 04", "01 0203", true},
                    FieldCase{"C1 01 01 C2 05 02", "01", true}, FieldCase{"C1", "", true}));

// The months are a std::string because the raw bytes after the colon may include zeros.
struct MonthsCase {
    const char* response;
    std::string months;     // handed back; unused on a conversion error
    const char* firstMonth; // FirstMonth afterwards
    bool conversionError;
};

class BookedMonthsTest : public testing::TestWithParam<MonthsCase> {};

TEST_P(BookedMonthsTest, FirstMonthAndMonthsText) {
    const MonthsCase& c = GetParam();
    CardData data = ClearedData();
    if (c.conversionError) {
        EXPECT_THROW(DecodeBookedMonths(c.response, data), ConversionError);
    } else {
        EXPECT_EQ(DecodeBookedMonths(c.response, data), c.months);
    }
    // Compared after an error too: a complete C1 sets FirstMonth even when C2 is cut short or
    // absent.
    EXPECT_EQ(data.FirstMonth, c.firstMonth);
}

// C1's bytes become hex digits, then come a colon and C2's bytes unchanged: "200811:" is 7
// characters, plus 3 bytes makes 10. The length is passed because the literal would end at the
// zero byte. A 3A among the months is itself a colon, hence "::". A fourth C1 byte goes into the
// text but not into FirstMonth; fewer than three give an error.
INSTANTIATE_TEST_SUITE_P(
    Responses, BookedMonthsTest,
    testing::Values(MonthsCase{"C1 03 20 08 11 C2 03 00 01 02", std::string("200811:\0\1\2", 10),
                               "11/2008", false},
                    MonthsCase{"C1 03 20 08 11 C2 00", "200811:", "11/2008", false},
                    MonthsCase{"C1 03 20 08 11 C2 02 3A FF C3 01 05", "200811::\xFF", "11/2008",
                               false},
                    MonthsCase{"C1 04 20 08 11 99 C2 01 01", "20081199:\x01", "11/2008", false},
                    MonthsCase{"C1 03 20 08 11 C2 03 00 01", "", "11/2008", true},
                    MonthsCase{"C1 03 20 08 11", "", "11/2008", true},
                    MonthsCase{"C1 03 20 08", "", "", true},
                    MonthsCase{"C1 02 20 08 C2 00", "", "", true}));

using ReadersTest = CardFixture;

// The card has no answers set up, so both reads fail. Each command is still sent once and its
// heading logged.
TEST_F(ReadersTest, FailedGetDataLeavesNichtImplementiert) {
    CardData data = ClearedData();
    EXPECT_FALSE(ReadHashLength(access, data));
    EXPECT_FALSE(ReadCryptoAlgorithms(access, data));
    EXPECT_EQ(data.HashLength, "nicht implementiert");
    EXPECT_EQ(data.CryptoAlgorithms, "nicht implementiert");
    EXPECT_EQ(data.LastResponse, "");
    EXPECT_EQ(connector.SentTexts(),
              (std::vector<std::string>{HashLengthCommand, CryptoAlgorithmsCommand}));
    EXPECT_EQ(
        LinesIn(LogColour::Blue),
        (std::vector<std::string>{"GET DATA Hash Length", "GET DATA Cryptographic Algorithms"}));
}

TEST_F(ReadersTest, SuccessfulReadersStoreTheirFields) {
    // The closing 90 00 is the status word for success; LastResponse below holds the data without
    // it.
    card.byCommand[HashLengthCommand] = "C0 01 20 90 00";
    card.byCommand[CryptoAlgorithmsCommand] = "C1 01 01 C2 02 02 03 C3 01 04 90 00";
    card.byCommand[BookedMonthsCommand] = "C1 03 20 08 11 C2 02 00 02 90 00";
    CardData data = ClearedData();
    EXPECT_TRUE(ReadHashLength(access, data));
    EXPECT_TRUE(ReadCryptoAlgorithms(access, data));
    std::string months;
    ReadBookedMonths(access, data, months);
    EXPECT_EQ(data.HashLength, "32");
    EXPECT_EQ(data.CryptoAlgorithms, "01 0203 04");
    // Seven characters of "200811:" and two raw bytes, the first of them zero, hence the explicit
    // 9.
    EXPECT_EQ(months, std::string("200811:\0\2", 9));
    EXPECT_EQ(data.FirstMonth, "11/2008");
    EXPECT_EQ(data.LastResponse, "C1 03 20 08 11 C2 02 00 02");
    EXPECT_EQ(LinesIn(LogColour::Blue).back(), "Booked months");
}

TEST_F(ReadersTest, FailedBookedMonthsHandsBackNothing) {
    CardData data = ClearedData();
    // Both values are planted to show the difference: a failed read clears the months handed back
    // but leaves FirstMonth as it was.
    data.FirstMonth = "01/2001";
    std::string months = "stale";
    ReadBookedMonths(access, data, months);
    EXPECT_EQ(months, "");
    EXPECT_EQ(data.FirstMonth, "01/2001");
    EXPECT_EQ(connector.SentTexts(), std::vector<std::string>{BookedMonthsCommand});
}
} // namespace
