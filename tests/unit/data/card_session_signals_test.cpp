// SPDX-License-Identifier: GPL-3.0-or-later
// What the card session tells the windows that follow it: every read starts
// and finishes, complete or not; every time the view's card data goes, a
// listener already finds the view cleared; a removal says so. Whatever ends
// a read, the windows learn of it in the order it happened.

#include "CardFixture.h"
#include "GoodCard.h"
#include "SessionWindow.h"
#include "data/read/CardSession.h"
#include "data/read/DataObjectReaders.h"
#include "util/ConversionError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns the session's signals into texts in the order they arrive and compares that list for each
// event. The fixture's slots write to heard; the test first completes one read, clears heard, and
// then brings the event about. A removal or a second ready message inside a read comes through the
// window's duringEvents hook, while a missing or undecodable answer is scripted on the card before
// the read starts.
enum class Event { Read, RemovalInRead, ReadyInRead, Unanswered, Undecodable, RemovalAlone };

struct SignalCase {
    const char* name;
    Event event;
    std::vector<std::string> heard;
};

class CardSessionSignals : public CardFixture, public testing::WithParamInterface<SignalCase> {
protected:
    CardSessionSignals() {
        ScriptGoodCard(card);
        QObject::connect(&session, &CardSession::ReadStarted,
                         [this] { heard.push_back("read started"); });
        QObject::connect(&session, &CardSession::ReadFinished, [this](bool complete) {
            heard.push_back(complete ? "read complete" : "read not complete");
        });
        QObject::connect(&session, &CardSession::CardGone,
                         [this] { heard.push_back("card gone"); });
        QObject::connect(&session, &CardSession::DataReplaced, [this] {
            // The view is examined inside the slot, at the moment of the signal. A session that
            // signalled first and cleared afterwards would leave the other text in heard, which no
            // case expects.
            const bool cleared = session.View().Data().TaxPayerId.empty() &&
                                 session.View().Tree().Count() == DesignNodeCount;
            heard.push_back(cleared ? "data replaced" : "data replaced, old data still there");
        });
    }

    std::vector<std::string> journal;
    std::vector<std::string> heard;
    // Declared after heard, which its slots write to, and before window, which keeps a reference
    // to it.
    CardSession session{access};
    SessionWindow window{journal, session};
};

TEST_P(CardSessionSignals, WindowsHearEveryChangeInTheOrderItHappened) {
    const SignalCase& c = GetParam();
    // A card read before, so that what goes is a card's data.
    session.CardReady(window);
    ASSERT_EQ(session.View().Data().TaxPayerId, "ATU1234");
    heard.clear();

    // The hook acts once. The fresh read that follows a ready message passes position 3 too, and
    // without delivered it would send the message again. The flag lives in the lambda, which
    // therefore has to be mutable.
    window.duringEvents = [&, delivered = false](int position) mutable {
        if (delivered || position != 3) {
            return;
        }
        delivered = true;
        if (c.event == Event::RemovalInRead) {
            // The card is gone before the message arrives, so commands sent afterwards find none.
            card.present = false;
            session.CardRemoved(window);
        } else if (c.event == Event::ReadyInRead) {
            session.CardReady(window);
        }
    };
    switch (c.event) {
    case Event::Unanswered:
        card.byCommand[BookedMonthsCommand] = "";
        break;
    case Event::Undecodable:
        // The status 90 00 reports success, but the content cannot be converted, so this read ends
        // by an exception and not by a missing answer.
        card.byCommand[BookedMonthsCommand] = "C1 01 20 90 00";
        break;
    default:
        break;
    }
    if (c.event == Event::RemovalAlone) {
        card.present = false;
        session.CardRemoved(window);
    } else if (c.event == Event::Undecodable) {
        // The exception reaches the caller, yet the windows must still hear that the read
        // finished, and Reading() must be false again.
        EXPECT_THROW(session.CardReady(window), ConversionError);
    } else {
        session.CardReady(window);
    }

    EXPECT_EQ(heard, c.heard);
    EXPECT_FALSE(session.Reading());
}

// In ReadyInRead the abandoned read has no finish of its own: the second start follows directly,
// and one finish closes both. In RemovalInRead the view is cleared for the removal and once more
// as the interrupted read ends.
const SignalCase SignalCases[] = {
    {"Read", Event::Read, {"read started", "data replaced", "read complete"}},
    {"RemovalInRead",
     Event::RemovalInRead,
     {"read started", "data replaced", "data replaced", "card gone", "data replaced",
      "read not complete"}},
    {"ReadyInRead",
     Event::ReadyInRead,
     {"read started", "data replaced", "read started", "data replaced", "read complete"}},
    {"Unanswered",
     Event::Unanswered,
     {"read started", "data replaced", "data replaced", "read not complete"}},
    {"Undecodable", Event::Undecodable, {"read started", "data replaced", "read not complete"}},
    {"RemovalAlone", Event::RemovalAlone, {"data replaced", "card gone"}},
};

// GoogleTest builds test names from these, so a case name may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Events, CardSessionSignals, testing::ValuesIn(SignalCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
