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
// A small tree: a group with one member, the months node and one month.
CardDump SmallDump(bool monthPanel) {
    CardDump dump;
    dump.reader = "Virtual PCD 00 00";
    dump.language = Language::French;
    dump.fields = {{"SerialNumber", "0A1B"}, {"CountryCode", "nicht implementiert"}};
    dump.monthsSummary = "\rJan\tFeb";
    dump.taxIdLabel = Cp1252("ATU1234 Bäckerei-42");
    dump.certificateMenu = true;
    dump.nodes = {
        {0, NoNode, "Karteninformationen",
         Cp1252("Karteninformationen:\r\n\r\nN° de Série:\r\n 0A1B\r\n")},
        {1, 0, Cp1252("N° de Série"), Cp1252("N° de Série:\r\n0A1B\r\n")},
        {2, NoNode, "Mois", "Mois:\r\n\rJan\tFeb\r\n"},
        {3, 2, "+  0 | 10/2024", std::nullopt},
    };
    if (monthPanel) {
        dump.nodes[3].panel = "+  0 | 10/2024:\r\n\rReport\r\n";
    }
    return dump;
}

TEST(DumpText, TreeIndentedWithPanels) {
    const std::string expected = "Reader: Virtual PCD 00 00\n"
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

TEST(DumpText, MonthPanelWhenTaken) {
    const std::string text = RenderDumpText(SmallDump(true));
    EXPECT_NE(text.find("  +  0 | 10/2024\n    | +  0 | 10/2024:\n    |\n    | Report\n"),
              std::string::npos)
        << text;
}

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
    std::size_t last = 0;
    for (const char* key : {"\"reader\"", "\"language\"", "\"fields\"", "\"monthsSummary\"",
                            "\"taxIdLabel\"", "\"certificateMenu\"", "\"nodes\""}) {
        const std::size_t at = json.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key << " out of order";
        last = at;
    }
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
    EXPECT_TRUE(nodes[0].toObject()["parent"].isNull());
    EXPECT_EQ(nodes[1].toObject()["parent"].toInt(), 0);
    EXPECT_EQ(nodes[1].toObject()["index"].toInt(), 1);
    EXPECT_EQ(nodes[1].toObject()["text"].toString(), QString::fromUtf8("N° de Série"));
    EXPECT_EQ(nodes[1].toObject()["panel"].toString(),
              QString::fromUtf8("N° de Série:\r\n0A1B\r\n"));
    EXPECT_FALSE(nodes[3].toObject().contains("panel"));
}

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
    for (int byte = 0; byte < 256; ++byte) {
        text += static_cast<char>(byte);
    }
    // Appended, not "[" + ...: g++ 12 warns falsely (-Wrestrict) on a
    // literal before a string at -O2 and above.
    std::string json = "[";
    json += JsonString(text);
    json += ']';
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(document.array()[0].toString().toStdString(), Utf8FromCp1252(text));
}
} // namespace
