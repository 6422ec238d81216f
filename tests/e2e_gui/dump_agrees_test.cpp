// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-dump and the viewer read the same card: every node of the tree
// widget has the text and, once selected, the panel the dump printed for it;
// also when the card speaks T=0, where the viewer's monitor shows the
// commands the channel sent itself.

#include "DumpProcess.h"
#include "ViewerRig.h"

#include "app/card-status/MonForm.h"
#include "app/main-window/MainForm.h"
#include "app/main-window/TreeNodes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {
struct AgreeCase {
    const char* profile;
    const char* language; // the dump's --lang and the viewer's argument
    const char* viewerArgument;
    bool t0 = false; // the card speaks T=0
};

// Every example card with the QOR application (foreign.json has none).
const AgreeCase Cases[] = {
    {"demo.json", "de", nullptr},       {"demo.json", "fr", "fr"},
    {"demo.json", "en", "en"},          {"no-months.json", "de", nullptr},
    {"no-country.json", "fr", "fr"},    {"no-months.json", "en", "en"},
    {"demo.json", "de", nullptr, true},
};

// The dump's nodes, or an empty array with a failure recorded.
QJsonArray DumpNodes(const AgreeCase& c) {
    const DumpResult dump =
        RunDump({"--json", "--months", "--reader", "Virtual PCD 00 01", "--lang", c.language});
    EXPECT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    return QJsonDocument::fromJson(dump.out.toUtf8()).object()["nodes"].toArray();
}

// The memo holds the panel as lines: any line break ends one, and the
// break after the last line starts no further line.
QString AsMemoShowsIt(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    if (text.endsWith('\n')) {
        text.chop(1);
    }
    return text;
}

class DumpAndViewer : public ViewerRig, public testing::WithParamInterface<AgreeCase> {};
} // namespace

TEST_P(DumpAndViewer, ShowTheSameNodesAndPanels) {
    const AgreeCase& c = GetParam();
    SimCard card(c.profile, SimCard::SecondReaderPort, c.t0 ? QStringList{"--t0"} : QStringList{});
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();

    const QJsonArray nodes = DumpNodes(c);
    ASSERT_FALSE(nodes.isEmpty());

    std::vector<std::string> arguments;
    if (c.viewerArgument != nullptr) {
        arguments.emplace_back(c.viewerArgument);
    }
    Start(arguments);
    ASSERT_TRUE(WaitForReadCard()) << card.Output().toStdString();

    const QTreeWidget& tree = *Main().QOR_Elements();
    ASSERT_EQ(NodeCount(tree), nodes.size());
    for (const QJsonValue& value : nodes) {
        const QJsonObject node = value.toObject();
        const int index = node["index"].toInt();
        const QTreeWidgetItem* item = NodeAt(tree, index);
        ASSERT_NE(item, nullptr) << index;
        EXPECT_EQ(item->text(0), node["text"].toString()) << index;
        const QJsonValue parent = node["parent"];
        EXPECT_EQ(AbsoluteIndex(tree, item->parent()), parent.isNull() ? -1 : parent.toInt())
            << index;
        ASSERT_TRUE(node.contains("panel")) << index;
        EXPECT_EQ(Select(index), AsMemoShowsIt(node["panel"].toString()))
            << "node " << index << " " << item->text(0).toStdString();
    }

    const QStringList monitor = windows->MonForm().Mess()->toPlainText().split('\n');
    EXPECT_TRUE(monitor.contains(c.t0 ? "Protokoll T=0" : "Protokoll T=1"));
    // The status: the command again with its length, then GET RESPONSE.
    EXPECT_EQ(monitor.contains("Card,APDU;00 CA 01 F1 51 (auto)"), c.t0);
    EXPECT_EQ(monitor.contains("Card,APDU;00 C0 00 00 51 (auto)"), c.t0);
}

INSTANTIATE_TEST_SUITE_P(ExampleCards, DumpAndViewer, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<AgreeCase>& info) {
                             QString name = QString::fromLatin1(info.param.profile);
                             name.chop(5);
                             name.remove('-');
                             return name.toStdString() + "_" + info.param.language +
                                    (info.param.t0 ? "_t0" : "");
                         });
