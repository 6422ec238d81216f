// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/reports/BookedMonths.h"

#include "data/reports/MonthLabel.h"
#include "data/reports/MonthPeriod.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>

namespace {
// A month's place in date order; a text that is no month after every month.
int DateOrder(const std::string& month) {
    return MonthCount(month).value_or(std::numeric_limits<int>::max());
}

// Each element of items once by key, in date order of the key: the first one
// of each key kept, merge(kept, later) for each later one. Keys are looked up
// and dated once each, and the items moved once, so ten years of months cost
// no more per month than one year.
template <typename Item, typename Key, typename Merge>
std::vector<Item> OncePerMonth(const std::vector<Item>& items, Key key, Merge merge) {
    std::vector<Item> once;
    once.reserve(items.size());
    std::unordered_map<std::string, std::size_t> keptAt;
    // (date order, place in once): sorting the pairs keeps equal dates in
    // the order they came, as a stable sort would.
    std::vector<std::pair<int, std::size_t>> order;
    for (const Item& item : items) {
        std::string itemKey = key(item);
        const int date = DateOrder(itemKey);
        const auto [kept, added] = keptAt.try_emplace(std::move(itemKey), once.size());
        if (added) {
            order.emplace_back(date, once.size());
            once.push_back(item);
        } else {
            merge(once[kept->second], item);
        }
    }
    std::sort(order.begin(), order.end());
    std::vector<Item> sorted;
    sorted.reserve(once.size());
    for (const auto& [date, place] : order) {
        sorted.push_back(std::move(once[place]));
    }
    return sorted;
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
    std::unordered_map<std::string, int> listed;
    for (const ListedMonth& month : MonthsInDateOrder(MonthLabels(tree))) {
        listed[LabelMonth(month.label)] = month.listed;
    }
    for (BookedMonthReport& report : reports) {
        if (const auto count = listed.find(report.month); count != listed.end()) {
            report.listed = count->second;
        }
    }
}
