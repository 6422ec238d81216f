// SPDX-License-Identifier: GPL-3.0-or-later
// The decoding of the card's report answer: every line in the three
// languages, the optional items, the order rules and the cut-off answers;
// the values of the same walk, and that they are what the panel shows.

#include "DecodedReportPrinting.h"
#include "data/reports/ReportDecoder.h"
#include "data/reports/ReportTexts.h"
#include "util/ConversionError.h"
#include "util/Language.h"
#include "util/Windows1252.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {
// Answers are written with blanks for reading; the decoder gets them without.
std::string Answer(const std::string& spaced) {
    std::string text;
    for (const char c : spaced) {
        // Only blanks are dropped. Characters such as G or X pass through, which the cases with
        // text that is not hexadecimal rely on.
        if (c != ' ') {
            text += c;
        }
    }
    return text;
}

// State 03, tax payer "ABCD", module number 256, last daily closing 7.
const std::string Head = "C1 01 03 C2 04 41 42 43 44 C3 02 01 00 C4 01 07 ";
// Items are written as tag, length, value: D2, one byte, 05.
const std::string FirstSequence = "D2 01 05 ";
// Two bytes with the high one first, so 00 10 is 16.
const std::string LastSequence = "D3 02 00 10 ";
// Four bytes of FF are read as a signed 32-bit number, which gives -1 in the report.
const std::string LastTransaction = "CB 04 FF FF FF FF ";
// Turnover 01234, rate 0007.
const std::string Vat3 = "E3 0A D8 03 01 23 4C DA 01 07 ";
// Turnover 100, negative turnover -00500, two-byte rate 1900.
const std::string Vat1 = "E1 00 D8 02 10 0C D9 03 00 50 0D DA 02 19 00 ";
// Turnover -2, rate 0016, overflow and change of rate.
const std::string Vat6 = "E6 00 D8 01 2D DA 01 16 DD 00 DE 00 ";
// Turnover 3, rate 0007, change of rate only.
const std::string Vat2 = "E2 00 D8 01 3C DA 01 07 DE 01 ";
// Turnover 123, 256 transactions.
const std::string Agency = "E7 00 D8 02 12 3C D9 02 01 00 ";
// Turnover -4, transactions of an empty value.
const std::string DeliveryNote = "E8 00 D8 01 4D D9 00 ";
// Turnover 5, 9 transactions.
const std::string Training = "E9 00 D8 01 5C D9 01 09 ";
// A flag has length 0 and counts by being there. The same DD stands inside Vat6; on its own it is
// meant to follow the training container.
const std::string Overflow = "DD 00 ";

// The state is shown as two hex digits, but the module number in decimal: 01 00 becomes 256.
const std::string HeadDe = "\r\nQOR Status: \t\t03\r\nSteuerpflichtigen ID: \tABCD"
                           "\r\nQOR Nummer: \t\t256\r\nLetzter Tagesabschl.: \t7";
const std::string FirstSequenceDe = "\r\nQOR Seq.nummer Start: \t5";
const std::string LastSequenceDe = "\r\nQOR_Seq.nummer Ende : \t16";
const std::string LastTransactionDe = "\r\nLetzte Buchung: \t-1";
// Amounts are packed decimals whose last half byte is the sign, C for plus and D for minus. 01 23
// 4C gives 01234 with its leading zero kept. The rate has no sign and is filled up to four digits,
// so 07 becomes 0007.
const std::string Vat3De = "\r\nContainer3 :\r\n\tUmsatz:\t\t01234\r\n\tUmsatzst.satz:\t0007";
// The negative turnover is a separate item with its own sign: 00 50 0D gives -00500. Being
// optional, it appears between turnover and rate only when D9 is in the answer.
const std::string Vat1De = "\r\nContainer1 :\r\n\tUmsatz:\t\t100\r\n\tNegativumsatz:\t-00500"
                           "\r\n\tUmsatzst.satz:\t1900";
