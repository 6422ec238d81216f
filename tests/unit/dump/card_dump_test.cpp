// SPDX-License-Identifier: GPL-3.0-or-later
// Taking the dump of a card view: every node with the panel its selection
// shows; month nodes only with --months, which asks the card for each report.

#include "CardDump.h"
#include "ConnectorDouble.h"
#include "card/NamedReaderConnector.h"
#include "util/Windows1252.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// Builds a card view without a card and checks what TakeCardDump makes of it. ReadView fills some
// fields, adds two month nodes and installs a callback that notes which months were asked for, so
// a test can tell a listed month from a queried one. The callback captures this, so a ReadView
// must stay where it was constructed. Further tests cover the field list of DumpFields and
// NamedReaderConnector, which shows one reader of an inner connector under index 0.
struct ReadView {
    CardView view;
    std::vector<std::string> reportsAsked;

    ReadView() {
        view.ClearCardData();
        view.Data().SerialNumber = "0A1B";
        view.Data().TaxPayerId = "ATU1234";
        view.Data().ModuleNumber = "42";
        view.MonthsSummary() = "\rSummary";
        view.BindMonthsNode();
        view.Tree().AddMonthNode("+  0 | 10/2024");
        view.Tree().AddMonthNode("+  1 | 11/2024");
        view.SetShowMonthReport([this](const std::string& label, Memo& memo) {
            reportsAsked.push_back(label);
            memo.AddLine("report of " + label);
        });
        view.SetSelected(0);
        view.QOR_ElementsChange();
    }
};

TEST(CardDump, EveryNodeWithItsPanel) {
    ReadView read;
    const CardDump dump = TakeCardDump(read.view, "Reader", Language::French, false);
    EXPECT_EQ(dump.reader, "Reader");
    // The language is recorded but translates nothing here: the panels below keep the view's
    // German captions.
    EXPECT_EQ(dump.language, Language::French);
    // Tax payer and module number, joined by a hyphen.
    EXPECT_EQ(dump.taxIdLabel, "ATU1234-42");
    EXPECT_EQ(dump.monthsSummary, "\rSummary");
    // Nodes 0 to 18 are there without month nodes, and the two months add 19 and 20.
    ASSERT_EQ(dump.nodes.size(), 21u);
    for (int index = 0; index < 21; ++index) {
        const DumpNode& node = dump.nodes[static_cast<std::size_t>(index)];
        EXPECT_EQ(node.index, index);
        EXPECT_EQ(node.parent, read.view.Tree().Parent(index));
        EXPECT_EQ(node.text, read.view.Tree().Text(index));
        // Without month reports the panels end at MonthsNode; the months after it are listed, but
        // have no panel.
        EXPECT_EQ(node.panel.has_value(), index <= MonthsNode) << index;
    }
    EXPECT_EQ(dump.nodes[1].panel, "Seriennummer:\r\n0A1B\r\n");
    EXPECT_EQ(dump.nodes[5].panel, Cp1252("Länderkennzeichen:\r\nnicht implementiert\r\n"));
    // The summary brings its own leading carriage return, hence the "\r\n\r" after the caption.
    EXPECT_EQ(dump.nodes[18].panel, "Buchungsmonate:\r\n\rSummary\r\n");
    // Position 0 means that the root panel begins with this text; what follows it is left open.
    EXPECT_EQ(dump.nodes[0].panel->find("Karteninformationen:\r\n\r\nSeriennummer:\r\n 0A1B\r\n"),
              0u);
    EXPECT_TRUE(read.reportsAsked.empty()) << "a month's report was asked without --months";
}

TEST(CardDump, MonthPanelsWithMonths) {
    ReadView read;
    const CardDump dump = TakeCardDump(read.view, "Reader", Language::German, true);
    // Reports are asked once a month and in tree order, as the callback's list shows.
    EXPECT_EQ(read.reportsAsked, (std::vector<std::string>{"+  0 | 10/2024", "+  1 | 11/2024"}));
    EXPECT_EQ(dump.nodes[20].panel, "+  1 | 11/2024:\r\nreport of +  1 | 11/2024\r\n");
    EXPECT_EQ(dump.nodes[19].parent, MonthsNode);
}

