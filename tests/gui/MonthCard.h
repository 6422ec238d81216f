// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program run whose card answers the report command: its month nodes are
// listed as a read would list them, and selecting one in the tree widget
// fetches and shows that month's report.

#include "ProgramFixture.h"

#include "app/main-window/MainForm.h"
#include "app/main-window/TreeNodes.h"
#include "data/reports/MonthLabel.h"
#include "data/tree/ElementTree.h"
#include "util/HexText.h"

#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

// A report as the demo card gives it: two VAT containers (negative turnover,
// overflow and change of rate among them) and the three special containers.
inline const std::string FullReport =
    "C1 01 03 C2 0B 41 54 55 31 32 33 34 35 36 37 38 C3 01 7B C4 01 26 D2 02 07 81 "
    "D3 02 0C 08 CB 02 0C 08 "
    "E1 00 D8 06 00 00 22 98 00 0C D9 06 00 00 00 04 59 0D DA 02 19 00 DD 00 "
    "E2 00 D8 06 00 00 06 11 51 0C DA 02 07 00 DE 00 "
    "E7 00 D8 06 00 00 00 31 00 0C D9 01 05 "
    "E8 00 D8 06 00 00 01 42 30 0C D9 01 11 "
    "E9 00 D8 06 00 00 00 00 50 0C D9 01 01 DD 00";

struct MonthCardRun {
    // The report's data for a month (YYYYMM, as the command carries it).
    using Reports = std::function<std::string(const std::string& month)>;

    ProgramRun run;
    TMainForm& main;

    MonthCardRun(const std::string& languageCode, int months, Reports reports)
        : MonthCardRun(languageCode, Distances(months), std::move(reports)) {}

    // The month nodes of distances from 10/2024, in the order given.
    MonthCardRun(const std::string& languageCode, const std::vector<int>& distances,
                 Reports reports)
        : run({},
              [reports](ConnectorDouble& card) {
                  card.readers = {"Virtual PCD 00 00"};
                  card.cards[0].answer = [reports](const Bytes& command) {
                      // 80 42 ... D0 03 first month at 17 to 19.
                      std::string answer = "90 00";
                      if (command.size() > 19 && command[0] == 0x80 && command[1] == 0x42) {
                          const std::string month = BytesToHexText(
                              std::string(command.begin() + 17, command.begin() + 20));
                          answer = reports(month.substr(0, 2) + month.substr(3, 2) +
                                           month.substr(6, 2)) +
                                   " 90 00";
                      }
                      const std::string bytes = HexTextToBytes(answer);
                      return Bytes(bytes.begin(), bytes.end());
                  };
              }),
          main(run.windows->MainForm()) {
        // The start-up step would choose the language anew and scan.
        main.Timer1()->stop();
        run.connector->ListReaders();
        run.connector->SetUseReaderNum(0);
        run.connector->ConnectCard();
        main.loadLang(languageCode);
        main.View().ClearCardData();
        for (const int distance : distances) {
            main.View().Tree().AddMonthNode(MonthLabel(distance, 10, 2024));
        }
        main.RefreshCardView();
        main.QOR_Elements()->expandAll();
    }

    static std::vector<int> Distances(int months) {
        std::vector<int> distances;
        for (int distance = 0; distance < months; ++distance) {
            distances.push_back(distance);
        }
        return distances;
    }

    // Selects month node distance (from 10/2024) as a click would; the
    // panel's text then.
    QString SelectMonth(int distance) {
        QTreeWidget& tree = *main.QOR_Elements();
        tree.setCurrentItem(NodeAt(tree, MonthsNode + 1 + distance));
        return main.Value()->toPlainText();
    }
};
