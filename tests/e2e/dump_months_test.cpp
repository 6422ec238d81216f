// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-dump's month reports on the rig: the values of every example card's
// reports against figures worked out by hand from its profile, the panels
// the same reports show, the CSV as Python's csv module reads it, a month
// the card refuses and a report cut short.

#include "DumpRig.h"
#include "PdfReadBack.h"
#include "data/tree/ElementTree.h"

#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// Demo card: five months with every kind of container, D9, DD and DE.
const char* const DemoReports = R"([
 {"month": "10/2024", "distance": 0, "serialNumber": "0A1B2C3D4E5F", "state": "03", "taxPayerId": "DE 123/456/78901 Bäckerei Müller",
  "consecutiveNumber": 123, "lastReport": 12, "firstSequence": 1, "lastSequence": 950,
  "lastTransaction": 950, "currencyCode": "978", "containers": [
   {"container": "1", "turnover": 1523450, "turnoverDigits": "00001523450", "vatRate": 1900,
    "overflow": false, "vatRateChanged": false, "turnoverAmount": "15234.50"},
   {"container": "2", "turnover": 412030, "turnoverDigits": "00000412030", "vatRate": 700,
    "vatRateDigits": "0700", "overflow": false, "vatRateChanged": false, "turnoverAmount": "4120.30"},
   {"container": "training", "turnover": 1000, "turnoverDigits": "00000001000", "transactions": 3,
    "overflow": false, "turnoverAmount": "10.00"}]},
 {"month": "11/2024", "distance": 1, "serialNumber": "0A1B2C3D4E5F", "state": "03", "taxPayerId": "DE 123/456/78901 Bäckerei Müller",
  "consecutiveNumber": 123, "lastReport": 25, "firstSequence": 951, "lastSequence": 1920,
  "lastTransaction": 1920, "currencyCode": "978", "containers": [
   {"container": "1", "turnover": 1610020, "turnoverDigits": "00001610020",
    "negativeTurnover": -4590, "negativeTurnoverDigits": "-00000004590", "vatRate": 1900,
    "overflow": false, "vatRateChanged": false, "turnoverAmount": "16100.20", "negativeTurnoverAmount": "-45.90"},
   {"container": "2", "turnover": 398870, "turnoverDigits": "00000398870", "vatRate": 700,
    "vatRateDigits": "0700", "overflow": false, "vatRateChanged": false, "turnoverAmount": "3988.70"},
   {"container": "5", "turnover": 0, "turnoverDigits": "00000000000", "vatRate": 0,
    "vatRateDigits": "0000", "overflow": false, "vatRateChanged": false, "turnoverAmount": "0.00"},
   {"container": "thirdParty", "turnover": 25000, "turnoverDigits": "00000025000",
    "transactions": 4, "turnoverAmount": "250.00"}]},
 {"month": "12/2024", "distance": 2, "serialNumber": "0A1B2C3D4E5F", "state": "03", "taxPayerId": "DE 123/456/78901 Bäckerei Müller",
  "consecutiveNumber": 123, "lastReport": 38, "firstSequence": 1921, "lastSequence": 3080,
  "currencyCode": "978", "containers": [
   {"container": "1", "turnover": 2298000, "turnoverDigits": "00002298000", "vatRate": 1900,
    "overflow": true, "vatRateChanged": false, "turnoverAmount": "22980.00"},
   {"container": "2", "turnover": 611510, "turnoverDigits": "00000611510", "vatRate": 700,
    "vatRateDigits": "0700", "overflow": false, "vatRateChanged": false, "turnoverAmount": "6115.10"},
   {"container": "3", "turnover": 12000, "turnoverDigits": "00000012000", "vatRate": 1080,
    "overflow": false, "vatRateChanged": false, "turnoverAmount": "120.00"},
   {"container": "thirdParty", "turnover": 31000, "turnoverDigits": "00000031000",
    "transactions": 5, "turnoverAmount": "310.00"},
   {"container": "deliveryNotes", "turnover": 142300, "turnoverDigits": "00000142300",
    "transactions": 17, "turnoverAmount": "1423.00"}]},
 {"month": "01/2025", "distance": 3, "serialNumber": "0A1B2C3D4E5F", "state": "03", "taxPayerId": "DE 123/456/78901 Bäckerei Müller",
  "consecutiveNumber": 123, "lastReport": 49, "firstSequence": 3081, "lastSequence": 3990,
  "lastTransaction": 3990, "currencyCode": "978", "containers": [
   {"container": "1", "turnover": 1190560, "turnoverDigits": "00001190560",
    "negativeTurnover": -12000, "negativeTurnoverDigits": "-00000012000", "vatRate": 1900,
    "overflow": false, "vatRateChanged": false, "turnoverAmount": "11905.60", "negativeTurnoverAmount": "-120.00"},
   {"container": "2", "turnover": 350400, "turnoverDigits": "00000350400", "vatRate": 700,
    "vatRateDigits": "0700", "overflow": false, "vatRateChanged": true, "turnoverAmount": "3504.00"},
   {"container": "4", "turnover": 4500, "turnoverDigits": "00000004500", "vatRate": 1300,
    "overflow": false, "vatRateChanged": false, "turnoverAmount": "45.00"},
   {"container": "6", "turnover": -1500, "turnoverDigits": "-00000001500",
    "negativeTurnover": -1500, "negativeTurnoverDigits": "-00000001500", "vatRate": 550,
    "vatRateDigits": "0550", "overflow": false, "vatRateChanged": false, "turnoverAmount": "-15.00", "negativeTurnoverAmount": "-15.00"},
   {"container": "deliveryNotes", "turnover": 88000, "turnoverDigits": "00000088000",
    "transactions": 9, "turnoverAmount": "880.00"},
   {"container": "training", "turnover": 500, "turnoverDigits": "00000000500", "transactions": 1,
    "overflow": true, "turnoverAmount": "5.00"}]},
 {"month": "02/2025", "distance": 4, "serialNumber": "0A1B2C3D4E5F", "state": "03", "taxPayerId": "DE 123/456/78901 Bäckerei Müller",
  "consecutiveNumber": 123, "lastReport": 58, "firstSequence": 3991, "lastSequence": 4711,
  "lastTransaction": 4711, "currencyCode": "978", "containers": [
   {"container": "1", "turnover": 1004400, "turnoverDigits": "00001004400", "vatRate": 1900,
    "overflow": false, "vatRateChanged": false, "turnoverAmount": "10044.00"},
   {"container": "2", "turnover": 287900, "turnoverDigits": "00000287900", "vatRate": 700,
    "vatRateDigits": "0700", "overflow": false, "vatRateChanged": false, "turnoverAmount": "2879.00"},
   {"container": "thirdParty", "turnover": 12000, "turnoverDigits": "00000012000",
    "transactions": 2, "turnoverAmount": "120.00"},
   {"container": "deliveryNotes", "turnover": 54000, "turnoverDigits": "00000054000",
    "transactions": 6, "turnoverAmount": "540.00"},
   {"container": "training", "turnover": 0, "turnoverDigits": "00000000000", "transactions": 0,
    "overflow": false, "turnoverAmount": "0.00"}]}
])";

