// SPDX-License-Identifier: GPL-3.0-or-later
// The month reports of a dump as JSON and CSV, from reports made by hand:
// which keys and cells each kind of container gets, how the card's digit
// strings become whole numbers, and the refused months.

#include "DumpJson.h"
#include "data/export/MonthReportsCsv.h"
#include "data/export/MonthReportsJson.h"
#include "util/Windows1252.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {
// Feeds hand-made month reports to the JSON and CSV renderers and compares the output as written
// text and, for JSON, as parsed values too. Vat, Special and Head build the pieces, Months joins
// them into a full month, a refused one and an unanswered one, and Card gives the identity both
// formats repeat. Checks on the text show key order, escapes and exact digits, which a parser
// would hide; Parsed shows that the output is valid JSON. The CSV tests compare rows or their ends
// literally, so a new column means changing the expected rows and header too.
ReportContainer Vat(const std::string& number, const std::string& turnover,
                    std::optional<std::string> negative, const std::string& rate,
                    bool overflow = false, bool changed = false) {
    return {number, turnover, std::move(negative), rate, std::nullopt, overflow, changed};
}

// Has a count of transactions in place of a rate and a negative turnover. overflow stays unset
// unless given, and an unset item leaves its key out of the JSON and its CSV cell empty.
ReportContainer Special(const std::string& name, const std::string& turnover,
                        const std::string& transactions,
                        std::optional<bool> overflow = std::nullopt) {
    return {name, turnover, std::nullopt, std::nullopt, transactions, overflow, std::nullopt};
}

// A report's head items without the optional ones, and no containers.
DecodedReport Head() {
    // The three unset items are firstSequence, lastSequence and lastTransaction, in this order;
    // the last braces are the empty list of containers.
    return {"03", "", "1", "2", std::nullopt, std::nullopt, std::nullopt, {}};
}

// Three months: one with every kind of container and item, one the card
// refused, one the card did not answer.
std::vector<BookedMonthReport> Months() {
    // The digit strings take different forms: with leading zeros, without, a minus zero, and 12:4,
    // which is no number. The tests below rely on these forms, so a changed value here can change
    // the expected keys as well as the values.
    DecodedReport january{"03",
                          Cp1252("DE 123 Bäckerei"),
                          "123",
                          "49",
                          "3081",
                          "3990",
                          "-1",
                          {Vat("1", "00001190560", "-00000012000", "1900"),
                           Vat("2", "350400", std::nullopt, "0700", false, true),
                           Vat("6", "-0", std::nullopt, "0016", true),
                           Special("thirdParty", "12:4", "0"),
                           Special("deliveryNotes", "00000088000", "9"),
                           Special("training", "00000000500", "1", true)}};
    // A month without a report is told by its status word: 6A 88 makes it refused, an empty one
    // means no answer.
    return {{"01/2025", 3, "978", january, ""},
            {"02/2025", 4, "978", std::nullopt, "6A 88"},
            {"03/2025", 5, "978", std::nullopt, ""}};
}

// The card of the reports: the serial number and tax payer of its status.
const ReportingCard Card{"0A1B2C3D4E5F", Cp1252("DE 123 Bäckerei")};
// The cells of Card and the currency code 978 in a CSV row.
const std::string Identity = "0A1B2C3D4E5F,DE 123 Bäckerei,978";

// When the text does not parse, the failure is recorded and an empty array returned, as ASSERT
// cannot be used in a function with a result.
QJsonArray Parsed(const std::string& array) {
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(array), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.array();
}

QStringList Keys(const std::string& object) {
    // Key order as written, which QJsonObject would not keep.
    QStringList keys;
    const QString text = QString::fromStdString(object);
    // A key ends where a quote, a colon and a blank meet; the quote before that starts it. In
    // "month": "01/2025" the end is at 6 and the start at 0, so five characters from 1 are taken.
    // Keys of nested objects are listed too, and a text value holding the same three characters
    // would be taken for a key.
    for (qsizetype at = text.indexOf("\": "); at >= 0; at = text.indexOf("\": ", at + 1)) {
        const qsizetype start = text.lastIndexOf('"', at - 1);
        keys << text.mid(start + 1, at - start - 1);
    }
    return keys;
}

