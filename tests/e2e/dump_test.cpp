// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-dump on the rig: the program itself against the virtual card, its
// text and JSON output checked field by field, each exit code, --reader,
// --months, --lang and --trace; and the dump against the viewer's own model
// reading the same card in this process.

#include "DumpRig.h"
#include "data/read/CardReadWindow.h"
#include "data/read/CardSession.h"
#include "util/Windows1252.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>

namespace {
// Runs the dump program on simulated cards and compares its exit code, stdout and stderr with
// fixed texts, with openssl and with a second read made in this process. A test inserts a SimCard,
// waits until the reader reports it, calls RunDump and then checks the result. Rows that share a
// reader must remove their card and wait for the empty reader before the next one starts. The last
// test stands outside the fixture and expects a rig without readers.
QByteArray DemoCertificate() {
    QFile file(SimCard::ProfilePath("demo-cert.der"));
    // EXPECT, as ASSERT cannot be used in a function that returns a value; after a failed open the
    // result is empty and the test is already marked as failed.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The report command carries today's date and time; two reads a minute
// apart differ there only.
QString WithoutDateAndTime(QString line) {
    // Works on the by-value copy. "CD 04 20 25 02 28 CE 02 13 45" becomes "CD 04 <date> CE 02
    // <time>"; a line without this pattern comes back unchanged.
    return line.replace(QRegularExpression("CD 04 (\\w\\w ){4}CE 02 \\w\\w \\w\\w"),
                        "CD 04 <date> CE 02 <time>");
}

// The window a CardSession needs for its read, with nothing to display. It only keeps events
// running and remembers a communication error.
class NoWindow : public CardReadWindow {
public:
    void ShowProgress() override {}
    void SetProgress(int) override {}
    void HideProgress() override {}
    void ProcessPendingEvents() override { QCoreApplication::processEvents(); }
    // The test looks at this flag after CardReady, so a failed read is noticed before the tree is
    // compared.
    void ShowCommunicationError() override { failed = true; }
    void RefreshCardView() override {}
    bool failed = false;
};

TEST_F(DumpRig, DemoCardAsText) {
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    const DumpResult result = RunDump({"--lang", "de"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Without --trace a good read leaves stderr empty.
    EXPECT_EQ(result.err, "");
    // Each part is searched for on its own, so their order is not checked. The leading newline
    // ties a part to the start of a line and so fixes its indent: a child node has two spaces, its
    // panel lines four and a bar.
    const QString expected[] = {
        "Reader: Virtual PCD 00 00\n",
        "Language: de\n",
        "Tax payer label: DE 123/456/78901 Bäckerei Müller-123\n",
        "Certificate menu: shown\n",
        "\nKarteninformationen\n  | Karteninformationen:\n  |\n  | Seriennummer:\n"
        "  |  0A1B2C3D4E5F\n",
        "\n  Seriennummer\n    | Seriennummer:\n    | 0A1B2C3D4E5F\n",
        "\n  Lebenszyklus\n    | Lebenszyklus:\n    | 03 - aktiviert\n",
        "\n  Währungscode\n    | Währungscode:\n    | 978\n",
        "\n  Länderkennzeichen\n    | Länderkennzeichen:\n    | 276\n",
        "\n  QOR lfd. Nummer\n    | QOR lfd. Nummer:\n    | 123\n",
        "\n  Hash-Länge\n    | Hash-Länge:\n    | 32\n",
        "\n  Erster Monat\n    | Erster Monat:\n    | 10/2024\n",
        "\n  Seq. Tagesabschluss\n    | Seq. Tagesabschluss:\n    | 58\n",
        "\nBuchungsmonate\n  | Buchungsmonate:\n",
        "\n  +  0 | 10/2024\n",
        "\n  +  4 | 02/2025\n",
    };
    for (const QString& part : expected) {
        EXPECT_TRUE(result.out.contains(part)) << part.toStdString();
    }
    // A month's node line is "  +  0 | 10/2024"; only a month's panel would repeat it behind "
    // | " and end it with a colon.
    EXPECT_FALSE(result.out.contains("    | +  0 | 10/2024:")) << "month panel without --months";
}

// The certificate object holds what openssl says of the card's certificate.
TEST_F(DumpRig, CertificateDetailsAgreeWithOpenSsl) {
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    const DumpResult result = RunDump({"--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.err, "");
    const QJsonObject certificate = ParseJson(result)["certificate"].toObject();

    // openssl reads the certificate from the profile's file, the dump reads it from the card, so
    // the two reach the values by separate ways.
    QProcess openssl;
    openssl.start(QStringLiteral(VENNIK_OPENSSL),
                  {"x509", "-inform", "DER", "-noout", "-subject", "-issuer", "-dates",
                   "-fingerprint", "-sha256", "-in", SimCard::ProfilePath("demo-cert.der")});
    // False after 30 seconds or if openssl could not be started.
    ASSERT_TRUE(openssl.waitForFinished(30000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    QMap<QString, QString> said;
    for (const QString& line : QString::fromUtf8(openssl.readAllStandardOutput()).split('\n')) {
        // Splits at the first "=" only: "subject=CN = X" gives the key "subject" and the value "CN
        // = X", with the later signs kept.
        said[line.section('=', 0, 0)] = line.section('=', 1);
    }
    // "Dec 15 15:24:56 2026 GMT" as ISO 8601 UTC.
    const auto iso = [](const QString& date) {
        // simplified() turns the two spaces before a one-digit day into one, so that "MMM d"
        // matches. The C locale reads the English month names whatever the system's language.
        QDateTime moment =
            QLocale::c().toDateTime(date.simplified(), QStringLiteral("MMM d HH:mm:ss yyyy 'GMT'"));
        // The quoted 'GMT' is matched as plain text, so the parsed time counts as local. This
        // relabels it as UTC without moving the clock: 15:24:56 stays 15:24:56 and the ISO text
        // ends in Z.
        moment.setTimeSpec(Qt::UTC);
        return moment.toString(Qt::ISODate);
    };
    // openssl's spelling is brought to the dump's: "CN = X" becomes "CN=X", and a fingerprint
    // "AB:CD" becomes "abcd".
    const struct {
        const char* key;
        QString expected;
    } cases[] = {
        {"subject", said["subject"].replace(" = ", "=")},
        {"issuer", said["issuer"].replace(" = ", "=")},
        {"notBefore", iso(said["notBefore"])},
        {"notAfter", iso(said["notAfter"])},
        {"sha256", said["sha256 Fingerprint"].remove(':').toLower()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A line openssl did not print gives an empty string, as does a date that cannot be
        // parsed; a key missing from the dump is empty too, and the two would agree.
        EXPECT_FALSE(c.expected.isEmpty());
        EXPECT_EQ(certificate[c.key].toString().toStdString(), c.expected.toStdString());
    }
    // The openssl call does not ask for the key, so these two are fixed values of the demo
    // certificate.
    EXPECT_EQ(certificate["keyAlgorithm"].toString(), "RSA");
    EXPECT_EQ(certificate["keyBits"].toInt(), 2048);
}

TEST_F(DumpRig, DemoCardAsJsonFieldByField) {
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    const DumpResult result = RunDump({"--json", "--lang", "de"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QJsonObject root = ParseJson(result);
    // The order is checked in the raw output, because a parsed QJsonObject no longer keeps the
    // order in which the keys were written.
    const QStringList keys{"reader",     "language",        "fields", "monthsSummary",
                           "taxIdLabel", "certificateMenu", "nodes"};
    int last = -1;
    for (const QString& key : keys) {
        const int at = result.out.indexOf("\"" + key + "\"");
        // A missing key has position -1, which is never greater than last, so one check covers
        // both absence and wrong order.
        EXPECT_GT(at, last) << key.toStdString() << " missing or out of order";
        last = at;
    }
    EXPECT_EQ(root["reader"].toString(), "Virtual PCD 00 00");
    EXPECT_EQ(root["language"].toString(), "de");
    // The TaxPayerId field below, then "-" and the ModuleNumber 123.
    EXPECT_EQ(root["taxIdLabel"].toString(), "DE 123/456/78901 Bäckerei Müller-123");
    EXPECT_TRUE(root["certificateMenu"].toBool());

    const QByteArray certificate = DemoCertificate();
    const QJsonObject fields = root["fields"].toObject();
    // toHex(' ') puts spaces only between bytes, while the field also ends in one, hence the added
    // " ". CertificateHex and CertificateBase64 must hold the same bytes.
    const std::pair<const char*, QString> expected[] = {
        {"SerialNumber", "0A1B2C3D4E5F"},
        {"LifeCycle", "03 - aktiviert"},
        {"Version", "1.0"},
        {"CurrencyCode", "978"},
        {"CountryCode", "276"},
        {"TaxPayerId", "DE 123/456/78901 Bäckerei Müller"},
        {"ModuleNumber", "123"},
        {"CertificateHex", QString::fromLatin1(certificate.toHex(' ').toUpper()) + " "},
        {"HashLength", "32"},
        {"CryptoAlgorithms", "01 0203 04"},
        {"FirstMonth", "10/2024"},
        {"LastMonth", "02/2025"},
        {"TransactionSeq", "4711"},
        {"ReportSeq", "58"},
        {"PublicKey", "85EEC64991B9C0D8F70ED3C7208A003FD65D665AF24FDDC6A7FE84722F474A44"
                      "F194761B4666DC51CFC3BEBC7A74B3D248A5B6AC8954625A8D4E8EB520D1802D"},
        {"CertificateBase64", QString::fromLatin1(certificate.toBase64())},
    };
    // With the count equal and each listed name found with its value, no further field can slip in
    // unnoticed.
    EXPECT_EQ(fields.size(), static_cast<qsizetype>(std::size(expected)));
    EXPECT_FALSE(fields.contains("LastResponse"));
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(fields[name].toString(), value) << name;
    }
    // Only the start and a minimum length are checked here; the panel of node 18 further down must
    // hold this same text in full.
    EXPECT_TRUE(root["monthsSummary"].toString().startsWith("\r"));
    EXPECT_GT(root["monthsSummary"].toString().size(), 40);

    const QJsonArray nodes = root["nodes"].toArray();
    // Nodes 0 to 18 are the fixed ones, with 18 as the parent of the five months 19 to 23. A
    // change in the card's months or in the tree moves these numbers.
    ASSERT_EQ(nodes.size(), 24);
    const QString months[] = {"+  0 | 10/2024", "+  1 | 11/2024", "+  2 | 12/2024",
                              "+  3 | 01/2025", "+  4 | 02/2025"};
    for (int i = 0; i < 24; ++i) {
        const QJsonObject node = nodes[i].toObject();
        EXPECT_EQ(node["index"].toInt(), i);
        // Without --months a month node has no "panel" key at all, not an empty one.
        EXPECT_EQ(node.contains("panel"), i <= 18) << i;
        if (i > 18) {
            EXPECT_EQ(node["parent"].toInt(), 18);
            // Node 19 is months[0] and node 23 is months[4].
            EXPECT_EQ(node["text"].toString(), months[i - 19]);
        }
    }
    // The top node carries an explicit null; a missing key would be undefined and fail isNull().
    EXPECT_TRUE(nodes[0].toObject()["parent"].isNull());
    EXPECT_EQ(nodes[7].toObject()["panel"].toString(),
              "Steuerpflichtigen-ID:\r\nDE 123/456/78901 Bäckerei Müller\r\n");
    EXPECT_EQ(nodes[18].toObject()["panel"].toString(),
              "Buchungsmonate:\r\n" + root["monthsSummary"].toString() + "\r\n");
}

TEST_F(DumpRig, MonthsAddTheReportOfEachMonth) {
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    const DumpResult result = RunDump({"--json", "--months", "--lang", "de"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QJsonArray nodes = ParseJson(result)["nodes"].toArray();
    ASSERT_EQ(nodes.size(), 24);
    for (int i = 19; i < 24; ++i) {
        const QJsonObject node = nodes[i].toObject();
        const QString panel = node["panel"].toString();
        EXPECT_TRUE(panel.startsWith(node["text"].toString() + ":\r\n")) << panel.toStdString();
        // The heading adds only three characters to the node's text, ":" and the line break, so a
        // panel with the heading alone stays well below the 40.
        EXPECT_GT(panel.size(), node["text"].toString().size() + 40) << "no report in " << i;
    }
    // Each month's report asked the card for that month alone.
    for (const char* month : {"20 24 10", "20 24 11", "20 24 12", "20 25 01", "20 25 02"}) {
        // arg() fills both places marked %1: "20 24 10" gives "D0 03 20 24 10 D1 03 20 24 10", the
        // same month at both ends of the range.
        const QString both = QString("D0 03 %1 D1 03 %1").arg(month);
        // Upper case on the log's side, so the case of its hex digits does not matter.
        EXPECT_TRUE(card.Log().toUpper().contains(both)) << month;
    }
}

TEST_F(DumpRig, FrenchNodeTexts) {
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    const DumpResult result = RunDump({"--json", "--lang", "fr"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QJsonObject root = ParseJson(result);
    EXPECT_EQ(root["language"].toString(), "fr");
    const QJsonArray nodes = root["nodes"].toArray();
    // Nodes 0 and 5 are expected in German although the language is French; the test pins this
    // mixture, so a new translation of either has to be entered here.
    const std::pair<int, QString> texts[] = {{0, "Karteninformationen"}, {1, "N° de Série"},
                                             {5, "Länderkennzeichen"},   {6, "Contribuable"},
                                             {7, "Identifiant Fiscal"},  {18, "Mois"}};
    for (const auto& [index, text] : texts) {
        EXPECT_EQ(nodes[index].toObject()["text"].toString(), text) << index;
    }
    // The fields depend on the language as well: the same state reads "03 - aktiviert" in the
    // German dump.
    EXPECT_EQ(root["fields"].toObject()["LifeCycle"].toString(), "03 - activé");
}

TEST_F(DumpRig, ExitCodes) {
    struct Case {
        const char* name;
        QString profile; // empty: no card
        // Also selects the reader that is waited on and expected in the output; 0 counts as the
        // first reader.
        int port;
        QStringList arguments;
        int exitCode;
        // Searched for within stderr. An empty text is found in any output, so the row that
        // succeeds checks nothing here.
        QString errPart;
    };
    // Refused and cut off are told apart: "6A 88" brings no data and gives 4, while in "C1 01 03
    // C2 05 31 90 00" the C2 entry announces five bytes and only 31 comes before the closing 90
    // 00, which gives 5.
    const Case cases[] = {
        {"foreign card",
         "foreign.json",
         SimCard::FirstReaderPort,
         {},
         3,
         "no card with the QOR application"},
        {"no card at all", "", 0, {}, 3, "no card with the QOR application"},
        {"named reader without card",
         "demo.json",
         SimCard::FirstReaderPort,
         {"--reader", SecondReader},
         3,
         "vennik-dump: the reader \"Virtual PCD 00 01\" holds no card\n"},
        {"named reader with a foreign card",
         "foreign.json",
         SimCard::FirstReaderPort,
         {"--reader", FirstReader},
         3,
         "vennik-dump: no card with the QOR application\n"},
        {"named reader with the card",
         "demo.json",
         SimCard::SecondReaderPort,
         {"--reader", SecondReader},
         0,
         ""},
        {"reader not attached",
         "demo.json",
         SimCard::FirstReaderPort,
         {"--reader", "Virtual PCD 00 02"},
         2,
         "no reader named \"Virtual PCD 00 02\""},
        {"status refused",
         DemoAnsweringStatus("6A 88"),
         SimCard::FirstReaderPort,
         {},
         4,
         "status could not be read"},
        {"status cut off",
         DemoAnsweringStatus("C1 01 03 C2 05 31 90 00"),
         SimCard::FirstReaderPort,
         {},
         5,
         "vennik-dump: "},
        {"bad usage", "", 0, {"--lang", "it"}, 1, "usage: vennik-dump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SimCard> card;
        // Where the row's card sits, which need not be the reader its arguments name: one row asks
        // for the empty second reader while the card is in the first.
        const char* reader = c.port == SimCard::SecondReaderPort ? SecondReader : FirstReader;
        if (!c.profile.isEmpty()) {
            card = std::make_unique<SimCard>(c.profile, c.port);
            WaitForCard(*card, reader);
        }
        const DumpResult result = RunDump(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.errPart)) << result.err.toStdString();
        if (c.exitCode == 0) {
            EXPECT_TRUE(result.out.startsWith("Reader: " + QString(reader) + "\n"));
        } else {
            // A failed run writes nothing to stdout, so a caller never gets half a dump.
            EXPECT_EQ(result.out, "");
        }
        // The card has to go before the wait below, which would otherwise wait for a card that is
        // still inserted. Without the two steps the next row could find this row's card.
        card.reset();
        ASSERT_TRUE(BlockUntilCardState(reader, false));
    }
}

// The trace shows what the viewer's card monitor shows for the same card,
// and the dump's nodes are the viewer's model's nodes.
TEST_F(DumpRig, TraceAndNodesAgreeWithTheViewersRead) {
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    // The trace goes to stderr and the JSON to stdout, so one run yields both for comparison.
    const DumpResult result = RunDump({"--trace", "--json", "--lang", "en"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();

    // Opened only after the dump program has ended, so the two reads of the card follow each
    // other. The language is the same as in the run above, since texts and panels depend on it.
    CardSession session(*access);
    session.SetLanguage(Language::English);
    ASSERT_EQ(session.Start(), 0);
    CardView& view = session.View();
    NoWindow window;
    session.CardReady(window);
    ASSERT_FALSE(window.failed);

    // A line without a colour is "default". at() throws for a colour not listed here, so a new one
    // stops the test and cannot pass unnoticed.
    const std::map<std::optional<std::uint32_t>, QString> names = {{LogColour::Blue, "blue"},
                                                                   {LogColour::Maroon, "maroon"},
                                                                   {LogColour::Red, "red"},
                                                                   {LogColour::Black, "black"},
                                                                   {std::nullopt, "default"}};
    QStringList monitor;
    for (const LogLine& line : lines.Lines()) {
        // The monitor's text is Windows-1252 and the trace is UTF-8, so it is converted before the
        // comparison; the date and time are masked on both sides.
        monitor << WithoutDateAndTime(QString("[%1] %2").arg(
            names.at(line.colour), QString::fromStdString(Utf8FromCp1252(line.text))));
    }
    QStringList trace;
    for (const QString& line : result.err.split('\n', Qt::SkipEmptyParts)) {
        trace << WithoutDateAndTime(line);
    }
    // Compares the whole lists, so number and order of the lines count too. The three lines looked
    // for next make sure that the lists are not merely both empty.
    EXPECT_EQ(trace, monitor);
    EXPECT_TRUE(trace.contains("[blue] Start-Card"));
    EXPECT_TRUE(trace.contains("[maroon] QOR gefunden in Virtual PCD 00 00"));
    EXPECT_TRUE(trace.contains("[default] Card,APDU;00 CA 01 F1 00"));

    const QJsonArray nodes = ParseJson(result)["nodes"].toArray();
    ASSERT_EQ(nodes.size(), view.Tree().Count());
    for (int i = 0; i < view.Tree().Count(); ++i) {
        const QJsonObject node = nodes[i].toObject();
        EXPECT_EQ(node["text"].toString().toStdString(), Utf8FromCp1252(view.Tree().Text(i)));
        // The run had no --months, so the month nodes after MonthsNode have no panel to compare.
        if (i <= MonthsNode) {
            // The selection comes first: QOR_ElementsChange fills the value panel for the selected
            // node, and the text is read after that.
            view.SetSelected(i);
            view.QOR_ElementsChange();
            EXPECT_EQ(node["panel"].toString().toStdString(), Utf8FromCp1252(view.Value().Text()))
                << i;
        }
    }
}

// Expects a rig with no reader attached, unlike the tests above, which need two.
TEST(NoReadersDump, ExitsTwo) {
    if (!OnRig()) {
        GTEST_SKIP() << "not running under scripts/rig";
    }
    const DumpResult result = RunDump({"--trace"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains("vennik-dump: no card reader")) << result.err.toStdString();
    // The trace is written even though the run fails, and it gives the number of readers as 00.
    EXPECT_TRUE(result.err.contains("[maroon] Anzahl der angeschlossenen Leser 00"));
    EXPECT_EQ(result.out, "");
}
} // namespace
