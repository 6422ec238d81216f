// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/reports/BookedMonths.h"

#include "data/reports/MonthLabel.h"
#include "data/reports/MonthPeriod.h"

#include <algorithm>
#include <limits>

namespace {
// A month's place in date order; a text that is no month after every month.
int DateOrder(const std::string& month) {
    return MonthCount(month).value_or(std::numeric_limits<int>::max());
}

// Each element of items once by key, in date order of the key: the first one
// of each key kept, merge(kept, later) for each later one.
template <typename Item, typename Key, typename Merge>
std::vector<Item> OncePerMonth(const std::vector<Item>& items, Key key, Merge merge) {
    std::vector<Item> once;
    for (const Item& item : items) {
        const auto same = std::find_if(once.begin(), once.end(),
                                       [&](const Item& kept) { return key(kept) == key(item); });
        if (same == once.end()) {
            once.push_back(item);
        } else {
            merge(*same, item);
        }
    }
    std::stable_sort(once.begin(), once.end(), [&](const Item& a, const Item& b) {
        return DateOrder(key(a)) < DateOrder(key(b));
    });
    return once;
}
} // namespace

std::vector<std::string> MonthLabels(const ElementTree& tree) {
    std::vector<std::string> labels;
    for (int index = MonthsNode + 1; index < tree.Count(); ++index) {
        labels.push_back(tree.Text(index));
    }
    return labels;
}

std::vector<ListedMonth> MonthsInDateOrder(const std::vector<std::string>& labels) {
    std::vector<ListedMonth> months;
    for (const std::string& label : labels) {
        months.push_back({label, 1});
    }
    return OncePerMonth(
        months, [](const ListedMonth& month) { return LabelMonth(month.label); },
        [](ListedMonth& kept, const ListedMonth& later) { kept.listed += later.listed; });
}

std::vector<BookedMonthReport> ReportsInDateOrder(const std::vector<BookedMonthReport>& reports) {
    return OncePerMonth(
        reports, [](const BookedMonthReport& month) { return month.month; },
        [](BookedMonthReport& kept, const BookedMonthReport& later) {
            kept.listed += later.listed;
        });
}

void CountListings(std::vector<BookedMonthReport>& reports, const ElementTree& tree) {
    const std::vector<ListedMonth> months = MonthsInDateOrder(MonthLabels(tree));
    for (BookedMonthReport& report : reports) {
        for (const ListedMonth& month : months) {
            if (LabelMonth(month.label) == report.month) {
                report.listed = month.listed;
            }
        }
    }
}
