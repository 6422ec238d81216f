// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/export/MonthReportsCsv.h"

#include "data/overview/MonthOverviewTexts.h"
#include "data/reports/BookedMonths.h"
#include "data/reports/CardCurrency.h"
#include "util/ControlEscapes.h"
#include "util/MinorUnits.h"
#include "util/WholeNumber.h"
#include "util/Windows1252.h"

#include <array>
#include <string_view>

namespace {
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
    SerialNumber,
    TaxPayerId,
    CurrencyCode,
    TurnoverAmount,
    NegativeTurnoverAmount,
    ColumnCount
};

using Row = std::array<std::string, ColumnCount>;

using Kind = CsvColumnKind;
// In the order of Column.
constexpr auto Columns = std::to_array<CsvColumn>({
    {"month", Kind::Month, "the booked month, MM/YYYY"},
    {"distance", Kind::WholeNumber, "months since the card's first booked month"},
    {"container", Kind::Text, "1 to 6 for a VAT container, thirdParty, deliveryNotes, training"},
    {"turnover", Kind::WholeNumber, "the container's turnover in minor units of the currency"},
    {"negativeTurnover", Kind::WholeNumber,
     "the VAT container's negative turnover in minor units of the currency"},
    {"vatRate", Kind::WholeNumber, "the VAT rate's digits, 1900 for 19 %"},
    {"transactions", Kind::WholeNumber, "the number of transactions"},
    {"overflow", Kind::Text, "the card's overflow flag: true or false"},
    {"vatRateChanged", Kind::Text, "the change of VAT rate flag: true or false"},
    {"error", Kind::Text, "why the month has no report; empty for a report"},
    {"serialNumber", Kind::Text, "the card's serial number"},
    {"taxPayerId", Kind::Text, "the tax payer identification of the card's status"},
    {"currencyCode", Kind::Text, "the ISO 4217 number of the currency, 978 for euro"},
    {"turnoverAmount", Kind::Amount, "the turnover in units of the currency"},
    {"negativeTurnoverAmount", Kind::Amount, "the negative turnover in units of the currency"},
});
static_assert(Columns.size() == ColumnCount);

std::string Number(const std::optional<std::string>& digits) {
    return digits ? ShortestInteger(*digits).value_or(*digits) : "";
}

std::string Amount(const std::optional<std::string>& digits, const CardCurrency& currency) {
    return digits ? UnitsFromMinorUnits(*digits, currency.fractionDigits).value_or("") : "";
}

// Whether text is a plain decimal: an optional "-", digits, and optionally a
// dot and more digits.
bool PlainDecimal(const std::string& text) {
    const std::size_t dot = text.find('.');
    return dot == std::string::npos
               ? ShortestInteger(text).has_value()
               : ShortestInteger(text.substr(0, dot)) && dot + 1 < text.size() &&
                     text.find_first_not_of("0123456789", dot + 1) == std::string::npos;
}

std::string Flag(const std::optional<bool>& flag) {
    return flag ? (*flag ? "true" : "false") : "";
}

// The card's cells, the same on every row: escaped once for the whole CSV.
struct CardCells {
    std::string serialNumber;
    std::string taxPayerId;
};

std::string Line(const Row& row, const CardCells& card) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        line += i == SerialNumber ? card.serialNumber
                : i == TaxPayerId ? card.taxPayerId
                                  : CsvField(row[i]);
    }
    return line + "\r\n";
}

Row MonthRow(const BookedMonthReport& month) {
    Row row;
    row[Month] = month.month;
    row[Distance] = std::to_string(month.distance);
    row[CurrencyCode] = month.currencyCode;
    return row;
}

Row ContainerRow(const BookedMonthReport& month, const CardCurrency& currency,
                 const ReportContainer& container) {
    Row row = MonthRow(month);
    row[Container] = container.container;
    row[Turnover] = Number(container.turnover);
    row[NegativeTurnover] = Number(container.negativeTurnover);
    row[VatRate] = Number(container.vatRate);
    row[Transactions] = container.transactions.value_or("");
    row[Overflow] = Flag(container.overflow);
    row[VatRateChanged] = Flag(container.vatRateChanged);
    row[TurnoverAmount] = Amount(container.turnover, currency);
    row[NegativeTurnoverAmount] = Amount(container.negativeTurnover, currency);
    return row;
}

// Why a month has no report, as the error column says it (Windows-1252).
std::string ErrorCell(const BookedMonthReport& month) {
    if (month.unreadable) {
        return "unreadable: " +
               Cp1252(ConversionFaultText(*month.unreadable, Language::English).toStdString());
    }
    if (month.answerFault) {
        const std::size_t length = month.answerFault->length;
        return AnswerFaultError(*month.answerFault) + std::string(": ") + std::to_string(length) +
               (length == 1 ? " byte" : " bytes");
    }
    return month.statusWord.empty() ? "no answer" : "refused " + month.statusWord;
}
} // namespace

std::span<const CsvColumn> MonthReportsCsvColumns() {
    return Columns;
}

std::string CsvField(const std::string& text) {
    // A card's ESC sequence would reach the terminal the CSV is printed on,
    // its line break end the row in a reader that ignores quotes.
    // Printable ASCII but the backslash is its own UTF-8 and has nothing to
    // escape: most cells, and the conversion would only copy them twice.
    // Neither the conversion nor the escapes make a comma or a quote.
    bool plain = true;
    bool quotes = false;
    for (const char c : text) {
        if (c < 0x20 || c == 0x7F || c == '\\' || (c & 0x80) != 0) {
            plain = false;
        } else if (c == ',' || c == '"') {
            quotes = true;
        }
    }
    std::string utf8 = plain ? text : EscapeControls(Utf8FromCp1252(text));
    // Spreadsheets take a cell starting so for a formula; a card's digits
    // that are no number ("=00012345" for a D nibble) must stay text. A tab
    // or carriage return that would start one is escaped above.
    const bool formula = !utf8.empty() &&
                         std::string_view("=+-@").find(utf8.front()) != std::string::npos &&
                         !PlainDecimal(utf8);
    if (formula) {
        utf8.insert(0, 1, '\'');
    } else if (!quotes) {
        return utf8;
    }
    std::string quoted;
    quoted.reserve(utf8.size() + 2);
    quoted += '"';
    for (const char c : utf8) {
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string RenderMonthReportsCsv(const std::vector<BookedMonthReport>& reports,
                                  const ReportingCard& card) {
    std::string csv;
    for (const CsvColumn& column : Columns) {
        if (!csv.empty()) {
            csv += ',';
        }
        csv += column.name;
    }
    csv += "\r\n";
    const CardCells cells{CsvField(card.serialNumber), CsvField(card.taxPayerId)};
    for (const BookedMonthReport& month : ReportsInDateOrder(reports)) {
        if (!month.report) {
            Row row = MonthRow(month);
            row[Error] = ErrorCell(month);
            csv += Line(row, cells);
            continue;
        }
        if (month.report->containers.empty()) {
            csv += Line(MonthRow(month), cells);
        }
        const CardCurrency currency = CurrencyOfCode(month.currencyCode);
        for (const ReportContainer& container : month.report->containers) {
            csv += Line(ContainerRow(month, currency, container), cells);
        }
    }
    return csv;
}
