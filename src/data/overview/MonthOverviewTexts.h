// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The month overview's texts in the interface language: the window's title
// and controls, the column heads, the cells (amounts in money, rates in
// percent, a refused month's status word, the flags), the totals, the notes
// on what no total counts and how the amounts were read. The window and the
// audit record show the same texts.

#include "data/overview/MonthOverview.h"
#include "data/reports/CardCurrency.h"
#include "util/Language.h"

#include <QList>
#include <QString>
#include <QStringList>

// The captions of buttons and labels carry their access keys, "&Von".
struct OverviewTexts {
    QString title;      // "Monatsübersicht"
    QString cancel;     // "&Abbrechen"
    QString from;       // the period's first month
    QString to;         // the period's last month
    QString exportFile; // "&Exportieren…"
    QString print;      // "&Drucken…"
    QString savePdf;    // "Als &PDF speichern…"
    QString pdfFilter;
    QString month;     // the first column's head
    QString flags;     // the last column's head
    QString total;     // the totals row's first cell
    QString cardGone;  // the fetch ended by the card's removal or a fresh read
    QString cancelled; // the fetch ended by Cancel
    // "Von" names a month after "Bis".
    QString periodInverted;
    QString exportFilter;
    QString exportFailed; // "%1": the file's path
    // What a screen reader says of the table and the chart.
    QString tableName;
    QString tableDescription;
    QString chartName;
    // The fetch ended by a report command without answer: from the card or
    // reader, or the PC/SC service gone ("%1": the call and its error).
    QString noAnswer;
    QString serviceGone;
};

const OverviewTexts& OverviewTextsIn(Language language);

// "Fetching 11/2024 (2 of 36)"; done counts from 0.
QString FetchingText(const std::string& month, int done, int count, Language language);
// "Umsatz 1", "Buchungen Lieferschein", ...
QString ColumnHead(const OverviewColumn& column, Language language);
// The first cell after the month of a refused month: "abgelehnt 6A 88",
// "Antwort zu lang (1100 Bytes)", "nicht lesbar: …".
QString RefusedText(const OverviewRow& row, Language language);
// Why a month's report does not decode, "Monatsbericht unvollständig: 77
// Bytes, Eintrag bis Byte 79".
QString ConversionFaultText(const ConversionFault& fault, Language language);
// The note on a month whose report does not decode, naming the month.
QString UnreadableNote(const OverviewRow& row, Language language);
// The flags of a month, "Überlauf 1, Satzänderung 2".
QString FlagsText(const std::vector<OverviewFlag>& flags, Language language);
// The note on a cell no total counts, "01/2025, Umsatz 1: 0000119:560 zählt in
// keiner Summe"; for a container held twice it says which copy the total
// counts, or that it counts neither.
QString ExclusionNote(const OverviewExclusion& exclusion, const OverviewColumn& column,
                      Language language);
// The note on a month the card's list names listed times, "02/2025: die
// Karte führt den Monat 2-mal auf; er ist einmal gefragt und gezählt".
QString ListedTwiceNote(const std::string& month, int listed, Language language);
// "Beträge: Karteneinheiten als 1/100 EUR, aus Währungscode 978".
QString AmountReading(const CardCurrency& currency, Language language);

// The chart's bars as text, for a screen reader: each month's turnover per
// VAT container in money, "10/2024: Container 1 22.980,00 €, Container 2
// 6.115,10 €; 11/2024: …", a refused month's status text, "kein Umsatz" for
// a month without VAT turnover. Empty without months.
QString ChartSummary(const MonthOverview& overview, const CardCurrency& currency,
                     Language language);

// The overview as the table shows it: a head, one row per month (a refused
// month's status text in its first figure column, the rest empty; in the
// flags column when there is no figure column), the totals row, and the
// notes below the table.
struct OverviewTable {
    QStringList head;
    QList<QStringList> rows;
    QStringList totals;
    QStringList notes;
};

OverviewTable OverviewTableTexts(const MonthOverview& overview, const CardCurrency& currency,
                                 Language language);
