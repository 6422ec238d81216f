// SPDX-License-Identifier: GPL-3.0-or-later
// Bad profiles are refused with a message naming the field and the fault.

#include "CardProfile.h"

#include <gtest/gtest.h>

namespace {

// Feeds profiles to the parser and checks either the exact error text or the loaded values. For
// the faults, Status, WithStatus and WithMonth build a valid profile around one mistake, so that
// the message can only concern that mistake. The later tests load the example profiles from disk
// and check how the protocol setting, an ATR in the profile and the --t0 option combine.
struct BadProfile {
    const char* name;
    std::string json;
    std::string message;
};

void PrintTo(const BadProfile& p, std::ostream* os) {
    *os << p.name;
}

// Complete and valid by itself. The table below swaps pieces of this text by exact spelling, so
// changing a blank or a value here breaks those rows: a piece that is not found makes replace
// throw while the table is being built. It must also stay above the table, since globals of one
// file are initialised in order.
const std::string Status =
    R"("status": {"lifeCycle": "03", "version": "1.0", "taxPayerId": "X", "moduleNumber": 1,
       "serialNumber": "01", "currencyCode": 978, "lastMonth": "2024-01",
       "transactionSeq": 1, "reportSeq": 1})";

// The extra members come without a leading comma, which is added only when there are any.
std::string WithStatus(const std::string& more) {
    return "{" + Status + (more.empty() ? "" : ", " + more) + "}";
}

// The fields follow a comma, so they must not be empty. No state is given, because a month may
// take it from the status.
std::string WithMonth(const std::string& fields) {
    return WithStatus(R"("months": [{"month": "2024-01", "lastDailyClosing": 1, )" + fields + "}]");
}

class ProfileRefused : public ::testing::TestWithParam<BadProfile> {};