TEST(MonthReportsJson, MonthKeysInOrderAndValues) {
    const std::string json = MonthReportsJson(Months(), Card);
    const QJsonArray months = Parsed(json);
    ASSERT_EQ(months.size(), 3);
    // Cut off before the containers, whose keys would otherwise follow in the list.
    const std::string first = json.substr(0, json.find("\"containers\""));
    EXPECT_EQ(Keys(first), (QStringList{"month", "distance", "serialNumber", "state", "taxPayerId",
                                        "consecutiveNumber", "lastReport", "firstSequence",
                                        "lastSequence", "lastTransaction", "currencyCode"}));
    const QJsonObject january = months[0].toObject();
    EXPECT_EQ(january["month"].toString(), "01/2025");
    EXPECT_EQ(january["distance"].toInt(), 3);
    EXPECT_EQ(january["serialNumber"].toString(), "0A1B2C3D4E5F");
    EXPECT_EQ(january["state"].toString(), "03");
    // The report holds Windows-1252; the JSON is UTF-8.
    EXPECT_EQ(january["taxPayerId"].toString(), QString::fromUtf8("DE 123 Bäckerei"));
    EXPECT_EQ(january["consecutiveNumber"].toInt(), 123);
    EXPECT_EQ(january["lastReport"].toInt(), 49);
    EXPECT_EQ(january["firstSequence"].toInt(), 3081);
    EXPECT_EQ(january["lastSequence"].toInt(), 3990);
    EXPECT_EQ(january["lastTransaction"].toInt(), -1);
    EXPECT_EQ(january["currencyCode"].toString(), "978");
    EXPECT_EQ(january["containers"].toArray().size(), 6);
}

TEST(MonthReportsJson, ContainersKeepOnlyTheirItems) {
    const std::string json = MonthReportsJson(Months(), Card);
    const QJsonArray containers = Parsed(json)[0].toObject()["containers"].toArray();
    struct Case {
        int index;
        QStringList keys; // in the order written
        QJsonObject values;
    };
    // Digits come beside a number that does not write them back: 00001190560 becomes 1190560 and
    // needs turnoverDigits, 350400 does not; 0700 becomes 700 with vatRateDigits, 1900 stands
    // alone. 12:4 gives null for both turnover and amount, with the text kept in turnoverDigits.
    // The amounts have the two decimals of currency 978, so 1190560 is 11905.60.
    const Case cases[] = {
        {0,
         {"container", "turnover", "turnoverDigits", "negativeTurnover", "negativeTurnoverDigits",
          "vatRate", "overflow", "vatRateChanged", "turnoverAmount", "negativeTurnoverAmount"},
         {{"container", "1"},
          {"turnover", 1190560},
          {"turnoverDigits", "00001190560"},
          {"negativeTurnover", -12000},
          {"negativeTurnoverDigits", "-00000012000"},
          {"vatRate", 1900},
          {"overflow", false},
          {"vatRateChanged", false},
          {"turnoverAmount", "11905.60"},
          {"negativeTurnoverAmount", "-120.00"}}},
        {1,
         {"container", "turnover", "vatRate", "vatRateDigits", "overflow", "vatRateChanged",
          "turnoverAmount"},
         {{"container", "2"},
          {"turnover", 350400},
          {"vatRate", 700},
          {"vatRateDigits", "0700"},
          {"overflow", false},
          {"vatRateChanged", true},
          {"turnoverAmount", "3504.00"}}},
        {2,
         {"container", "turnover", "turnoverDigits", "vatRate", "vatRateDigits", "overflow",
          "vatRateChanged", "turnoverAmount"},
         {{"container", "6"},
          {"turnover", 0},
          {"turnoverDigits", "-0"},
          {"vatRate", 16},
          {"vatRateDigits", "0016"},
          {"overflow", true},
          {"vatRateChanged", false},
          {"turnoverAmount", "0.00"}}},
        {3,
         {"container", "turnover", "turnoverDigits", "transactions", "turnoverAmount"},
         {{"container", "thirdParty"},
          {"turnover", QJsonValue::Null},
          {"turnoverDigits", "12:4"},
          {"transactions", 0},
          {"turnoverAmount", QJsonValue::Null}}},
        {4,
         {"container", "turnover", "turnoverDigits", "transactions", "turnoverAmount"},
         {{"container", "deliveryNotes"},
          {"turnover", 88000},
          {"turnoverDigits", "00000088000"},
          {"transactions", 9},
          {"turnoverAmount", "880.00"}}},
        {5,
         {"container", "turnover", "turnoverDigits", "transactions", "overflow", "turnoverAmount"},
         {{"container", "training"},
          {"turnover", 500},
          {"turnoverDigits", "00000000500"},
          {"transactions", 1},
          {"overflow", true},
          {"turnoverAmount", "5.00"}}},
    };
    std::vector<std::string> objects;
    // Each object is cut from its opening brace to the next closing one, which works because a
    // container holds no inner object. The closing quote in the search keeps "containers" from
    // matching.
    for (std::size_t at = json.find("{\"container\""); at != std::string::npos;
         at = json.find("{\"container\"", at + 1)) {
        objects.push_back(json.substr(at, json.find('}', at) - at + 1));
    }
    ASSERT_EQ(objects.size(), 6u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Key order shows in the text alone; the parsed objects are compared without regard to
        // order, but an extra or missing key or a wrong value fails there.
        EXPECT_EQ(Keys(objects[static_cast<std::size_t>(c.index)]), c.keys);
        EXPECT_EQ(containers[c.index].toObject(), c.values);
    }
}