// A card without the status's country item: two months, no sequence numbers.
const char* const NoCountryReports = R"([
 {"month": "05/2024", "distance": 0, "serialNumber": "000000000007", "state": "02", "taxPayerId": "ATU12345678 Café Leitner",
  "consecutiveNumber": 7, "lastReport": 4, "currencyCode": "978", "containers": [
   {"container": "1", "turnover": 120000, "turnoverDigits": "00000120000", "vatRate": 2000,
    "overflow": false, "vatRateChanged": false, "turnoverAmount": "1200.00"}]},
 {"month": "06/2024", "distance": 1, "serialNumber": "000000000007", "state": "02", "taxPayerId": "ATU12345678 Café Leitner",
  "consecutiveNumber": 7, "lastReport": 9, "currencyCode": "978", "containers": [
   {"container": "1", "turnover": 98000, "turnoverDigits": "00000098000", "vatRate": 2000,
    "overflow": false, "vatRateChanged": false, "turnoverAmount": "980.00"}]}
])";

// Fifteen columns. Tests address some by position: column 0 is the month, 9 the error, 10 to 12
// the card's identity and the last two the amounts. A column added, dropped or moved here must be
// followed in the row literals of the tests below, which spell out their empty cells too.
const QString CsvHeader = "month,distance,container,turnover,negativeTurnover,vatRate,"
                          "transactions,overflow,vatRateChanged,error,serialNumber,taxPayerId,"
                          "currencyCode,turnoverAmount,negativeTurnoverAmount";
// The demo card's serial number, tax payer and currency code, as every CSV
// row of it ends.
const QStringList DemoIdentity = {"0A1B2C3D4E5F", "DE 123/456/78901 Bäckerei Müller", "978"};

// The report command for one month, any date and time.
QString MonthCommand(const char* month) {
    // Both %1 take the same month, so the command's range starts and ends in it: "20 24 11" gives
    // D0 03 20 24 11 D1 03 20 24 11. The 14 is the length in hex, 20 bytes: 6 for CD, 4 for CE and
    // 5 each for D0 and D1.
    return QString("80 42 03 00 14 CD 04 ?? ?? ?? ?? CE 02 ?? ?? D0 03 %1 D1 03 %1 00").arg(month);
}

// Text that does not parse is reported by the EXPECT, and the caller then gets an empty array,
// since a function that returns a value cannot use ASSERT. For the expected reports the caller's
// size check fails next, so a slip in a literal shows up as a parse error first.
QJsonArray ParseArray(const char* text) {
    // Filled in by fromJson; NoError has to be checked explicitly, as a failed parse merely yields
    // a null document whose array is empty, the same as a legitimate "[]" for a card without
    // months.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.array();
}

// The month panel the viewer shows for a report, written from its values in
// German: what the panel must be if values and panel are one reading.
QString GermanPanel(const QString& label, const QJsonObject& report) {
    // Prefers the digits as the card wrote them over the number, because the panel keeps leading
    // zeros: turnover 1523450 is shown as 00001523450 and a rate of 700 as 0700. A value without a
    // Digits twin, such as the rate 1900 or the report number 12, is printed as the plain integer.
    const auto digits = [](const QJsonObject& object, const QString& name) {
        return object.contains(name + "Digits") ? object[name + "Digits"].toString()
                                                : QString::number(object[name].toInteger());
    };
    // State, tax payer, number and last report are written for any report given, with no test for
    // their presence, so this function suits answered months and not refused ones, whose panel is
    // the label alone. The odd run of \r and \n after the label is part of the text compared.
    QString panel = label + ":\r\n\r" + "\r\nQOR Status: \t\t" + report["state"].toString() +
                    "\r\nSteuerpflichtigen ID: \t" + report["taxPayerId"].toString() +
                    "\r\nQOR Nummer: \t\t" + digits(report, "consecutiveNumber") +
                    "\r\nLetzter Tagesabschl.: \t" + digits(report, "lastReport");
    // Kept as an ordered table since the panel's lines have a fixed order, whatever order the JSON
    // object holds its keys in.
    const std::pair<const char*, const char*> counters[] = {
        {"firstSequence", "\r\nQOR Seq.nummer Start: \t"},
        {"lastSequence", "\r\nQOR_Seq.nummer Ende : \t"},
        {"lastTransaction", "\r\nLetzte Buchung: \t"}};
    // Each counter's line depends on its key being there. December 2024 of the demo card has no
    // lastTransaction, so its panel must go from the last sequence number straight to the
    // containers.
    for (const auto& [name, line] : counters) {
        if (report.contains(name)) {
            panel += line + digits(report, name);
        }
    }
    // Headings of the containers that have names. The numbered ones are not listed, so the lookup
    // below falls back to its default and "1" becomes "Container1 :", with the space before the
    // colon that the named headings lack.
    const QMap<QString, QString> heads = {{"thirdParty", "\r\nContainer Agenturgeschäft:"},
                                          {"deliveryNotes", "\r\nContainer Lieferschein:"},
                                          {"training", "\r\nContainer Training:"}};
    // Containers are written in the order of the report's array, so a report that lists them in
    // another order than its panel fails the comparison.
    for (const QJsonValue& value : report["containers"].toArray()) {
        const QJsonObject c = value.toObject();
        const QString name = c["container"].toString();
        panel += heads.value(name, "\r\nContainer" + name + " :");
        panel += "\r\n\tUmsatz:\t\t" + digits(c, "turnover");
        // Tested by presence and not by value: a negative turnover of zero would still have its
        // line. The same holds for the rate and the transactions, as February's training container
        // with 0 transactions shows.
        if (c.contains("negativeTurnover")) {
            panel += "\r\n\tNegativumsatz:\t" + digits(c, "negativeTurnover");
        }
        if (c.contains("vatRate")) {
            panel += "\r\n\tUmsatzst.satz:\t" + digits(c, "vatRate");
        }
        if (c.contains("transactions")) {
            panel += "\r\n\tBuchungen:\t" + digits(c, "transactions");
        }
        // A missing key reads as false, so containers without overflow or vatRateChanged, such as
        // thirdParty, simply get no line. These two are tested by value, unlike the fields above,
        // because false is written out in the JSON for other containers.
        if (c["overflow"].toBool()) {
            panel += "\r\n\tUmsatzüberlauf!";
        }
        if (c["vatRateChanged"].toBool()) {
            panel += "\r\n\tÄnderung Umsatzsteuersatz!";
        }
    }
    return panel;
}

