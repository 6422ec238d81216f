// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/CardPresence.h"

#include <gtest/gtest.h>

namespace {

// Feeds hand-made PC/SC reader states to three decisions of the card watch and compares the
// answers with tables, so no reader or card service is needed. CompareReports judges two reports
// of a single reader, CompareSnapshots judges two pictures of the whole reader list together with
// the selected reader, and ReadWaitResult turns one return of the wait into the next step. Each
// table row becomes a test of its own through a parameterised suite, and the rows share no state.
constexpr DWORD Present = SCARD_STATE_PRESENT;
constexpr DWORD Empty = SCARD_STATE_EMPTY;
// PC/SC keeps a count of card insertions and removals in the upper 16 bits of the event state,
// above the flags. Counter(3) is 0x00030000 and can be combined with Present or Empty without
// touching them.
constexpr DWORD Counter(DWORD events) {
    return events << 16;
}

struct ReportCase {
    const char* name;
    // When false, previous is not used and the comparison gets a null pointer instead.
    bool hasPrevious;
    // The second value of a report is true in the rows where the card service restarted before it.
    PcscWatcher::Report previous;
    PcscWatcher::Report current;
    bool removed;
    bool inserted;
};

// Two equal states can still hide a change, which only the counter shows: Present with 1 and then
// 3 means pulled and put back, so both events fire, while Empty with 1 and then 3 fires none.
// After a service restart the counter proves nothing, so a card present on both sides with counter
// 1 still fires both. A mute card is not reported as inserted, but its leaving is reported as
// removed. A changed in-use flag with the same counter is no event, and a reader that became
// unknown loses its card.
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
    // Null means that there is no earlier report; a card already in the reader then counts as
    // inserted, but no removal can fire.
    const CardChange change = CompareReports(c.hasPrevious ? &c.previous : nullptr, c.current);
    EXPECT_EQ(change.removed, c.removed);
    EXPECT_EQ(change.inserted, c.inserted);
}

// The row names become test names, for which GoogleTest takes only letters, digits and underscores
// and which must be unique in the suite; new rows have to keep to that.
INSTANTIATE_TEST_SUITE_P(Reports, CompareReportsTest, testing::ValuesIn(reportCases),
                         [](const testing::TestParamInfo<ReportCase>& info) {
                             return std::string(info.param.name);
                         });

using Snapshot = PcscWatcher::Snapshot;
// Set while a program holds the card exclusively. In the table such a card is not offered as
// inserted until the flag is gone.
constexpr DWORD Exclusive = SCARD_STATE_EXCLUSIVE;
// The table below copies these strings while it is initialised, so they must stay defined above
// it.
const std::string A = "Reader A";
const std::string B = "Reader B";

struct SnapshotCase {
    const char* name;
    // Tells a first picture, compared against null, from an earlier picture that held no readers;
    // the latter is an empty previous with this set to true.
    bool hasPrevious;
    Snapshot previous;
    Snapshot current;
    // Name of the selected reader, empty when none is selected.
    std::string selected;
    bool removed;
    // Stays empty when removed is false, just as insertedInto does when inserted is false; the
    // test compares the names in either case.
    std::string removedFrom;
    bool inserted;
    std::string insertedInto;
};

