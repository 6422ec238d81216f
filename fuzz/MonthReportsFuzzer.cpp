// SPDX-License-Identifier: GPL-3.0-or-later
// The month reports as CSV and JSON, as vennik-dump --csv and --months
// --json write them, from a whole card read (CardReadInput.h). The CSV reads
// back by RFC 4180 with the header's columns in every row, no cell holds a
// control character or starts as a formula unless it is a plain number, and
// its figures are the reports'; the JSON parses (QJsonDocument) and its
// figures are the reports'. Each month is written once.

#include "CardDump.h"
#include "CardReadInput.h"
#include "DumpJson.h"
#include "ExactNumbers.h"
#include "FuzzCheck.h"
#include "card/AnswerFault.h"
#include "data/export/MonthReportsCsv.h"
#include "data/reports/CardCurrency.h"
#include "util/AssertionFailure.h"
#include "util/ConversionError.h"
#include "util/Windows1252.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {
// The outputs' name of an answer refused unread, spelled out here rather
// than taken from the writers.
std::string FaultName(const AnswerFault& fault) {
    return fault.kind == AnswerFaultKind::TooLong ? "answer too long" : "malformed answer";
}

const std::vector<std::string> Header = {
    "month",        "distance",     "container",    "turnover",       "negativeTurnover",
    "vatRate",      "transactions", "overflow",     "vatRateChanged", "error",
    "serialNumber", "taxPayerId",   "currencyCode", "turnoverAmount", "negativeTurnoverAmount"};
enum Cell { Month, Distance, Container, Turnover, NegativeTurnover, VatRate, Transactions };
constexpr std::size_t Error = 9, SerialNumber = 10, TaxPayerId = 11, CurrencyCode = 12,
                      TurnoverAmount = 13, NegativeTurnoverAmount = 14;

using Record = std::vector<std::string>;

// RFC 4180: fields split by commas, records ended by CRLF, a field in double
// quotes may hold anything, a quote doubled; none when text is no such CSV.
std::optional<std::vector<Record>> ParseCsv(const std::string& text) {
    std::vector<Record> records;
    Record record;
    std::size_t i = 0;
    while (i < text.size()) {
        std::string field;
        if (text[i] == '"') {
            for (++i;; ++i) {
                if (i >= text.size()) {
                    return std::nullopt;
                }
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i];
            }
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\r') {
                if (text[i] == '"' || text[i] == '\n') {
                    return std::nullopt;
                }
                field += text[i++];
            }
        }
        record.push_back(field);
        if (i < text.size() && text[i] == ',') {
            ++i;
            continue;
        }
        if (text.compare(i, 2, "\r\n") != 0) {
            return std::nullopt;
        }
        i += 2;
        records.push_back(record);
        record.clear();
    }
    return records;
}

bool HoldsControl(const std::string& utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
        if (byte < 0x20 || byte == 0x7F || (byte == 0xC2 && next >= 0x80 && next <= 0x9F)) {
            return true;
        }
    }
    return false;
}

// "-1234", "12.30": what a spreadsheet reads as a number, not a formula.
bool PlainNumber(const std::string& cell) {
    const std::size_t dot = cell.find('.');
    if (dot == std::string::npos) {
        return ReadExactNumber(cell).has_value();
    }
    return ReadExactNumber(cell.substr(0, dot)) && dot + 1 < cell.size() &&
           cell.find_first_not_of("0123456789", dot + 1) == std::string::npos;
}

bool StartsAsFormula(const std::string& cell) {
    return !cell.empty() && std::string("=+-@\t\r").find(cell[0]) != std::string::npos;
}

// The cell a text must become: an apostrophe before a formula's first
// character. Compared this way round, since a card's own text "'=1" and
// the guarded "=1" read back alike.
std::string Guarded(const std::string& text) {
    return StartsAsFormula(text) && !PlainNumber(text) ? "'" + text : text;
}

// The text a guarded cell stands for: without the apostrophe put before a
// formula's first character.
std::string Unguarded(const std::string& cell) {
    return cell.size() > 1 && cell[0] == '\'' && StartsAsFormula(cell.substr(1)) ? cell.substr(1)
                                                                                 : cell;
}

// A card text as the outputs must carry it when it holds nothing to escape.
std::optional<std::string> PlainText(const std::string& cp1252) {
    const std::string utf8 = Utf8FromCp1252(cp1252);
    if (HoldsControl(utf8) || utf8.find('\\') != std::string::npos) {
        return std::nullopt;
    }
    return utf8;
}

// A figure's cell: the whole number without leading zeros, or the card's
// digits as they are when they are no number.
std::string FigureCell(const std::optional<std::string>& digits) {
    if (!digits) {
        return "";
    }
    const std::optional<ExactNumber> number = ReadExactNumber(*digits);
    return number ? number->Text() : *digits;
}

