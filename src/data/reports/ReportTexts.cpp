// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/reports/ReportTexts.h"

#include "util/Language.h"
#include "util/Windows1252.h"

namespace {
// Picks each label in the wanted language, converts it to Windows-1252 and gathers the results in
// one ReportTexts. ReportTextsIn keeps a finished set per language and hands out a reference, so a
// caller neither converts nor copies. Labels that take a value already end in the tabs or blank
// before it, so the value can be appended directly.
ReportTexts TextsIn(Language language) {
    // The order is German, French, English. The three parameters have the same type, so swapped
    // texts would compile and show up in the wrong language.
    const auto Text = [language](const char* german, const char* french, const char* english) {
        return Cp1252(ByLanguage(language, german, french, english));
    };
    ReportTexts texts;
    // The number of tabs follows from the label's length. With tab stops every eight columns, "QOR
    // Status: " (12 characters) needs two tabs and "Steuerpflichtigen ID: " (22) needs one for
    // both values to start at column 24.
    texts.state = Text("QOR Status: \t\t", "État QOR: \t\t", "QOR state: \t\t");
    texts.taxPayer = Text("Steuerpflichtigen ID: \t", "Identifiant Fiscal: \t", "Tax payer ID: \t");
    texts.moduleNumber = Text("QOR Nummer: \t\t", "N° Consécutif QOR: \t", "QOR cons. no.: \t\t");
    texts.lastClosing =
        Text("Letzter Tagesabschl.: \t", "Dernier Rapport: \t", "Last report: \t\t");
    texts.firstSequence =
        Text("QOR Seq.nummer Start: \t", "Première N° de séquence: ", "QOR Seq.No. First: \t");
    texts.lastSequence =
        Text("QOR_Seq.nummer Ende : \t", "Dernier N° de séquence : ", "QOR Seq.No. Last: \t");
    texts.lastTransaction =
        Text("Letzte Buchung: \t", "Dernier transaction: \t", "Last transaction: \t");
    texts.turnover =
        Text("\r\n\tUmsatz:\t\t", "\r\n\tCA (chiffre d'affaires):\t\t", "\r\n\tTurnover:\t");
    texts.negativeTurnover =
        Text("\r\n\tNegativumsatz:\t", "\r\n\tCA négatif:\t", "\r\n\tTurnover Nega.: ");
    texts.vatRate = Text("\r\n\tUmsatzst.satz:\t", "\r\n\tTaux de TVA:\t", "\r\n\tVAT Rate:\t");
    // The overflow and rate change lines are complete notices without a separator at the end; a
    // value appended to them would run into the exclamation mark.
    texts.overflow =
        Text("\r\n\tUmsatzüberlauf!", "\r\n\tDépassement taux de TVA!", "\r\n\t! Overflow !");
    texts.rateChange = Text("\r\n\tÄnderung Umsatzsteuersatz!", "\r\n\tChangement taux de TVA!",
                            "\r\n\t! Change of VAT Rate !");
    texts.agencyHead = Text("\r\nContainer Agenturgeschäft:", "\r\nContainer agence d´affaires:",
                            "\r\nContainer Thirdparty:");
    texts.deliveryNoteHead = Text("\r\nContainer Lieferschein:", "\r\nContainer note de livraison:",
                                  "\r\nContainer Deliverynote:");
    texts.trainingHead =
        Text("\r\nContainer Training:", "\r\nContainer entrainement:", "\r\nContainer Training:");
    texts.transactions =
        Text("\r\n\tBuchungen:\t", "\r\n\tTransactions:\t", "\r\n\tTransactions:\t");
    return texts;
}
} // namespace

// The first call builds the sets of all three languages, whichever one it asks for, and C++ runs
// that initialization once even if threads meet here. The reference stays valid until static
// objects are destroyed at exit.
const ReportTexts& ReportTextsIn(Language language) {
    // Converted once per language: the decoder asks on every answer.
    static const ReportTexts german = TextsIn(Language::German);
    static const ReportTexts french = TextsIn(Language::French);
    static const ReportTexts english = TextsIn(Language::English);
    return ByLanguage(language, german, french, english);
}
