// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card-access module on the rig: the real connector, the monitor's lines
// in memory with the time each was written, and a receiver of the card
// messages that records when each arrived and what the log held then.

#include "card/CardAccess.h"
#include "card/CardMessages.h"
#include "card/CardMonitor.h"
#include "card/LogLines.h"
#include "card/PCSCConnector.h"

#include "LogLinePrinting.h"
#include "RigControl.h"
#include "Waits.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

class TimedLines : public LogLines {
public:
    explicit TimedLines(const QElapsedTimer& clock) : clock_(clock) {}
    void AppendLine(const std::string& text, LineColour colour) override {
        LogLines::AppendLine(text, colour);
        times.push_back(clock_.elapsed());
    }
    void Clear() override {
        LogLines::Clear();
        times.clear();
    }
    std::vector<qint64> times;

private:
    const QElapsedTimer& clock_;
};

struct CardMessage {
    int type;
    qint64 at;
    std::string lastLine;  // the log's last line when the message arrived
    std::size_t lineCount; // how many lines the log held then
    bool readWorked;       // whether a SELECT worked inside the handler
};

class CardReceiver : public QObject {
public:
    CardReceiver(const QElapsedTimer& clock, const LogLines& lines)
        : clock_(clock), lines_(lines) {}
    CardAccess* access = nullptr;
    bool readOnReady = false; // try a SELECT inside the card-ready handler
    std::vector<CardMessage> received;

    bool event(QEvent* e) override {
        if (e->type() != WM_CARD_READY && e->type() != WM_CARD_REMOVED) {
            return QObject::event(e);
        }
        CardMessage message{e->type(), clock_.elapsed(),
                            lines_.Lines().empty() ? "" : lines_.Lines().back().text,
                            lines_.Lines().size(), false};
        if (e->type() == WM_CARD_READY && readOnReady) {
            std::string response;
            message.readWorked = access->ExchangeApdu(CardAccess::SelectQorCommand, response);
        }
        received.push_back(message);
        return true;
    }

    int Count(int type) const {
        return static_cast<int>(
            std::count_if(received.begin(), received.end(),
                          [type](const CardMessage& m) { return m.type == type; }));
    }

private:
    const QElapsedTimer& clock_;
    const LogLines& lines_;
};

class CardAccessRig : public testing::Test {
protected:
    static constexpr const char* FirstReader = "Virtual PCD 00 00";
    static constexpr const char* SecondReader = "Virtual PCD 00 01";

    void SetUp() override {
        if (!OnRig()) {
            GTEST_SKIP() << "not running under scripts/rig";
        }
        // A card of the previous test may still show until pcscd polls again.
        if (withReaders) {
            ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
            ASSERT_TRUE(BlockUntilCardState(SecondReader, false));
        }
        clock.start();
        access = std::make_unique<CardAccess>(std::make_unique<TPCSCConnector>());
        monitor = std::make_unique<CardMonitor>(lines, *access);
        monitor->Log().SetLogging(true);
        receiver.access = access.get();
        access->SetNotifyWindow(&receiver);
    }

    void TearDown() override {
        monitor.reset();
        access.reset();
    }

