// SPDX-License-Identifier: GPL-3.0-or-later
// The interface language on the whole program: loadLang on the five windows,
// the tree nodes it renames and those it leaves German, the dialog texts,
// the certificate save dialog's filter, and the choice made by the start-up
// step from the arguments and the locale.

#include "LocaleScope.h"
#include "ProgramFixture.h"

#include "app/card-status/CardInit.h"
#include "app/card-status/CardRemErr.h"
#include "app/card-status/KomErr.h"
#include "app/certificate/CertificateMenu.h"
#include "app/main-window/MainForm.h"
#include "app/main-window/TreeNodes.h"

#include <QByteArray>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <optional>

namespace {
QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

QString NodeText(const TMainForm& main, int index) {
    const QTreeWidgetItem* item = NodeAt(*main.QOR_Elements(), index);
    return item != nullptr ? item->text(0) : QStringLiteral("<no node %1>").arg(index);
}

// The texts expected on the windows for one language. They are UTF-8 literals and go through Utf8
// before they are compared; code serves the trace and, by way of LanguageOfCode, the check of the
// session's language.
struct Shown {
    std::string code;
    // Nodes 0 to 18 in the order of the tree.
    std::vector<const char*> nodes;
    const char* cardInit;
    const char* attention;
    const char* removed;
    const char* komErr;
    const char* advice;
    const char* orText;
    const char* abort;
    QStringList filter;
};

const Shown German{
    "",
    {"Karteninformationen", "Seriennummer", "Lebenszyklus", "Version", "Währungscode",
     "Länderkennzeichen", "Karteninhaber", "Steuerpflichtigen-ID", "QOR lfd. Nummer", "Sicherheit",
     "Zertifikat", "Hash-Länge", "Kryptgraphischer Algoritmus", "Buchungen", "Erster Monat",
     "Letzter Monat", "Seq. Buchung", "Seq. Tagesabschluss", "Buchungsmonate"},
    "Karte wird eingelesen",
    "Achtung",
    "Karte wurde entfernt",
    "Kommunikationsfehler",
    "Kartenleser anschalten und QOR einstecken",
    "oder",
    "Abbrechen",
    {"Zertifikatsdatei (*.crt)"},
};

// Nodes 0, 5, 11 and 12 repeat the German column, here and in the English one. They are listed so
// that a translation of them fails the test.
const Shown French{
    "fr",
    {"Karteninformationen", "N° de Série", "Durée de vie", "Version", "Code monnaie",
     "Länderkennzeichen", "Contribuable", "Identifiant Fiscal", "N° Consécutif QOR", "Sécurité",
     "Certificat", "Hash-Länge", "Kryptgraphischer Algoritmus", "Transactions", "Premier mois",
     "Dernier mois", "N° Consécutif Transaction", "N° Consécutif Rapport", "Mois"},
    "Lecture données carte",
    "Attention",
    "Carte retirée",
    "Erreur de communication",
    "Connecter le lecteur de carte et insérer QOR",
    "ou",
    "Abandon",
    {"Fichier Certificat(*.crt)"},
};

// The English texts belong to the code "uk". Given "en", loadLang leaves the German texts in
// place, as the cases of the first test show.
const Shown English{
    "uk",
    {"Karteninformationen", "Serial no.", "Life cycle", "Version", "Currency code",
     "Länderkennzeichen", "Tax payer", "Tax payer ID", "QOR cons. no.", "Security", "Certificate",
     "Hash-Länge", "Kryptgraphischer Algoritmus", "Transactions", "First month", "Last month",
     "Seq. no. transaction", "Seq. no. Report", "Months"},
    "Reading card data",
    "Caution",
    "Card was removed",
    "Communication error",
    "Connect card reader and insert QOR",
    "or",
    "Abort",
    {"Certificate file (*.crt)"},
};

void ExpectShown(const ProgramWindows& windows, const Shown& s) {
    SCOPED_TRACE("language \"" + s.code + "\"");
    const TMainForm& main = windows.MainForm();
    // Stops this helper before the loop if the count is off. Month nodes count as well, so it can
    // be called only while the tree holds just its 19 design nodes.
    ASSERT_EQ(NodeCount(*main.QOR_Elements()), static_cast<int>(s.nodes.size()));
    for (std::size_t i = 0; i < s.nodes.size(); ++i) {
        EXPECT_EQ(NodeText(main, static_cast<int>(i)), Utf8(s.nodes[i])) << "node " << i;
    }
    EXPECT_EQ(windows.CardInit().Label1()->text(), Utf8(s.cardInit));
    EXPECT_EQ(windows.CardRemErr().Label1()->text(), Utf8(s.attention));
    EXPECT_EQ(windows.CardRemErr().Label2()->text(), Utf8(s.removed));
    EXPECT_EQ(windows.KomErr().Label1()->text(), Utf8(s.komErr));
    EXPECT_EQ(windows.KomErr().Label2()->text(), Utf8(s.advice));
    EXPECT_EQ(windows.KomErr().Label3()->text(), Utf8(s.orText));
    EXPECT_EQ(windows.KomErr().AbortButton()->text(), Utf8(s.abort));
    EXPECT_EQ(windows.Certificate().SaveDialog().Dialog().nameFilters(), s.filter);
    // Captions and menus stay German in every language.
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Vennik"));
    EXPECT_EQ(windows.KomErr().windowTitle(), QStringLiteral("Kommunikationsfehler"));
    EXPECT_EQ(main.Ansicht1()->title(), QStringLiteral("&Ansicht"));
    EXPECT_EQ(main.Zertifikat1()->title(), QStringLiteral("&Zertifikat"));
}
} // namespace