// The rows Python's csv module reads from text, strictly.
QJsonArray CsvRows(const QString& text) {
    // The path comes from the build's configuration and may be empty. That is made a failure of
    // the test and not a skip, so a build without Python cannot pass for one whose CSV was
    // checked.
    if (QStringLiteral(VENNIK_PYTHON).isEmpty()) {
        ADD_FAILURE() << "no python3 was found when the build was configured";
        return {};
    }
    QProcess python;
    python.start(QStringLiteral(VENNIK_PYTHON), {QStringLiteral(VENNIK_CSV_ROWS)});
    python.write(text.toUtf8());
    // Closing the channel gives the script the end of its input. Without it, a script that reads
    // standard input to the end would keep waiting and the call below would run into its 30
    // seconds.
    python.closeWriteChannel();
    // A program that did not start, ran too long or ended with an error all take this path. The
    // empty array returned then differs from any expected table, which has at least the header
    // row.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        ADD_FAILURE() << "csv reader failed: " << python.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// Gives a JSON value the text its CSV cell should have: false becomes "false", 1900 becomes "1900"
// and a string stays as it is. A key that is absent gives an empty string, so a container without
// transactions is expected to have an empty cell and not a 0.
QString JsonCell(const QJsonObject& object, const char* name) {
    const QJsonValue value = object[name];
    if (value.isBool()) {
        return value.toBool() ? "true" : "false";
    }
    // Numbers need a branch of their own, since toString on a JSON number does not convert it but
    // returns an empty string.
    return value.isDouble() ? QString::number(value.toInteger()) : value.toString();
}

// Compares the values of each example card's reports with the literals above. The three profiles
// cover a card with many kinds of container, one whose reports lack sequence numbers and one with
// no months, whose reports must be an empty array.
TEST_F(DumpRig, MonthReportsOfEveryExampleCard) {
    struct Case {
        const char* profile;
        const char* reports;
    };
    const Case cases[] = {
        {"demo.json", DemoReports},
        {"no-country.json", NoCountryReports},
        {"no-months.json", "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        SimCard card(c.profile, SimCard::FirstReaderPort);
        WaitForCard(card);
        // The reports are compared as values, so the language has no part in the expected
        // literals: amounts such as "15234.50" keep their decimal point although the dump is asked
        // for German.
        const DumpResult result = RunDump({"--months", "--json", "--lang", "de"});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QJsonObject root = ParseJson(result);
        const QJsonArray reports = root["reports"].toArray();
        const QJsonArray expected = ParseArray(c.reports);
        // Must come before the loop, which indexes the reports by the expected count, and it has
        // to be an ASSERT so that a short array stops the test here.
        ASSERT_EQ(reports.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // Whole objects are compared, so a key too many fails as much as a missing or wrong
            // one. The order of keys plays no part in this comparison.
            EXPECT_EQ(reports[i].toObject(), expected[i].toObject())
                << QJsonDocument(reports[i].toObject()).toJson().toStdString();
        }
        // The existing keys keep their order; the reports come last.
        int last = -1;
        // Order is looked for in the raw output because a parsed QJsonObject no longer has it.
        // Each key's first occurrence must lie after the previous one's; with last starting at -1,
        // a missing first key, also -1, fails too.
        for (const char* key :
             {"\"reader\"", "\"language\"", "\"fields\"", "\"monthsSummary\"", "\"taxIdLabel\"",
              "\"certificateMenu\"", "\"nodes\"", "\"reports\""}) {
            const int at = static_cast<int>(result.out.indexOf(key));
            EXPECT_GT(at, last) << key << " missing or out of order";
            last = at;
        }
        // The next pass puts another card on the same port, so this one has to quit and the reader
        // has to report the change first. Otherwise the next dump could still meet the previous
        // card.
        card.Quit();
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
    }
}

// Ties two outputs of one run together: the panel text held by each month's node and the values
// held by the report at the same place. The panel is rebuilt from the values by GermanPanel, which
// is why the dump must be asked for German.
TEST_F(DumpRig, MonthReportsAreWhatTheirPanelsShow) {
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    const DumpResult result = RunDump({"--months", "--json", "--lang", "de"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QJsonObject root = ParseJson(result);
    const QJsonArray nodes = root["nodes"].toArray();
    const QJsonArray reports = root["reports"].toArray();
    // The month nodes directly follow the node at MonthsNode and end the list, one for each
    // report. The loop depends on this when it pairs node MonthsNode + 1 + i with report i.
    ASSERT_EQ(nodes.size(), MonthsNode + 1 + reports.size());
    ASSERT_EQ(reports.size(), 5);
    for (qsizetype i = 0; i < reports.size(); ++i) {
        const QJsonObject node = nodes[MonthsNode + 1 + i].toObject();
        const QJsonObject report = reports[i].toObject();
        const QString label = node["text"].toString();
        // In a label such as "+  1 | 11/2024", characters 1 to 3 hold the distance padded with
        // spaces, here "  1", and the month starts at character 7. A change to the label's padding
        // moves both positions.
        EXPECT_EQ(label.mid(1, 3).trimmed().toInt(), report["distance"].toInt());
        EXPECT_EQ(label.mid(7), report["month"].toString());
        EXPECT_EQ(node["panel"].toString(), GermanPanel(label, report));
    }
}

// Checks the CSV against the JSON of a second run on the same card, not against literals. The
// values themselves are pinned by the test of the example cards; this one shows that both formats
// carry the same ones.
TEST_F(DumpRig, CsvReadsBackAsTheJsonReports) {
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    const DumpResult csv = RunDump({"--months", "--csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    EXPECT_EQ(csv.err, "");
    const DumpResult json = RunDump({"--months", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();

    EXPECT_TRUE(csv.out.startsWith(CsvHeader + "\r\n"));
    EXPECT_TRUE(csv.out.endsWith("\r\n"));
    // Finds a line feed with anything but a carriage return before it. It needs a character before
    // the line feed, which the check that the text starts with the header already ensures.
    EXPECT_FALSE(csv.out.contains(QRegularExpression("[^\r]\n"))) << "a line not ended by CRLF";

    // The header is expected as a row like the others, so the comparison below covers the whole
    // file, its first line included.
    QJsonArray expected{QJsonArray::fromStringList(CsvHeader.split(','))};
    for (const QJsonValue& month : ParseJson(json)["reports"].toArray()) {
        const QJsonObject report = month.toObject();
        for (const QJsonValue& container : report["containers"].toArray()) {
            const QJsonObject c = container.toObject();
            // One row per container, with the month's own values repeated in each. The error cell
            // is a fixed empty string, since none of the demo card's months is refused. For
            // container 1 of 10/2024 the row starts 10/2024, 0, 1, 1523450, then an empty negative
            // turnover and 1900.
            expected.append(QJsonArray{
                JsonCell(report, "month"), JsonCell(report, "distance"), JsonCell(c, "container"),
                JsonCell(c, "turnover"), JsonCell(c, "negativeTurnover"), JsonCell(c, "vatRate"),
                JsonCell(c, "transactions"), JsonCell(c, "overflow"), JsonCell(c, "vatRateChanged"),
                "", JsonCell(report, "serialNumber"), JsonCell(report, "taxPayerId"),
                JsonCell(report, "currencyCode"), JsonCell(c, "turnoverAmount"),
                JsonCell(c, "negativeTurnoverAmount")});
        }
    }
    // The header and the containers of the five months, 24 rows. Without this, two outputs that
    // both lost the same containers would still agree with each other.
    ASSERT_EQ(expected.size(), 1 + 3 + 4 + 5 + 6 + 5);
    EXPECT_EQ(CsvRows(csv.out), expected) << csv.out.toStdString();
}

// A report whose amounts and rates carry the nibbles D, E and F ('=', '>'
// and '?' in the digits): no cell a spreadsheet would take for a formula,
// and Python's csv module reads the guarded text back.
TEST_F(DumpRig, CsvCellsOfDigitsThatAreNoNumberStayText) {
    // The last nibble of an amount is its sign, C for plus and D for minus; the others become
    // characters by adding 0x30, so D gives '='. D0 00 12 34 5C therefore reads =00012345 and 00
    // 01 23 4D reads -1234. The lengths must follow any edit: E1 12 states 18 bytes, which are 7
    // for D7, 7 for D9 and 4 for DA.
    const QString answer =
        "C1 01 03 C3 04 54 65 73 74 C4 04 00 00 00 7B CA 04 00 00 00 19 "
        // VAT 1: turnover D0 00 12 34 5C, negative turnover D0 00 12 34 5D, rate D9 00.
        "E1 12 D7 05 D0 00 12 34 5C D9 05 D0 00 12 34 5D DA 02 D9 00 "
        // VAT 2: turnover E0 00 12 3C, rate F7 00; VAT 3: turnover -1234, rate 1900.
        "E2 0A D7 04 E0 00 12 3C DA 02 F7 00 E3 0A D7 04 00 01 23 4D DA 02 19 00 "
        // Delivery notes: turnover 00 00 12 3F 4D, 5 transactions.
        "E8 0A D7 05 00 00 12 3F 4D D8 01 05 90 00";
    SimCard card(DemoAnswering(MonthCommand("20 24 11"), answer), SimCard::FirstReaderPort);
    WaitForCard(card);
    const DumpResult csv = RunDump({"--csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    // Looks at the raw text, because the csv module removes the quotes. A guarded cell has an
    // apostrophe in front and stands in quotes; the other cells have none. The two commas at the
    // end are the empty amounts: digits that are no number have no amount.
    EXPECT_TRUE(csv.out.contains("\r\n11/2024,1,1,\"'=00012345\",\"'-=00012345\",\"'=900\",,false,"
                                 "false,," +
                                 DemoIdentity.join(',') + ",,\r\n"))
        << csv.out.toStdString();

    const QJsonArray rows = CsvRows(csv.out);
    QJsonArray november;
    for (const QJsonValue& row : rows) {
        // Only November's answer was replaced, so its rows are gathered for the exact comparison,
        // while the check of the cells runs over the rows of the other months and the header as
        // well.
        if (row.toArray()[0] == "11/2024") {
            november.append(row);
        }
        // Whatever the card sent, no cell starts a formula.
        for (const QJsonValue& cell : row.toArray()) {
            const QString text = cell.toString();
            // A leading minus is allowed if the whole cell is a plain number. This lets January's
            // -1500 and -15.00 stay unguarded, while -=00012345 would fail without its apostrophe.
            EXPECT_TRUE(!text.contains(QRegularExpression("^[=+@\t\r-]")) ||
                        text.contains(QRegularExpression("^-\\d+(\\.\\d+)?$")))
                << text.toStdString();
        }
    }
    // Shows where the guard stops: >000123 and ?700 begin no formula and stay bare, and -1234 is a
    // true number, so it is the one row with an amount, -12.34. The delivery notes' '-0000123?4 is
    // guarded because it starts with a minus and is no number.
    EXPECT_EQ(
        november,
        (QJsonArray{
            QJsonArray{"11/2024", "1", "1", "'=00012345", "'-=00012345", "'=900", "", "false",
                       "false", "", DemoIdentity[0], DemoIdentity[1], DemoIdentity[2], "", ""},
            QJsonArray{"11/2024", "1", "2", ">000123", "", "?700", "", "false", "false", "",
                       DemoIdentity[0], DemoIdentity[1], DemoIdentity[2], "", ""},
            QJsonArray{"11/2024", "1", "3", "-1234", "", "1900", "", "false", "false", "",
                       DemoIdentity[0], DemoIdentity[1], DemoIdentity[2], "-12.34", ""},
            QJsonArray{"11/2024", "1", "deliveryNotes", "'-0000123?4", "", "", "5", "", "", "",
                       DemoIdentity[0], DemoIdentity[1], DemoIdentity[2], "", ""},
        }));
    // The same total as the unchanged demo card's, since the made-up November also has four
    // containers.
    EXPECT_EQ(rows.size(), 1 + 3 + 4 + 5 + 6 + 5);
}

// The demo card refuses 11/2024, the second of its five months. The month must stay in the JSON,
// the tree and the CSV at its own place, with the status word in place of its values, and the
// other four must be as they were.
TEST_F(DumpRig, RefusedMonthKeepsItsPlace) {
    const QString profile = DemoAnswering(MonthCommand("20 24 11"), "6A 88");
    SimCard card(profile, SimCard::FirstReaderPort);
    WaitForCard(card);
    const DumpResult json = RunDump({"--months", "--json", "--lang", "de"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject root = ParseJson(json);
    const QJsonArray reports = root["reports"].toArray();
    ASSERT_EQ(reports.size(), 5);
    EXPECT_EQ(reports[1].toObject(), (QJsonObject{{"month", "11/2024"},
                                                  {"distance", 1},
                                                  {"serialNumber", DemoIdentity[0]},
                                                  {"error", "refused"},
                                                  {"statusWord", "6A 88"}}));
    const QJsonArray demo = ParseArray(DemoReports);
    // Index 1 is left out, being the refused month. The others are compared in full, so a refusal
    // that disturbed the months read after it would show.
    for (const int i : {0, 2, 3, 4}) {
        EXPECT_EQ(reports[i].toObject(), demo[i].toObject()) << i;
    }
    // The first month's node is MonthsNode + 1, so + 2 is 11/2024. Its panel is the label with its
    // line end and nothing more.
    EXPECT_EQ(root["nodes"].toArray()[MonthsNode + 2].toObject()["panel"].toString(),
              "+  1 | 11/2024:\r\n");

    const DumpResult csv = RunDump({"--csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    const QJsonArray rows = CsvRows(csv.out);
    // The refused month takes one row where its four containers had four, so the table has 21 rows
    // instead of 24.
    ASSERT_EQ(rows.size(), 1 + 3 + 1 + 5 + 6 + 5);
    // Row 0 is the header and rows 1 to 3 are October's containers, which puts the refusal in row
    // 4. Container, values and flags are empty; the error cell joins the reason and the status
    // word. Row 5 must then already be December.
    EXPECT_EQ(rows[4].toArray(),
              (QJsonArray{"11/2024", "1", "", "", "", "", "", "", "", "refused 6A 88",
                          DemoIdentity[0], DemoIdentity[1], DemoIdentity[2], "", ""}));
    EXPECT_EQ(rows[5].toArray()[0].toString(), "12/2024");
}

// Answers the program cannot take: longer than one exchange may be (past
// the connector's buffer, and past PC/SC's own 1024 bytes), or one byte
// without a status word. Each is the card's refusal of that month, named with
// its length in the JSON, the CSV and the trace; no card lost.
TEST_F(DumpRig, AnswersThatCannotBeTakenAreRefusedWithTheirLength) {
    // The count includes the status word: 300 gives 298 zero bytes followed by 90 00. It needs a
    // count of at least 2, so the one-byte answer is written out in the table instead.
    const auto bytes = [](int count) {
        QStringList answer(count - 2, "00");
        return (answer << "90"
                       << "00")
            .join(' ');
    };
    // The same refusal is worded for three places: error and length are separate keys in the JSON,
    // the CSV joins them into one cell, and the trace line is German as the dump is run with that
    // language. One byte is written in the singular in both the CSV and the trace.
    struct Case {
        QString answer;
        const char* error;
        int length;
        const char* traceLine;
        const char* csvError;
    } const cases[] = {
        {bytes(300), "answer too long", 300,
         "[red] Result;   Antwort zu lang (300 Bytes), abgelehnt", "answer too long: 300 bytes"},
        {bytes(1100), "answer too long", 1100,
         "[red] Result;   Antwort zu lang (1100 Bytes), abgelehnt", "answer too long: 1100 bytes"},
        {"6A", "malformed answer", 1, "[red] Antwort ohne Statuswort (1 Byte), abgelehnt",
         "malformed answer: 1 byte"},
    };
    for (const Case& c : cases) {
        // The length is part of the trace because two of the cases share the same error text.
        SCOPED_TRACE(c.error + std::string(" ") + std::to_string(c.length));
        SimCard card(DemoAnswering(MonthCommand("20 24 11"), c.answer), SimCard::FirstReaderPort);
        WaitForCard(card);
        // The trace goes to standard error, so standard output stays JSON that can be parsed in
        // the same run.
        const DumpResult json = RunDump({"--months", "--json", "--trace", "--lang", "de"});
        ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
        // The exit code alone would not tell a refused month from a lost card's message, so the
        // message is ruled out by its words, and the trace must hold both the command sent and the
        // refusal of its answer.
        EXPECT_FALSE(json.err.contains("removed or stopped answering")) << json.err.toStdString();
        EXPECT_TRUE(json.err.contains("Card,APDU;80 42 03 00 14 CD 04 ")) << json.err.toStdString();
        EXPECT_TRUE(json.err.contains(c.traceLine)) << json.err.toStdString();
        const QJsonArray reports = ParseJson(json)["reports"].toArray();
        ASSERT_EQ(reports.size(), 5);
        // A refusal by length carries answerLength where one by status word carries statusWord, as
        // in RefusedMonthKeepsItsPlace. The exact comparison keeps the two from being mixed.
        EXPECT_EQ(reports[1].toObject(), (QJsonObject{{"month", "11/2024"},
                                                      {"distance", 1},
                                                      {"serialNumber", DemoIdentity[0]},
                                                      {"error", c.error},
                                                      {"answerLength", c.length}}));
        const QJsonArray demo = ParseArray(DemoReports);
        for (const int i : {0, 2, 3, 4}) {
            EXPECT_EQ(reports[i].toObject(), demo[i].toObject()) << i;
        }
        const DumpResult csv = RunDump({"--csv"});
        ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
        EXPECT_EQ(CsvRows(csv.out)[4].toArray(),
                  (QJsonArray{"11/2024", "1", "", "", "", "", "", "", "", c.csvError,
                              DemoIdentity[0], DemoIdentity[1], DemoIdentity[2], "", ""}));
        card.Quit();
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
    }
}

// The months of each single-month report command the card got, "YYYY MM"
// as the command carries them (the read's summary spans a range and is
// left out).
QStringList MonthsAsked(const QStringList& commands) {
    // The \1 demands that D1 repeats the month of D0, which is what drops a range such as 10/2024
    // to 02/2025. A range that starts and ends in the same month looks like a single report and is
    // counted; callers must allow for that, as the test with months listed twice does.
    static const QRegularExpression single(
        "^80 42 03 00 14 .* D0 03 (\\w\\w \\w\\w \\w\\w) D1 03 \\1 00$");
    QStringList months;
    for (const QString& command : commands) {
        const QRegularExpressionMatch match = single.match(command);
        if (match.hasMatch()) {
            months << match.captured(1);
        }
    }
    return months;
}

// --from and --to: only the period's reports are asked of the card, and
// only they are in the CSV, the JSON and the text.
TEST_F(DumpRig, PeriodLimitsTheReports) {
    // Besides the output, each case states which months the card is asked for, so a dump that read
    // the whole card and then left months out of its output would fail.
    struct Case {
        QStringList arguments;
        QStringList asked;
        QString err = {}; // standard error, all of it
    };
    // The cases cover both bounds, each bound alone, the --option=value form and periods wholly
    // after and wholly before the booked months. An empty period is no error: the exit code stays
    // 0 and the explanation goes to standard error.
    const Case cases[] = {
        {{"--csv", "--from", "11/2024", "--to", "01/2025"}, {"20 24 11", "20 24 12", "20 25 01"}},
        {{"--months", "--json", "--from=02/2025"}, {"20 25 02"}},
        {{"--months", "--to", "10/2024"}, {"20 24 10"}},
        // The header alone, and the words why.
        {{"--csv", "--from", "03/2025"},
         {},
         "vennik-dump: no booked month in the period from 03/2025\n"},
        {{"--csv", "--from", "01/2020", "--to", "09/2024"},
         {},
         "vennik-dump: no booked month in the period from 01/2020 to 09/2024\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // A new card for each case, so that the commands it has received are those of this run
        // alone.
        SimCard card("demo.json", SimCard::FirstReaderPort);
        WaitForCard(card);
        const DumpResult result = RunDump(c.arguments + QStringList{"--lang", "de"});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(MonthsAsked(ReceivedCommands(card)), c.asked);
        QStringList shown; // "MM/YYYY" of each month the output holds a report of
        // Turns the command's order of year and month into that of the output: for "20 24 11",
        // characters 6 and 7 give 11, the first two 20 and characters 3 and 4 give 24, which makes
        // 11/2024.
        for (const QString& asked : c.asked) {
            shown << asked.mid(6, 2) + "/" + asked.left(2) + asked.mid(3, 2);
        }
        QStringList months;
        if (c.arguments.contains("--csv")) {
            const QJsonArray rows = CsvRows(result.out);
            // Starts at 1 to pass over the header. If the file holds the header alone, the list
            // stays empty and equals the empty list of months asked.
            for (qsizetype i = 1; i < rows.size(); ++i) {
                months << rows[i].toArray()[0].toString();
            }
            // The CSV has a row for each container, so a month occurs several times here, while
            // the JSON and the text below give it once for each report.
            months.removeDuplicates();
        } else if (c.arguments.contains("--json")) {
            for (const QJsonValue& report : ParseJson(result)["reports"].toArray()) {
                months << report.toObject()["month"].toString();
            }
        } else {
            // Matches the head of a month's panel in the plain text, such as "| +  0 | 10/2024:".
            // The colon is what sets it apart from the month's label in the tree, which has none,
            // so a month that is listed but has no report is not counted.
            static const QRegularExpression panel("\\| \\+ *\\d+ \\| (\\d\\d/\\d{4}):");
            for (auto match = panel.globalMatch(result.out); match.hasNext();) {
                months << match.next().captured(1);
            }
        }
        EXPECT_EQ(months, shown) << result.out.toStdString();
        card.Quit();
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
    }
}

// The card's month list out of date order and with months listed twice
// (01F2 answered so): each month is asked once, and the CSV, the JSON's
// reports and the record hold it once, in date order, its total once; a
// line on standard error names each month listed twice.
TEST_F(DumpRig, MonthsOutOfOrderAndListedTwiceAreTakenOnceInDateOrder) {
    // Each case gives the card's list and what must come of it in each output. The asked months
    // follow the list's order, the others follow the date, so the two lists differ on purpose.
    struct Case {
        const char* distances; // the card's list
        QStringList months;    // in date order
        QString total;         // container 1's turnover over them, worked by hand
        QString listedTwice;   // standard error
        QStringList asked;     // single-month report commands, in the tree's order
    };
    // The first byte is the length of the list and the rest are distances from 10/2024. In the
    // first case 03 is 01/2025, 00 is 10/2024, 02 is 12/2024, 01 is 11/2024 and 04 is 02/2025,
    // which is the order of the asked months.
    const Case cases[] = {
        {"05 03 00 02 01 04",
         {"10/2024", "11/2024", "12/2024", "01/2025", "02/2025"},
         // 15234,50 + 16100,20 + 22980,00 + 11905,60 + 10044,00
         QString::fromUtf8("76.264,30 €"),
         "",
         {"20 25 01", "20 24 10", "20 24 12", "20 24 11", "20 25 02"}},
        {"05 00 01 01 02 00",
         {"10/2024", "11/2024", "12/2024"},
         // 15234,50 + 16100,20 + 22980,00
         QString::fromUtf8("54.314,70 €"),
         "vennik-dump: the card lists 10/2024 2 times; it is asked and counted once\n"
         "vennik-dump: the card lists 11/2024 2 times; it is asked and counted once\n",
         // The read's summary over the list's first to last month, 10/2024
         // alone; then each month once.
         {"20 24 10", "20 24 10", "20 24 11", "20 24 12"}},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distances);
        SimCard card(DemoAnswering("00 CA 01 F2 *",
                                   QStringLiteral("D0 03 20 24 10 D4 %1 90 00").arg(c.distances)),
                     SimCard::FirstReaderPort);
        WaitForCard(card);
        const DumpResult csv = RunDump({"--csv"});
        ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
        EXPECT_EQ(csv.err, c.listedTwice);
        // Read after the first run and before the others, as the card goes on collecting: the JSON
        // and PDF runs below ask for the months again.
        EXPECT_EQ(MonthsAsked(ReceivedCommands(card)), c.asked);
        const QJsonArray rows = CsvRows(csv.out);
        QStringList csvMonths;
        for (qsizetype i = 1; i < rows.size(); ++i) {
            const QString month = rows[i].toArray()[0].toString();
            // Drops a repeat only if it directly follows its like. A month whose rows stood in two
            // separate places would thus appear twice and fail, which removeDuplicates would have
            // hidden.
            if (csvMonths.isEmpty() || csvMonths.back() != month) {
                csvMonths << month;
            }
        }
        EXPECT_EQ(csvMonths, c.months);

        const DumpResult json = RunDump({"--months", "--json"});
        ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
        QStringList jsonMonths;
        for (const QJsonValue& report : ParseJson(json)["reports"].toArray()) {
            jsonMonths << report.toObject()["month"].toString();
        }
        EXPECT_EQ(jsonMonths, c.months);

        const QString path = folder.filePath(QStringLiteral("record.pdf"));
        const DumpResult pdf = RunDump({"--pdf", path, "--lang", "de"});
        ASSERT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
        const QString text = PdfText(path);
        EXPECT_TRUE(text.contains(
            QStringLiteral("Zeitraum: %1 bis %2").arg(c.months.front(), c.months.back())))
            << text.toStdString();
        EXPECT_TRUE(text.contains(c.total)) << text.toStdString();
        for (const QString& month : c.months) {
            // Once each in the table, the chart and the reports; in the
            // period line and every page's head, the notes and the card's
            // first and last booked month where it is named there.
            const bool end = month == c.months.front() || month == c.months.back();
            // pdftotext ends each page with a form feed, so their count is the number of pages. In
            // a record of two pages, 10/2024 listed twice and named once as a booked month is
            // expected 3 + (1 + 2) + 1 + 1 = 8 times; a month inside the period that is listed
            // once, 3 times.
            EXPECT_EQ(text.count(month), 3 + (end ? 1 + text.count('\f') : 0) +
                                             (c.listedTwice.contains(month) ? 1 : 0) +
                                             text.count("Buchungsmonat: " + month))
                << month.toStdString();
        }
        card.Quit();
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
    }
}

// vennik-dump --pdf writes the audit record of the period without a window:
// the demo card's identity and certificate, the period's months and their
// totals worked by hand, in each language; nothing on standard output.
TEST_F(DumpRig, PdfRecordOfAPeriodInEveryLanguage) {
    struct Case {
        const char* lang;
        QStringList present;
    };
    // Besides the labels, the cases pin how each language writes an amount: the same total is
    // 50.985,80 € in German and €50,985.80 in English. The two totals are those of containers 1
    // and 2 over the three months.
    const Case cases[] = {
        {"de",
         {"Seriennummer: 0A1B2C3D4E5F",
          QString::fromUtf8("Steuerpflichtiger: DE 123/456/78901 Bäckerei Müller"),
          "Modulnummer: 123", QString::fromUtf8("Währung: EUR (978)"),
          "Kartenleser: Virtual PCD 00 00", "Zeitraum: 11/2024 bis 01/2025", "Summe",
          "Lebenszyklus: 03 - aktiviert", "Version: 1.0", "Erster Buchungsmonat: 10/2024",
          "Letzter Buchungsmonat: 02/2025", "Sequenznummer der Buchungen: 4711",
          QString::fromUtf8("Sequenznummer der Tagesabschlüsse: 58"),
          QString::fromUtf8("Karte 0A1B2C3D4E5F · Steuerpflichtiger DE 123/456/78901 Bäckerei "
                            "Müller · Zeitraum: 11/2024 bis 01/2025"),
          QString::fromUtf8("\nBestätigung des Prüfers\n"),
          QString::fromUtf8("\nName des Prüfers\n"), "\nOrt\n", "\nDatum\n", "\nUnterschrift\n",
          "erste Sequenznummer 951, letzte Sequenznummer 1920, letzte Buchung 1920",
          // 16100,20 + 22980,00 + 11905,60; 3988,70 + 6115,10 + 3504,00
          QString::fromUtf8("50.985,80 €"), QString::fromUtf8("13.607,80 €"), "Seite 1 von"}},
        {"fr",
         {QString::fromUtf8("Numéro de série: 0A1B2C3D4E5F"), "Devise: EUR (978)",
          QString::fromUtf8(
              "premier n° de séquence 951, dernier n° de séquence 1920, dernière transaction 1920"),
          QString::fromUtf8("Période : 11/2024 à 01/2025"), "Total",
          QString::fromUtf8("50 985,80 €"), QString::fromUtf8("13 607,80 €"), "Page 1 sur"}},
        {"en",
         {"Serial number: 0A1B2C3D4E5F", "Currency: EUR (978)", "Period: 11/2024 to 01/2025",
          "first sequence number 951, last sequence number 1920, last transaction 1920", "Total",
          QString::fromUtf8("€50,985.80"), QString::fromUtf8("€13,607.80"), "Page 1 of"}},
    };
    // One card serves the three languages, so its received commands add up over the runs. The
    // comparison at the end counts on this and expects the period's months three times.
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        const QString path = folder.filePath(QStringLiteral("record-%1.pdf").arg(c.lang));
        const DumpResult result =
            RunDump({"--pdf", path, "--lang", c.lang, "--from", "11/2024", "--to", "01/2025"});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        // The record goes to the file named after the option; standard output has to stay empty.
        EXPECT_EQ(result.out, "");
        const QString text = PdfText(path);
        for (const QString& part : c.present) {
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
        }
        EXPECT_TRUE(text.contains(
            QStringLiteral("ecd6147f9b2b13963934211ebb2b8dee00e295a2647395aee35ccafd8cff26b5")));
        for (const char* month : {"11/2024", "12/2024", "01/2025"}) {
            EXPECT_TRUE(text.contains(QLatin1String(month))) << month;
        }
        // The months outside the period only as the card's first and last
        // booked month.
        EXPECT_EQ(text.count(QStringLiteral("10/2024")), 1);
        EXPECT_EQ(text.count(QStringLiteral("02/2025")), 1);
    }
    // Neither 10/2024 nor 02/2025 may have been asked for as a single month, though the record
    // names both: they come from the card's list of months and not from their reports.
    EXPECT_EQ(MonthsAsked(ReceivedCommands(card)),
              (QStringList{"20 24 11", "20 24 12", "20 25 01", "20 24 11", "20 24 12", "20 25 01",
                           "20 24 11", "20 24 12", "20 25 01"}));
}

// A card that refuses every report: the record has no figure column, and
// is written all the same with each month's refusal.
TEST_F(DumpRig, PdfRecordOfACardRefusingEveryReport) {
    // The star covers whatever follows the start of the command, so the refusal applies to any
    // month and also to the summary over the whole range, which is the same command with other
    // dates.
    SimCard card(DemoAnswering("80 42 03 00 14 *", "6A 88"), SimCard::FirstReaderPort);
    WaitForCard(card);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("refused.pdf"));
    const DumpResult result = RunDump({"--pdf", path, "--lang", "de"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Runs of spaces and line breaks are folded into single spaces, so a month and its refusal can
    // be looked for as one phrase however the table's cells are laid out.
    const QString text = PdfText(path).simplified();
    EXPECT_TRUE(text.contains("Zeitraum: 10/2024 bis 02/2025")) << text.toStdString();
    for (const char* month : {"10/2024", "11/2024", "12/2024", "01/2025", "02/2025"}) {
        EXPECT_TRUE(text.contains(QStringLiteral("%1 abgelehnt 6A 88").arg(month)))
            << month << "\n"
            << text.toStdString();
    }
}

// A month past 12/9999 is refused alone: the read stands, with the other
// months and a line in the months' summary naming it.
TEST_F(DumpRig, MonthPastTheLastYearIsRefusedAlone) {
    // The list holds the distances 0, 2 and 1 from 11/9999, which are 11/9999, a month in the year
    // 10000 and 12/9999. The refused one stands in the middle, so the test also shows that reading
    // goes on after it.
    SimCard card(DemoAnswering("00 CA 01 F2 *", "D0 03 99 99 11 D4 03 00 02 01 90 00"),
                 SimCard::FirstReaderPort);
    WaitForCard(card);
    const DumpResult result = RunDump({"--months", "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QJsonObject root = ParseJson(result);
    const QJsonArray nodes = root["nodes"].toArray();
    // The node at MonthsNode itself and the two months left; the refused month has no node. Its
    // distance, +2, is named in the summary, where it has no date to be named by.
    ASSERT_EQ(nodes.size(), MonthsNode + 3);
    EXPECT_EQ(nodes[MonthsNode + 1].toObject()["text"].toString(), "+  0 | 11/9999");
    EXPECT_EQ(nodes[MonthsNode + 2].toObject()["text"].toString(), "+  1 | 12/9999");
    EXPECT_TRUE(root["monthsSummary"].toString().endsWith(
        "\rMonat +2 liegt nach 12/9999 und ist abgelehnt"))
        << root["monthsSummary"].toString().toStdString();
    // Only the names of the months are compared, not what their reports hold, since the point is
    // which months are left and in what order.
    QStringList months;
    for (const QJsonValue& report : root["reports"].toArray()) {
        months << report.toObject()["month"].toString();
    }
    EXPECT_EQ(months, (QStringList{"11/9999", "12/9999"}));
    EXPECT_EQ(root["fields"].toObject()["SerialNumber"].toString(), DemoIdentity[0]);
}

// A first month that is no month makes every month unknown: none is
// shown under a false name, the summary says why, the read stands.
TEST_F(DumpRig, FirstMonthThatIsNoMonthRefusesEveryMonth) {
    // The values just below and just above the range 01 to 12. The list offers two distances, 0
    // and 1, and neither may be counted from such a start: with 13, distance 0 would be shown as
    // 13/2024.
    for (const char* month : {"00", "13"}) {
        SCOPED_TRACE(month);
        SimCard card(DemoAnswering("00 CA 01 F2 *",
                                   QStringLiteral("D0 03 20 24 %1 D4 02 00 01 90 00").arg(month)),
                     SimCard::FirstReaderPort);
        WaitForCard(card);
        const DumpResult result = RunDump({"--months", "--json"});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QJsonObject root = ParseJson(result);
        // The node at MonthsNode is still there and is the last one. The summary reports no
        // entries and quotes the faulty month as the card gave it.
        EXPECT_EQ(root["nodes"].toArray().size(), MonthsNode + 1);
        EXPECT_EQ(
            root["monthsSummary"].toString(),
            QStringLiteral("keine Einträge\rDer erste Monat der Karte, %1/2024, ist kein Monat: "
                           "alle Monate sind abgelehnt")
                .arg(month));
        EXPECT_TRUE(root["reports"].toArray().isEmpty());
        // The serial number shows that the rest of the card was read although its months could not
        // be placed.
        EXPECT_EQ(root["fields"].toObject()["SerialNumber"].toString(), DemoIdentity[0]);
        card.Quit();
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
    }
}

// A card whose certificate file ends before the size its header states
// (the demo certificate's 1083 bytes cut to 1000): the record says the
// certificate is left out and why, where its subject and fingerprint would be.
TEST_F(DumpRig, PdfRecordNamesACertificateCutShortOfItsStatedSize) {
    QFile der(SimCard::ProfilePath("demo-cert.der"));
    ASSERT_TRUE(der.open(QIODevice::ReadOnly));
    QJsonObject profile = DemoProfile();
    // The shortened bytes are put into the profile itself as base64. The header at their start is
    // untouched and still states 1083 bytes, which is the mismatch the record has to report.
    profile["certificate"] =
        QJsonObject{{"base64", QString::fromLatin1(der.read(1000).toBase64())}};
    SimCard card(WriteProfile(profile), SimCard::FirstReaderPort);
    WaitForCard(card);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("record.pdf"));

    const DumpResult result = RunDump({"--pdf", path, "--lang", "en"});

    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QString text = PdfText(path);
    // The text is searched as pdftotext gives it, without folding line breaks, so the sentence has
    // to stand on one line of the record.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "Certificate: not in the record; its header states 1083 bytes, 1000 were read")))
        << text.toStdString();
    // The fingerprint's label must be gone altogether: a hash over the 1000 bytes read would look
    // like that of a certificate but match none.
    EXPECT_FALSE(text.contains(QStringLiteral("SHA-256 fingerprint")));
}

// A month answered with 90 00 whose data end too early is treated unlike a refused month: the
// whole dump fails. In C2 05 31 the item states 5 bytes and one follows before the status word.
TEST_F(DumpRig, ReportCutShortIsAConversionError) {
    const QString profile = DemoAnswering(MonthCommand("20 24 12"), "C1 01 03 C2 05 31 90 00");
    SimCard card(profile, SimCard::FirstReaderPort);
    WaitForCard(card);
    // The three forms of output that need the reports must agree. The cut month is the third, so
    // two complete reports come before it; standard output must be empty all the same, with
    // nothing written of the months already read.
    for (const QStringList& arguments :
         {QStringList{"--months", "--json"}, QStringList{"--csv"}, QStringList{"--months"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const DumpResult result = RunDump(arguments);
        EXPECT_EQ(result.exitCode, 5);
        EXPECT_TRUE(result.err.startsWith("vennik-dump: Monatsbericht unvollständig"))
            << result.err.toStdString();
        EXPECT_EQ(result.out, "");
    }
    // Without the months the cut report is never asked for.
    EXPECT_EQ(RunDump({"--json"}).exitCode, 0);
}
} // namespace
