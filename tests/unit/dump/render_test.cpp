// SPDX-License-Identifier: GPL-3.0-or-later
// The text and JSON forms of a card dump, from dumps made by hand.

#include "DumpJson.h"
#include "DumpText.h"
#include "util/Windows1252.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {
// A card read at 16:45:12 an hour east of UTC, over T=1.
ReadIdentity CardRead() {
    // The values are fixed so that the tests below can spell out whole outputs. Tests that need
    // another origin copy this one and change single members.
    ReadIdentity read;
    // The offset of 3600 seconds is printed as "+01:00" in both forms. The time stays 16:45:12 as
    // given and isn't shifted to UTC.
    read.readAt = QDateTime(QDate(2026, 11, 30), QTime(16, 45, 12), Qt::OffsetFromUTC, 3600);
    read.reader = "Virtual PCD 00 00";
    read.atr = {0x3B, 0x80, 0x80, 0x01, 0x01};
    // The code is one more than the protocol's own number: 2 is printed as "T=1" and 1 as "T=0",
    // while 0 stands for a protocol not known.
    read.protocol = 2;
    read.program = "vennik-dump";
    read.programVersion = "1.4.0";
    return read;
}

// A small tree: a group with one member, the months node and one month.
CardDump SmallDump(bool monthPanel) {
    CardDump dump;
    dump.read = CardRead();
    // The dump holds a reader name of its own beside the one in read. The text's first line is
    // taken from this one, so changing read.reader alone leaves that line as it is.
    dump.reader = "Virtual PCD 00 00";
    dump.language = Language::French;
    // The order matters: "SerialNumber" before "CountryCode" isn't alphabetical, so a renderer
    // that sorted the fields would be caught.
    dump.fields = {{"SerialNumber", "0A1B"}, {"CountryCode", "nicht implementiert"}};
    dump.monthsSummary = "\rJan\tFeb";
    // Card texts in a dump are Windows-1252 while this source is UTF-8, so a literal with "ä" or
    // "°" has to pass through Cp1252 first. Both renderers turn it back into UTF-8.
    dump.taxIdLabel = Cp1252("ATU1234 Bäckerei-42");
    dump.certificateMenu = true;
    // A node is its index, its parent's index, its text and its panel. The index equals the
    // position in the list, so the month with parent 2 hangs under "Mois". NoNode marks a root,
    // and std::nullopt a panel that wasn't taken.
    dump.nodes = {
        {0, NoNode, "Karteninformationen",
         Cp1252("Karteninformationen:\r\n\r\nN° de Série:\r\n 0A1B\r\n")},
        {1, 0, Cp1252("N° de Série"), Cp1252("N° de Série:\r\n0A1B\r\n")},
        {2, NoNode, "Mois", "Mois:\r\n\rJan\tFeb\r\n"},
        {3, 2, "+  0 | 10/2024", std::nullopt},
    };
    // Position 3 is the month, the one node without a panel so far. The lone "\r" after the first
    // "\r\n" is deliberate input: the text form has to count it as a line end, and the JSON has to
    // keep it.
    if (monthPanel) {
        dump.nodes[3].panel = "+  0 | 10/2024:\r\n\rReport\r\n";
    }
    return dump;
}

// Compares the whole text, so blank lines and indentation count too. A node is indented two spaces
// per level and its panel two more, behind "| ". An empty panel line becomes a bare "|" with no
// space after it. "Mois:\r\n\rJan\tFeb\r\n" gives three lines, "Mois:", an empty one and
// "Jan\tFeb", because a lone "\r" ends a line as "\r\n" does. The month has no panel and so prints
// its own line alone.
TEST(DumpText, TreeIndentedWithPanels) {
    const std::string expected = "Reader: Virtual PCD 00 00\n"
                                 "Read at: 2026-11-30T16:45:12+01:00\n"
                                 "Program: vennik-dump 1.4.0\n"
                                 "Language: fr\n"
                                 "Tax payer label: ATU1234 Bäckerei-42\n"
                                 "Certificate menu: shown\n"
                                 "\n"
                                 "Karteninformationen\n"
                                 "  | Karteninformationen:\n"
                                 "  |\n"
                                 "  | N° de Série:\n"
                                 "  |  0A1B\n"
                                 "\n"
                                 "  N° de Série\n"
                                 "    | N° de Série:\n"
                                 "    | 0A1B\n"
                                 "\n"
                                 "Mois\n"
                                 "  | Mois:\n"
                                 "  |\n"
                                 "  | Jan\tFeb\n"
                                 "\n"
                                 "  +  0 | 10/2024\n";
    EXPECT_EQ(RenderDumpText(SmallDump(false)), expected);
}