// A period asks only its months' reports; the other month nodes are listed
// without a panel.
TEST(CardDump, MonthPanelsOfThePeriodAlone) {
    struct Case {
        MonthPeriod period;
        std::vector<std::string> asked;
    };
    // Both bounds belong to the period, and nullopt leaves that side open: from 11/2024 on drops
    // October, up to 10/2024 drops November. The last period starts after both months, so nothing
    // is asked.
    const Case cases[] = {
        {{MonthCount("11/2024"), std::nullopt}, {"+  1 | 11/2024"}},
        {{std::nullopt, MonthCount("10/2024")}, {"+  0 | 10/2024"}},
        {{MonthCount("10/2024"), MonthCount("11/2024")}, {"+  0 | 10/2024", "+  1 | 11/2024"}},
        {{MonthCount("12/2024"), MonthCount("12/2025")}, {}},
    };
    for (const Case& c : cases) {
        ReadView read;
        const CardDump dump = TakeCardDump(read.view, "Reader", Language::German, true, c.period);
        EXPECT_EQ(read.reportsAsked, c.asked);
        ASSERT_EQ(dump.nodes.size(), 21u);
        for (int index : {19, 20}) {
            const DumpNode& node = dump.nodes[static_cast<std::size_t>(index)];
            // The expected panel follows from the same list as the expected questions, so a month
            // that was not asked must have no panel.
            const bool asked =
                std::find(c.asked.begin(), c.asked.end(), node.text) != c.asked.end();
            EXPECT_EQ(node.panel.has_value(), asked) << node.text;
        }
    }
}

TEST(CardDump, CardOfTheReportsFromTheStatus) {
    ReadView read;
    const CardDump dump = TakeCardDump(read.view, "Reader", Language::German, false);
    // Serial number and tax payer identify the card; the module number is no part of it.
    EXPECT_EQ(dump.card, (ReportingCard{"0A1B", "ATU1234"}));
}

TEST(CardDump, FieldsInStoreOrderWithoutLastResponse) {
    CardData data;
    // Filled so that it would show up in the list if it were not left out.
    data.LastResponse = "90 00";
    data.CertificateBase64 = "MII=";
    const std::vector<DumpField> fields = DumpFields(data);
    std::vector<std::string> names;
    for (const DumpField& field : fields) {
        names.push_back(field.name);
    }
    // Fields that were never set are listed too, so the list has the same names for an empty card.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "SerialNumber", "LifeCycle", "Version", "CurrencyCode", "CountryCode",
                         "TaxPayerId", "ModuleNumber", "CertificateHex", "HashLength",
                         "CryptoAlgorithms", "FirstMonth", "LastMonth", "TransactionSeq",
                         "ReportSeq", "PublicKey", "CertificateBase64"}));
    EXPECT_EQ(fields.back().value, "MII=");
}

TEST(NamedReaderConnector, ShowsTheNamedReaderAlone) {
    struct Case {
        std::vector<std::string> readers;
        std::string name;
        std::vector<std::string> listed;
        // -1 when the name is not among the readers.
        int innerIndex; // what index 0 selects underneath
    };
    // Names must match exactly: "b" does not find reader B.
    const Case cases[] = {
        {{"A", "B", "C"}, "B", {"B"}, 1},
        {{"A", "B", "C"}, "C", {"C"}, 2},
        {{"A"}, "A", {"A"}, 0},
        {{"A", "B"}, "b", {}, -1},
        {{}, "A", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto inner = std::make_unique<ConnectorDouble>();
        inner->readers = c.readers;
        // Fetched before the move, because inner is null afterwards; the record is still read
        // through it once the connector belongs to named.
        const auto used = inner->used;
        NamedReaderConnector named(std::move(inner), c.name);
        EXPECT_EQ(named.ListReaders(), !c.listed.empty());
        EXPECT_EQ(named.ReaderList(), c.listed);
        EXPECT_EQ(named.NumReaders(), static_cast<int>(c.listed.size()));
        named.SetUseReaderNum(0);
        // Index 0 outside is translated to the reader's place inside, 1 for B among A, B and C. An
        // unknown name passes -1 on, so no other reader is selected by mistake.
        EXPECT_EQ(*used, std::vector<int>{c.innerIndex});
        EXPECT_EQ(named.UseReaderNum(), c.innerIndex >= 0 ? 0 : -1);
    }
}
} // namespace