const std::string Vat6De =
    Cp1252("\r\nContainer6 :\r\n\tUmsatz:\t\t-2\r\n\tUmsatzst.satz:\t0016\r\n\tUmsatzüberlauf!"
           "\r\n\tÄnderung Umsatzsteuersatz!");
const std::string Vat2De = Cp1252("\r\nContainer2 :\r\n\tUmsatz:\t\t3\r\n\tUmsatzst.satz:\t0007"
                                  "\r\n\tÄnderung Umsatzsteuersatz!");
// In the special containers D9 counts transactions, whereas in a VAT container the same tag is the
// negative turnover. The value is a plain binary number here: 01 00 is 256.
const std::string AgencyDe =
    Cp1252("\r\nContainer Agenturgeschäft:\r\n\tUmsatz:\t\t123\r\n\tBuchungen:\t256");
// A transaction count of length 0 is no error and reads as 0.
const std::string DeliveryNoteDe =
    "\r\nContainer Lieferschein:\r\n\tUmsatz:\t\t-4\r\n\tBuchungen:\t0";
const std::string TrainingDe = "\r\nContainer Training:\r\n\tUmsatz:\t\t5\r\n\tBuchungen:\t9";
const std::string OverflowDe = Cp1252("\r\n\tUmsatzüberlauf!");

// answer is spaced hex and report the complete expected text. name becomes part of the test name,
// so it must be unique and made of letters and digits.
struct DecodeCase {
    const char* name;
    std::string answer;
    std::string report;
};

// Answers that decode without an error. An item that is not allowed at its place ends the decoding
// quietly, and whatever follows is missing from the report. In CountersOnlyInTheirOrder D3 is
// read, then D2 may no longer come and is no container either, so the Vat3 behind it is not
// reached. The agreement test at the end uses these cases again.
std::vector<DecodeCase> GermanCases() {
    return {
        {"HeadOnly", Head, HeadDe},
        {"TaxPayerOfLengthZero", "C1 01 03 C2 00 C3 01 01 C4 01 02",
         "\r\nQOR Status: \t\t03\r\nSteuerpflichtigen ID: \t\r\nQOR Nummer: \t\t1"
         "\r\nLetzter Tagesabschl.: \t2"},
        {"StateShownAsTwoHexDigits", "C1 01 0A C2 00 C3 01 01 C4 01 02",
         "\r\nQOR Status: \t\t0A\r\nSteuerpflichtigen ID: \t\r\nQOR Nummer: \t\t1"
         "\r\nLetzter Tagesabschl.: \t2"},
        {"LowerCaseHex", "c1 01 0b c2 01 61 c3 01 0f c4 01 02",
         "\r\nQOR Status: \t\t0B\r\nSteuerpflichtigen ID: \ta\r\nQOR Nummer: \t\t15"
         "\r\nLetzter Tagesabschl.: \t2"},
        {"AllCounters", Head + FirstSequence + LastSequence + LastTransaction + Vat3,
         HeadDe + FirstSequenceDe + LastSequenceDe + LastTransactionDe + Vat3De},
        {"NoCountersStraightToContainers", Head + Vat1, HeadDe + Vat1De},
        {"OnlyLastSequence", Head + LastSequence + Vat3, HeadDe + LastSequenceDe + Vat3De},
        {"OnlyLastTransaction", Head + LastTransaction, HeadDe + LastTransactionDe},
        {"CountersOnlyInTheirOrder", Head + LastSequence + FirstSequence + Vat3,
         HeadDe + LastSequenceDe},
        {"ContainersInAnyOrder", Head + Vat6 + Vat1 + Vat3 + Vat2,
         HeadDe + Vat6De + Vat1De + Vat3De + Vat2De},
        {"SameContainerTwice", Head + Vat3 + Vat3, HeadDe + Vat3De + Vat3De},
        {"TagE0IsNoContainer", Head + "E0 00 D8 01 1C DA 01 07", HeadDe},
        {"NegativeTurnoverAndTwoByteRate", Head + Vat1, HeadDe + Vat1De},
        {"EndsRightAfterVatRate", Head + FirstSequence + Vat3, HeadDe + FirstSequenceDe + Vat3De},
        {"OverflowAndRateChange", Head + Vat6, HeadDe + Vat6De},
        {"RateChangeOnly", Head + Vat2, HeadDe + Vat2De},
        {"OverflowAfterRateChangeNotDecoded", Head + Vat2 + Overflow + Vat3, HeadDe + Vat2De},
        {"OverflowFlagCutAfterItsTag", Head + "E3 0A D8 03 01 23 4C DA 01 07 DD",
         HeadDe + Vat3De + OverflowDe},
        {"SpecialContainers", Head + Vat3 + Agency + DeliveryNote + Training + Overflow,
         HeadDe + Vat3De + AgencyDe + DeliveryNoteDe + TrainingDe + OverflowDe},
        {"TrainingWithoutOverflow", Head + Training, HeadDe + TrainingDe},
        {"E8AfterE9NotDecoded", Head + Training + DeliveryNote, HeadDe + TrainingDe},
        {"E7AfterE8NotDecoded", Head + DeliveryNote + Agency, HeadDe + DeliveryNoteDe},
        {"OverflowOnlyAfterTraining", Head + Agency + Overflow, HeadDe + AgencyDe},
        {"VatContainerAfterSpecialNotDecoded", Head + Agency + Vat3, HeadDe + AgencyDe},
        {"BytesAfterTrainingNotDecoded", Head + Training + Overflow + Vat3 + "FF",
         HeadDe + TrainingDe + OverflowDe},
        {"FinalOddDigitIgnored", Head + "E", HeadDe},
    };
}

