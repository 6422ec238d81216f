// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The comparison's texts in the interface language: each finding's
// severity, kind, subject and values (amounts also in money as the overview
// shows them, rates in percent), the finding as one line, the summary line,
// and the comparison window's and record's own texts. The dump, the window
// and the record show the same texts.

#include "data/compare/ReadComparison.h"
#include "data/reports/CardCurrency.h"
#include "util/Language.h"

#include <QString>

#include <vector>

struct ComparisonTexts {
    QString title;       // "Vergleich zweier Lesungen"
    QString menuCompare; // "&Vergleichen mit…"
    QString chooseTitle; // the file dialog's title
    QString older;       // "Ältere Lesung"
    QString newer;       // "Neuere Lesung"
    QString card;        // the card in the reader, in place of a file's name
    QString digest;      // "SHA-256"
    QString severity;    // the table's heads
    QString kind;
    QString subject;
    QString olderValue;
    QString newerValue;
    QString findings; // the table's accessible name
    QString savePdf;  // "Als &PDF speichern…"
    QString pdfFilter;
    QString close;       // "&Schließen"
    QString writeFailed; // "%1": the file's path
    QString readOfAt;    // "%1, gelesen am %2, Leser %3"
};

ComparisonTexts ComparisonTextsIn(Language language);

QString SeverityText(FindingSeverity severity, Language language);
QString KindText(FindingKind kind, Language language);
// The field or month a finding concerns, "11/2024, Umsatz 1"; empty for a
// finding of the whole read.
QString SubjectText(const Finding& finding, Language language);
// value of finding (its older or newer) for people: "00001610020 (16.100,20
// €)", "19,00 %", "ja", a time of reading; "—" where the read has none.
QString ValueText(const Finding& finding, const std::string& value, const CardCurrency& currency,
                  Language language);
// The finding as one line: "schwer: Bericht eines abgeschlossenen Monats
// geändert: 11/2024, Umsatz 1: … → …".
QString FindingLine(const Finding& finding, const CardCurrency& currency, Language language);
// "2 schwere Befunde, 3 Hinweise".
QString SummaryLine(const std::vector<Finding>& findings, Language language);
// A time of reading as the record and the window show it.
QString ReadTimeText(const QDateTime& at, Language language);