// An amount in the currency's units: the minor units' digits with a dot
// before the last fractionDigits of them.
bool AmountOf(const std::string& amount, const std::optional<std::string>& digits,
              int fractionDigits) {
    const std::optional<ExactNumber> number = digits ? ReadExactNumber(*digits) : std::nullopt;
    if (!number) {
        return amount.empty();
    }
    const std::size_t dot = amount.find('.');
    if ((dot == std::string::npos) != (fractionDigits == 0)) {
        return false;
    }
    if (dot != std::string::npos &&
        amount.size() - dot - 1 != static_cast<std::size_t>(fractionDigits)) {
        return false;
    }
    std::string whole = amount;
    if (dot != std::string::npos) {
        whole.erase(dot, 1);
    }
    const std::optional<ExactNumber> read = ReadExactNumber(whole);
    return read && *read == *number;
}

// The first report of month; every month written must be one of the reports'.
const BookedMonthReport& ReportOf(const std::vector<BookedMonthReport>& reports,
                                  const std::string& month) {
    const auto found =
        std::find_if(reports.begin(), reports.end(),
                     [&month](const BookedMonthReport& r) { return r.month == month; });
    FUZZ_CHECK(found != reports.end());
    return *found;
}

void CheckCsv(const std::string& csv, const std::vector<BookedMonthReport>& reports,
              const ReportingCard& card) {
    const std::optional<std::vector<Record>> records = ParseCsv(csv);
    FUZZ_CHECK(records.has_value());
    FUZZ_CHECK(!records->empty() && records->front() == Header);
    for (const Record& record : *records) {
        FUZZ_CHECK(record.size() == Header.size());
        for (const std::string& cell : record) {
            FUZZ_CHECK(!HoldsControl(cell));
            FUZZ_CHECK(!StartsAsFormula(cell) || PlainNumber(cell));
        }
    }
    // One block of rows per month, each month once.
    std::set<std::string> written;
    for (std::size_t row = 1; row < records->size();) {
        const std::string month = (*records)[row][Month];
        FUZZ_CHECK(written.insert(month).second);
        const BookedMonthReport& report = ReportOf(reports, month);
        const CardCurrency currency = CurrencyOfCode(report.currencyCode);
        std::size_t end = row;
        while (end < records->size() && (*records)[end][Month] == month) {
            const Record& cells = (*records)[end];
            FUZZ_CHECK(cells[Distance] == std::to_string(report.distance));
            FUZZ_CHECK(cells[SerialNumber] == Guarded(Utf8FromCp1252(card.serialNumber)));
            FUZZ_CHECK(cells[CurrencyCode] == report.currencyCode);
            if (const std::optional<std::string> taxPayer = PlainText(card.taxPayerId)) {
                FUZZ_CHECK(cells[TaxPayerId] == Guarded(*taxPayer));
            }
            ++end;
        }
        const std::size_t rows = end - row;
        if (!report.report) {
            FUZZ_CHECK(rows == 1);
            const std::string& error = (*records)[row][Error];
            if (report.unreadable) {
                FUZZ_CHECK(error.rfind("unreadable: ", 0) == 0);
            } else if (report.answerFault) {
                const std::size_t length = report.answerFault->length;
                FUZZ_CHECK(error == FaultName(*report.answerFault) + ": " + std::to_string(length) +
                                        (length == 1 ? " byte" : " bytes"));
            } else {
                FUZZ_CHECK(error == (report.statusWord.empty() ? std::string("no answer")
                                                               : "refused " + report.statusWord));
            }
        } else {
            const std::vector<ReportContainer>& containers = report.report->containers;
            FUZZ_CHECK(rows == std::max<std::size_t>(containers.size(), 1));
            for (std::size_t k = 0; k < containers.size(); ++k) {
                const Record& cells = (*records)[row + k];
                const ReportContainer& container = containers[k];
                FUZZ_CHECK(cells[Container] == container.container);
                FUZZ_CHECK(Unguarded(cells[Turnover]) ==
                           Utf8FromCp1252(FigureCell(container.turnover)));
                FUZZ_CHECK(Unguarded(cells[NegativeTurnover]) ==
                           Utf8FromCp1252(FigureCell(container.negativeTurnover)));
                FUZZ_CHECK(Unguarded(cells[VatRate]) ==
                           Utf8FromCp1252(FigureCell(container.vatRate)));
                FUZZ_CHECK(cells[Transactions] == container.transactions.value_or(""));
                FUZZ_CHECK(
                    AmountOf(cells[TurnoverAmount], container.turnover, currency.fractionDigits));
                FUZZ_CHECK(AmountOf(cells[NegativeTurnoverAmount], container.negativeTurnover,
                                    currency.fractionDigits));
            }
        }
        row = end;
    }
    for (const BookedMonthReport& report : reports) {
        FUZZ_CHECK(written.count(report.month) == 1);
    }
}

