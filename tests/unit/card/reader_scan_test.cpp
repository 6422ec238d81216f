#include "Fixture.h"
#include "ScanLogLines.h"

namespace {
using namespace scanlog;

DoubleCard QorCard() {
    return {};
}

DoubleCard T0QorCard() {
    DoubleCard card;
    card.protocol = 1;
    return card;
}

DoubleCard ForeignCard() {
    DoubleCard card;
    card.fallback = {0x6A, 0x82};
    return card;
}

struct ScanCase {
    const char* name;
    int readers;
    std::map<int, DoubleCard> cards;
    std::int32_t result;
    std::vector<LogLine> log;
    std::vector<int> watched;
    bool eventsConnected;
};

std::string Reader(int i) {
    return "Virtual PCD 00 0" + std::to_string(i);
}

std::vector<ScanCase> ScanCases() {
    std::vector<LogLine> tenEmpty = Heading("0A");
    std::vector<int> tenWatched;
    for (int i = 0; i < 10; ++i) {
        tenEmpty = Join({tenEmpty, Testing("Reader " + std::to_string(i)), NoCard()});
        tenWatched.push_back(i);
    }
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
         {0, 1},
         true},
        {"QOR card in the first of two readers",
         2,
         {{0, QorCard()}, {1, QorCard()}},
         0,
         Join({Heading("02"),
               Testing(Reader(0)),
               Connected(),
               Select("90 00"),
               {{"QOR gefunden in " + Reader(0), LogColour::Maroon}}}),
         {0},
         true},
        {"QOR card that speaks T=0",
         1,
         {{0, T0QorCard()}},
         0,
         Join({Heading("01"),
               Testing(Reader(0)),
               Connected("T=0"),
               Select("90 00"),
               {{"QOR gefunden in " + Reader(0), LogColour::Maroon}}}),
         {0},
         true},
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
         {0},
         true},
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
         {0, 1},
         true},
        {"no reader", 0, {}, -2, Heading("00"), {}, false},
        {"ten empty readers", 10, {}, -1, tenEmpty, tenWatched, true},
    };
}

class ReaderScanTest : public CardAccessTest {
protected:
    void Plug(const ScanCase& c) {
        for (int i = 0; i < c.readers; ++i) {
            connector.readers.push_back(c.readers == 10 ? "Reader " + std::to_string(i)
                                                        : Reader(i));
        }
        connector.cards = c.cards;
    }
};

TEST_F(ReaderScanTest, LogsEveryStepAndReturnsItsCode) {
    for (const ScanCase& c : ScanCases()) {
        SCOPED_TRACE(c.name);
        connector.readers.clear();
        connector.watched.clear();
        connector.onInserted = nullptr;
        connector.onRemoved = nullptr;
        lines.Clear();
        Plug(c);
        EXPECT_EQ(access.StartCard(), c.result);
        EXPECT_EQ(lines.Lines(), c.log);
        EXPECT_EQ(connector.watched, c.watched);
        EXPECT_EQ(connector.Watching(), !c.watched.empty());
        if (!c.watched.empty()) {
            EXPECT_EQ(connector.UseReaderNum(), c.watched.back());
        }
        EXPECT_EQ(bool(connector.onInserted), c.eventsConnected);
        EXPECT_EQ(bool(connector.onRemoved), c.eventsConnected);
        EXPECT_FALSE(access.CardBusy());
        EXPECT_EQ(monitor.Events().DebounceRunning(), c.result == 0);
        monitor.Events().prellTimerTimer();
    }
}

TEST_F(ReaderScanTest, ReaderThatCannotBeWatchedIsSkipped) {
    connector.readers = {Reader(0), Reader(1)};
    connector.cards = {{0, QorCard()}, {1, QorCard()}};
    connector.unwatchable = {0};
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

TEST_F(ReaderScanTest, BusyScanDoesNothing) {
    connector.readers = {Reader(0)};
    connector.cards = {{0, QorCard()}};
    access.SetCardBusy(true);
    EXPECT_EQ(access.StartCard(), 1);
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
    EXPECT_EQ(connector.ReaderList(), connector.readers);
    EXPECT_FALSE(access.CardBusy());
    EXPECT_TRUE(lines.Lines().empty());
}

TEST_F(ReaderScanTest, SelectApplicationSendsTheQorIdentifier) {
    connector.readers = {Reader(0)};
    connector.cards = {{0, QorCard()}};
    connector.ListReaders();
    connector.SetUseReaderNum(0);
    connector.ConnectCard();
    EXPECT_TRUE(access.SelectApplication());
    EXPECT_EQ(connector.sent, (std::vector<Bytes>{{0x00, 0xA4, 0x04, 0x00, 0x08, 0xD2, 0x76, 0x00,
                                                   0x01, 0x48, 0x51, 0x4F, 0x52}}));
    EXPECT_EQ(lines.Lines(), Select("90 00"));
}

} // namespace
