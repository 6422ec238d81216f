// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A period of booked months, first and last month included, either end open:
// what the auditor's overview, its record and vennik-dump --from/--to limit
// the month reports to. Months are written "MM/YYYY" as the month nodes show
// them.

#include <optional>
#include <string>

// month ("MM/YYYY", month 01 to 12) as a count of months since January of
// year 0, so months compare as numbers; none for any other text.
std::optional<int> MonthCount(const std::string& month);

struct MonthPeriod {
    std::optional<int> first; // MonthCount of the first month; none: from the first booked
    std::optional<int> last;  // MonthCount of the last month; none: to the last booked

    // Whether month ("MM/YYYY") lies in the period; a text that is no month
    // lies in no period but the open one.
    bool Contains(const std::string& month) const;
    bool Open() const { return !first && !last; }
    // A first month after the last: no period at all.
    bool Inverted() const { return first && last && *first > *last; }
    bool operator==(const MonthPeriod&) const = default;
};