// The month sits at level one, so its panel lines start with four spaces. "\r\n\r" again yields
// one empty line between the title and "Report".
TEST(DumpText, MonthPanelWhenTaken) {
    const std::string text = RenderDumpText(SmallDump(true));
    EXPECT_NE(text.find("  +  0 | 10/2024\n    | +  0 | 10/2024:\n    |\n    | Report\n"),
              std::string::npos)
        << text;
}

// Covers the other value of the two header lines that the full comparison above fixes as "fr" and
// "shown".
TEST(DumpText, HiddenCertificateMenuAndGermanLanguage) {
    CardDump dump = SmallDump(false);
    dump.certificateMenu = false;
    dump.language = Language::German;
    const std::string text = RenderDumpText(dump);
    EXPECT_NE(text.find("Language: de\n"), std::string::npos);
    EXPECT_NE(text.find("Certificate menu: hidden\n"), std::string::npos);
}

TEST(DumpJson, KeysInTheGivenOrderAndValues) {
    const std::string json = RenderDumpJson(SmallDump(false));
    // Zero works as a start because the opening brace stands at position 0, so even the first key
    // has to come later.
    std::size_t last = 0;
    for (const char* key :
         {"\"read\"", "\"reader\"", "\"language\"", "\"fields\"", "\"monthsSummary\"",
          "\"taxIdLabel\"", "\"certificateMenu\"", "\"nodes\""}) {
        // The search includes the closing quote, so "read" can't match "readAt". It finds the
        // first occurrence in the whole output; for "reader" that is the one inside the "read"
        // object, which still lies between its neighbours here.
        const std::size_t at = json.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key << " out of order";
        last = at;
    }
    // Order has to be checked on the raw string, since QJsonObject sorts its keys and loses the
    // order they were written in.
    EXPECT_LT(json.find("\"SerialNumber\""), json.find("\"CountryCode\""));

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject root = document.object();
    EXPECT_EQ(root["reader"].toString(), "Virtual PCD 00 00");
    EXPECT_EQ(root["language"].toString(), "fr");
    EXPECT_EQ(root["fields"].toObject()["CountryCode"].toString(), "nicht implementiert");
    EXPECT_EQ(root["monthsSummary"].toString(), "\rJan\tFeb");
    EXPECT_EQ(root["taxIdLabel"].toString(), QString::fromUtf8("ATU1234 Bäckerei-42"));
    EXPECT_TRUE(root["certificateMenu"].toBool());

    const QJsonArray nodes = root["nodes"].toArray();
    ASSERT_EQ(nodes.size(), 4);
    // A root's parent is written as null, not as the number behind NoNode, so a reader of the JSON
    // needn't know that constant.
    EXPECT_TRUE(nodes[0].toObject()["parent"].isNull());
    EXPECT_EQ(nodes[1].toObject()["parent"].toInt(), 0);
    EXPECT_EQ(nodes[1].toObject()["index"].toInt(), 1);
    EXPECT_EQ(nodes[1].toObject()["text"].toString(), QString::fromUtf8("N° de Série"));
    EXPECT_EQ(nodes[1].toObject()["panel"].toString(),
              QString::fromUtf8("N° de Série:\r\n0A1B\r\n"));
    // A panel not taken leaves the key out altogether; it isn't written as null or as an empty
    // string.
    EXPECT_FALSE(nodes[3].toObject().contains("panel"));
}