// Whole objects are compared, so these months must have neither the report's items nor
// currencyCode, although the month names a currency. The serial number comes from Card, as there
// is no report.
TEST(MonthReportsJson, RefusedAndUnansweredMonths) {
    const QJsonArray months = Parsed(MonthReportsJson(Months(), Card));
    EXPECT_EQ(months[1].toObject(), (QJsonObject{{"month", "02/2025"},
                                                 {"distance", 4},
                                                 {"serialNumber", "0A1B2C3D4E5F"},
                                                 {"error", "refused"},
                                                 {"statusWord", "6A 88"}}));
    EXPECT_EQ(months[2].toObject(), (QJsonObject{{"month", "03/2025"},
                                                 {"distance", 5},
                                                 {"serialNumber", "0A1B2C3D4E5F"},
                                                 {"error", "no answer"}}));
}

// Every control character of a card's text, DEL and the C1 controls too
// (the Windows-1252 bytes 81 and 9D stand for U+0081 and U+009D), is a JSON
// escape, and the parsed text is the card's own.
TEST(MonthReportsJson, CardTextsWriteNoControlCharacter) {
    // The text holds a line feed and, at its end, a backslash followed by the letters x0A. The
    // first must come out as a JSON line feed escape and the second with its backslash doubled, so
    // that a reader can tell them apart.
    const std::string forged = "ACME\x1B[2J\nSerial: FAKE\x7F\x81\x9D\\x0A";
    DecodedReport report = Head();
    report.taxPayerId = forged;
    const std::string json = MonthReportsJson({{"01/2025", 0, "978", report, ""}}, Card);
    EXPECT_NE(json.find(R"("taxPayerId": "ACME\u001B[2J\nSerial: FAKE\u007F\u0081\u009D\\x0A")"),
              std::string::npos)
        << json;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto byte = static_cast<unsigned char>(json[i]);
        // UTF-8 writes U+0080 to U+009F as C2 followed by 80 to 9F, so a C1 control shows in two
        // bytes; after the last byte 0 is used. The line feed is let through because the JSON's
        // own layout uses it.
        const auto next = i + 1 < json.size() ? static_cast<unsigned char>(json[i + 1]) : 0u;
        EXPECT_FALSE((byte < 0x20 && byte != '\n') || byte == 0x7F ||
                     (byte == 0xC2 && next >= 0x80 && next <= 0x9F))
            << "byte " << i << " of " << json;
    }
    EXPECT_EQ(Parsed(json)[0].toObject()["taxPayerId"].toString().toStdString(),
              Utf8FromCp1252(forged));
}

