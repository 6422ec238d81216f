// SPDX-License-Identifier: GPL-3.0-or-later
// The auditor's month overview from a whole card read (CardReadInput.h):
// the reports fetched as the overview fetches them (FetchBookedMonths),
// BuildMonthOverview over a period, and each figure as money (MoneyText,
// UnitsFromMinorUnits). Each month of the period is a row once, in date
// order; every total is the exact sum of its column's cells, and agrees
// with what the notes leave out; an amount's text has the minor units'
// digits, as many after the separator as the currency's minor unit has.
//
// Byte 0 beyond CardReadInput's bits: bits 4-5 and 6-7 the period's first
// and last month (0 open, 1 the first listed month, 2 the second, 3 the
// last).

#include "CardReadInput.h"
#include "ExactNumbers.h"
#include "FuzzCheck.h"
#include "data/overview/MonthOverview.h"
#include "data/overview/MonthOverviewFetch.h"
#include "data/reports/CardCurrency.h"
#include "data/reports/MoneyText.h"
#include "data/reports/MonthLabel.h"
#include "data/tree/ElementTree.h"
#include "util/AssertionFailure.h"
#include "util/ConversionError.h"
#include "util/MinorUnits.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {
class QuietFetch : public MonthFetchWindow {
public:
    void ShowFetching(const std::string&, int, int) override {}
    void ProcessPendingEvents() override {}
    bool FetchEnded() const override { return false; }
};

// ISO 4217's minor units of currencies where ICU's display digits have
// differed from them, and a few common ones (ISO 4217 list one).
const std::map<int, int> IsoMinorUnits = {
    {8, 2},   // ALL
    {368, 3}, // IQD
    {392, 0}, // JPY
    {422, 2}, // LBP
    {756, 2}, // CHF
    {840, 2}, // USD
    {941, 2}, // RSD
    {978, 2}, // EUR
};

