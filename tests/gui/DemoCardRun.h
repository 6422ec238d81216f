// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program run over the example demo card, answered in process by the
// virtual card's own logic behind the connector double, read as an
// insertion reads it; and what a window shows of a read, node by node.

#include "CardProfile.h"
#include "FileDialogAnswer.h"
#include "ProgramFixture.h"
#include "VirtualCard.h"

#include "app/main-window/MainForm.h"
#include "app/main-window/TreeNodes.h"
#include "card/CardFunc.h"

#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

inline DoubleCard DemoCard(std::shared_ptr<VirtualCard> card) {
    DoubleCard demo;
    demo.atr = card->Atr();
    demo.answer = [card](const Bytes& command) { return card->Answer(command); };
    return demo;
}

inline std::shared_ptr<VirtualCard> DemoVirtualCard(const char* profile = "demo.json") {
    return std::make_shared<VirtualCard>(
        LoadCardProfile(std::string(VENNIK_EXAMPLE_CARDS) + "/" + profile));
}

struct DemoCardRun {
    ProgramRun run;
    TMainForm& main;

    // withCard false: one reader, empty. readFile: named on the command line.
    explicit DemoCardRun(bool withCard = true, std::vector<std::string> arguments = {},
                         const QString& readFile = {})
        : run(
              std::move(arguments),
              [withCard](ConnectorDouble& connector) {
                  connector.readers = {"Virtual PCD 00 00"};
                  if (withCard) {
                      connector.cards[0] = DemoCard(DemoVirtualCard());
                  }
              },
              readFile),
          main(run.windows->MainForm()) {
        HoldStartUp(run);
        SetNotifyWindow(&main);
    }

    // The scan and the read, as the start-up step and the card ready give them.
    void ReadCard() {
        ASSERT_EQ(main.Session().Start(), 0);
        main.CardReady();
    }
};

// Every node's text and the panel's with it selected in the tree widget, in
// tree order; a month node's panel holds its report.
inline std::vector<std::string> ShownTexts(TMainForm& main) {
    std::vector<std::string> texts;
    QTreeWidget& tree = *main.QOR_Elements();
    tree.expandAll();
    for (int index = 0; index < NodeCount(tree); ++index) {
        tree.setCurrentItem(NodeAt(tree, index));
        texts.push_back(
            (NodeAt(tree, index)->text(0) + QLatin1Char('\n') + main.Value()->toPlainText())
                .toStdString());
    }
    return texts;
}