class DecodeReportGerman : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeReportGerman, ShowsTheDecodedLines) {
    const Language german = Language::German;
    // The old content must vanish: the report is replaced, not appended to.
    std::string report = "vorher";
    DecodeReport(Answer(GetParam().answer), german, report);
    EXPECT_EQ(report, GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(Answers, DecodeReportGerman, testing::ValuesIn(GermanCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// code goes through LanguageOfCode. English is chosen by "uk"; "en" counts among the other codes
// and gives German, as do "de" and the empty code.
struct LanguageCase {
    const char* name;
    const char* code;
    std::string report;
};

// Every line of the report: the head lines, a VAT container with negative
// turnover, one with both flags, the three special containers and the
// training overflow.
const std::string FullAnswer = Head + FirstSequence + LastSequence + LastTransaction + Vat1 + Vat6 +
                               Agency + DeliveryNote + Training + Overflow;

// Every language decodes the same FullAnswer, so only the labels may differ, while values such as
// 256 and -00500 stay the same. The French text goes through Cp1252 for its accents; the English
// one is plain ASCII and needs no conversion.
std::vector<LanguageCase> LanguageCases() {
    const std::string german = HeadDe + FirstSequenceDe + LastSequenceDe + LastTransactionDe +
                               Vat1De + Vat6De + AgencyDe + DeliveryNoteDe + TrainingDe +
                               OverflowDe;
    const std::string french = Cp1252(
        "\r\nÉtat QOR: \t\t03\r\nIdentifiant Fiscal: \tABCD\r\nN° Consécutif QOR: \t256"
        "\r\nDernier Rapport: \t7\r\nPremière N° de séquence: 5"
        "\r\nDernier N° de séquence : 16\r\nDernier transaction: \t-1"
        "\r\nContainer1 :\r\n\tCA (chiffre d'affaires):\t\t100\r\n\tCA négatif:\t-00500"
        "\r\n\tTaux de TVA:\t1900"
        "\r\nContainer6 :\r\n\tCA (chiffre d'affaires):\t\t-2\r\n\tTaux de TVA:\t0016"
        "\r\n\tDépassement taux de TVA!\r\n\tChangement taux de TVA!"
        "\r\nContainer agence d´affaires:\r\n\tCA (chiffre d'affaires):\t\t123"
        "\r\n\tTransactions:\t256"
        "\r\nContainer note de livraison:\r\n\tCA (chiffre d'affaires):\t\t-4"
        "\r\n\tTransactions:\t0"
        "\r\nContainer entrainement:\r\n\tCA (chiffre d'affaires):\t\t5\r\n\tTransactions:\t9"
        "\r\n\tDépassement taux de TVA!");
    const std::string english =
        "\r\nQOR state: \t\t03\r\nTax payer ID: \tABCD\r\nQOR cons. no.: \t\t256"
        "\r\nLast report: \t\t7\r\nQOR Seq.No. First: \t5\r\nQOR Seq.No. Last: \t16"
        "\r\nLast transaction: \t-1"
        "\r\nContainer1 :\r\n\tTurnover:\t100\r\n\tTurnover Nega.: -00500\r\n\tVAT Rate:\t1900"
        "\r\nContainer6 :\r\n\tTurnover:\t-2\r\n\tVAT Rate:\t0016\r\n\t! Overflow !"
        "\r\n\t! Change of VAT Rate !"
        "\r\nContainer Thirdparty:\r\n\tTurnover:\t123\r\n\tTransactions:\t256"
        "\r\nContainer Deliverynote:\r\n\tTurnover:\t-4\r\n\tTransactions:\t0"
        "\r\nContainer Training:\r\n\tTurnover:\t5\r\n\tTransactions:\t9\r\n\t! Overflow !";
    return {
        {"French", "fr", french},        {"English", "uk", english},
        {"GermanByDefault", "", german}, {"GermanForOtherCodes", "en", german},
        {"GermanForDe", "de", german},
    };
}

class DecodeReportLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(DecodeReportLanguage, UsesTheLanguageColumn) {
    const Language language = LanguageOfCode(GetParam().code);
    std::string report;
    DecodeReport(Answer(FullAnswer), language, report);
    EXPECT_EQ(report, GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(Languages, DecodeReportLanguage, testing::ValuesIn(LanguageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeReportEnglish, NegativeTurnoverLineHasNoTab) {
    const Language english = Language::English;
    std::string report;
    DecodeReport(Answer(Head + Vat1), english, report);
    // The other turnover line has a tab between label and value, this one a blank. The \r\n at the
    // end of the searched text belongs to the VAT rate line that follows.
    EXPECT_NE(report.find("\r\n\tTurnover Nega.: -00500\r\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("Nega.:\t"), std::string::npos);
}

// A malformed answer with what the report holds when the exception leaves DecodeReport. Lines are
// appended one by one, so a container heading can stand there alone when its turnover fails.
struct CutCase {
    const char* name;
    std::string answer;
    std::string completed; // the lines decoded before the error
};

// The errors are a missing item, a length that reaches past the end, such as C2 05 with two bytes
// left, and a number of 0 or 5 bytes. Length 0 fails for the module number and the counters, while
// for the tax payer it means an empty text. Text that is not hexadecimal leaves no line at all,
// even behind a valid head, because the conversion to bytes comes before the first item is
// decoded.
std::vector<CutCase> CutCases() {
    const std::string state = "\r\nQOR Status: \t\t03";
    // Ends directly after the tab because these answers carry a tax payer of length 0, which is
    // why HeadDe with its ABCD does not serve here.
    const std::string stateAndTaxPayer = state + "\r\nSteuerpflichtigen ID: \t";
    return {
        {"NotHexadecimal", "C1 01 0G C2 00 C3 01 01 C4 01 02", ""},
        {"NotHexadecimalAfterAValidHead", Head + "E3 0A D8 XX", ""},
        {"Empty", "", ""},
        {"StateCut", "C1 01", ""},
        {"TaxPayerLengthMissing", "C1 01 03 C2", state},
        {"TaxPayerPastEnd", "C1 01 03 C2 05 41 42", state},
        {"ModuleNumberMissing", "C1 01 03 C2 00", stateAndTaxPayer},
        {"ModuleNumberEmpty", "C1 01 03 C2 00 C3 00 C4 01 02", stateAndTaxPayer},
        {"ModuleNumberTooLong", "C1 01 03 C2 00 C3 05 01 00 00 00 00 C4 01 02", stateAndTaxPayer},
        {"ModuleNumberPastEnd", "C1 01 03 C2 00 C3 04 00 01", stateAndTaxPayer},
        {"LastClosingMissing", "C1 01 03 C2 00 C3 01 01",
         stateAndTaxPayer + "\r\nQOR Nummer: \t\t1"},
        {"CounterWithoutLength", Head + "D2", HeadDe},
        {"CounterEmpty", Head + "CB 00", HeadDe},
        {"ContainerEndsAfterTag", Head + "E3", HeadDe + "\r\nContainer3 :"},
        {"TurnoverPastEnd", Head + "E3 00 D8 05 01 23", HeadDe + "\r\nContainer3 :"},
        {"VatRateMissing", Head + "E3 00 D8 01 1C", HeadDe + "\r\nContainer3 :\r\n\tUmsatz:\t\t1"},
        {"VatRatePastEnd", Head + "E3 00 D8 01 1C DA 02 19",
         HeadDe + "\r\nContainer3 :\r\n\tUmsatz:\t\t1"},
        {"NegativeTurnoverPastEnd", Head + "E1 00 D8 01 1C D9 04 00",
         HeadDe + "\r\nContainer1 :\r\n\tUmsatz:\t\t1"},
        {"TransactionsMissing", Head + "E9 00 D8 01 1C",
         HeadDe + "\r\nContainer Training:\r\n\tUmsatz:\t\t1"},
        {"TransactionsPastEnd", Head + "E7 00 D8 01 1C D9 03 00",
         HeadDe + Cp1252("\r\nContainer Agenturgeschäft:\r\n\tUmsatz:\t\t1")},
    };
}

class DecodeReportCut : public testing::TestWithParam<CutCase> {};

TEST_P(DecodeReportCut, RaisesConversionErrorAfterTheCompletedLines) {
    const Language german = Language::German;
    // The old text has to be gone after a failure too, so a caller that catches the error finds
    // only lines of this answer.
    std::string report = "vorher";
    EXPECT_THROW(DecodeReport(Answer(GetParam().answer), german, report), ConversionError);
    EXPECT_EQ(report, GetParam().completed);
}

INSTANTIATE_TEST_SUITE_P(Answers, DecodeReportCut, testing::ValuesIn(CutCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Head (16 bytes) and VAT containers of 8 bytes each, then an agency block of
// 10 bytes.
std::string LongAnswer(std::size_t containers) {
    std::string answer = Answer(Head);
    for (std::size_t k = 0; k < containers; ++k) {
        // One turnover of 1 and a rate of 0007, without optional items, which keeps the block at a
        // fixed 8 bytes.
        answer += Answer("E1 00 D8 01 1C DA 01 07");
    }
    return answer + Answer(Agency);
}

TEST(DecodeReportLong, DecodesAnAnswerEndingAtByte1024) {
    const Language german = Language::German;
    std::string answer = LongAnswer(124); // 16 + 992 + 10 = 1018 bytes
    // A byte is two digits, so 2 * (1024 - 1018) = 12 zeros fill the answer up to the limit. The
    // zero bytes are no tag that may follow the agency block and end the decoding quietly.
    answer += std::string(2 * (MaxReportBytes - 1018), '0');
    // Lies behind byte 1024. If it were converted with the rest, the call would throw, since Z is
    // no hex digit.
    answer += "ZZ not looked at";
    std::string report;
    DecodeReport(answer, german, report);
    EXPECT_EQ(report.substr(0, HeadDe.size()), HeadDe);
    EXPECT_EQ(report.substr(report.size() - AgencyDe.size()), AgencyDe);
}

TEST(DecodeReportLong, CutsTheAnswerAt1024Bytes) {
    const Language german = Language::German;
    // 16 + 1000 + 10 = 1026 bytes: the agency's transaction value lies beyond
    // byte 1024 and is never read, although the answer holds it.
    const std::string answer = LongAnswer(125);
    // Pins the arithmetic above, because the test depends on exactly where the limit cuts the
    // agency block.
    ASSERT_EQ(answer.size(), 2 * std::size_t{1026});
    std::string report;
    // The agency block begins at index 1016, so index 1023, the last one kept, is the length 02 of
    // its transactions. The two value bytes 01 00 fall outside, and a length without its value is
    // an error.
    EXPECT_THROW(DecodeReport(answer, german, report), ConversionError);
    const std::string agencyTurnover = Cp1252("\r\nContainer Agenturgeschäft:\r\n\tUmsatz:\t\t123");
    // Guards the substr below: with a shorter report the unsigned difference would wrap around to
    // a huge position.
    ASSERT_GT(report.size(), agencyTurnover.size());
    EXPECT_EQ(report.substr(report.size() - agencyTurnover.size()), agencyTurnover);
}

// The demo card's report for 01/2025 as the card sends it: state 03, the
// tax payer in Windows-1252, module number 123, last daily closing 49,
// sequence numbers 3081 to 3990, last transaction 3990; containers 1 (with
// a negative turnover), 2 (rate changed), 4 and 6 (negative), delivery
// notes, and training with its overflow.
const std::string DemoJanuary2025 =
    "C1 01 03 C3 20 44 45 20 31 32 33 2F 34 35 36 2F 37 38 39 30 31 20 42 E4 63 6B 65 72 65 69 "
    "20 4D FC 6C 6C 65 72 C4 04 00 00 00 7B CA 04 00 00 00 31 D2 04 00 00 0C 09 "
    "D3 04 00 00 0F 96 CB 04 00 00 0F 96 "
    "E1 14 D7 06 00 00 11 90 56 0C D9 06 00 00 00 12 00 0D DA 02 19 00 "
    "E2 0E D7 06 00 00 03 50 40 0C DA 02 07 00 DE 00 "
    "E4 0C D7 06 00 00 00 04 50 0C DA 02 13 00 "
    "E6 14 D7 06 00 00 00 01 50 0D D9 06 00 00 00 01 50 0D DA 02 05 50 "
    "E8 0E D7 06 00 00 00 88 00 0C D8 04 00 00 00 09 "
    "E9 0E D7 06 00 00 00 00 50 0C D8 04 00 00 00 01 DD 00";

// Builds the expected value of a VAT container. number is the low digit of its tag, "1" for E1.
// Both flags hold a value here, false when the flag is not in the answer, and there are no
// transactions.
ReportContainer Vat(const std::string& number, const std::string& turnover,
                    std::optional<std::string> negative, const std::string& rate, bool overflow,
                    bool changed) {
    // The fields are filled by position: container, turnover, negative turnover, rate,
    // transactions, overflow, rate change. Several share a type, so a swapped pair would still
    // compile.
    return {number, turnover, std::move(negative), rate, std::nullopt, overflow, changed};
}

// Builds the expected value of a special container, which has neither negative turnover nor rate
// nor rate change. overflow is left out for thirdParty and deliveryNotes and given as true or
// false for training, the one special container that the flag may follow.
ReportContainer Special(const char* name, const char* turnover, const char* transactions,
                        std::optional<bool> overflow = std::nullopt) {
    return {name, turnover, std::nullopt, std::nullopt, transactions, overflow, std::nullopt};
}

// An answer with the complete DecodedReport expected from it, compared as a whole.
struct ValuesCase {
    const char* name;
    std::string answer;
    DecodedReport values;
};

std::vector<ValuesCase> ValuesCases() {
    // The three counters are nullopt, meaning that the item is not in the answer. That differs
    // from an empty string, which stands for an item of length 0.
    const DecodedReport head{"03",         "ABCD",       "256",        "7",
                             std::nullopt, std::nullopt, std::nullopt, {}};
    DecodedReport full = head;
    full.firstSequence = "5";
    full.lastSequence = "16";
    full.lastTransaction = "-1";
    full.containers = {Vat("1", "100", "-00500", "1900", false, false),
                       Vat("6", "-2", std::nullopt, "0016", true, true),
                       Special("thirdParty", "123", "256"), Special("deliveryNotes", "-4", "0"),
                       Special("training", "5", "9", true)};
    // Training without its flag still expects false and not nullopt, since the overflow belongs to
    // this kind of container.
    DecodedReport training = head;
    training.containers = {Special("training", "5", "9", false)};
    // 0D is the digit 0 with a minus sign. In the rate 0A 07 the half byte A becomes the character
    // after 9, a colon. Length 15 is hexadecimal for 21 bytes, that is 42 half bytes: 40 nines, a
    // 1 and the sign. The amount comes out whole because it is kept as text. Rates are filled up
    // to four digits but not cut: no byte gives 0000, four bytes give eight digits.
    DecodedReport odd = head;
    // "-0", an empty amount, a nibble that is no digit, 41 digits.
    odd.containers = {Vat("3", "-0", "", "0:07", false, false),
                      Vat("5", "", std::nullopt, "0000", false, false),
                      Vat("2", std::string(40, '9') + "1", std::nullopt, "19000000", false, false)};
    // The demo card uses other tags than Head: C3, C4 and CA where Head has C2, C3 and C4, and D7
    // for the turnover where the other answers have D8. In its special containers D8 holds the
    // transactions, not D9. Both forms have to decode to the same fields.
    return {
        {"EveryLine", FullAnswer, full},
        {"HeadOnly", Head, head},
        {"TrainingWithoutOverflow", Head + Training, training},
        {"AmountsThatAreNoPlainNumbers",
         Head + "E3 00 D8 01 0D D9 00 DA 02 0A 07 E5 00 D8 00 DA 00 E2 00 D8 15" +
             std::string(40, '9') + " 1C DA 04 19 00 00 00",
         odd},
        {"DemoCardJanuary2025",
         DemoJanuary2025,
         {"03",
          Cp1252("DE 123/456/78901 Bäckerei Müller"),
          "123",
          "49",
          "3081",
          "3990",
          "3990",
          {Vat("1", "00001190560", "-00000012000", "1900", false, false),
           Vat("2", "00000350400", std::nullopt, "0700", false, true),
           Vat("4", "00000004500", std::nullopt, "1300", false, false),
           Vat("6", "-00000001500", "-00000001500", "0550", false, false),
           Special("deliveryNotes", "00000088000", "9"),
           Special("training", "00000000500", "1", true)}}},
    };
}

class DecodeReportValues : public testing::TestWithParam<ValuesCase> {};

TEST_P(DecodeReportValues, AreTheValuesOfTheAnswer) {
    const Language german = Language::German;
    std::string report;
    // Only the returned values are compared; the report text is needed for the call and has its
    // own tests.
    EXPECT_EQ(DecodeReport(Answer(GetParam().answer), german, report), GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(Answers, DecodeReportValues, testing::ValuesIn(ValuesCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The panel text that values stand for in language, written from the
// values alone: a decoder that made the two apart would sooner or
// later let them differ.
std::string PanelOf(const DecodedReport& values, Language language) {
    // The head and counter labels come without a line break, so \r\n is put before them here. The
    // container labels, such as t.turnover, bring their own break and tab and are appended as they
    // are.
    const ReportTexts& t = ReportTextsIn(language);
    std::string text = "\r\n" + t.state + values.state + "\r\n" + t.taxPayer + values.taxPayerId +
                       "\r\n" + t.moduleNumber + values.consecutiveNumber + "\r\n" + t.lastClosing +
                       values.lastReport;
    // The pairs hold references into values and t, which both outlive the array. Their order is
    // that of the report, and a counter without a value leaves no line.
    const std::pair<const std::optional<std::string>&, const std::string&> counters[] = {
        {values.firstSequence, t.firstSequence},
        {values.lastSequence, t.lastSequence},
        {values.lastTransaction, t.lastTransaction}};
    for (const auto& [value, label] : counters) {
        if (value) {
            text += "\r\n" + label + *value;
        }
    }
    // These three names mark the special containers; a container with another name is taken as a
    // VAT container and its name as the number.
    const std::map<std::string, std::string> heads = {{"thirdParty", t.agencyHead},
                                                      {"deliveryNotes", t.deliveryNoteHead},
                                                      {"training", t.trainingHead}};
    for (const ReportContainer& c : values.containers) {
        const bool vat = !heads.contains(c.container);
        text += vat ? "\r\nContainer" + c.container + " :" : heads.at(c.container);
        text += t.turnover + c.turnover;
        if (c.negativeTurnover) {
            text += t.negativeTurnover + *c.negativeTurnover;
        }
        if (c.vatRate) {
            text += t.vatRate + *c.vatRate;
        }
        if (c.transactions) {
            text += t.transactions + *c.transactions;
        }
        // A missing flag and a false one look alike in the text, as neither writes a line. The
        // checks below tell them apart.
        if (c.overflow.value_or(false)) {
            text += t.overflow;
        }
        if (c.vatRateChanged.value_or(false)) {
            text += t.rateChange;
        }
        // Which items a container has follows from its kind alone.
        EXPECT_EQ(c.vatRate.has_value(), vat) << c.container;
        EXPECT_EQ(c.vatRateChanged.has_value(), vat) << c.container;
        EXPECT_EQ(c.transactions.has_value(), !vat) << c.container;
        EXPECT_EQ(c.overflow.has_value(), vat || c.container == "training") << c.container;
        // Reads as an implication: a special container must not have a negative turnover, while a
        // VAT container may or may not have one.
        EXPECT_TRUE(vat || !c.negativeTurnover) << c.container;
    }
    return text;
}

// The report's tax payer, the card's one text in it, as read or with its
// control characters escaped; the lines around it keep their breaks and tabs.
TEST(DecodeReport, TaxPayerInEitherForm) {
    // Tax payer "A\x1B[0m\nB" and the Euro sign.
    const std::string answer =
        "C1 01 03 C2 08 41 1B 5B 30 6D 0A 42 80 C3 02 01 00 C4 01 07 " + Vat3;
    // The tax payer is eight bytes long. With ControlsEscaped the bytes 1B and 0A each become four
    // visible characters, a backslash, x and two hex digits. Byte 80 is the Euro sign in
    // Windows-1252 and no control character, so it stays as it is in both forms.
    const struct {
        CardTextForm form;
        std::string taxPayer;
    } cases[] = {
        {CardTextForm::AsRead, "A\x1B[0m\nB\x80"},
        {CardTextForm::ControlsEscaped, "A\\x1B[0m\\x0AB\x80"},
    };
    for (const auto& c : cases) {
        std::string report;
        const DecodedReport values = DecodeReport(Answer(answer), Language::German, report, c.form);
        EXPECT_EQ(values.taxPayerId, c.taxPayer);
        std::string head = HeadDe;
        // The state, module number and last closing of this answer equal those of Head, so
        // exchanging the four characters ABCD is enough to get the expected head.
        head.replace(head.find("ABCD"), 4, c.taxPayer);
        EXPECT_EQ(report, head + Vat3De);
    }
}

TEST(DecodeReportValues, AgreeWithThePanelTextInEveryLanguage) {
    // Collects the answers that decode without an error. The cut cases are left out because they
    // throw before any values are returned. FullAnswer and the demo answer come in again through
    // ValuesCases, which does no harm.
    std::vector<std::string> answers{FullAnswer, DemoJanuary2025};
    for (const DecodeCase& c : GermanCases()) {
        answers.push_back(c.answer);
    }
    for (const ValuesCase& c : ValuesCases()) {
        answers.push_back(c.answer);
    }
    // The empty code stands for German, so the three codes cover each language of the report once.
    for (const char* code : {"", "fr", "uk"}) {
        const Language language = LanguageOfCode(code);
        for (const std::string& answer : answers) {
            // Names the code and the answer in a failure message, also for the checks inside
            // PanelOf, which could not be told apart within these loops.
            SCOPED_TRACE(std::string(code) + ": " + answer);
            std::string report;
            const DecodedReport values = DecodeReport(Answer(answer), language, report);
            // PanelOf sees only the values, so an item that reached the text but not the values,
            // or the other way round, makes the two differ.
            EXPECT_EQ(PanelOf(values, language), report);
        }
    }
}
} // namespace
