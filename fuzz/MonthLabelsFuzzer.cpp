// SPDX-License-Identifier: GPL-3.0-or-later
// The month labels and periods: LoadMonths turning a booked-months answer
// into month nodes (through the card channel), MonthLabel, MonthKey,
// LabelMonth, LabelDistance, MonthCount and MonthPeriod::Contains. Every
// node of a real month names that month and its distance, keys and counts
// order as the dates do, a period holds exactly the months between its
// ends, a month past 12/9999 fails neither the read nor another month, and
// a first month that is no month (00, 13 to 99) gives no month node.
//
// Input: bytes 0-2 the first booked month as the card sends it (BCD
// YYYYMM), byte 3 and 4 the ends of a period (0: open, k: the k-th node's
// month), the rest the distances, one byte each; the whole input is also
// tried as a label and as a month text.

#include "FuzzCheck.h"
#include "ReplayCard.h"
#include "data/read/CardReadSteps.h"
#include "data/read/LoadMonths.h"
#include "data/reports/MonthLabel.h"
#include "data/reports/MonthPeriod.h"
#include "data/tree/CardView.h"
#include "util/ConversionError.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {
// The count of months since January of year 0, as a date reads.
struct Date {
    int count;
    int Year() const { return count / 12; }
    int Month() const { return count % 12 + 1; }
    std::string Text() const {
        char text[32];
        std::snprintf(text, sizeof text, "%02d/%04d", Month(), Year());
        return text;
    }
    std::string Key() const {
        char text[32];
        std::snprintf(text, sizeof text, "%04d%02d", Year(), Month());
        return text;
    }
};

constexpr int LastCount = 9999 * 12 + 11; // 12/9999

std::optional<int> BcdNumber(std::uint8_t high, std::optional<std::uint8_t> low = std::nullopt) {
    const auto digits = [](std::uint8_t byte) -> std::optional<int> {
        if ((byte >> 4) > 9 || (byte & 0x0F) > 9) {
            return std::nullopt;
        }
        return (byte >> 4) * 10 + (byte & 0x0F);
    };
    const std::optional<int> first = digits(high);
    if (!low) {
        return first;
    }
    const std::optional<int> second = digits(*low);
    if (!first || !second) {
        return std::nullopt;
    }
    return *first * 100 + *second;
}

// Whatever a text is, the label and month functions answer it or raise the
// one conversion error; MonthCount reads exactly the months MM/YYYY.
void AnyText(const std::string& text) {
    try {
        const std::string key = MonthKey(text);
        FUZZ_CHECK(text.size() == MonthLabelLength && key.size() == 6);
        FUZZ_CHECK(LabelMonth(text) == text.substr(7));
        LabelDistance(text);
    } catch (const ConversionError&) {
    }
    const std::optional<int> count = MonthCount(text);
    const bool shape = text.size() == 7 && text[2] == '/' &&
                       text.find_first_not_of("0123456789", 0) == 2 &&
                       text.find_first_not_of("0123456789", 3) == std::string::npos;
    const int month = shape ? (text[0] - '0') * 10 + (text[1] - '0') : 0;
    FUZZ_CHECK(count.has_value() == (shape && month >= 1 && month <= 12));
    if (count) {
        FUZZ_CHECK(Date{*count}.Text() == text);
    }
    const MonthPeriod open;
    FUZZ_CHECK(open.Contains(text));
    const MonthPeriod from{0, std::nullopt};
    FUZZ_CHECK(from.Contains(text) == count.has_value());
}

void BookedMonths(const std::uint8_t* data, std::size_t size) {
    if (size < 5) {
        return;
    }
    const std::optional<int> year = BcdNumber(data[0], data[1]);
    const std::optional<int> month = BcdNumber(data[2]);
    // The answer is one short answer: at most 256 bytes of data.
    const std::vector<std::uint8_t> distances(data + 5,
                                              data + std::min<std::size_t>(size, 5 + 249));
    Chunk answer{
        0xD0, 0x03, data[0], data[1], data[2], 0xD4, static_cast<std::uint8_t>(distances.size())};
    answer.insert(answer.end(), distances.begin(), distances.end());
    answer.push_back(0x90);
    answer.push_back(0x00);

    ReplayCard card({answer});
    CardView view;
    std::string summary;
    // The months' summary asks the keys of the first and last node; no card
    // is asked here.
    CardReadSteps steps;
    steps.ReadMonthReport = [](CardData&, const std::string&, const std::string&, std::string&) {};
    try {
        LoadMonths(card.Access(), view, summary, steps);
    } catch (const ConversionError&) {
        // Only a head whose year or month is no decimal number fails the read.
        FUZZ_CHECK(!year || !month);
        return;
    }
    FUZZ_CHECK(year && month);
    // A first month that is no month leaves every month unknown: no node
    // names one, and the summary says why when the card lists any.
    if (*month < 1 || *month > 12) {
        FUZZ_CHECK(view.Tree().Count() == MonthsNode + 1);
        FUZZ_CHECK((summary == NoEntries()) == distances.empty());
        return;
    }
    const int base = *year * 12 + *month - 1;

    // The nodes of real months, in the card's order, each naming its own
    // month and distance; a month past 12/9999 has a node or none, but never
    // one that names another month.
    std::vector<int> expected;
    for (const std::uint8_t distance : distances) {
        if (base + distance <= LastCount) {
            expected.push_back(distance);
        }
    }
    std::vector<int> listed;
    std::vector<Date> dates;
    const ElementTree& tree = view.Tree();
    for (int index = MonthsNode + 1; index < tree.Count(); ++index) {
        const std::string label = tree.Text(index);
        const bool namesMonth = label.size() > 7 && MonthCount(label.substr(7));
        std::optional<int> distance;
        try {
            distance = LabelDistance(label);
        } catch (const ConversionError&) {
        }
        if (!distance || base + *distance > LastCount) {
            FUZZ_CHECK(!namesMonth);
            continue;
        }
        const Date date{base + *distance};
        FUZZ_CHECK(label.size() == MonthLabelLength);
        FUZZ_CHECK(MonthKey(label) == date.Key());
        FUZZ_CHECK(LabelMonth(label) == date.Text());
        FUZZ_CHECK(MonthCount(LabelMonth(label)) == date.count);
        listed.push_back(*distance);
        dates.push_back(date);
    }
    FUZZ_CHECK(listed == expected);

    // Keys and counts in date order.
    for (std::size_t a = 0; a < dates.size(); ++a) {
        for (std::size_t b = a + 1; b < dates.size() && b < a + 8; ++b) {
            FUZZ_CHECK((dates[a].Key() < dates[b].Key()) == (dates[a].count < dates[b].count));
        }
    }

    // A period between two of the nodes' months holds the months between.
    const auto end = [&dates](std::uint8_t pick) -> std::optional<int> {
        if (pick == 0 || dates.empty()) {
            return std::nullopt;
        }
        return dates[(pick - 1) % dates.size()].count;
    };
    const MonthPeriod period{end(data[3]), end(data[4])};
    for (const Date& date : dates) {
        const bool inside = (!period.first || date.count >= *period.first) &&
                            (!period.last || date.count <= *period.last);
        FUZZ_CHECK(period.Contains(date.Text()) == inside);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AnyText(std::string(reinterpret_cast<const char*>(data), size));
    BookedMonths(data, size);
    return 0;
}
