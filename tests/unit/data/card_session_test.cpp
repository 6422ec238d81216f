// SPDX-License-Identifier: GPL-3.0-or-later
// The card session's answer to card messages that arrive inside its own
// read: a card ready there gives one fresh read after it, a removal ends it
// with nothing of the card left in the view.

#include "CardFixture.h"
#include "GoodCard.h"
#include "SessionWindow.h"
#include "data/read/CardSession.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
enum class Message { CardReady, CardReadyTwice, CardRemoved };

struct InsideCase {
    std::string name;
    Message message;
    int position; // the progress step whose pending events carry the message
};

class CardSessionInsideARead : public CardFixture, public testing::WithParamInterface<InsideCase> {
protected:
    CardSessionInsideARead() { ScriptGoodCard(card); }

    long StatusReads() const {
        const std::vector<std::string> sent = connector.SentTexts();
        return std::count(sent.begin(), sent.end(), StatusCommand);
    }

    std::vector<std::string> journal;
    CardSession session{access};
    SessionWindow window{journal, session};
};

TEST_P(CardSessionInsideARead, NeverNestsAndNeverKeepsAnAbandonedRead) {
    const InsideCase& c = GetParam();
    bool delivered = false;
    window.duringEvents = [&](int position) {
        if (delivered || position != c.position) {
            return;
        }
        delivered = true;
        if (c.message == Message::CardRemoved) {
            card.present = false;
            session.CardRemoved(window);
            return;
        }
        session.CardReady(window);
        if (c.message == Message::CardReadyTwice) {
            session.CardReady(window);
        }
    };

    session.CardReady(window);

    ASSERT_TRUE(delivered);
    EXPECT_FALSE(window.progressShown);
    EXPECT_FALSE(session.ReadAbandoned());
    const CardView& view = session.View();
    if (c.message == Message::CardRemoved) {
        EXPECT_EQ(StatusReads(), 1);
        EXPECT_EQ(view.Data().TaxPayerId, "");
        EXPECT_EQ(view.Tree().Count(), DesignNodeCount);
        return;
    }
    // One fresh read after the abandoned one, never one inside it: the
    // booked months appear once each.
    EXPECT_EQ(StatusReads(), 2);
    EXPECT_EQ(view.Data().TaxPayerId, "ATU1234");
    ASSERT_EQ(view.Tree().Count(), DesignNodeCount + 3);
    for (int index = DesignNodeCount; index < view.Tree().Count(); ++index) {
        EXPECT_EQ(view.Tree().Parent(index), MonthsNode);
    }
}

std::vector<InsideCase> InsideCases() {
    std::vector<InsideCase> cases;
    for (int position = 2; position <= 6; ++position) {
        const std::string at = "At" + std::to_string(position);
        cases.push_back({"Ready" + at, Message::CardReady, position});
        cases.push_back({"ReadyTwice" + at, Message::CardReadyTwice, position});
        cases.push_back({"Removed" + at, Message::CardRemoved, position});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Messages, CardSessionInsideARead, testing::ValuesIn(InsideCases()),
                         [](const auto& info) { return info.param.name; });

// A window whose progress dialog, as it first shows, lets through a removal.
class RemovalAsProgressShows : public SessionWindow {
public:
    RemovalAsProgressShows(std::vector<std::string>& journal, CardSession& session,
                           DoubleCard& card)
        : SessionWindow(journal, session), session_(session), card_(card) {}
    void ShowProgress() override {
        SessionWindow::ShowProgress();
        if (!removed_) {
            removed_ = true;
            card_.present = false;
            session_.CardRemoved(*this);
        }
    }

private:
    CardSession& session_;
    DoubleCard& card_;
    bool removed_ = false;
};

class CardSessionRead : public CardFixture {
protected:
    CardSessionRead() { ScriptGoodCard(card); }
    std::vector<std::string> journal;
    CardSession session{access};
};

// The removal notice says what happened; a communication error beside it
// would tell the user to insert a card that was just taken out.
TEST_F(CardSessionRead, RemovalAsTheProgressDialogShowsGivesNoCommunicationError) {
    RemovalAsProgressShows window(journal, session, card);
    session.CardReady(window);
    EXPECT_FALSE(window.communicationErrorShown);
    EXPECT_FALSE(window.progressShown);
    EXPECT_EQ(session.View().Data().TaxPayerId, "");
    EXPECT_EQ(session.View().Tree().Count(), DesignNodeCount);
}

// A command of the read that gets no answer at all leaves a gap in what
// was read: nothing of it is shown, and the user gets the communication
// error rather than a card without, say, its months.
class CardSessionUnanswered : public CardSessionRead,
                              public testing::WithParamInterface<const char*> {};

TEST_P(CardSessionUnanswered, ReadEndsClearedWithTheCommunicationError) {
    card.byCommand[GetParam()] = "";
    SessionWindow window(journal, session);
    session.CardReady(window);
    EXPECT_TRUE(window.communicationErrorShown);
    EXPECT_FALSE(window.progressShown);
    CardView& view = session.View();
    EXPECT_EQ(view.Data().TaxPayerId, "");
    EXPECT_EQ(view.Tree().Count(), DesignNodeCount);
    EXPECT_TRUE(view.MonthsSummary().empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, CardSessionUnanswered,
                         testing::Values(StatusCommand, HashLengthCommand, CryptoAlgorithmsCommand,
                                         BookedMonthsCommand));

TEST_F(CardSessionRead, RefusedCommandsAreNoGap) {
    card.byCommand[HashLengthCommand] = "6A 88";
    SessionWindow window(journal, session);
    session.CardReady(window);
    EXPECT_FALSE(window.communicationErrorShown);
    EXPECT_EQ(session.View().Data().TaxPayerId, "ATU1234");
}

class CardSessionLanguage : public CardFixture {};

TEST_F(CardSessionLanguage, TreeAndStatusFollowTheLanguage) {
    ScriptGoodCard(card);
    CardSession session(access);
    session.SetLanguage(Language::English);
    std::vector<std::string> journal;
    RecordingWindow window(journal);
    session.CardReady(window);
    EXPECT_EQ(session.CurrentLanguage(), Language::English);
    EXPECT_EQ(session.View().Tree().Text(MonthsNode),
              ElementNodeText(MonthsNode, Language::English));
    EXPECT_EQ(session.View().Data().LifeCycle, "03 - activated");
}
} // namespace
