// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/export/MonthReportsJson.h"

#include "data/export/JsonText.h"
#include "data/overview/MonthOverviewTexts.h"
#include "data/reports/BookedMonths.h"
#include "data/reports/CardCurrency.h"
#include "util/MinorUnits.h"
#include "util/WholeNumber.h"

namespace {
std::string Key(const std::string& name) {
    return "\"" + name + "\": ";
}

// A counter the decoder wrote with to_string: already a JSON integer.
void AppendNumber(std::string& out, const char* name, const std::string& number) {
    out += ", " + Key(name) + number;
}

void AppendNumber(std::string& out, const char* name, const std::optional<std::string>& number) {
    if (number) {
        AppendNumber(out, name, *number);
    }
}

// A digit string of the card: the integer it stands for (null when it is
// none), and the string itself as nameDigits wherever the integer alone
// would not give every reader the card's text back: leading zeros, "-0",
// no number at all, or more than a double holds exactly.
void AppendDigits(std::string& out, const char* name, const std::optional<std::string>& digits) {
    if (!digits) {
        return;
    }
    const std::optional<std::string> number = ShortestInteger(*digits);
    out += ", " + Key(name) + number.value_or("null");
    if (!number || *number != *digits || !ExactInDouble(*number)) {
        out += ", " + Key(std::string(name) + "Digits") + JsonString(*digits);
    }
}

// An amount in the currency's units, as a string: a JSON number would reach
// most readers as a double, and the cents would not all come back.
void AppendAmount(std::string& out, const char* name, const std::optional<std::string>& digits,
                  const CardCurrency& currency) {
    if (!digits) {
        return;
    }
    const std::optional<std::string> units = UnitsFromMinorUnits(*digits, currency.fractionDigits);
    out += ", " + Key(std::string(name) + "Amount") + (units ? JsonString(*units) : "null");
}

void AppendFlag(std::string& out, const char* name, const std::optional<bool>& flag) {
    if (flag) {
        out += ", " + Key(name) + (*flag ? "true" : "false");
    }
}

std::string ContainerJson(const ReportContainer& container, const CardCurrency& currency) {
    // Appended piece by piece: g++ 12 at -O3 warns falsely on a literal
    // joined to a temporary string (-Wrestrict).
    std::string out = "{";
    out += Key("container");
    out += JsonString(container.container);
    AppendDigits(out, "turnover", container.turnover);
    AppendDigits(out, "negativeTurnover", container.negativeTurnover);
    AppendDigits(out, "vatRate", container.vatRate);
    AppendNumber(out, "transactions", container.transactions);
    AppendFlag(out, "overflow", container.overflow);
    AppendFlag(out, "vatRateChanged", container.vatRateChanged);
    AppendAmount(out, "turnover", container.turnover, currency);
    AppendAmount(out, "negativeTurnover", container.negativeTurnover, currency);
    return out + "}";
}

std::string ReportJson(const BookedMonthReport& month, const ReportingCard& card) {
    std::string out = "{";
    out += Key("month");
    out += JsonString(month.month);
    out += ", ";
    out += Key("distance");
    out += std::to_string(month.distance);
    out += ", " + Key("serialNumber") + JsonString(card.serialNumber);
    if (!month.report) {
        if (month.unreadable) {
            return out + ", " + Key("error") + "\"unreadable\", " + Key("reason") +
                   JsonUtf8String(
                       ConversionFaultText(*month.unreadable, Language::English).toStdString()) +
                   "}";
        }
        if (month.answerFault) {
            return out + ", " + Key("error") + JsonString(AnswerFaultError(*month.answerFault)) +
                   ", " + Key("answerLength") + std::to_string(month.answerFault->length) + "}";
        }
        if (month.statusWord.empty()) {
            return out + ", " + Key("error") + "\"no answer\"}";
        }
        return out + ", " + Key("error") + "\"refused\", " + Key("statusWord") +
               JsonString(month.statusWord) + "}";
    }
    const DecodedReport& report = *month.report;
    out += ", " + Key("state") + JsonString(report.state);
    out += ", " + Key("taxPayerId") + JsonString(report.taxPayerId);
    AppendNumber(out, "consecutiveNumber", report.consecutiveNumber);
    AppendNumber(out, "lastReport", report.lastReport);
    AppendNumber(out, "firstSequence", report.firstSequence);
    AppendNumber(out, "lastSequence", report.lastSequence);
    AppendNumber(out, "lastTransaction", report.lastTransaction);
    out += ", " + Key("currencyCode") + JsonString(month.currencyCode);
    out += ", " + Key("containers") + "[";
    const CardCurrency currency = CurrencyOfCode(month.currencyCode);
    for (std::size_t i = 0; i < report.containers.size(); ++i) {
        out += i == 0 ? "\n      " : ",\n      ";
        out += ContainerJson(report.containers[i], currency);
    }
    return out + (report.containers.empty() ? "]}" : "\n    ]}");
}
} // namespace

std::string MonthReportsJson(const std::vector<BookedMonthReport>& reports,
                             const ReportingCard& card) {
    const std::vector<BookedMonthReport> months = ReportsInDateOrder(reports);
    std::string out = "[";
    for (std::size_t i = 0; i < months.size(); ++i) {
        out += (i == 0 ? "\n    " : ",\n    ") + ReportJson(months[i], card);
    }
    return out + (months.empty() ? "]" : "\n  ]");
}

std::string MonthReportsExportJson(const std::vector<BookedMonthReport>& reports,
                                   const ReportingCard& card, const ReadIdentity& read) {
    std::string out = "{\n  \"read\": ";
    out += ReadIdentityJson(read);
    out += ",\n  \"reports\": ";
    out += MonthReportsJson(reports, card);
    out += "\n}\n";
    return out;
}
