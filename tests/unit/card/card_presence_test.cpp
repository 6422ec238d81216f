#include "card/CardPresence.h"

#include <gtest/gtest.h>

namespace {

constexpr DWORD Present = SCARD_STATE_PRESENT;
constexpr DWORD Empty = SCARD_STATE_EMPTY;
constexpr DWORD Counter(DWORD events) {
    return events << 16;
}

struct ReportCase {
    const char* name;
    bool hasPrevious;
    PcscWatcher::Report previous;
    PcscWatcher::Report current;
    bool removed;
    bool inserted;
};

const ReportCase reportCases[] = {
    {"FirstReportWithCard", false, {}, {Present | Counter(1), false}, false, true},
    {"FirstReportWithoutCard", false, {}, {Empty, false}, false, false},
    {"FirstReportMuteCard", false, {}, {Present | SCARD_STATE_MUTE, false}, false, false},
    {"FirstReportIgnoredReader", false, {}, {Present | SCARD_STATE_IGNORE, false}, false, false},
    {"Inserted", true, {Empty | Counter(2), false}, {Present | Counter(3), false}, false, true},
    {"InsertedMute",
     true,
     {Empty | Counter(2), false},
     {Present | SCARD_STATE_MUTE | Counter(3), false},
     false,
     false},
    {"Removed", true, {Present | Counter(3), false}, {Empty | Counter(4), false}, true, false},
    {"RemovedMuteCard",
     true,
     {Present | SCARD_STATE_MUTE | Counter(3), false},
     {Empty | Counter(4), false},
     true,
     false},
    {"InUseFlagChangeOnly",
     true,
     {Present | Counter(1), false},
     {Present | SCARD_STATE_INUSE | Counter(1), false},
     false,
     false},
    {"PulledAndPutBack",
     true,
     {Present | Counter(1), false},
     {Present | Counter(3), false},
     true,
     true},
    {"InAndOutWhileEmpty",
     true,
     {Empty | Counter(1), false},
     {Empty | Counter(3), false},
     false,
     false},
    {"ServiceRestartedCardStillIn",
     true,
     {Present | Counter(1), false},
     {Present | Counter(1), true},
     true,
     true},
    {"ServiceRestartedCardGone", true, {Present | Counter(5), false}, {Empty, true}, true, false},
    {"ServiceRestartedNoCardBefore",
     true,
     {Empty | Counter(2), false},
     {Present, true},
     false,
     true},
    {"ReaderGone", true, {Present | Counter(1), false}, {SCARD_STATE_UNKNOWN, false}, true, false},
};

class CompareReportsTest : public testing::TestWithParam<ReportCase> {};

TEST_P(CompareReportsTest, FiresTheEventsOfTheChange) {
    const ReportCase& c = GetParam();
    const CardChange change = CompareReports(c.hasPrevious ? &c.previous : nullptr, c.current);
    EXPECT_EQ(change.removed, c.removed);
    EXPECT_EQ(change.inserted, c.inserted);
}

INSTANTIATE_TEST_SUITE_P(Reports, CompareReportsTest, testing::ValuesIn(reportCases),
                         [](const testing::TestParamInfo<ReportCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