TEST_P(ProfileRefused, MessageNamesFieldAndFault) {
    try {
        ParseCardProfile(GetParam().json, ".");
        // Reached only when the parser accepts the profile. An exception of another type is not
        // caught here and fails the test as well.
        FAIL() << "profile was taken";
    } catch (const ProfileError& e) {
        // The whole message is compared, so the path to the field, the list index and the wording
        // are all fixed by the table.
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// Several rows sit just past a limit. A tax payer of 256 characters breaks the field's own limit
// of 255, while 250 characters pass it and fail later, as the rest of the answer adds 42 bytes and
// makes 292. In KeyRecordTooLong the parts hold 254 and 1 bytes, and 6 more make 261. 2024-12 lies
// one month before 2025-01, hence the -1. The missing certificate is looked for under the
// directory passed to the parser, which gives ./missing.der.
const BadProfile BadProfiles[] = {
    {"NotAnObject", "[]", "profile: must be a JSON object"},
    {"NotJson", "{", "profile: not JSON (unterminated object at offset 1)"},
    {"UnknownField", R"({"colour": 1})", "colour: is not a field of this profile"},
    {"ApplicationNotBool", R"({"application": 1})", "application: must be true or false"},
    {"AtrOddDigits", R"({"atr": "3B 8"})", "atr: is not a run of two-digit hex bytes"},
    {"AtrTooShort", R"({"atr": "3B"})", "atr: must hold 2 to 33 bytes"},
    {"ProtocolUnknown", R"({"protocol": "T=2"})", "protocol: must be \"T=0\" or \"T=1\""},
    {"ProtocolNotText", R"({"protocol": 0})", "protocol: must be \"T=0\" or \"T=1\""},
    {"StatusFieldMissing", R"({"status": {"lifeCycle": "03"}})", "status.version: is missing"},
    {"StatusUnknownField",
     WithStatus("").replace(WithStatus("").find("\"lifeCycle\""), 0, "\"life\": 1, "),
     "status.life: is not a field of this profile"},
    {"LifeCycleTwoBytes",
     "{" + std::string(Status).replace(Status.find("\"03\""), 4, "\"03 04\"") + "}",
     "status.lifeCycle: must be one byte, two hex digits"},
    {"ModuleNumberNegative",
     "{" +
         std::string(Status).replace(Status.find("\"moduleNumber\": 1"), 17,
                                     "\"moduleNumber\": -1") +
         "}",
     "status.moduleNumber: must be a whole number 0 to 4294967295 or a text of hex bytes"},
    {"LastMonth13", "{" + std::string(Status).replace(Status.find("2024-01"), 7, "2024-13") + "}",
     "status.lastMonth: must be a month written YYYY-MM"},
    {"TaxPayerTooLong",
     "{" +
         std::string(Status).replace(Status.find("\"X\""), 3, "\"" + std::string(256, 'x') + "\"") +
         "}",
     "status.taxPayerId: is longer than 255 characters"},
    {"StatusTooLongForOneAnswer",
     "{" +
         std::string(Status).replace(Status.find("\"X\""), 3, "\"" + std::string(250, 'x') + "\"") +
         "}",
     "status: makes an answer of 292 bytes, more than the 256 a card can send"},
    {"HashLengthTooBig", R"({"hashLength": 300})", "hashLength: must be a whole number 0 to 255"},
    {"AlgorithmNotHex", R"({"cryptoAlgorithms": ["xy"]})",
     "cryptoAlgorithms[0]: is not a run of two-digit hex bytes"},
    {"MonthWithoutStatusNoState", R"({"months": [{"month": "2024-01", "lastDailyClosing": 1}]})",
     "months[0].state: is missing, and there is no status to take it from"},
    {"MonthWithoutClosing", WithStatus(R"("months": [{"month": "2024-01"}])"),
     "months[0].lastDailyClosing: is missing"},
    {"VatRateOddDigits", WithMonth(R"("vat": [{"container": 1, "turnover": "1", "rate": "190"}])"),
     "months[0].vat[0].rate: must be a text of an even number of digits, like \"1900\""},
    {"VatContainer7", WithMonth(R"("vat": [{"container": 7, "turnover": "1", "rate": "19"}])"),
     "months[0].vat[0].container: must be a container number 1 to 6"},
    {"TurnoverNotDigits", WithMonth(R"("agency": {"turnover": "12a", "transactions": 1})"),
     "months[0].agency.turnover: must be a text of 1 to 15 digits with an optional leading \"-\""},
    {"OverflowOnAgency",
     WithMonth(R"("agency": {"turnover": "1", "transactions": 1, "overflow": true})"),
     "months[0].agency.overflow: is not a field of this profile"},
    {"TransactionsTooWide",
     WithMonth(R"("training": {"turnover": "1", "transactions": "01 02 03 04 05 06 07"})"),
     "months[0].training.transactions: has more than 6 bytes"},
    {"MonthBookedTwice", WithStatus(R"("months": [{"month": "2024-01", "lastDailyClosing": 1},
                              {"month": "2024-01", "lastDailyClosing": 2}])"),
     "months[1].month: is booked twice"},
    {"MonthBeforeFirstBooked", WithStatus(R"("firstBookedMonth": "2025-01",
                   "months": [{"month": "2024-12", "lastDailyClosing": 1}])"),
     "months[0].month: lies -1 months from firstBookedMonth; 0 to 255 can be told"},
    {"CertificateBoth", R"({"certificate": {"file": "a.der", "base64": "AA=="}})",
     "certificate: must hold either \"file\" or \"base64\""},
    {"CertificateFileMissing", R"({"certificate": {"file": "missing.der"}})",
     "certificate.file: ./missing.der cannot be read (No such file or directory)"},
    {"CertificateNotBase64", R"({"certificate": {"base64": "@@@"}})",
     "certificate.base64: is not Base64 text"},
    {"KeyNumber26", R"({"keys": {"26": {"part1": "01", "part2": "02"}}})",
     "keys.26: key numbers are 0 to 25"},
    {"KeyRecordTooLong",
     R"({"keys": {"1": {"part1": ")" + std::string(254 * 2, '0') + R"(", "part2": "01"}}})",
     "keys.1: makes an answer of 261 bytes, more than the 256 a card can send"},
    {"OverrideBadPattern", R"({"overrides": [{"command": "00 C", "answer": "90 00"}]})",
     "overrides[0].command: must be hex bytes, \"??\" for any byte, a final \"*\" for any rest"},
    {"OverrideEmptyAnswer", R"({"overrides": [{"command": "00 *", "answer": ""}]})",
     "overrides[0].answer: must hold 1 to 65535 bytes"},
    {"OverridesNotList", R"({"overrides": {}})",
     "overrides: must be a list of {\"command\", \"answer\"}"},
};
// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(BadProfiles, ProfileRefused, ::testing::ValuesIn(BadProfiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CardProfile, FileThatCannotBeReadIsRefused) {
    // A file that cannot be opened raises the same exception type as a bad profile, so a caller
    // needs one handler for both.
    EXPECT_THROW(LoadCardProfile("/nonexistent/profile.json"), ProfileError);
}