// The selected reader decides which cards matter. While A is selected and holds a card, a card put
// into B or a vanished B fires nothing. Once A is empty, a card in B counts: if A's card is pulled
// while B holds one, the result is removed from A and inserted into B, although B's own state did
// not change. The true after a reader list marks a restarted service: the old card is then
// reported as removed and the card found now as inserted, even if both are in A.
const SnapshotCase snapshotCases[] = {
    {"NoReaderThenOneWithACard",
     true,
     {},
     {{{A, Present | Counter(1)}}, false},
     "",
     false,
     "",
     true,
     A},
    {"FirstPictureWithACardAndNoneSelected",
     false,
     {},
     {{{A, Present | Counter(1)}}, false},
     "",
     false,
     "",
     true,
     A},
    {"FirstPictureAfterAFailedScanAgreesWithIt",
     true,
     {{{A, Present | Counter(1)}}, false},
     {{{A, Present | Counter(1)}}, false},
     "",
     false,
     "",
     false,
     ""},
    {"ListGrowsWithAnEmptyReader",
     true,
     {{{A, Present | Counter(1)}}, false},
     {{{A, Present | Counter(1)}, {B, Empty}}, false},
     A,
     false,
     "",
     false,
     ""},
    {"CardIntoAnotherReaderWhileTheSelectedHoldsOne",
     true,
     {{{A, Present | Counter(1)}, {B, Empty}}, false},
     {{{A, Present | Counter(1)}, {B, Present | Counter(1)}}, false},
     A,
     false,
     "",
     false,
     ""},
    {"CardIntoAnotherReaderWhileTheSelectedIsEmpty",
     true,
     {{{A, Empty | Counter(2)}, {B, Empty}}, false},
     {{{A, Empty | Counter(2)}, {B, Present | Counter(1)}}, false},
     A,
     false,
     "",
     true,
     B},
    {"CardMovesToTheOtherReaderInOnePicture",
     true,
     {{{A, Present | Counter(1)}, {B, Empty}}, false},
     {{{A, Empty | Counter(2)}, {B, Present | Counter(1)}}, false},
     A,
     true,
     A,
     true,
     B},
    {"SelectedCardPulledWhileAnotherSitsIn",
     true,
     {{{A, Present | Counter(1)}, {B, Present | Counter(1)}}, false},
     {{{A, Empty | Counter(2)}, {B, Present | Counter(1)}}, false},
     A,
     true,
     A,
     true,
     B},
    {"SelectedReaderUnpluggedWithItsCard",
     true,
     {{{A, Present | Counter(1)}, {B, Empty}}, false},
     {{{B, Empty}}, false},
     A,
     true,
     A,
     false,
     ""},
    {"ListShrinksByAnotherReader",
     true,
     {{{A, Present | Counter(1)}, {B, Present | Counter(1)}}, false},
     {{{A, Present | Counter(1)}}, false},
     A,
     false,
     "",
     false,
     ""},
    {"ServiceLostAndBackCardStillIn",
     true,
     {{{A, Present | Counter(1)}}, false},
     {{{A, Present}}, true},
     A,
     true,
     A,
     true,
     A},
    {"ServiceBackWithOtherReaders",
     true,
     {{{A, Present | Counter(1)}}, false},
     {{{B, Present}}, true},
     A,
     true,
     A,
     true,
     B},
    {"OtherProgramLetsGoOfTheCard",
     true,
     {{{A, Present | Exclusive | Counter(1)}}, false},
     {{{A, Present | Counter(1)}}, false},
     "",
     false,
     "",
     true,
     A},
    {"OtherProgramTakesTheCard",
     true,
     {{{A, Present | Counter(1)}}, false},
     {{{A, Present | Exclusive | Counter(1)}}, false},
     "",
     false,
     "",
     false,
     ""},
    {"MuteCardInAnotherReader",
     true,
     {{{A, Empty}, {B, Empty}}, false},
     {{{A, Empty}, {B, Present | SCARD_STATE_MUTE | Counter(1)}}, false},
     A,
     false,
     "",
     false,
     ""},
};

class CompareSnapshotsTest : public testing::TestWithParam<SnapshotCase> {};

TEST_P(CompareSnapshotsTest, FiresTheEventsOfTheChange) {
    const SnapshotCase& c = GetParam();
    // A single result carries both events, so a card that moves from A to B within one picture
    // gives a removal and an insertion together.
    const ReadersChange change =
        CompareSnapshots(c.hasPrevious ? &c.previous : nullptr, c.current, c.selected);
    EXPECT_EQ(change.removed, c.removed);
    EXPECT_EQ(change.removedFrom, c.removedFrom);
    EXPECT_EQ(change.inserted, c.inserted);
    EXPECT_EQ(change.insertedInto, c.insertedInto);
}

INSTANTIATE_TEST_SUITE_P(Snapshots, CompareSnapshotsTest, testing::ValuesIn(snapshotCases),
                         [](const testing::TestParamInfo<SnapshotCase>& info) {
                             return std::string(info.param.name);
                         });

// One return of the watch's wait: the readers' entries, the notification
// entry last when it is watched.
struct WaitCase {
    const char* name;
    LONG rv;
    // Event states of the readers, one for each entry handed to the wait.
    std::vector<DWORD> readers;
    bool withNotification;
    // Event state of the notification entry; it has no effect when withNotification is false,
    // since no such entry is built.
    DWORD notification;
    // Last input of the row: the wait before this one had already failed with an unknown reader.
    // The four fields after it are the expected step.
    bool unknownReaderAgain;
    bool report;
    bool pause;
    bool serviceGone;
    bool notificationUnsupported;
};