QString Utf8Text(const std::string& cp1252) {
    return QString::fromStdString(Utf8FromCp1252(cp1252));
}

// A digit string of the card in the JSON: the whole number as an integer
// token (null for no number) and the digits themselves beside it whenever the
// integer alone would not give them back exactly.
void CheckDigits(const QJsonObject& object, const QString& name,
                 const std::optional<std::string>& digits) {
    FUZZ_CHECK(object.contains(name) == digits.has_value());
    if (!digits) {
        return;
    }
    const std::optional<ExactNumber> number = ReadExactNumber(*digits);
    const QJsonValue value = object.value(name);
    const QJsonValue written = object.value(name + "Digits");
    if (!number) {
        FUZZ_CHECK(value.isNull());
    } else if (written.isUndefined()) {
        // The integer alone: exact, and the card's very digits.
        FUZZ_CHECK(number->Text() == *digits);
        const qint64 integer = value.toInteger(0);
        FUZZ_CHECK(value.isDouble() && QString::number(integer).toStdString() == number->Text());
    }
    FUZZ_CHECK(written.isUndefined() || written.toString() == Utf8Text(*digits));
}

void CheckJson(const std::string& json, const std::vector<BookedMonthReport>& reports,
               const ReportingCard& card) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    FUZZ_CHECK(error.error == QJsonParseError::NoError && document.isObject());
    const QJsonArray array = document.object().value("reports").toArray();
    std::set<std::string> written;
    for (const QJsonValue& element : array) {
        const QJsonObject month = element.toObject();
        const std::string name = month.value("month").toString().toStdString();
        FUZZ_CHECK(written.insert(name).second);
        const BookedMonthReport& report = ReportOf(reports, name);
        FUZZ_CHECK(month.value("distance").toInteger(-1) == report.distance);
        FUZZ_CHECK(month.value("serialNumber").toString() == Utf8Text(card.serialNumber));
        if (!report.report) {
            const QString error = month.value("error").toString();
            if (report.unreadable) {
                FUZZ_CHECK(error == "unreadable" && !month.value("reason").toString().isEmpty());
            } else if (report.answerFault) {
                FUZZ_CHECK(error.toStdString() == FaultName(*report.answerFault));
                FUZZ_CHECK(month.value("answerLength").toInteger(-1) ==
                           static_cast<qint64>(report.answerFault->length));
            } else {
                FUZZ_CHECK(error == (report.statusWord.empty() ? "no answer" : "refused"));
            }
            continue;
        }
        FUZZ_CHECK(month.value("taxPayerId").toString() == Utf8Text(report.report->taxPayerId));
        FUZZ_CHECK(month.value("currencyCode").toString() == Utf8Text(report.currencyCode));
        const CardCurrency currency = CurrencyOfCode(report.currencyCode);
        const QJsonArray containers = month.value("containers").toArray();
        FUZZ_CHECK(static_cast<std::size_t>(containers.size()) == report.report->containers.size());
        for (qsizetype k = 0; k < containers.size(); ++k) {
            const QJsonObject object = containers[k].toObject();
            const ReportContainer& container =
                report.report->containers[static_cast<std::size_t>(k)];
            FUZZ_CHECK(object.value("container").toString() == Utf8Text(container.container));
            CheckDigits(object, "turnover", container.turnover);
            CheckDigits(object, "negativeTurnover", container.negativeTurnover);
            CheckDigits(object, "vatRate", container.vatRate);
            const auto amount = [&object](const char* name) {
                const QJsonValue value = object.value(name);
                return value.isString() ? value.toString().toStdString() : std::string();
            };
            FUZZ_CHECK(
                AmountOf(amount("turnoverAmount"), container.turnover, currency.fractionDigits));
            if (container.negativeTurnover) {
                FUZZ_CHECK(AmountOf(amount("negativeTurnoverAmount"), container.negativeTurnover,
                                    currency.fractionDigits));
            }
        }
    }
    for (const BookedMonthReport& report : reports) {
        FUZZ_CHECK(written.count(report.month) == 1);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The CSV and the JSON keep the card's texts as read and escape them
    // themselves.
    CardReadInput read(data, size, CardTextForm::AsRead);
    if (!read.Read()) {
        return 0;
    }
    CardSession& session = read.Session();
    CardDump dump;
    try {
        dump = TakeCardDump(session.View(), session.Card().Connector().SelectedReader(),
                            session.CurrentLanguage(), true);
    } catch (const ConversionError&) {
        return 0;
    } catch (const AssertionFailure&) {
        return 0;
    }
    if (session.Card().UnansweredCommands() != 0) {
        return 0;
    }
    dump.reports = read.Reports();
    CheckCsv(RenderMonthReportsCsv(*dump.reports, dump.card), *dump.reports, dump.card);
    CheckJson(RenderDumpJson(dump), *dump.reports, dump.card);
    return 0;
}