TEST(Language, LoadLangSetsEveryTextOfItsColumn) {
    struct Case {
        std::string code;
        const Shown& shown;
        // The code whose LanguageOfCode the session must report. It stands apart from shown
        // because the rows "de" and "en" keep their own code while sharing the German texts.
        std::string stored;
    };
    const Case cases[] = {
        {"fr", French, "fr"},
        {"uk", English, "uk"},
        {"", German, ""},
        // Any other code keeps the German design texts.
        {"de", German, "de"},
        {"en", German, "en"},
    };
    for (const Case& c : cases) {
        // With the locale unset, nothing but the code handed to loadLang decides what is shown.
        LocaleScope locale(nullptr);
        ProgramRun run({});
        // The start-up step chooses a language too, so it must not run between loadLang and the
        // checks, or its choice would replace the one under test.
        HoldStartUp(run);
        run.windows->MainForm().loadLang(c.code);
        EXPECT_EQ(run.windows->MainForm().Session().CurrentLanguage(), LanguageOfCode(c.stored));
        ExpectShown(*run.windows, c.shown);
    }
}

TEST(Language, FrenchKeepsTheUntranslatedNodesGerman) {
    LocaleScope locale(nullptr);
    ProgramRun run({});
    HoldStartUp(run);
    TMainForm& main = run.windows->MainForm();
    main.loadLang("fr");
    EXPECT_EQ(NodeText(main, 5), Utf8("Länderkennzeichen"));
    EXPECT_EQ(NodeText(main, 0), Utf8("Karteninformationen"));
    EXPECT_EQ(NodeText(main, 6), Utf8("Contribuable"));
}

TEST(Language, StartUpStepChoosesFromArgumentsThenLocale) {
    struct Case {
        std::vector<std::string> arguments;
        const char* locale;
        const Shown& shown;
    };
    // With both "fr" and "en" given, English wins in either order. "french" contains "fr" and "en"
    // and comes out English, even under a French locale. "f" and "r" as separate arguments do not
    // add up to "fr", and "-M" chooses nothing; both leave the choice to the locale. There "de"
    // gives German, "fr" French, and the rest, an unset locale included, English.
    const Case cases[] = {
        {{}, "de_DE.UTF-8", German},
        {{}, "fr_CA.UTF-8", French},
        {{}, "nl_BE.UTF-8", English},
        {{}, "en_US", English},
        {{"fr", "en"}, "de_DE", English},
        {{"en", "fr"}, "de_DE", English},
        {{"fr"}, "de_DE", French},
        {{"french"}, "fr_FR", English},
        {{"f", "r"}, "de_DE", German},
        {{"-M"}, "fr_BE", French},
        {{"-M", "fr"}, "de_DE", French},
        {{}, "no_NO", English},
        {{}, "C", English},
        {{}, nullptr, English},
    };
    for (const Case& c : cases) {
        LocaleScope locale(c.locale);
        ProgramRun run(c.arguments);
        // Called directly instead of waiting for the timer. The step chooses the language and then
        // looks for a reader, so the error dialog checked below already carries the chosen texts.
        run.windows->MainForm().Timer1Timer();
        SCOPED_TRACE(std::string("locale ") + (c.locale != nullptr ? c.locale : "unset") + ", " +
                     std::to_string(c.arguments.size()) + " arguments");
        EXPECT_EQ(run.windows->MainForm().Session().CurrentLanguage(),
                  LanguageOfCode(c.shown.code));
        ExpectShown(*run.windows, c.shown);
        // The double lists no reader: the error dialog comes up in the chosen language.
        EXPECT_TRUE(run.windows->KomErr().isVisible());
    }
}

TEST(Language, MonthNodesAddedLaterCarryTheirOwnLabels) {
    LocaleScope locale(nullptr);
    ProgramRun run({});
    HoldStartUp(run);
    TMainForm& main = run.windows->MainForm();
    main.loadLang("fr");
    CardView& view = main.View();
    view.Tree().AddMonthNode("+  0 | 10/2024");
    // The node was added to the view's own tree; the refresh brings it into the widget that
    // NodeText reads.
    main.RefreshCardView();
    EXPECT_EQ(NodeText(main, MonthsNode), Utf8("Mois"));
    // Nodes are numbered in the order of the tree. "Mois" is the last design node, 18, so the
    // month added beneath it becomes node 19 and shows its label as given, untouched by the
    // language.
    EXPECT_EQ(NodeText(main, MonthsNode + 1), QStringLiteral("+  0 | 10/2024"));
    // Clearing the card data keeps the language's node texts.
    view.ClearCardData();
    main.RefreshCardView();
    EXPECT_EQ(NodeText(main, 6), Utf8("Contribuable"));
    // Clearing takes the month node away again and leaves the 19 design nodes.
    EXPECT_EQ(NodeCount(*main.QOR_Elements()), DesignNodeCount);
}