    // A card profile: a QOR card, or a foreign card that refuses the SELECT.
    QString Profile(bool application) {
        const QString path = profiles.filePath(application ? "qor.json" : "foreign.json");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(application ? "{}" : "{\"application\": false}");
        }
        return path;
    }

    int Count(const std::string& text) const { return CountBefore(text, lines.Lines().size()); }
    // How often text is among the first end lines.
    int CountBefore(const std::string& text, std::size_t end) const {
        return static_cast<int>(std::count_if(lines.Lines().begin(), lines.Lines().begin() + end,
                                              [&](const LogLine& l) { return l.text == text; }));
    }
    // Index of the n-th (from 0) line with text, or -1.
    int Find(const std::string& text, int n = 0) const {
        for (std::size_t i = 0; i < lines.Lines().size(); ++i) {
            if (lines.Lines()[i].text == text && n-- == 0) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    bool WaitForMessages(std::size_t count) {
        return WaitUntil([&] { return receiver.received.size() >= count; });
    }
    // The card events have run their course: the watch has handed over the
    // service's latest report and no debounce is running. When the watch
    // reports the card only after a debounce, that rightly makes one more
    // cycle; waiting for this lets every test assert the final state
    // whatever the machine's timing.
    bool WaitUntilSettled() {
        return WaitUntil(
            [&] {
                return WatchCaughtUp(static_cast<const TPCSCConnector&>(access->Connector())) &&
                       !monitor->Events().DebounceRunning();
            },
            std::chrono::seconds(20));
    }
    // What holds after the card events settled, however they were timed:
    // every insertion logged since the last Clear() was announced once, no
    // sooner than 500 ms after it and after its rescan, unless the card was
    // pulled first; every removal logged was announced.
    // from is the first message since then.
    void ExpectEveryEventAnnounced(std::size_t from) {
        // Insertions and pulls by their line; card-readies by how many lines
        // the log held when they came: the order, even within a millisecond.
        std::vector<std::size_t> insertions;
        std::vector<std::size_t> pulls;
        for (std::size_t i = 0; i < lines.Lines().size(); ++i) {
            if (lines.Lines()[i].text == "Karte gesteckt") {
                insertions.push_back(i);
                // Each insertion names its reader and rescans at once.
                ASSERT_LT(i + 2, lines.Lines().size());
                EXPECT_TRUE(lines.Lines()[i + 1].text == FirstReader ||
                            lines.Lines()[i + 1].text == SecondReader)
                    << lines.Lines()[i + 1].text;
                EXPECT_EQ(lines.Lines()[i + 2].text, "Start-Card");
            } else if (lines.Lines()[i].text == "Karte gezogen") {
                pulls.push_back(i);
            }
        }
        std::vector<const CardMessage*> readies;
        int removals = 0;
        for (std::size_t i = from; i < receiver.received.size(); ++i) {
            if (receiver.received[i].type == WM_CARD_READY) {
                readies.push_back(&receiver.received[i]);
            } else {
                ++removals;
            }
        }
        EXPECT_EQ(removals, Count("Karte gezogen"));
        // Each insertion is announced once, at least 500 ms after it, before
        // the next one; unless the card is pulled first, which ends its
        // debounce and with it the announcement.
        std::size_t announced = 0;
        for (std::size_t k = 0; k < insertions.size(); ++k) {
            const std::size_t line = insertions[k];
            const std::size_t next =
                k + 1 < insertions.size() ? insertions[k + 1] : lines.Lines().size();
            std::vector<const CardMessage*> mine;
            for (const CardMessage* ready : readies) {
                if (ready->lineCount > line && ready->lineCount <= next) {
                    mine.push_back(ready);
                }
            }
            announced += mine.size();
            const auto pull = std::find_if(pulls.begin(), pulls.end(), [&](std::size_t at) {
                return at > line && at < next && (mine.empty() || at < mine[0]->lineCount);
            });
            if (pull != pulls.end()) {
                EXPECT_TRUE(mine.empty()) << "cycle " << k << ": announced after the pull";
                continue;
            }
            ASSERT_EQ(mine.size(), 1u) << "cycle " << k;
            EXPECT_GE(mine[0]->at - lines.times[line], 500) << "cycle " << k;
        }
        EXPECT_EQ(announced, readies.size()) << "a card-ready without an insertion";
    }

    bool withReaders = true;
    QElapsedTimer clock;
    QTemporaryDir profiles;
    TimedLines lines{clock};
    CardReceiver receiver{clock, lines};
    std::unique_ptr<CardAccess> access;
    std::unique_ptr<CardMonitor> monitor;
};