// What one example file must contain. The application flag also decides whether the certificate
// and key checks run.
struct ExampleCard {
    const char* file;
    bool application;
    bool country;
    std::size_t months;
    std::size_t certificateSize; // 0: no certificate
};

class ExampleCards : public ::testing::TestWithParam<ExampleCard> {};

TEST_P(ExampleCards, LoadAsTheirReadmeLists) {
    const CardProfile profile =
        LoadCardProfile(std::string(VENNIK_EXAMPLES_DIR) + "/" + GetParam().file);
    EXPECT_EQ(profile.application, GetParam().application);
    // A profile without a status counts as having no country, and the short circuit keeps the
    // missing status from being read.
    EXPECT_EQ(profile.status && profile.status->countryCode.has_value(), GetParam().country);
    EXPECT_EQ(profile.months.size(), GetParam().months);
    // ASSERT, because the bytes are indexed below and a certificate of the wrong size must stop
    // the test first.
    ASSERT_EQ(profile.certificate.size(), GetParam().certificateSize);
    if (GetParam().application) {
        // Its DER header announces its own size.
        EXPECT_EQ(profile.certificate[0], 0x30);
        EXPECT_EQ(profile.certificate[1], 0x82);
        // The two bytes hold the length of the content, and the header in front of it takes 4
        // more. For 1083 bytes they must be 04 37, which is 1079.
        EXPECT_EQ((profile.certificate[2] << 8 | profile.certificate[3]) + 4u,
                  profile.certificate.size());
        EXPECT_EQ(profile.keys.count(1), 1u);
    }
}

const ExampleCard Examples[] = {
    {"demo.json", true, true, 5, 1083},       {"no-country.json", true, false, 2, 1083},
    {"no-months.json", true, true, 0, 1083},  {"foreign.json", false, false, 0, 0},
    {"large-cert.json", true, true, 2, 2966},
};
INSTANTIATE_TEST_SUITE_P(Examples, ExampleCards, ::testing::ValuesIn(Examples));

struct ProtocolCase {
    const char* name;
    std::string json;
    bool t0Option; // --t0 given
    bool speaksT0;
    Bytes atr;
};

// The ATR says what pcscd connects with: T=0 only when the card speaks T=0,
// unless the profile names an ATR of its own; --t0 always gives T=0.
TEST(CardProfile, ProtocolSettingAndT0OptionChooseAnswersAndAtr) {
    // The ATR for T=1 is also what a profile gets that names neither a protocol nor an ATR.
    const Bytes t1Atr{0x3B, 0x80, 0x80, 0x01, 0x01};
    const Bytes t0Atr{0x3B, 0x80, 0x00};
    // The fourth and the last case differ in who wins. An ATR named in the profile stays when the
    // profile itself asks for T=0, but the option replaces it.
    const ProtocolCase cases[] = {
        {"no setting", "{}", false, false, t1Atr},
        {"T=1", R"({"protocol": "T=1"})", false, false, t1Atr},
        {"T=0", R"({"protocol": "T=0"})", false, true, t0Atr},
        {"T=0 with its own ATR", R"({"protocol": "T=0", "atr": "3B 80 80 01 01"})", false, true,
         t1Atr},
        {"--t0", "{}", true, true, t0Atr},
        {"--t0 over an ATR of the profile", R"({"atr": "3B 80 80 01 01"})", true, true, t0Atr},
    };
    for (const ProtocolCase& c : cases) {
        SCOPED_TRACE(c.name);
        CardProfile profile = ParseCardProfile(c.json, ".");
        // Applied after parsing, so the option has the last word over whatever the profile said.
        if (c.t0Option) {
            SpeakT0(profile);
        }
        EXPECT_EQ(profile.speaksT0, c.speaksT0);
        EXPECT_EQ(profile.atr, c.atr);
    }
}

// The expected name is split after \xE4 because the c that follows is a hex digit and would be
// read as part of the escape.
TEST(CardProfile, DemoTaxPayerHoldsWindows1252Umlauts) {
    const CardProfile profile = LoadCardProfile(std::string(VENNIK_EXAMPLES_DIR) + "/demo.json");
    ASSERT_TRUE(profile.status);
    // ä is E4 and ü is FC in Windows-1252.
    EXPECT_NE(profile.status->taxPayerId.find("B\xE4"
                                              "ckerei M\xFC"
                                              "ller"),
              std::string::npos);
}

} // namespace
