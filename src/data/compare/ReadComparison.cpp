// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/compare/ReadComparison.h"

#include "data/reports/MonthPeriod.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace {
// Compares two reads of a card and lists the differences as findings, each severe or a note.
// CompareReads drives the order: a different serial number ends the comparison at once; otherwise
// read time, identity, counters, last month and the single months follow. The helpers append to
// one Findings object, which is sorted at the end. Months are matched by their label, and the last
// month of the older read decides whether a month's report must be unchanged or may have moved on.
constexpr const char* Answered = "90 00";

// Takes a text only when the whole of it is a number that fits: "0120" gives 120, while "12a", "
// 12", "+12", an empty text and one too large for long long give nothing.
std::optional<long long> NumberOf(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || rest != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Collects findings in the order they are made. Sorted hands the list over by moving it, so it has
// to be the last call, after any question to AnySevere.
class Findings {
public:
    void Add(FindingKind kind, FindingSeverity severity, ComparedField field, std::string older,
             std::string newer, std::string month = {}, std::string container = {}) {
        // Finding is filled by position, with month and container ahead of the two values; the
        // parameters above have them last so that callers can leave them out.
        list_.push_back(Finding{kind, severity, field, std::move(month), std::move(container),
                                std::move(older), std::move(newer)});
    }

    std::vector<Finding> Sorted() {
        // The sort is stable, so within severe findings and within notes the order of the
        // comparison remains.
        std::stable_sort(list_.begin(), list_.end(), [](const Finding& a, const Finding& b) {
            return a.severity == FindingSeverity::Severe && b.severity != FindingSeverity::Severe;
        });
        return std::move(list_);
    }

    // The leading :: reaches the free function; without it the name would find this member, which
    // takes no argument.
    bool AnySevere() const { return ::AnySevere(list_); }

private:
    std::vector<Finding> list_;
};

// A value that only moves forward: a note with how far, severe when it went
// back. Values that are no number only compare as equal or not.
void CompareForward(Findings& findings, ComparedField field, const std::string& older,
                    const std::string& newer, std::optional<long long> olderValue,
                    std::optional<long long> newerValue, const std::string& month = {}) {
    // Equal texts end here, including two empty ones and two that are no numbers.
    if (older == newer) {
        return;
    }
    // False as soon as either value is no number, so a changed text that cannot be ordered is
    // reported as severe below, and so is a value present in one read only.
    const bool forward = olderValue && newerValue && *newerValue > *olderValue;
    // Texts that differ only in their digits' padding, such as "007" and "7", are the same value
    // and give no finding.
    const bool same = olderValue && newerValue && *newerValue == *olderValue;
    if (same) {
        return;
    }
    // A month marks a figure of the open month's report, an empty one a counter of the whole card.
    // The difference shows only in a forward move; going back is CounterBack for both.
    const FindingKind moved =
        month.empty() ? FindingKind::CounterForward : FindingKind::OpenMonthMoved;
    findings.Add(forward ? moved : FindingKind::CounterBack,
                 forward ? FindingSeverity::Note : FindingSeverity::Severe, field, older, newer,
                 month);
}

void CompareCounter(Findings& findings, ComparedField field, const std::string& older,
                    const std::string& newer, const std::string& month = {}) {
    CompareForward(findings, field, older, newer, NumberOf(older), NumberOf(newer), month);
}

std::string ReportState(const BookedMonthReport& month) {
    // A decoded report counts as answered whatever its status word says; without one the status
    // word tells the reason, and an empty one is later shown as unreadable.
    if (month.report) {
        return Answered;
    }
    return month.statusWord;
}

std::string Flag(const std::optional<bool>& flag) {
    // Three states stay apart: a flag the report does not hold is empty and so differs from one
    // that is held and false.
    return flag ? (*flag ? "1" : "0") : "";
}

// Each figure of a report by what it concerns, so two reports compare
// figure by figure whatever order their containers came in.
using FigureKey = std::pair<std::string, ComparedField>; // container, figure
std::map<FigureKey, std::string> ContainerFigures(const DecodedReport& report) {
    std::map<FigureKey, std::string> figures;
    for (const ReportContainer& c : report.containers) {
        // A container held twice counts by its first copy, as the overview does.
        const auto put = [&](ComparedField field, const std::optional<std::string>& value) {
            if (value) {
                // emplace leaves an existing entry alone, where operator[] would let the last copy
                // win. A later copy can only add a figure the earlier one lacked.
                figures.emplace(FigureKey{c.container, field}, *value);
            }
        };
        put(ComparedField::Turnover, c.turnover);
        put(ComparedField::NegativeTurnover, c.negativeTurnover);
        put(ComparedField::VatRate, c.vatRate);
        put(ComparedField::Transactions, c.transactions);
        if (c.overflow) {
            put(ComparedField::Overflow, Flag(c.overflow));
        }
        if (c.vatRateChanged) {
            put(ComparedField::VatRateChanged, Flag(c.vatRateChanged));
        }
    }
    return figures;
}

// A month closed at the older read: every figure of its report is part of
// what was booked and must not change.
void CompareClosedMonth(Findings& findings, const BookedMonthReport& older,
                        const BookedMonthReport& newer) {
    const auto changed = [&](ComparedField field, const std::string& a, const std::string& b,
                             const std::string& container = {}) {
        if (a != b) {
            findings.Add(FindingKind::BookedMonthChanged, FindingSeverity::Severe, field, a, b,
                         older.month, container);
        }
    };
    // The state of the report is compared first, since a month readable in one read and refused in
    // the other has no figures to set side by side; this finding is then the only one for the
    // month.
    changed(ComparedField::Report, ReportState(older), ReportState(newer));
    if (!older.report || !newer.report) {
        return;
    }
    const DecodedReport& a = *older.report;
    const DecodedReport& b = *newer.report;
    changed(ComparedField::State, a.state, b.state);
    changed(ComparedField::ReportTaxPayer, a.taxPayerId, b.taxPayerId);
    changed(ComparedField::ReportModuleNumber, a.consecutiveNumber, b.consecutiveNumber);
    changed(ComparedField::LastClosing, a.lastReport, b.lastReport);
    // value_or makes an absent sequence number and an empty one equal, so only a real value on one
    // side counts as a change.
    changed(ComparedField::FirstSequence, a.firstSequence.value_or(""),
            b.firstSequence.value_or(""));
    changed(ComparedField::LastSequence, a.lastSequence.value_or(""), b.lastSequence.value_or(""));
    changed(ComparedField::LastTransaction, a.lastTransaction.value_or(""),
            b.lastTransaction.value_or(""));
    const std::map<FigureKey, std::string> olderFigures = ContainerFigures(a);
    const std::map<FigureKey, std::string> newerFigures = ContainerFigures(b);
    // Holds the keys of both reads, so that a figure found in only one of them is compared with an
    // empty value and reported.
    std::set<FigureKey> keys;
    for (const auto& [key, value] : olderFigures) {
        keys.insert(key);
    }
    for (const auto& [key, value] : newerFigures) {
        keys.insert(key);
    }
    const auto valueOf = [](const std::map<FigureKey, std::string>& figures, const FigureKey& key) {
        const auto found = figures.find(key);
        return found == figures.end() ? std::string() : found->second;
    };
    // Containers in the order of the older report, then those only the newer has.
    std::vector<std::string> containers;
    for (const std::vector<ReportContainer>* list : {&a.containers, &b.containers}) {
        for (const ReportContainer& c : *list) {
            // The search keeps the order of first appearance and drops repeats: A, B in the older
            // report and B, C in the newer give A, B, C. Walking the maps instead would order the
            // findings by container name.
            if (std::find(containers.begin(), containers.end(), c.container) == containers.end()) {
                containers.push_back(c.container);
            }
        }
    }
    for (const std::string& container : containers) {
        // This list sets the order of the findings within a container; a figure missing from it
        // would never be compared for a closed month.
        for (const ComparedField field : {ComparedField::Turnover, ComparedField::NegativeTurnover,
                                          ComparedField::VatRate, ComparedField::Transactions,
                                          ComparedField::Overflow, ComparedField::VatRateChanged}) {
            const FigureKey key{container, field};
            if (keys.count(key) != 0) {
                changed(field, valueOf(olderFigures, key), valueOf(newerFigures, key), container);
            }
        }
    }
}

// The month still open at the older read: its sequence figures may move
// on, never back; its amounts grow with it.
void CompareOpenMonth(Findings& findings, const BookedMonthReport& older,
                      const BookedMonthReport& newer) {
    // Whether the report can be read must not change even for the open month, so this is as severe
    // as in a closed one.
    if (ReportState(older) != ReportState(newer)) {
        findings.Add(FindingKind::BookedMonthChanged, FindingSeverity::Severe,
                     ComparedField::Report, ReportState(older), ReportState(newer), older.month);
    }
    if (!older.report || !newer.report) {
        return;
    }
    const DecodedReport& a = *older.report;
    const DecodedReport& b = *newer.report;
    // Only these four figures are compared, each as a number that may grow. The containers'
    // amounts are left out, as new bookings change them.
    CompareCounter(findings, ComparedField::FirstSequence, a.firstSequence.value_or(""),
                   b.firstSequence.value_or(""), older.month);
    CompareCounter(findings, ComparedField::LastSequence, a.lastSequence.value_or(""),
                   b.lastSequence.value_or(""), older.month);
    CompareCounter(findings, ComparedField::LastClosing, a.lastReport, b.lastReport, older.month);
    CompareCounter(findings, ComparedField::LastTransaction, a.lastTransaction.value_or(""),
                   b.lastTransaction.value_or(""), older.month);
}

void CompareMonths(Findings& findings, const ComparedRead& older, const ComparedRead& newer) {
    std::map<std::string, const BookedMonthReport*> newerMonths;
    for (const BookedMonthReport& month : newer.reports) {
        // The pointers refer into newer.reports, which outlives this map.
        newerMonths.emplace(month.month, &month);
    }
    std::set<std::string> olderMonths;
    // The boundary comes from the older read, not the newer: a month that was open then may have
    // been closed since, with good reason for other figures.
    const std::optional<int> openMonth = MonthCount(older.data.LastMonth);
    for (const BookedMonthReport& month : older.reports) {
        olderMonths.insert(month.month);
        const auto found = newerMonths.find(month.month);
        if (found == newerMonths.end()) {
            // The month is passed twice: as the older value and as the finding's month, from which
            // SubjectText names it.
            findings.Add(FindingKind::MonthMissing, FindingSeverity::Severe, ComparedField::Months,
                         month.month, "", month.month);
            continue;
        }
        const std::optional<int> count = MonthCount(month.month);
        // With November as the older read's last month, October is compared as closed and November
        // as open. If either month cannot be read, the open comparison is used.
        if (count && openMonth && *count < *openMonth) {
            CompareClosedMonth(findings, month, *found->second);
        } else {
            CompareOpenMonth(findings, month, *found->second);
        }
    }
    std::string booked;
    // Going through the reports rather than the map keeps their date order; sorted as text,
    // "01/2025" would come before "12/2024". All new months share one note, "12/2024, 01/2025".
    for (const BookedMonthReport& month : newer.reports) {
        if (olderMonths.count(month.month) == 0) {
            booked += (booked.empty() ? "" : ", ") + month.month;
        }
    }
    if (!booked.empty()) {
        findings.Add(FindingKind::MonthsBooked, FindingSeverity::Note, ComparedField::Months, "",
                     booked);
    }
}

std::string TimeText(const QDateTime& time) {
    return time.toString(Qt::ISODate).toStdString();
}
} // namespace