// PC/SC sets this flag on the entries whose state differs from the one the caller passed in, so it
// marks where the news is.
constexpr DWORD Changed = SCARD_STATE_CHANGED;

// A success with a changed reader asks for a report; a success with a change only in the
// notification entry does not. A success without any news asks for a pause, with or without the
// notification entry. When that entry comes back as unknown and unavailable, the step says
// notificationUnsupported and no pause. Timeout and cancel ask for nothing. Four codes mean that
// the service is gone and also ask for a pause: service stopped, no service, communication error
// and invalid handle. An unknown reader pauses only when it happens again, any other failure at
// once.
const WaitCase waitCases[] = {
    {"CardEvent",
     SCARD_S_SUCCESS,
     {Present | Changed, Empty},
     true,
     0,
     false,
     true,
     false,
     false,
     false},
    {"ReaderListChanged",
     SCARD_S_SUCCESS,
     {Empty},
     true,
     Changed,
     false,
     false,
     false,
     false,
     false},
    {"NotificationUnsupported",
     SCARD_S_SUCCESS,
     {Empty},
     true,
     SCARD_STATE_UNKNOWN | SCARD_STATE_UNAVAILABLE | Changed,
     false,
     false,
     false,
     false,
     true},
    {"NoNewsAtOnce", SCARD_S_SUCCESS, {Empty}, true, 0, false, false, true, false, false},
    {"PollingNoNews", SCARD_S_SUCCESS, {Empty}, false, 0, false, false, true, false, false},
    {"PollingCardEvent",
     SCARD_S_SUCCESS,
     {Present | Changed},
     false,
     0,
     false,
     true,
     false,
     false,
     false},
    {"Timeout", SCARD_E_TIMEOUT, {Empty}, true, 0, false, false, false, false, false},
    {"Cancelled", SCARD_E_CANCELLED, {Empty}, true, 0, false, false, false, false, false},
    {"ServiceStopped", SCARD_E_SERVICE_STOPPED, {Empty}, true, 0, false, false, true, true, false},
    {"NoService", SCARD_E_NO_SERVICE, {Empty}, true, 0, false, false, true, true, false},
    {"ServiceDiedDuringTheWait",
     SCARD_F_COMM_ERROR,
     {Empty},
     true,
     0,
     false,
     false,
     true,
     true,
     false},
    {"ContextUnknown", SCARD_E_INVALID_HANDLE, {Empty}, true, 0, false, false, true, true, false},
    {"ReaderLeftBeforeTheWait",
     SCARD_E_UNKNOWN_READER,
     {Empty},
     true,
     0,
     false,
     false,
     false,
     false,
     false},
    {"ReaderLeftAgain", SCARD_E_UNKNOWN_READER, {Empty}, true, 0, true, false, true, false, false},
    {"OtherFailure", SCARD_F_INTERNAL_ERROR, {Empty}, true, 0, false, false, true, false, false},
};

class ReadWaitResultTest : public testing::TestWithParam<WaitCase> {};

TEST_P(ReadWaitResultTest, TellsTheNextStep) {
    const WaitCase& c = GetParam();
    std::vector<SCARD_READERSTATE> states;
    for (const DWORD state : c.readers) {
        SCARD_READERSTATE entry{};
        // Only the event state is filled in; the reader name stays null, so the result has to come
        // from the states alone.
        entry.dwEventState = state;
        states.push_back(entry);
    }
    // Must be added after the readers: the entry is recognised by its place at the end, and
    // withNotification tells whether the last entry is a reader or not.
    if (c.withNotification) {
        SCARD_READERSTATE entry{};
        entry.dwEventState = c.notification;
        states.push_back(entry);
    }
    // Called without a watcher object, so no thread or card context takes part.
    const PcscWatcher::Step step =
        PcscWatcher::ReadWaitResult(c.rv, states, c.withNotification, c.unknownReaderAgain);
    EXPECT_EQ(step.report, c.report);
    EXPECT_EQ(step.pause, c.pause);
    EXPECT_EQ(step.serviceGone, c.serviceGone);
    EXPECT_EQ(step.notificationUnsupported, c.notificationUnsupported);
}

INSTANTIATE_TEST_SUITE_P(Waits, ReadWaitResultTest, testing::ValuesIn(waitCases),
                         [](const testing::TestParamInfo<WaitCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