// What made the dump, in the text's header lines and the JSON's "read"
// object: a card over T=1, the same card's read file, a card over T=0 read
// at UTC, and no card connected, whose time and protocol are not known.
TEST(DumpJson, ReadSaysWhatMadeTheDump) {
    struct Case {
        const char* name;
        ReadIdentity read;
        const char* readAt;
        const char* protocol; // "" for null
        // An empty list skips the check of the text form for that case.
        std::vector<std::string> textLines;
    };
    ReadIdentity file = CardRead();
    // Setting the file identity is the sole difference from the card's case. It adds one line to
    // the text and one key to "read", and changes nothing else that is checked.
    file.file = ReadFileIdentity{"/tmp/Bäckerei.vennik", std::string(64, 'a')};
    ReadIdentity t0 = CardRead();
    // A time in UTC ends in "Z", not in "+00:00".
    t0.readAt = QDateTime(QDate(2027, 1, 3), QTime(9, 0, 5), Qt::UTC);
    // The name is already UTF-8 and must come out of "read" unchanged. The text still says
    // "Virtual PCD 00 00", as that line uses the dump's own reader.
    t0.reader = "Lesegerät 00 01";
    t0.atr = {0x3B, 0x80, 0x00};
    t0.protocol = 1;
    t0.program = "vennik";
    ReadIdentity unknown = CardRead();
    // A default QDateTime is invalid, which has to become null in the JSON.
    unknown.readAt = QDateTime();
    unknown.protocol = 0;
    const Case cases[] = {
        {"card",
         CardRead(),
         "2026-11-30T16:45:12+01:00",
         "T=1",
         {"Reader: Virtual PCD 00 00", "Read at: 2026-11-30T16:45:12+01:00",
          "Program: vennik-dump 1.4.0", "Language: fr"}},
        {"file",
         file,
         "2026-11-30T16:45:12+01:00",
         "T=1",
         {"Reader: Virtual PCD 00 00",
          "Read file: /tmp/Bäckerei.vennik, SHA-256 " + std::string(64, 'a'),
          "Read at: 2026-11-30T16:45:12+01:00", "Program: vennik-dump 1.4.0", "Language: fr"}},
        {"T=0",
         t0,
         "2027-01-03T09:00:05Z",
         "T=0",
         {"Reader: Virtual PCD 00 00", "Read at: 2027-01-03T09:00:05Z", "Program: vennik 1.4.0",
          "Language: fr"}},
        {"no card connected", unknown, "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardDump dump = SmallDump(false);
        dump.read = c.read;
        const std::string json = RenderDumpJson(dump);
        // rfind with position 0 tests for a prefix: "read" has to be the first key, and "readAt"
        // the first within it.
        EXPECT_EQ(json.rfind("{\n  \"read\": {\"readAt\": ", 0), 0u) << json.substr(0, 200);
        const QJsonObject read =
            QJsonDocument::fromJson(QByteArray::fromStdString(json)).object()["read"].toObject();
        // Counting the keys catches an extra one that the single checks below would miss. Six are
        // there for a card, and "readFile" is the seventh.
        EXPECT_EQ(read.keys().size(), c.read.file ? 7 : 6);
        if (*c.readAt == '\0') {
            EXPECT_TRUE(read["readAt"].isNull());
        } else {
            EXPECT_EQ(read["readAt"].toString(), c.readAt);
        }
        EXPECT_EQ(read["reader"].toString().toStdString(), c.read.reader);
        // The T=0 case is the one with a three-byte ATR, so the length picks the expected text.
        EXPECT_EQ(read["atr"].toString().toStdString(),
                  c.read.atr.size() == 3 ? "3B 80 00" : "3B 80 80 01 01");
        if (*c.protocol == '\0') {
            EXPECT_TRUE(read["protocol"].isNull());
        } else {
            EXPECT_EQ(read["protocol"].toString(), c.protocol);
        }
        EXPECT_EQ(read["program"].toString().toStdString(), c.read.program);
        EXPECT_EQ(read["programVersion"].toString(), "1.4.0");
        EXPECT_EQ(read.contains("readFile"), c.read.file.has_value());
        if (c.read.file) {
            EXPECT_EQ(read["readFile"].toObject()["name"].toString(),
                      QString::fromUtf8("/tmp/Bäckerei.vennik"));
            EXPECT_EQ(read["readFile"].toObject()["sha256"].toString().toStdString(),
                      c.read.file->sha256);
        }
        if (!c.textLines.empty()) {
            std::string head;
            for (const std::string& line : c.textLines) {
                head += line + "\n";
            }
            // The lines are joined before the comparison, so they must stand at the very top, in
            // this order and with nothing between them.
            EXPECT_EQ(RenderDumpText(dump).rfind(head, 0), 0u) << RenderDumpText(dump);
        }
    }
}

// Unlike the text form, the JSON keeps the panel's "\r\n\r" exactly, with no splitting into lines.
TEST(DumpJson, MonthPanelWhenTaken) {
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(RenderDumpJson(SmallDump(true))));
    EXPECT_EQ(document.object()["nodes"].toArray()[3].toObject()["panel"].toString(),
              "+  0 | 10/2024:\r\n\rReport\r\n");
}

TEST(DumpJson, StringEscapes) {
    struct Case {
        std::string text; // Windows-1252
        std::string json; // UTF-8
    };
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"a\r\nb\tc", "\"a\\r\\nb\\tc\""},
        {std::string("nul\0end", 7), "\"nul\\u0000end\""},
        {"\x1F", "\"\\u001F\""},
        {Cp1252("Länderkennzeichen"), "\"Länderkennzeichen\""},
        {"\x80", "\"€\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonString(c.text), c.json);
    }
}

TEST(DumpJson, EveryControlByteParsesBack) {
    std::string text;
    // The counter is an int because a char can't reach 256 and the loop wouldn't end.
    for (int byte = 0; byte < 256; ++byte) {
        text += static_cast<char>(byte);
    }
    // Appended, not "[" + ...: g++ 12 warns falsely (-Wrestrict) on a
    // literal before a string at -O2 and above.
    std::string json = "[";
    // The string is put in an array because a QJsonDocument has an object or an array at its root,
    // not a bare string.
    json += JsonString(text);
    json += ']';
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    // The expected value comes from the same code page conversion, so this checks that escaping
    // and parsing lose no byte, not what each byte maps to.
    EXPECT_EQ(document.array()[0].toString().toStdString(), Utf8FromCp1252(text));
}
} // namespace
