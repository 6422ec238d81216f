// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fixture.h"
#include "ScanLogLines.h"
#include "util/Windows1252.h"

namespace {
using namespace scanlog;

// A default DoubleCard is already a QOR card to these tests: the scan cases expect it to connect
// and to answer the select with 90 00.
DoubleCard QorCard() {
    return {};
}

// Protocol 1 is PC/SC's number for T=0, so the only difference from QorCard() in the expected log
// is the "T=0" in the connection lines.
DoubleCard T0QorCard() {
    DoubleCard card;
    card.protocol = 1;
    return card;
}

// Connects like any other card but answers the select with 6A 82, which the scan has to take as
// "keine QOR" and go on to the next reader.
DoubleCard ForeignCard() {
    DoubleCard card;
    card.fallback = {0x6A, 0x82};
    return card;
}

// One scan: what is plugged in, and the code, monitor lines and reader selections it must produce.
// The keys of cards are reader indexes from 0; an index below readers without an entry is an empty
// reader.
struct ScanCase {
    const char* name;
    int readers;
    std::map<int, DoubleCard> cards;
    // 0 when a QOR card was found, -1 when readers were listed but none held one, -2 when no
    // reader was listed at all.
    std::int32_t result;
    std::vector<LogLine> log;
    // Every reader selected, in order: a scan that finds no QOR card ends
    // selecting none (-1).
    std::vector<int> selected;
};

// Keeps the two-digit form only for i from 0 to 9: Reader(1) gives "Virtual PCD 00 01".
std::string Reader(int i) {
    return "Virtual PCD 00 0" + std::to_string(i);
}

std::vector<ScanCase> ScanCases() {
    // The heading carries the number of readers as two hex digits, so ten readers read "0A" and
    // not "10".
    std::vector<LogLine> tenEmpty = Heading("0A");
    std::vector<int> tenSelected;
    // Expected lines and selections grow together, one round for each reader. The names must match
    // those Plug() gives when a case has exactly ten readers.
    for (int i = 0; i < 10; ++i) {
        tenEmpty = Join({tenEmpty, Testing("Reader " + std::to_string(i)), NoCard()});
        tenSelected.push_back(i);
    }
    tenSelected.push_back(-1);
    // A QOR card ends the scan at once, so with one in both readers the second is never selected.
    // The closing red line stands where a card was met but none was a QOR card; ten empty readers
    // and an empty reader list end without it.
    return {
        {"QOR card in the second reader, the first empty",
         2,
         {{1, QorCard()}},
         0,
         Join({Heading("02"),
               Testing(Reader(0)),
               NoCard(),
               Testing(Reader(1)),
               Connected(),
               Select("90 00"),
               {{"QOR gefunden in " + Reader(1), LogColour::Maroon}}}),
         {0, 1}},
        {"QOR card in the first of two readers",
         2,
         {{0, QorCard()}, {1, QorCard()}},
         0,
         Join({Heading("02"),
               Testing(Reader(0)),
               Connected(),
               Select("90 00"),
               {{"QOR gefunden in " + Reader(0), LogColour::Maroon}}}),
         {0}},
        {"QOR card that speaks T=0",
         1,
         {{0, T0QorCard()}},
         0,
         Join({Heading("01"),
               Testing(Reader(0)),
               Connected("T=0"),
               Select("90 00"),
               {{"QOR gefunden in " + Reader(0), LogColour::Maroon}}}),
         {0}},
        {"foreign card",
         1,
         {{0, ForeignCard()}},
         -1,
         Join({Heading("01"),
               Testing(Reader(0)),
               Connected(),
               Select("6A 82"),
               {{"keine QOR in " + Reader(0), LogColour::Maroon},
                {"Verbindung zur Karte kann nicht hergestellt werden ", LogColour::Red}}}),
         {0, -1}},
        {"foreign cards in both readers",
         2,
         {{0, ForeignCard()}, {1, ForeignCard()}},
         -1,
         Join({Heading("02"),
               Testing(Reader(0)),
               Connected(),
               Select("6A 82"),
               {{"keine QOR in " + Reader(0), LogColour::Maroon}},
               Testing(Reader(1)),
               Connected(),
               Select("6A 82"),
               {{"keine QOR in " + Reader(1), LogColour::Maroon},
                {"Verbindung zur Karte kann nicht hergestellt werden ", LogColour::Red}}}),
         {0, 1, -1}},
        {"no reader", 0, {}, -2, Heading("00"), {-1}},
        {"ten empty readers", 10, {}, -1, tenEmpty, tenSelected},
    };
}

class ReaderScanTest : public CardAccessTest {
protected:
    // Appends to the reader list, so the caller has to empty it first, while the cards are
    // replaced as a whole. The count of ten picks the short names that ScanCases() wrote into that
    // case's expected log.
    void Plug(const ScanCase& c) {
        for (int i = 0; i < c.readers; ++i) {
            connector.readers.push_back(c.readers == 10 ? "Reader " + std::to_string(i)
                                                        : Reader(i));
        }
        connector.cards = c.cards;
    }
};

// All cases run through the same connector, monitor and access object, so whatever an earlier scan
// left behind is reset before the next one is compared.
TEST_F(ReaderScanTest, LogsEveryStepAndReturnsItsCode) {
    for (const ScanCase& c : ScanCases()) {
        SCOPED_TRACE(c.name);
        connector.readers.clear();
        connector.used->clear();
        // Emptied so that the checks after the scan prove this scan set both handlers, and not one
        // before it.
        connector.onInserted = nullptr;
        connector.onRemoved = nullptr;
        lines.Clear();
        Plug(c);
        EXPECT_EQ(access.StartCard(), c.result);
        EXPECT_EQ(lines.Lines(), c.log);
        EXPECT_EQ(*connector.used, c.selected);
        // The selection left standing is the last one made: the reader with the QOR card, or -1.
        // Calling back() needs each case to list at least one selection.
        EXPECT_EQ(connector.UseReaderNum(), c.selected.back());
        // Found or not, the watch goes on, so a card arriving later is read.
        EXPECT_TRUE(connector.Watching());
        EXPECT_TRUE(connector.onInserted);
        EXPECT_TRUE(connector.onRemoved);
        EXPECT_TRUE(access.CardInUseReader().empty());
        EXPECT_FALSE(access.CardBusy());
        // Only a scan that found its card leaves the debounce running. The timer's handler is then
        // called by hand, before the next case starts its own scan.
        EXPECT_EQ(monitor.Events().DebounceRunning(), c.result == 0);
        monitor.Events().prellTimerTimer();
    }
}

TEST_F(ReaderScanTest, ReaderThatCannotBeOpenedIsSkipped) {
    connector.readers = {Reader(0), Reader(1)};
    connector.cards = {{0, QorCard()}, {1, QorCard()}};
    // Reader 0 does hold a QOR card, but as it cannot be opened the log shows the same lines as
    // for an empty reader and the scan goes on to reader 1.
    connector.unopenable = {0};
    EXPECT_EQ(access.StartCard(), 0);
    EXPECT_EQ(lines.Lines(), Join({Heading("02"),
                                   Testing(Reader(0)),
                                   NoCard(),
                                   Testing(Reader(1)),
                                   Connected(),
                                   Select("90 00"),
                                   {{"QOR gefunden in " + Reader(1), LogColour::Maroon}}}));
    monitor.Events().prellTimerTimer();
}

// The log and the scan's result name the reader whose card another program
// holds, and a QOR card in another reader is still found.
TEST_F(ReaderScanTest, CardHeldByAnotherProgramIsNamed) {
    // The lines for reader 0 in both cases. The red connection line follows the held card
    // directly, even when reader 1 is still to be tried and yields a QOR card.
    const std::vector<LogLine> inUse = {
        {Cp1252("Teste Lesegerät "), LogColour::Maroon},
        {Reader(0), LogColour::Maroon},
        {"Karte wird von einem anderen Programm benutzt: " + Reader(0), LogColour::Red},
        {"Verbindung zur Karte kann nicht hergestellt werden ", LogColour::Red}};
    const struct {
        const char* name;
        std::map<int, DoubleCard> cards;
        std::int32_t result;
        // Empty once a QOR card was found elsewhere, although the log still names the held one.
        std::string inUseReader;
    } cases[] = {
        {"only the held card", {{0, QorCard()}}, -1, Reader(0)},
        {"a free QOR card beside it", {{0, QorCard()}, {1, QorCard()}}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lines.Clear();
        connector.readers = {Reader(0), Reader(1)};
        connector.cards = c.cards;
        connector.inUse = {0};
        EXPECT_EQ(access.StartCard(), c.result);
        const std::vector<LogLine> log = lines.Lines();
        // The comparison below skips two lines and takes the next four, so the log needs at least
        // six; with fewer, the iterators would run past its end, hence ASSERT and not EXPECT.
        ASSERT_GE(log.size(), 2 + inUse.size());
        EXPECT_EQ(std::vector<LogLine>(log.begin() + 2, log.begin() + 2 + inUse.size()), inUse);
        EXPECT_EQ(access.CardInUseReader(), c.inUseReader);
        monitor.Events().prellTimerTimer();
    }
    connector.inUse.clear();
    EXPECT_EQ(access.StartCard(), 0);
    EXPECT_TRUE(access.CardInUseReader().empty());
    monitor.Events().prellTimerTimer();
}

// Reader 1 is empty: preferring it selects 1 first and then falls back to the list from its start,
// giving {1, 0}. A name that is empty or not listed changes nothing, and the scan starts at reader
// 0.
TEST_F(ReaderScanTest, PreferredReaderIsTriedFirst) {
    connector.readers = {Reader(0), Reader(1), Reader(2)};
    connector.cards = {{0, QorCard()}, {2, QorCard()}};
    const struct {
        std::string preferred;
        std::vector<int> selected;
    } cases[] = {
        {Reader(2), {2}},
        {Reader(1), {1, 0}},
        {"a reader not listed", {0}},
        {"", {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preferred);
        // The selections pile up over scans, so each case starts from an empty record.
        connector.used->clear();
        access.SetPreferredReader(c.preferred);
        EXPECT_EQ(access.StartCard(), 0);
        EXPECT_EQ(*connector.used, c.selected);
        monitor.Events().prellTimerTimer();
    }
}

// The reader chosen is scanned alone: a QOR card in another is not read in
// its place, and a reader no longer listed is no reader tried.
TEST_F(ReaderScanTest, ScanOfOneReaderTriesThatOneAlone) {
    connector.readers = {Reader(0), Reader(1), Reader(2)};
    connector.cards = {{0, QorCard()}, {1, ForeignCard()}, {2, QorCard()}};
    // The order matters: the last case leaves Reader(1) as the preferred one, which the scan after
    // the loop relies on. An unlisted name gives -1 and not -2, since other readers are listed.
    const struct {
        std::string reader;
        std::int32_t result;
        std::vector<int> selected;
    } cases[] = {
        {"a reader not listed", -1, {-1}},
        {Reader(2), 0, {2}},
        {Reader(1), -1, {1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reader);
        connector.used->clear();
        EXPECT_EQ(access.StartCardIn(c.reader), c.result);
        EXPECT_EQ(*connector.used, c.selected);
        EXPECT_TRUE(connector.Watching());
        monitor.Events().prellTimerTimer();
    }
    // The reader chosen stays the preferred one of later scans.
    connector.used->clear();
    EXPECT_EQ(access.StartCard(), 0);
    // Reader 1 is tried first and holds the foreign card, so this full scan moves on to reader 0,
    // which StartCardIn would not have done.
    EXPECT_EQ(*connector.used, (std::vector<int>{1, 0}));
}

TEST_F(ReaderScanTest, BusyScanDoesNothing) {
    connector.readers = {Reader(0)};
    connector.cards = {{0, QorCard()}};
    // While the flag is set, all three calls return 1 before touching readers, log or handlers.
    // They also leave the flag set, as it belongs to whoever raised it.
    access.SetCardBusy(true);
    EXPECT_EQ(access.StartCard(), 1);
    EXPECT_EQ(access.StartCardIn(Reader(0)), 1);
    EXPECT_EQ(access.ResetReaders(), 1);
    EXPECT_TRUE(lines.Lines().empty());
    EXPECT_TRUE(connector.ReaderList().empty()); // never listed
    EXPECT_FALSE(connector.onInserted);
    EXPECT_FALSE(monitor.Events().DebounceRunning());
    EXPECT_TRUE(access.CardBusy());
}

TEST_F(ReaderScanTest, ResetReadersListsAfresh) {
    connector.readers = {Reader(0), Reader(1)};
    EXPECT_EQ(access.ResetReaders(), 0);
    // connector.readers is what is plugged in, ReaderList() what the last listing found; they
    // agree only after a listing. No scan goes with it, so the monitor stays empty.
    EXPECT_EQ(connector.ReaderList(), connector.readers);
    EXPECT_FALSE(access.CardBusy());
    EXPECT_TRUE(lines.Lines().empty());
}

TEST_F(ReaderScanTest, SelectApplicationSendsTheQorIdentifier) {
    connector.readers = {Reader(0)};
    connector.cards = {{0, QorCard()}};
    // SelectApplication() works on a card already connected, so the test takes the steps before it
    // by hand: list, choose the reader, connect.
    connector.ListReaders();
    connector.SetUseReaderNum(0);
    connector.ConnectCard();
    EXPECT_TRUE(access.SelectApplication());
    // A SELECT by name: the header 00 A4 04 00, the length 08 and the eight bytes of the
    // identifier, with no Le behind them.
    EXPECT_EQ(connector.sent, (std::vector<Bytes>{{0x00, 0xA4, 0x04, 0x00, 0x08, 0xD2, 0x76, 0x00,
                                                   0x01, 0x48, 0x51, 0x4F, 0x52}}));
    EXPECT_EQ(lines.Lines(), Select("90 00"));
}

} // namespace
