/*
 * Turns booked month reports into CSV text: a header, then one line per container, with month and
 * distance repeated on each. Every cell passes through CsvField on its way into a line, which
 * converts it to UTF-8 and quotes it where needed. Cells a row doesn't set stay empty, so all
 * lines have the same number of columns.
 */
#include "MonthReportsCsv.h"

#include "util/WholeNumber.h"
#include "util/Windows1252.h"

#include <array>
#include <string_view>

namespace {
// The order here is the column order and must match Header. A column added without a header name
// still compiles and leaves the last header cell empty.
enum Column {
    Month,
    Distance,
    Container,
    Turnover,
    NegativeTurnover,
    VatRate,
    Transactions,
    Overflow,
    VatRateChanged,
    Error,
    ColumnCount
};

using Row = std::array<std::string, ColumnCount>;

const Row Header = {"month",   "distance",     "container", "turnover",       "negativeTurnover",
                    "vatRate", "transactions", "overflow",  "vatRateChanged", "error"};

// Digits that ShortestInteger rejects are written as they came, not dropped; an absent value gives
// an empty cell.
std::string Number(const std::optional<std::string>& digits) {
    return digits ? ShortestInteger(*digits).value_or(*digits) : "";
}

// An absent flag gives an empty cell, distinct from "false".
std::string Flag(const std::optional<bool>& flag) {
    return flag ? (*flag ? "true" : "false") : "";
}

std::string Line(const Row& row) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        line += CsvField(row[i]);
    }
    return line + "\r\n";
}

Row MonthRow(const BookedMonthReport& month) {
    Row row;
    row[Month] = month.month;
    row[Distance] = std::to_string(month.distance);
    return row;
}

Row ContainerRow(const BookedMonthReport& month, const ReportContainer& container) {
    Row row = MonthRow(month);
    row[Container] = container.container;
    row[Turnover] = Number(container.turnover);
    row[NegativeTurnover] = Number(container.negativeTurnover);
    row[VatRate] = Number(container.vatRate);
    row[Transactions] = container.transactions.value_or("");
    row[Overflow] = Flag(container.overflow);
    row[VatRateChanged] = Flag(container.vatRateChanged);
    return row;
}
} // namespace

std::string CsvField(const std::string& text) {
    std::string utf8 = Utf8FromCp1252(text);
    // Spreadsheets take a cell starting so for a formula; a card's digits
    // that are no number ("=00012345" for a D nibble) must stay text.
    const bool formula = !utf8.empty() &&
                         std::string_view("=+-@\t\r").find(utf8.front()) != std::string::npos &&
                         !ShortestInteger(utf8);
    // A formula cell is quoted even without a comma: =A1 becomes "'=A1".
    if (formula) {
        utf8.insert(0, 1, '\'');
    } else if (utf8.find_first_of(",\"\r\n") == std::string::npos) {
        return utf8;
    }
    std::string quoted = "\"";
    for (const char c : utf8) {
        // A quote inside a quoted cell is doubled: a"b becomes "a""b".
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

std::string RenderMonthReportsCsv(const std::vector<BookedMonthReport>& reports) {
    std::string csv = Line(Header);
    for (const BookedMonthReport& month : reports) {
        // Without a report there are no containers to read, so the month gets a single row with
        // its error.
        if (!month.report) {
            Row row = MonthRow(month);
            row[Error] = month.statusWord.empty() ? "no answer" : "refused " + month.statusWord;
            csv += Line(row);
            continue;
        }
        // A report without containers still gets a row, so the month doesn't vanish from the
        // output.
        if (month.report->containers.empty()) {
            csv += Line(MonthRow(month));
        }
        for (const ReportContainer& container : month.report->containers) {
            csv += Line(ContainerRow(month, container));
        }
    }
    return csv;
}