bool AnySevere(const std::vector<Finding>& findings) {
    return std::any_of(findings.begin(), findings.end(), [](const Finding& finding) {
        return finding.severity == FindingSeverity::Severe;
    });
}

std::vector<Finding> CompareReads(const ComparedRead& older, const ComparedRead& newer) {
    Findings findings;
    const CardData& a = older.data;
    const CardData& b = newer.data;
    // Two different cards have no common history, so every further difference would be
    // meaningless.
    if (a.SerialNumber != b.SerialNumber) {
        findings.Add(FindingKind::AnotherCard, FindingSeverity::Severe, ComparedField::SerialNumber,
                     a.SerialNumber, b.SerialNumber);
        return findings.Sorted();
    }
    // Equal times pass, so a read compared with itself gives no finding here.
    if (newer.readAt < older.readAt) {
        findings.Add(FindingKind::NewerReadOlder, FindingSeverity::Severe, ComparedField::ReadTime,
                     TimeText(older.readAt), TimeText(newer.readAt));
    }
    // The table holds pointers to avoid copying the texts; they point into the two reads, which
    // outlive it. Certificates are compared by their digest, and two reads without one are equal.
    const std::pair<ComparedField, std::pair<const std::string*, const std::string*>> identity[] = {
        {ComparedField::TaxPayer, {&a.TaxPayerId, &b.TaxPayerId}},
        {ComparedField::Currency, {&a.CurrencyCode, &b.CurrencyCode}},
        {ComparedField::Country, {&a.CountryCode, &b.CountryCode}},
        {ComparedField::ModuleNumber, {&a.ModuleNumber, &b.ModuleNumber}},
        {ComparedField::Certificate, {&older.certificateSha256, &newer.certificateSha256}},
    };
    for (const auto& [field, values] : identity) {
        if (*values.first != *values.second) {
            findings.Add(FindingKind::ChangedIdentity, FindingSeverity::Severe, field,
                         *values.first, *values.second);
        }
    }
    CompareCounter(findings, ComparedField::TransactionCounter, a.TransactionSeq, b.TransactionSeq);
    CompareCounter(findings, ComparedField::ClosingCounter, a.ReportSeq, b.ReportSeq);
    const std::optional<int> olderLast = MonthCount(a.LastMonth);
    const std::optional<int> newerLast = MonthCount(b.LastMonth);
    // The months are ordered by their counts, while the finding keeps their texts. A month that
    // cannot be read has no count, so any change from or to it is severe.
    CompareForward(findings, ComparedField::LastMonth, a.LastMonth, b.LastMonth,
                   olderLast ? std::optional<long long>(*olderLast) : std::nullopt,
                   newerLast ? std::optional<long long>(*newerLast) : std::nullopt);
    CompareMonths(findings, older, newer);
    // Has to follow all comparisons, as one severe finding rules it out, and precede Sorted, which
    // empties the list. Notes do not prevent it: counters that moved on belong to a consistent
    // history.
    if (!findings.AnySevere()) {
        findings.Add(FindingKind::Consistent, FindingSeverity::Note, ComparedField::ReadTime,
                     TimeText(older.readAt), TimeText(newer.readAt));
    }
    return findings.Sorted();
}
