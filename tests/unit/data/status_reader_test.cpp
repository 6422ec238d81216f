// SPDX-License-Identifier: GPL-3.0-or-later
#include "CardFixture.h"
#include "StatusResponse.h"
#include "card/LogColour.h"
#include "data/read/StatusReader.h"
#include "util/ConversionError.h"
#include "util/Language.h"
#include "util/Windows1252.h"

#include <gtest/gtest.h>

namespace {
// Checks how a status response in hexadecimal text becomes the fields of CardData. Tests start
// from ClearedData, change or shorten the sample from StatusText, and call DecodeStatus; the
// ReadStatus tests add the exchange with the card. Items are stored one after the other as they
// are read, so after a ConversionError the fields before the faulty item are filled and the later
// ones keep their cleared values. The index here picks the optional country item out of the
// sample's item list.
constexpr int CountryItem = 6;

// Clearing is more than default construction for these tests: it sets CountryCode to
// NotImplemented, which is what a response without the country item leaves in place.
CardData ClearedData() {
    CardData data;
    ClearCardData(data);
    return data;
}

// The code is the status byte as two hexadecimal digits. An empty language code is a case of its
// own and expects the German texts.
struct LifeCycleCase {
    const char* code;
    const char* language;
    const char* text; // UTF-8
};

class LifeCycleTest : public testing::TestWithParam<LifeCycleCase> {};

TEST_P(LifeCycleTest, CodeWithSuffixOfLanguage) {
    const LifeCycleCase& c = GetParam();
    // The expected text is converted because fields hold Windows-1252: the é of "activé" is two
    // bytes in UTF-8 but one in the result.
    EXPECT_EQ(LifeCycleText(c.code, LanguageOfCode(c.language)), Cp1252(c.text));

    // Swaps the first item for one with the tested code. "C1 01 03 " is three bytes of three
    // characters, so the rest of the sample starts at position 9.
    const std::string response = std::string("C1 01 ") + c.code + " " + StatusText().substr(9);
    CardData data = ClearedData();
    DecodeStatus(response, LanguageOfCode(c.language), data);
    EXPECT_EQ(data.LifeCycle, Cp1252(c.text));
}

// Code 05 lies beyond the named states and gets the same word as 00, but keeps its own number in
// front.
INSTANTIATE_TEST_SUITE_P(
    ThreeLanguages, LifeCycleTest,
    testing::Values(
        LifeCycleCase{"00", "", "00 - undefiniert"}, LifeCycleCase{"01", "", "01 - initialisiert"},
        LifeCycleCase{"02", "", "02 - personalisiert"}, LifeCycleCase{"03", "", "03 - aktiviert"},
        LifeCycleCase{"04", "", "04 - deaktiviert"}, LifeCycleCase{"05", "", "05 - undefiniert"},
        LifeCycleCase{"03", "de", "03 - aktiviert"}, LifeCycleCase{"00", "fr", "00 - non défini"},
        LifeCycleCase{"01", "fr", "01 - initialisé"},
        LifeCycleCase{"02", "fr", "02 - personnalisé"}, LifeCycleCase{"03", "fr", "03 - activé"},
        LifeCycleCase{"04", "fr", "04 - deactivé"}, LifeCycleCase{"05", "fr", "05 - non défini"},
        LifeCycleCase{"00", "uk", "00 - undefined"}, LifeCycleCase{"01", "uk", "01 - initialized"},
        LifeCycleCase{"02", "uk", "02 - personalized"}, LifeCycleCase{"03", "uk", "03 - activated"},
        LifeCycleCase{"04", "uk", "04 - deactivated"},
        LifeCycleCase{"05", "uk", "05 - undefined"}));

// The serial number is shown as its hexadecimal digits, whereas the module number, currency and
// counters are decimal. Counters are signed, which is why one can read -1.
TEST(DecodeStatus, WithCountryItemFillsEveryField) {
    CardData data = ClearedData();
    DecodeStatus(StatusText(), Language::German, data);
    EXPECT_EQ(data.LifeCycle, "03 - aktiviert");
    EXPECT_EQ(data.Version, "1.0");
    EXPECT_EQ(data.TaxPayerId, "ATU1234");
    EXPECT_EQ(data.ModuleNumber, "42");
    EXPECT_EQ(data.SerialNumber, "0A1B");
    EXPECT_EQ(data.CurrencyCode, "978");
    EXPECT_EQ(data.CountryCode, "40");
    EXPECT_EQ(data.LastMonth, "05/2012");
    EXPECT_EQ(data.TransactionSeq, "256");
    EXPECT_EQ(data.ReportSeq, "-1");
}

// A missing country item must not shift the reading: the currency before it and the month and
// counters after it still reach their own fields.
TEST(DecodeStatus, WithoutCountryItemKeepsCountryAndReadsTheRest) {
    CardData data = ClearedData();
    DecodeStatus(StatusText(CountryItem), Language::German, data);
    EXPECT_EQ(data.CountryCode, NotImplemented);
    EXPECT_EQ(data.CurrencyCode, "978");
    EXPECT_EQ(data.LastMonth, "05/2012");
    EXPECT_EQ(data.TransactionSeq, "256");
    EXPECT_EQ(data.ReportSeq, "-1");
}

TEST(DecodeStatus, BytesAfterTheNinthItemAreIgnored) {
    CardData data = ClearedData();
    // The addition is one whole item and a lone tag. That cut-off tag would be an error inside the
    // response, but reading has ended before it.
    DecodeStatus(StatusText() + " CA 02 00 01 CB", Language::German, data);
    EXPECT_EQ(data.ReportSeq, "-1");
}

// Blanks are not needed to separate the bytes, and lower-case input still gives a serial number in
// upper case.
TEST(DecodeStatus, ReadsWithoutBlanksAndInLowerCase) {
    CardData data = ClearedData();
    std::string compact;
    for (const char c : StatusText()) {
        if (c != ' ') {
            // The cast to unsigned char keeps the argument of tolower in its permitted range; a
            // negative char would be undefined behaviour.
            compact += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    DecodeStatus(compact, Language::German, data);
    EXPECT_EQ(data.SerialNumber, "0A1B");
    EXPECT_EQ(data.ReportSeq, "-1");
}

// Every response cut short by whole bytes: nothing outside it is read, the
// items that are complete are stored, and the rest is a conversion error.
TEST(DecodeStatus, CutOffResponsesStoreWhatIsCompleteAndRaise) {
    const std::string full = StatusText();
    // Text of n bytes has 3n - 1 characters, as the last byte has no blank after it: "C1 01 03"
    // has 8 characters, and (8 + 1) / 3 is 3.
    const std::size_t bytes = (full.size() + 1) / 3;
    // Byte count after which each field is complete, in the order stored.
    struct Field {
        std::size_t end;
        // A pointer to member lets one loop compare the same field in two CardData objects.
        std::string CardData::*member;
        const char* value;
    };
    std::vector<Field> fields;
    // Members, values and StatusItems are matched by index, so the three must keep the same order
    // and length.
    std::string CardData::*const members[] = {&CardData::LifeCycle,      &CardData::Version,
                                              &CardData::TaxPayerId,     &CardData::ModuleNumber,
                                              &CardData::SerialNumber,   &CardData::CurrencyCode,
                                              &CardData::CountryCode,    &CardData::LastMonth,
                                              &CardData::TransactionSeq, &CardData::ReportSeq};
    const char* const values[] = {"03 - aktiviert", "1.0", "ATU1234", "42", "0A1B", "978", "40",
                                  "05/2012",        "256", "-1"};
    std::size_t end = 0;
    for (std::size_t i = 0; i < StatusItems.size(); ++i) {
        // The ends add up over the items: the first item has three bytes and ends at 3, and the
        // next end is 3 plus the size of the second item.
        end += (StatusItems[i].size() + 1) / 3;
        fields.push_back({end, members[i], values[i]});
    }
    // Stops one byte short of the full response, which would decode without an error. Zero bytes,
    // the empty string, is among the cases that must throw.
    for (std::size_t cut = 0; cut < bytes; ++cut) {
        SCOPED_TRACE("bytes kept: " + std::to_string(cut));
        CardData data = ClearedData();
        // Holds the cleared values, so the country is compared with NotImplemented and not with an
        // empty string.
        const CardData before = data;
        // Three characters a byte keep the cut on a byte boundary; the blank left at the end does
        // no harm.
        EXPECT_THROW(DecodeStatus(full.substr(0, cut * 3), Language::German, data),
                     ConversionError);
        for (const Field& field : fields) {
            // A field counts as complete when the cut equals its end. With 3 bytes kept the life
            // cycle is expected, while Version is still as cleared.
            EXPECT_EQ(data.*field.member,
                      cut >= field.end ? std::string(field.value) : before.*field.member);
        }
    }
}

// A last booked month of fewer than three bytes shows the digits it has and
// the read goes on with the two counters after it.
TEST(DecodeStatus, ShortLastBookedMonthShowsItsDigitsAndTheReadGoesOn) {
    constexpr int LastMonthItem = 7;
    struct Case {
        const char* item;
        const char* shown;
    };
    // The first two bytes are the year and the third is the month, put before the slash. Missing
    // bytes leave their place empty, so 20 12 alone gives "/2012", and a fourth byte is ignored.
    const Case cases[] = {
        {"C7 00", "/"},
        {"C7 01 20", "/20"},
        {"C7 02 20 12", "/2012"},
        {"C7 03 20 12 05", "05/2012"},
        {"C7 04 20 12 05 31", "05/2012"},
    };
    for (const Case& c : cases) {
        std::string response = StatusText();
        // Changes the item inside an otherwise complete response, so that the counters after it
        // show whether its length was followed correctly.
        response.replace(response.find(StatusItems[LastMonthItem]),
                         StatusItems[LastMonthItem].size(), c.item);
        CardData data = ClearedData();
        DecodeStatus(response, Language::German, data);
        EXPECT_EQ(data.LastMonth, c.shown) << c.item;
        EXPECT_EQ(data.TransactionSeq, "256") << c.item;
        EXPECT_EQ(data.ReportSeq, "-1") << c.item;
    }
}

TEST(DecodeStatus, NonHexadecimalByteIsAConversionError) {
    CardData data = ClearedData();
    // The faulty byte is the length of the second item. The first item was stored before it was
    // reached, and Version stays empty.
    EXPECT_THROW(DecodeStatus("C1 01 03 C2 0X 31", Language::German, data), ConversionError);
    EXPECT_EQ(data.LifeCycle, "03 - aktiviert");
    EXPECT_EQ(data.Version, "");
}

struct NumberCase {
    const char* item;
    const char* shown; // nullptr: conversion error
};

class NumberItemTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberItemTest, ModuleNumberInDecimal) {
    const NumberCase& c = GetParam();
    std::string response = StatusText();
    // Index 3 is the module number, whose tag is C4.
    response.replace(response.find(StatusItems[3]), StatusItems[3].size(), c.item);
    CardData data = ClearedData();
    if (c.shown == nullptr) {
        EXPECT_THROW(DecodeStatus(response, Language::German, data), ConversionError);
        // The tax payer before the faulty number is stored; the number itself and the serial
        // number after it are not.
        EXPECT_EQ(data.TaxPayerId, "ATU1234");
        EXPECT_EQ(data.ModuleNumber, "");
        EXPECT_EQ(data.SerialNumber, "");
    } else {
        DecodeStatus(response, Language::German, data);
        EXPECT_EQ(data.ModuleNumber, c.shown);
        EXPECT_EQ(data.SerialNumber, "0A1B");
    }
}

// The value has to fit a signed 32-bit number, not a byte count. FF FF FF FF is -1, and five bytes
// pass when the first is 00, up to 2147483647. 01 00 00 00 00 is 4294967296 and too large, and an
// item without bytes has no value at all.
INSTANTIATE_TEST_SUITE_P(Numbers, NumberItemTest,
                         testing::Values(NumberCase{"C4 04 FF FF FF FF", "-1"},
                                         NumberCase{"C4 04 00 00 01 00", "256"},
                                         NumberCase{"C4 02 03 D2", "978"},
                                         NumberCase{"C4 05 00 7F FF FF FF", "2147483647"},
                                         NumberCase{"C4 00", nullptr},
                                         NumberCase{"C4 05 01 00 00 00 00", nullptr}));

// The card's own texts, version and tax payer, as read or with their
// control characters escaped; the fields the program writes stay as they are.
TEST(DecodeStatus, CardTextsInEitherForm) {
    // Version "1\x1B[2J", tax payer "A\r\nB\tC" and the Euro sign, a printable
    // Windows-1252 byte of the range 0x80 to 0x9F.
    const std::string response = "C1 01 03 C2 05 31 1B 5B 32 4A C3 07 41 0D 0A 42 09 43 80 " +
                                 StatusText().substr(StatusText().find("C4"));
    // Escaping turns one control byte into four visible characters, 1B into \x1B, and leaves the
    // byte 80 alone. In the response the lengths 05 and 07 count the raw bytes.
    const struct {
        CardTextForm form;
        std::string version;
        std::string taxPayer;
    } cases[] = {
        {CardTextForm::AsRead, "1\x1B[2J", "A\r\nB\tC\x80"},
        {CardTextForm::ControlsEscaped, "1\\x1B[2J", "A\\x0D\\x0AB\\x09C\x80"},
    };
    for (const auto& c : cases) {
        CardData data = ClearedData();
        DecodeStatus(response, Language::English, data, c.form);
        EXPECT_EQ(data.Version, c.version);
        EXPECT_EQ(data.TaxPayerId, c.taxPayer);
        EXPECT_EQ(data.LifeCycle, "03 - activated");
        EXPECT_EQ(data.ModuleNumber, "42");
        EXPECT_EQ(data.ReportSeq, "-1");
    }
}

class ReadStatusTest : public CardFixture {};

TEST_F(ReadStatusTest, SendsTheCommandLogsTheHeadingAndStoresTheResponse) {
    // The answer includes the status word; without the 90 00 the exchange would not count as
    // successful.
    card.byCommand[StatusCommand] = StatusText() + " 90 00";
    CardData data = ClearedData();
    EXPECT_TRUE(ReadStatus(access, data, Language::English));
    EXPECT_EQ(connector.SentTexts(), std::vector<std::string>{StatusCommand});
    EXPECT_EQ(LinesIn(LogColour::Blue), std::vector<std::string>{"QOR-Status"});
    // The stored response no longer has the status word, so it can go to DecodeStatus as it is.
    EXPECT_EQ(data.LastResponse, StatusText());
    EXPECT_EQ(data.LifeCycle, "03 - activated");
    EXPECT_EQ(data.TaxPayerId, "ATU1234");
}

// The answer holds a complete status before 6A 82, so unchanged fields show that nothing is
// decoded after a failure. LastResponse is the exception: it is emptied, which the earlier text
// "old" makes visible.
TEST_F(ReadStatusTest, FailedExchangeChangesNoField) {
    card.byCommand[StatusCommand] = StatusText() + " 6A 82";
    CardData data = ClearedData();
    data.LastResponse = "old";
    const CardData before = ClearedData();
    EXPECT_FALSE(ReadStatus(access, data, Language::German));
    EXPECT_EQ(data.LastResponse, "");
    EXPECT_EQ(data.LifeCycle, before.LifeCycle);
    EXPECT_EQ(data.CountryCode, NotImplemented);
    EXPECT_EQ(data.TaxPayerId, "");
}
} // namespace