// Amounts of any length stay exact integer tokens; the digits come beside
// them wherever the token alone would not give them back to every reader.
TEST(MonthReportsJson, AmountsAreExactIntegerTokens) {
    struct Case {
        std::string digits;
        std::string written; // the turnover's part of the container object
    };
    // 39 digits, far past a 64-bit integer, so a conversion through one would show.
    const std::string big = "123456789012345678901234567890123456789";
    // 9007199254740991 is 2^53 - 1, up to which a double holds each integer exactly. A parser that
    // uses doubles would read 9007199254740993 as 9007199254740992, so its digits come as text
    // too, although the token is exact. Leading zeros and -0 need them at any size, and an empty
    // or odd text gives null with the text kept.
    const Case cases[] = {
        {"1523450", "\"turnover\": 1523450, "},
        {"-4590", "\"turnover\": -4590, "},
        {"0", "\"turnover\": 0, "},
        {"00000000000", "\"turnover\": 0, \"turnoverDigits\": \"00000000000\", "},
        {"-0", "\"turnover\": 0, \"turnoverDigits\": \"-0\", "},
        {"-000120", "\"turnover\": -120, \"turnoverDigits\": \"-000120\", "},
        {"9007199254740991", "\"turnover\": 9007199254740991, "},
        {"-9007199254740991", "\"turnover\": -9007199254740991, "},
        {"9007199254740993",
         "\"turnover\": 9007199254740993, \"turnoverDigits\": \"9007199254740993\", "},
        {big, "\"turnover\": " + big + ", \"turnoverDigits\": \"" + big + "\", "},
        {"0" + big, "\"turnover\": " + big + ", \"turnoverDigits\": \"0" + big + "\", "},
        {"", "\"turnover\": null, \"turnoverDigits\": \"\", "},
        {"1;<=>?", "\"turnover\": null, \"turnoverDigits\": \"1;<=>?\", "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        DecodedReport report = Head();
        report.containers = {Vat("1", c.digits, std::nullopt, "1900")};
        const std::string json = MonthReportsJson({{"01/2025", 0, "978", report, ""}}, Card);
        // The keys before and after are part of the search, so turnoverDigits turning up where it
        // is not expected fails as well.
        EXPECT_NE(json.find("{\"container\": \"1\", " + c.written + "\"vatRate\": 1900, "),
                  std::string::npos)
            << json;
        EXPECT_EQ(Parsed(json).size(), 1);
    }
}

TEST(MonthReportsJson, MonthsWithoutContainersOrAnyMonth) {
    const std::string json = MonthReportsJson({{"10/2024", 0, "", Head(), ""}}, Card);
    // Unset sequence items are left out, whereas an empty currency and an empty container list
    // keep their keys.
    EXPECT_EQ(Keys(json),
              (QStringList{"month", "distance", "serialNumber", "state", "taxPayerId",
                           "consecutiveNumber", "lastReport", "currencyCode", "containers"}));
    EXPECT_TRUE(Parsed(json)[0].toObject()["containers"].toArray().isEmpty());
    EXPECT_EQ(MonthReportsJson({}, Card), "[]");
}

// The whole dump keeps its keys and adds reports after them, only when the
// months were read.
TEST(MonthReportsJson, ReportsComeLastInTheDump) {
    CardDump dump;
    dump.reader = "Virtual PCD 00 00";
    dump.nodes = {{0, NoNode, "Karteninformationen", std::string("panel")}};
    const std::string without = RenderDumpJson(dump);
    EXPECT_EQ(without.find("\"reports\""), std::string::npos);
    dump.reports = Months();
    dump.card = Card;
    const std::string with = RenderDumpJson(dump);
    // Adding reports must not change a byte of what comes before the nodes.
    EXPECT_EQ(with.substr(0, with.find("\"nodes\"")), without.substr(0, without.find("\"nodes\"")));
    QJsonParseError error;
    const QJsonObject root =
        QJsonDocument::fromJson(QByteArray::fromStdString(with), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << with;
    EXPECT_EQ(root["reports"].toArray(), Parsed(MonthReportsJson(Months(), Card)));
    EXPECT_GT(with.find("\"reports\""), with.find("\"nodes\""));
    EXPECT_EQ(root["nodes"].toArray().size(), 1);
}

TEST(MonthReportsCsv, OneRowPerMonthAndContainer) {
    std::vector<BookedMonthReport> months = Months();
    // A report without containers still gets a row, with an empty container cell; its empty error
    // cell tells it from a refused or unanswered month.
    months.push_back({"04/2025", 6, "978", Head(), ""});
    // Fifteen cells a row, empty ones included. Whole numbers lose their leading zeros, -0 becomes
    // 0, and 12:4 is kept as the card gave it with both amount cells empty. Unlike the JSON, the
    // CSV has no column for the original digits.
    const std::string expected =
        "month,distance,container,turnover,negativeTurnover,vatRate,transactions,overflow,"
        "vatRateChanged,error,serialNumber,taxPayerId,currencyCode,turnoverAmount,"
        "negativeTurnoverAmount\r\n"
        "01/2025,3,1,1190560,-12000,1900,,false,false,," +
        Identity +
        ",11905.60,-120.00\r\n"
        "01/2025,3,2,350400,,700,,false,true,," +
        Identity +
        ",3504.00,\r\n"
        "01/2025,3,6,0,,16,,true,false,," +
        Identity +
        ",0.00,\r\n"
        "01/2025,3,thirdParty,12:4,,,0,,,," +
        Identity +
        ",,\r\n"
        "01/2025,3,deliveryNotes,88000,,,9,,,," +
        Identity +
        ",880.00,\r\n"
        "01/2025,3,training,500,,,1,true,,," +
        Identity +
        ",5.00,\r\n"
        "02/2025,4,,,,,,,,refused 6A 88," +
        Identity +
        ",,\r\n"
        "03/2025,5,,,,,,,,no answer," +
        Identity +
        ",,\r\n"
        "04/2025,6,,,,,,,,," +
        Identity + ",,\r\n";
    EXPECT_EQ(RenderMonthReportsCsv(months, Card), expected);
}

TEST(MonthReportsCsv, HeaderAloneWithoutMonths) {
    EXPECT_EQ(RenderMonthReportsCsv({}, Card),
              "month,distance,container,turnover,negativeTurnover,vatRate,transactions,overflow,"
              "vatRateChanged,error,serialNumber,taxPayerId,currencyCode,turnoverAmount,"
              "negativeTurnoverAmount\r\n");
}

TEST(MonthReportsCsv, AmountsOfAnyLengthStayExact) {
    const std::string big = "123456789012345678901234567890123456789";
    DecodedReport report = Head();
    // Zeros go from behind the minus sign too: -0 before the long number becomes a plain minus.
    report.containers = {Vat("1", "000" + big, "-0" + big, "1900")};
    const std::string csv = RenderMonthReportsCsv({{"01/2025", 0, "978", report, ""}}, Card);
    EXPECT_NE(csv.find("\r\n01/2025,0,1," + big + ",-" + big + ",1900,"), std::string::npos) << csv;
    // Places the point by text, two digits from the end, so the expected amount ends in 7.89.
    const std::string units = big.substr(0, big.size() - 2) + "." + big.substr(big.size() - 2);
    EXPECT_NE(csv.find("," + units + ",-" + units + "\r\n"), std::string::npos) << csv;
}

// The amounts' companions in the units of the currency each month names,
// with the decimals ICU gives it.
TEST(MonthReportsCsv, AmountsInTheCurrencysUnits) {
    struct Case {
        std::string currencyCode;
        std::string turnover;
        std::string negativeTurnover;
        std::string amounts; // the row's last two cells
    };
    // The decimals shift the point: 1190560 is 11905.60 with two, 1190.560 with three and
    // unchanged with none. Small amounts are filled up with zeros, -5 to -0.05 and -1 to -0.001,
    // and -0 loses its sign. In the last case neither text is a number, so both cells are empty
    // and the comma between them remains.
    const Case cases[] = {
        {"978", "00001190560", "-00000012000", "11905.60,-120.00"},
        {"756", "00001190560", "-5", "11905.60,-0.05"},
        {"392", "00001190560", "-00000012000", "1190560,-12000"},
        {"48", "00001190560", "-1", "1190.560,-0.001"},
        // ISO 4217's minor units, not CLDR's display digits (0 for both).
        {"368", "00001190560", "-1", "1190.560,-0.001"},
        {"941", "00001190560", "-00000012000", "11905.60,-120.00"},
        {"978", "9007199254740993", "-0", "90071992547409.93,0.00"},
        // A number ICU knows no currency by: the card's units as they are.
        {"999", "00001190560", "-00000012000", "1190560,-12000"},
        {"978", "0000119:560", "-=0012000", ","},
    };
    for (const Case& c : cases) {
        DecodedReport report = Head();
        report.containers = {Vat("1", c.turnover, c.negativeTurnover, "1900")};
        const std::string csv =
            RenderMonthReportsCsv({{"01/2025", 0, c.currencyCode, report, ""}}, Card);
        // The currency code is included, so the two amounts are sure to be the row's last cells
        // and not part of a longer value.
        const std::string end = "," + c.currencyCode + "," + c.amounts + "\r\n";
        EXPECT_EQ(csv.substr(csv.size() - end.size()), end) << csv;
    }
}

TEST(MonthReportsCsv, FieldsQuotedAsRfc4180Says) {
    struct Case {
        std::string text; // Windows-1252
        std::string field;
    };
    // A comma or a quote calls for quotes, with inner quotes doubled; a semicolon does not. A
    // backslash is doubled so that the card's own text \x0A differs from an escaped line feed. A
    // line feed alone leaves the field unquoted, since its escape holds neither comma nor quote.
    // The input is Windows-1252, the field UTF-8.
    const Case cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        // Control characters and backslashes escaped, so no cell breaks a row.
        {"two\r\nlines", "two\\x0D\\x0Alines"},
        {"line\nfeed", "line\\x0Afeed"},
        {"cr\r", "cr\\x0D"},
        {"tab\tescaped", "tab\\x09escaped"},
        {"\x1B[2Jclear", "\\x1B[2Jclear"},
        {"a\\x0A", "a\\\\x0A"},
        {"\x7F\x9D", "\\x7F\\x9D"},
        {"a,\nb", "\"a,\\x0Ab\""},
        {Cp1252("Müller; Bäckerei"), "Müller; Bäckerei"},
        {Cp1252("Müller, Bäckerei"), "\"Müller, Bäckerei\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CsvField(c.text), c.field) << c.text;
    }
}

// A cell a spreadsheet would take for a formula keeps its text behind an
// apostrophe, quoted; whole numbers and other texts are left alone.
TEST(MonthReportsCsv, CellsThatWouldBeFormulasStayText) {
    struct Case {
        std::string text; // Windows-1252
        std::string field;
    };
    // The first character decides: =, + and @ are guarded, and a minus unless a plain number
    // follows, so 1=2 and a blank before = stay as they are. A number may have one point with
    // digits on both sides, so -12.34 passes while -12., -.5 and -1.2.3 are guarded. Inner quotes
    // are doubled, but the added apostrophe is not.
    const Case cases[] = {
        {"=00012345", "\"'=00012345\""},
        {"-=00012345", "\"'-=00012345\""},
        {"+1234", "\"'+1234\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        // A tab or carriage return is escaped and so starts no formula.
        {"\tx", "\\x09x"},
        {"\rx", "\\x0Dx"},
        {"=\n1", "\"'=\\x0A1\""},
        {"-", "\"'-\""},
        {"-000123?4", "\"'-000123?4\""},
        {"=\"a\",b", "\"'=\"\"a\"\",b\""},
        {Cp1252("=Müller"), "\"'=Müller\""},
        {"-1234", "-1234"},
        {"-12.34", "-12.34"},
        {"-0.00", "-0.00"},
        {"-12.", "\"'-12.\""},
        {"-.5", "\"'-.5\""},
        {"-1.2.3", "\"'-1.2.3\""},
        {"-0", "-0"},
        {"-00012", "-00012"},
        {"1234", "1234"},
        {">0000123", ">0000123"},
        {"?900", "?900"},
        {"1=2", "1=2"},
        {" =1", " =1"},
        {"x\t", "x\\x09"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CsvField(c.text), c.field) << c.text;
    }
}

// Amounts and rates whose card digits are no number reach the cells guarded.
TEST(MonthReportsCsv, DigitsThatAreNoNumberAreGuarded) {
    DecodedReport report = Head();
    // -0001234 is a number and becomes -1234 with the amount -12.34; the other turnovers are none
    // and give empty amounts. Texts beginning with = or - get the apostrophe, those with > or ? do
    // not.
    report.containers = {Vat("1", "=00012345", "-=00012345", "=900"),
                         Vat("2", ">0000123", "-0001234", "?700"),
                         Special("training", "-000123?4", "1")};
    EXPECT_EQ(RenderMonthReportsCsv({{"01/2025", 0, "978", report, ""}}, Card),
              "month,distance,container,turnover,negativeTurnover,vatRate,transactions,overflow,"
              "vatRateChanged,error,serialNumber,taxPayerId,currencyCode,turnoverAmount,"
              "negativeTurnoverAmount\r\n"
              "01/2025,0,1,\"'=00012345\",\"'-=00012345\",\"'=900\",,false,false,," +
                  Identity +
                  ",,\r\n"
                  "01/2025,0,2,>0000123,-1234,?700,,false,false,," +
                  Identity +
                  ",,-12.34\r\n"
                  "01/2025,0,training,\"'-000123?4\",,,1,,,," +
                  Identity + ",,\r\n");
}

// A card whose tax payer holds an escape sequence, a line feed and a carriage
// return writes no control byte into the CSV: each row ends with the CSV's
// own CRLF, and the card's text shows escaped in every row.
TEST(MonthReportsCsv, CardTextsWriteNoControlCharacter) {
    const std::string forged = "ACME GmbH\x1B[2J\nSerial number: FAKE-123\r";
    // The card carries the text as well, because a refused month has no report to take the tax
    // payer from.
    const ReportingCard card{"0A1B2C3D4E5F", forged};
    DecodedReport report = Head();
    report.taxPayerId = forged;
    report.containers = {Vat("1", "00001190560", "-00000012000", "1900")};
    const std::string csv = RenderMonthReportsCsv(
        {{"01/2025", 0, "978", report, ""}, {"02/2025", 1, "978", {}, "6A 88"}}, card);
    std::size_t rows = 0;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const auto byte = static_cast<unsigned char>(csv[i]);
        // A pair is counted as a row's end and stepped over whole, so a lone carriage return or
        // line feed reaches the check below and fails.
        if (csv.compare(i, 2, "\r\n") == 0) {
            ++rows;
            ++i;
            continue;
        }
        EXPECT_FALSE(byte < 0x20 || byte == 0x7F) << "byte " << i << " of\n" << csv;
    }
    // The header and two months; a pair let through from the card's text would raise the count.
    EXPECT_EQ(rows, 3u);
    const std::string shown = "ACME GmbH\\x1B[2J\\x0ASerial number: FAKE-123\\x0D";
    EXPECT_NE(csv.find("01/2025,0,1,1190560,-12000,1900,,false,false,,0A1B2C3D4E5F," + shown +
                       ",978,11905.60,-120.00\r\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("02/2025,1,,,,,,,,refused 6A 88,0A1B2C3D4E5F," + shown + ",978,,\r\n"),
              std::string::npos)
        << csv;
}
// The overview's JSON export: the "read" object, then the reports the
// dump's JSON has.
TEST(MonthReportsJson, ExportSaysWhatMadeIt) {
    ReadIdentity read;
    read.readAt = QDateTime(QDate(2026, 11, 30), QTime(16, 45, 12), Qt::OffsetFromUTC, 3600);
    read.reader = "Virtual PCD 00 00";
    read.atr = {0x3B, 0x80, 0x80, 0x01, 0x01};
    read.protocol = 2;
    read.program = "vennik";
    read.programVersion = "1.4.0";
    const std::string json = MonthReportsExportJson(Months(), Card, read);
    // rfind at position 0 tests the beginning, so read comes before reports with exactly this
    // layout.
    EXPECT_EQ(json.rfind("{\n  \"read\": " + ReadIdentityJson(read) + ",\n  \"reports\": [", 0), 0u)
        << json.substr(0, 300);
    QJsonParseError error;
    const QJsonObject root =
        QJsonDocument::fromJson(QByteArray::fromStdString(json), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    // keys() returns them sorted, so this shows that there are these two and no more; their order
    // was checked above.
    EXPECT_EQ(root.keys(), QStringList({"read", "reports"}));
    EXPECT_EQ(root["read"].toObject()["program"].toString(), "vennik");
    EXPECT_EQ(root["reports"].toArray(), Parsed(MonthReportsJson(Months(), Card)));
    EXPECT_EQ(json.back(), '\n');
}
} // namespace
