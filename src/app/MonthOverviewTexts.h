#pragma once
// The month overview's texts in the interface language: the window's title
// and controls, the column heads, the cells of refused months and of flags,
// the notes on what no total counts, and how the amounts were read.

#include "data/CardCurrency.h"
#include "data/MonthOverview.h"
#include "util/Language.h"

#include <QString>

struct OverviewTexts {
    QString title;      // "Monatsübersicht"
    QString menuItem;   // the menu "Ansicht"'s command
    QString cancel;     // "Abbrechen"
    QString from;       // the period's first month
    QString to;         // the period's last month
    QString exportFile; // "Exportieren…"
    QString month;      // the first column's head
    QString flags;      // the last column's head
    QString total;      // the totals row's first cell
    QString cardGone;   // the fetch ended by the card's removal or a fresh read
    QString cancelled;  // the fetch ended by Cancel
    QString exportFilter;
    QString exportFailed; // "%1": the file's path
};

OverviewTexts OverviewTextsIn(Language language);

// "Fetching 11/2024 (2 of 36)"; done counts from 0.
QString FetchingText(const std::string& month, int done, int count, Language language);
// "Umsatz 1", "Buchungen Lieferschein", ...
QString ColumnHead(const OverviewColumn& column, Language language);
// The first cell after the month of a refused month: "abgelehnt 6A 88".
QString RefusedText(const OverviewRow& row, Language language);
// The flags of a month, "Überlauf 1, Satzänderung 2".
QString FlagsText(const std::vector<OverviewFlag>& flags, Language language);
// The note on a cell no total counts, "01/2025, Umsatz 1: 0000119:560 ist keine Zahl".
QString ExclusionNote(const OverviewExclusion& exclusion, const OverviewColumn& column,
                      Language language);
// "Beträge: Karteneinheiten als 1/100 EUR, aus Währungscode 978".
QString AmountReading(const CardCurrency& currency, Language language);
