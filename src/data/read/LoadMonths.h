// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The booked months as children of node 18 and the report over their whole
// listed range as the month summary.

#include "card/CardAccess.h"
#include "data/read/CardReadSteps.h"
#include "data/tree/CardView.h"

#include <string>

// "keine Einträge" in Windows-1252; German in every language.
std::string NoEntries();

// The note on a booked month past 12/9999, distance months from the first:
// "Monat +1 liegt nach 12/9999 und ist abgelehnt", in Windows-1252; German
// in every language.
std::string PastLastYear(int distance);

// The note on a first booked month that is no month (month 00 or 13 to 99),
// month as "MM/YYYY": "Der erste Monat der Karte, 00/2024, ist kein Monat:
// alle Monate sind abgelehnt", in Windows-1252; German in every language.
std::string FirstMonthIsNoMonth(const std::string& month);

// Reads the booked months from card and adds one month node per booked
// month, in the card's order; summary gets the report from the first to the
// last listed month, or NoEntries() when the card lists none, and a line
// PastLastYear() for each month past 12/9999, which gets no node; when the
// first month is no month, no month gets a node and the line is
// FirstMonthIsNoMonth() (unless the card lists none). Sets
// MonthsSummary and binds node 18 unless the months could not be read.
// ConversionError when the head's year or month is not a decimal number.
void LoadMonths(CardAccess& card, CardView& view, std::string& summary, const CardReadSteps& steps);