std::optional<int> CodeNumber(const std::string& code) {
    if (code.empty() || code.size() > 4 ||
        code.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoi(code);
}

std::optional<ExactNumber> Number(const std::optional<std::string>& cell) {
    return cell ? ReadExactNumber(*cell) : std::nullopt;
}

// The figure a column shows of a container.
std::optional<std::string> Figure(const ReportContainer& container, OverviewFigure figure) {
    switch (figure) {
    case OverviewFigure::Turnover:
        return container.turnover;
    case OverviewFigure::NegativeTurnover:
        return container.negativeTurnover;
    case OverviewFigure::VatRate:
        return container.vatRate;
    case OverviewFigure::Transactions:
        return container.transactions;
    }
    return std::nullopt;
}

// The digits of an amount's text: its ASCII digits, with the sign.
void CheckMoneyText(const std::string& digits, const CardCurrency& currency, Language language) {
    const std::optional<ExactNumber> number = ReadExactNumber(digits);
    const std::optional<QString> text = MoneyText(digits, currency, language);
    FUZZ_CHECK(text.has_value() == number.has_value());
    if (!text) {
        return;
    }
    std::string shown;
    bool minus = false;
    for (const QChar c : *text) {
        if (c >= '0' && c <= '9') {
            shown += static_cast<char>(c.unicode());
        }
        minus = minus || c == '-' || c == QChar(0x2212);
    }
    const std::optional<ExactNumber> read = ReadExactNumber(shown);
    FUZZ_CHECK(read && read->magnitude == number->magnitude);
    FUZZ_CHECK(minus == number->negative);

    for (int fraction = 0; fraction <= 4; ++fraction) {
        const std::optional<std::string> units = UnitsFromMinorUnits(digits, fraction);
        FUZZ_CHECK(units.has_value());
        const std::size_t dot = units->find('.');
        FUZZ_CHECK((dot == std::string::npos) == (fraction == 0));
        std::string whole = *units;
        if (dot != std::string::npos) {
            FUZZ_CHECK(units->size() - dot - 1 == static_cast<std::size_t>(fraction));
            FUZZ_CHECK(dot > (units->front() == '-' ? 1u : 0u));
            whole.erase(dot, 1);
        }
        FUZZ_CHECK(ReadExactNumber(whole) == number);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CardReadInput read(data, size, CardTextForm::AsRead);
    if (!read.Read()) {
        return 0;
    }
    CardSession& session = read.Session();
    QuietFetch window;
    MonthFetch fetch;
    try {
        fetch = FetchBookedMonths(session, window);
    } catch (const ConversionError&) {
        return 0;
    } catch (const AssertionFailure&) {
        return 0;
    }
    if (!fetch.complete) {
        return 0;
    }

    // The period's ends among the listed months.
    const ElementTree& tree = session.View().Tree();
    std::vector<std::optional<int>> listed;
    for (int index = MonthsNode + 1; index < tree.Count(); ++index) {
        listed.push_back(MonthCount(LabelMonth(tree.Text(index))));
    }
    const auto end = [&listed](int pick) -> std::optional<int> {
        if (pick == 0 || listed.empty()) {
            return std::nullopt;
        }
        return listed[pick == 1   ? 0
                      : pick == 2 ? std::min<std::size_t>(1, listed.size() - 1)
                                  : listed.size() - 1];
    };
    const MonthPeriod period{end((data[0] >> 4) & 3), end((data[0] >> 6) & 3)};
    const MonthOverview overview = BuildMonthOverview(fetch.reports, period);

    // Each month of the period once, in date order.
    std::set<int> inPeriod;
    for (const BookedMonthReport& report : fetch.reports) {
        const std::optional<int> count = MonthCount(report.month);
        if (count && period.Contains(report.month)) {
            inPeriod.insert(*count);
        }
    }
    std::optional<int> previous;
    std::set<int> shown;
    for (const OverviewRow& row : overview.rows) {
        const std::optional<int> count = MonthCount(row.month);
        FUZZ_CHECK(count && (!previous || *count > *previous));
        previous = count;
        shown.insert(*count);
    }
    FUZZ_CHECK(shown == inPeriod);

    // A row's month is one of the fetched reports' (the shown months are).
    const auto reportOf = [&fetch](const std::string& month) -> const BookedMonthReport& {
        return *std::find_if(fetch.reports.begin(), fetch.reports.end(),
                             [&month](const BookedMonthReport& r) { return r.month == month; });
    };
    FUZZ_CHECK(overview.totals.size() == overview.columns.size());
    for (std::size_t column = 0; column < overview.columns.size(); ++column) {
        const OverviewColumn& heading = overview.columns[column];
        if (heading.figure == OverviewFigure::VatRate) {
            FUZZ_CHECK(!overview.totals[column]);
            continue;
        }
        // The sum of the column's cells, and of every figure the months'
        // reports hold for it less what the notes say counts in no total.
        ExactNumber cells;
        ExactNumber held;
        for (const OverviewRow& row : overview.rows) {
            FUZZ_CHECK(row.cells.size() == overview.columns.size());
            if (const std::optional<ExactNumber> number = Number(row.cells[column])) {
                cells = cells + *number;
            } else if (row.cells[column]) {
                bool noted = false;
                for (const OverviewExclusion& exclusion : overview.excluded) {
                    noted = noted || (exclusion.month == row.month && exclusion.column == column &&
                                      exclusion.digits == *row.cells[column]);
                }
                FUZZ_CHECK(noted);
            }
            const BookedMonthReport& report = reportOf(row.month);
            if (!report.report) {
                continue;
            }
            for (const ReportContainer& container : report.report->containers) {
                if (container.container == heading.container) {
                    if (const std::optional<ExactNumber> number =
                            Number(Figure(container, heading.figure))) {
                        held = held + *number;
                    }
                }
            }
        }
        for (const OverviewExclusion& exclusion : overview.excluded) {
            if (exclusion.column == column) {
                if (const std::optional<ExactNumber> number = ReadExactNumber(exclusion.digits)) {
                    held = held - *number;
                }
            }
        }
        FUZZ_CHECK(overview.totals[column].has_value());
        FUZZ_CHECK(*overview.totals[column] == cells.Text());
        FUZZ_CHECK(*overview.totals[column] == held.Text());
    }

    // Money: every total and amount cell in the card's currency.
    const std::string code = session.View().Data().CurrencyCode;
    const CardCurrency currency = CurrencyOfCode(code);
    if (const std::optional<int> number = CodeNumber(code)) {
        const auto iso = IsoMinorUnits.find(*number);
        FUZZ_CHECK(iso == IsoMinorUnits.end() || iso->second == currency.fractionDigits);
    }
    for (std::size_t column = 0; column < overview.columns.size(); ++column) {
        const OverviewFigure figure = overview.columns[column].figure;
        if (figure != OverviewFigure::Turnover && figure != OverviewFigure::NegativeTurnover) {
            continue;
        }
        CheckMoneyText(*overview.totals[column], currency, session.CurrentLanguage());
        for (const OverviewRow& row : overview.rows) {
            if (row.cells[column]) {
                CheckMoneyText(*row.cells[column], currency, session.CurrentLanguage());
            }
        }
    }
    return 0;
}
