// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// data/export: the month reports written out as CSV and JSON, what made
// them, and the folder for auditors' software.
//
// The month reports as CSV, as vennik-dump writes them and the month
// overview exports them (RFC 4180, UTF-8, CRLF line ends) for
// spreadsheets and scripts: a header row, then one row per month and
// container, each month once, in date order. Columns: month, distance, container, turnover,
// negativeTurnover, vatRate, transactions, overflow, vatRateChanged, error,
// serialNumber, taxPayerId, currencyCode, turnoverAmount,
// negativeTurnoverAmount: the later ones added at the end, so scripts that
// count columns keep working.

#include "data/reports/DecodedReport.h"

#include <span>
#include <string>
#include <vector>

// A month without containers still gets one row, its container cells empty;
// a month the card refused gets one row with "refused" and the status word
// in the error column, "answer too long: 1100 bytes" or "malformed answer:
// 1 byte" for an answer refused unread, or "no answer". Amounts and rates are whole numbers
// without leading zeros; a digit string that is no number stays as the
// panel shows it (guarded as CsvField says). Cells that do not apply to a
// container are empty. Every row names card and the month's currency code;
// the amounts' companions are decimals of the currency's units with a dot
// ("11905.60"), empty where the digits are no number.
std::string RenderMonthReportsCsv(const std::vector<BookedMonthReport>& reports,
                                  const ReportingCard& card);

// What a column holds, for the index an auditor's software imports
// the CSV by: text, a month MM/YYYY, a whole number, or an amount in the
// currency's units with its decimals.
enum class CsvColumnKind { Text, Month, WholeNumber, Amount };
struct CsvColumn {
    const char* name; // as the header row names it
    CsvColumnKind kind;
    const char* description; // English, as the names are
};
// Every column, in the CSV's order.
std::span<const CsvColumn> MonthReportsCsvColumns();

// text (Windows-1252) as one UTF-8 field, its control characters and
// backslashes escaped as EscapeControls does ("\x0A", "\x1B", "\\"), so no
// cell holds a line break or reaches a terminal with an escape sequence; in
// double quotes (doubled inside) when it holds a comma or a double quote.
// A text starting with "=", "+", "-" or "@" that is no plain whole number or
// decimal ("-1234" and "-12.34" are) gets an apostrophe before it and the
// double quotes, so no spreadsheet reads it as a formula.
std::string CsvField(const std::string& text);
