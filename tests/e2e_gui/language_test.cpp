// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer reads the demo card in each interface language: the tree's
// node texts, the life cycle of the status and a month's report head come
// out in the language the arguments or the locale chose.

#include "ViewerRig.h"

#include "app/card-status/MonForm.h"
#include "app/main-window/MainForm.h"
#include "app/main-window/TreeNodes.h"
#include "data/tree/ElementTree.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

namespace {
struct LanguageCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* locale;
    const char* lifeCycleNode;
    const char* lifeCycle;
    const char* taxPayerNode;
    const char* monthsNode;
    // The report's head lines for the selected month.
    std::vector<const char*> reportHead;
    const char* screenshot;
};

void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.name;
}

const LanguageCase Cases[] = {
    {"French",
     {"fr"},
     "de_DE.UTF-8",
     "Durée de vie",
     "03 - activé",
     "Contribuable",
     "Mois",
     {"État QOR: \t\t03", "Identifiant Fiscal: \tDE 123/456/78901 Bäckerei Müller",
      "N° Consécutif QOR: \t123", "Dernier Rapport: \t38"},
     "main-window-fr.png"},
    {"English",
     {"en"},
     "de_DE.UTF-8",
     "Life cycle",
     "03 - activated",
     "Tax payer",
     "Months",
     {"QOR state: \t\t03", "Tax payer ID: \tDE 123/456/78901 Bäckerei Müller",
      "QOR cons. no.: \t\t123", "Last report: \t\t38"},
     "main-window-en.png"},
    // The monitor switch leaves the choice to the locale.
    {"GermanWithMonitor",
     {"-M"},
     "de_AT.UTF-8",
     "Lebenszyklus",
     "03 - aktiviert",
     "Karteninhaber",
     "Buchungsmonate",
     {"QOR Status: \t\t03", "Steuerpflichtigen ID: \tDE 123/456/78901 Bäckerei Müller",
      "QOR Nummer: \t\t123", "Letzter Tagesabschl.: \t38"},
     "main-window-de.png"},
    {"FrenchByLocale",
     {},
     "fr_BE.UTF-8",
     "Durée de vie",
     "03 - activé",
     "Contribuable",
     "Mois",
     {"État QOR: \t\t03"},
     nullptr},
};

class ViewerLanguage : public ViewerRig, public testing::WithParamInterface<LanguageCase> {};

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}
} // namespace

TEST_P(ViewerLanguage, ShowsTheDemoCardInTheChosenLanguage) {
    const LanguageCase& c = GetParam();
    SetLocale(c.locale);
    SimCard card("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
    Start(c.arguments);
    ASSERT_TRUE(WaitForReadCard()) << card.Output().toStdString();

    TMainForm& main = Main();
    const QTreeWidget& tree = *main.QOR_Elements();
    EXPECT_EQ(NodeAt(tree, 2)->text(0), Utf8(c.lifeCycleNode));
    EXPECT_EQ(NodeAt(tree, 6)->text(0), Utf8(c.taxPayerNode));
    EXPECT_EQ(NodeAt(tree, MonthsNode)->text(0), Utf8(c.monthsNode));
    // Nodes without a translation stay German.
    EXPECT_EQ(NodeAt(tree, 0)->text(0), Utf8("Karteninformationen"));
    EXPECT_EQ(NodeAt(tree, 5)->text(0), Utf8("Länderkennzeichen"));

    EXPECT_EQ(Select(2), Utf8(c.lifeCycleNode) + ":\n" + Utf8(c.lifeCycle));

    const int december = MonthsNode + 3;
    ASSERT_EQ(NodeAt(tree, december)->text(0), QStringLiteral("+  2 | 12/2024"));
    const QString report = Select(december);
    EXPECT_TRUE(report.startsWith(QStringLiteral("+  2 | 12/2024:\n"))) << report.toStdString();
    for (const char* line : c.reportHead) {
        EXPECT_TRUE(report.contains(QLatin1Char('\n') + Utf8(line) + QLatin1Char('\n')))
            << line << "\nin\n"
            << report.toStdString();
    }
    // The tax payer is too long for the window: cut with a sign at its edge,
    // whole in the tool tip and for a screen reader.
    const QString taxPayer = Utf8("DE 123/456/78901 Bäckerei Müller-123");
    const ElidedLabel& label = *main.TaxIdLabel();
    EXPECT_EQ(label.FullText(), taxPayer);
    ASSERT_TRUE(label.text().endsWith(QChar(0x2026))) << label.text().toStdString();
    EXPECT_TRUE(label.text().startsWith(Utf8("DE 123/456/78901 B"))) << label.text().toStdString();
    EXPECT_TRUE(taxPayer.startsWith(label.text().chopped(1))) << label.text().toStdString();
    EXPECT_LE(label.geometry().right(), main.Client()->width() - 1);
    EXPECT_EQ(label.toolTip(), taxPayer);
    EXPECT_EQ(label.accessibleName(), taxPayer);

    if (c.screenshot != nullptr) {
        main.QOR_Elements()->expandAll();
        main.QOR_Elements()->scrollToItem(NodeAt(tree, december));
        Screenshot(main, c.screenshot);
    }
    if (windows->MonForm().isVisible()) {
        Screenshot(windows->MonForm(), "card-monitor.png");
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ViewerLanguage, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<LanguageCase>& info) {
                             return std::string(info.param.name);
                         });
