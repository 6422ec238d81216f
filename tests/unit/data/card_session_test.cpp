// The card session's answer to card messages that arrive inside its own
// read: a card ready there gives one fresh read after it, a removal ends it
// with nothing of the card left in the view.

#include "CardFixture.h"
#include "GoodCard.h"
#include "RecordingWindow.h"
#include "data/CardSession.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// The window a read runs in asks its session whether the read goes on.
class SessionWindow : public RecordingWindow {
public:
    SessionWindow(std::vector<std::string>& journal, const CardSession& session)
        : RecordingWindow(journal), session_(session) {}
    bool ReadAbandoned() const override { return session_.ReadAbandoned(); }

private:
    const CardSession& session_;
};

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
