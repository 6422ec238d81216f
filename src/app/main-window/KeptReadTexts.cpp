// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main-window/KeptReadTexts.h"

#include "app/look/ShownText.h"
#include "data/overview/MonthOverviewTexts.h"

// Picks the German, French or English wording for the language passed in, and builds from a
// SavedRead the caption and file name that identify it. Nothing is kept between calls, so texts
// already handed out stay in their old language until they are asked for again.
KeptReadTexts KeptReadTextsIn(Language language) {
    // The values fill KeptReadTexts by position and all are QString, so a swapped pair would still
    // compile: keep the order of the struct's fields. Each "%1" stays in the text for the caller
    // to fill.
    return {
        ShownLiteral(language, "Lesung speichern", "Enregistrer la lecture", "Save read"),
        ShownLiteral(language, "Lesung öffnen", "Ouvrir une lecture", "Open read"),
        ShownLiteral(language, "Vennik-Lesung (*.vennik)", "Lecture Vennik (*.vennik)",
                     "Vennik read (*.vennik)"),
        ShownLiteral(language, "Monatsberichte werden gelesen", "Lecture des rapports mensuels",
                     "Reading the monthly reports"),
        OverviewTextsIn(language).cancel,
        ShownLiteral(language, "Abgebrochen; keine Datei geschrieben.",
                     "Annulé ; aucun fichier écrit.", "Cancelled; no file written."),
        ShownLiteral(language,
                     "Die Karte wurde entfernt oder neu gelesen; keine Datei geschrieben.",
                     "La carte a été retirée ou relue ; aucun fichier écrit.",
                     "The card was removed or read anew; no file written."),
        ShownLiteral(language, "Keine Antwort von Karte oder Leser; keine Datei geschrieben.",
                     "Pas de réponse de la carte ou du lecteur ; aucun fichier écrit.",
                     "No answer from the card or reader; no file written."),
        ShownLiteral(language,
                     "Der PC/SC-Dienst ist nicht erreichbar (%1); keine Datei geschrieben.",
                     "Le service PC/SC est injoignable (%1) ; aucun fichier écrit.",
                     "The PC/SC service cannot be reached (%1); no file written."),
        ShownLiteral(language, "Keine vollständig gelesene Karte; keine Datei geschrieben.",
                     "Aucune carte lue entièrement ; aucun fichier écrit.",
                     "No card read whole; no file written."),
        ShownLiteral(language, "Die Datei %1 kann nicht geschrieben werden.",
                     "Le fichier %1 ne peut pas être écrit.", "The file %1 cannot be written."),
    };
}

QString SavedReadCaption(const SavedRead& read, Language language) {
    // The case matters in these patterns: MM is the month, mm the minutes. 30 November 2026
    // becomes 30.11.2026, 30/11/2026 or 2026-11-30.
    const QString at = read.readAt.toString(QString::fromLatin1(ByLanguage<const char*>(
        language, "dd.MM.yyyy HH:mm:ss", "dd/MM/yyyy HH:mm:ss", "yyyy-MM-dd HH:mm:ss")));
    // Both values go in through one arg call, so a "%1" or "%2" inside a reader's name is not
    // taken for a place marker.
    return ShownLiteral(language, "Gespeicherte Lesung vom %1, Leser %2",
                        "Lecture enregistrée du %1, lecteur %2", "Saved read of %1, reader %2")
        .arg(at, QString::fromStdString(read.reader));
}

// The name takes no language, and its date has no slash that would act as a path separator. Two
// reads of one card on the same day get the same name.
QString SuggestedReadFileName(const std::string& serial, const SavedRead& read) {
    return ShownText(serial) + QLatin1Char('-') +
           read.readAt.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".vennik");
}
