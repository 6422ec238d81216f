// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/keep/CardsKept.h"

#include "card/CardAccess.h"
#include "card/CardMonitor.h"
#include "card/LogLines.h"
#include "card/NamedReaderConnector.h"
#include "card/PCSCConnector.h"
#include "data/keep/ReaderThreads.h"
#include "data/read/CardSession.h"
#include "data/reports/MonthLabel.h"
#include "util/AssertionFailure.h"
#include "util/ConversionError.h"

#include <QCoreApplication>

#include <memory>
#include <set>

namespace {
// The card's monitor lines, kept and handed on.
class ForwardedLines : public LogLines {
public:
    ForwardedLines(std::string reader, const KeptCardLines& lines)
        : reader_(std::move(reader)), lines_(lines) {}
    void AppendLine(const std::string& text, LineColour colour) override {
        LogLines::AppendLine(text, colour);
        // The sink may be empty, and calling an empty std::function throws.
        if (lines_) {
            lines_(reader_, text, colour);
        }
    }

private:
    std::string reader_;
    // A reference, not a copy: the function passed in must outlive this object, as KeepCardIn's
    // parameter does.
    const KeptCardLines& lines_;
};

// Nobody watches a kept card's read; the card's events are let through,
// so a card pulled is told.
class UnseenReadWindow : public CardReadWindow {
public:
    void ShowProgress() override {}
    void SetProgress(int) override {}
    void HideProgress() override {}
    void ProcessPendingEvents() override { QCoreApplication::processEvents(); }
    // Only remembered, and not cleared again: Keep asks for it after CardReady and once more after
    // the months are fetched.
    void ShowCommunicationError() override { communicationError_ = true; }
    void RefreshCardView() override {}
    bool CommunicationError() const { return communicationError_; }

private:
    bool communicationError_ = false;
};

void Keep(CardSession& session, Language language, const std::string& program, KeptCard& card) {
    CardAccess& access = session.Card();
    // Failed until the last line, so a return on the way or an exception caught in KeepCardIn
    // leaves the card as not kept.
    card.result = KeptCardResult::Failed;
    // Taken before the first command, so that later comparisons count only this read's unanswered
    // commands.
    const std::uint64_t unansweredBefore = access.UnansweredCommands();
    UnseenReadWindow window;
    session.CardReady(window);
    // An error was shown although no further command went unanswered: the card did answer, so this
    // is told apart from NoAnswer.
    if (window.CommunicationError() && access.UnansweredCommands() == unansweredBefore) {
        card.failure = KeptCardFailure::StatusUnreadable;
        return;
    }
    // Every booked month's report, once each, as a read file holds them.
    const ElementTree& tree = session.View().Tree();
    std::set<std::string> fetched;
    for (int index = MonthsNode + 1; index < tree.Count(); ++index) {
        // insert's second is true only for a label not seen before, so tree entries that share a
        // month label cost one fetch.
        if (fetched.insert(LabelMonth(tree.Text(index))).second) {
            session.FetchMonthReport(tree.Text(index));
        }
    }
    // Checked before the record is kept: one unanswered command in either phase, and the read is
    // dropped instead of being kept with a gap.
    if (access.UnansweredCommands() != unansweredBefore || window.CommunicationError()) {
        card.failure = KeptCardFailure::NoAnswer;
        return;
    }
    card.read = KeptRead(access.Record(), language, program);
    card.serialNumber = session.View().Data().SerialNumber;
    card.result = KeptCardResult::Kept;
}
} // namespace

KeptCard KeepCardIn(const std::string& reader, Language language, const std::string& program,
                    const KeptCardLines& lines) {
    KeptCard card;
    card.reader = reader;
    auto pcsc = std::make_unique<TPCSCConnector>();
    // Has to come before the move below, after which pcsc is null.
    pcsc->HoldConnections();
    CardAccess access(std::make_unique<NamedReaderConnector>(std::move(pcsc), reader));
    // The order of these locals matters: each is handed to later ones by reference, and
    // destruction runs in reverse, so the session and the monitor go before the access they use.
    ForwardedLines forwarded(reader, lines);
    CardMonitor monitor(forwarded, access);
    monitor.Log().SetLogging(true);
    CardSession session(access);
    session.SetLanguage(language);
    const std::int32_t scan = session.Start();
    if (scan != 0) {
        // In use is asked first and so wins over a card found. Any other code than 0 and -1 ends
        // as NoCard.
        card.result = scan == -1 && !access.CardInUseReader().empty() ? KeptCardResult::InUse
                      : scan == -1 && access.ScanFoundCard()          ? KeptCardResult::NoQorCard
                                                                      : KeptCardResult::NoCard;
        return card;
    }
    try {
        Keep(session, language, program, card);
    } catch (const ConversionError& error) {
        card.failure = KeptCardFailure::Conversion;
        card.conversion = error.what();
    } catch (const AssertionFailure& error) {
        // A failed assertion is reported as a conversion failure too, with its own message. Other
        // exception types leave this function uncaught.
        card.failure = KeptCardFailure::Conversion;
        card.conversion = error.what();
    }
    return card;
}

std::vector<KeptCard> KeepCardsIn(const std::vector<std::string>& readers, Language language,
                                  const std::string& program, const KeptCardLines& lines,
                                  const std::function<void(std::size_t, const KeptCard&)>& kept) {
    // Sized in full before a thread starts: each thread writes only its own element, and the
    // vector never reallocates under them.
    std::vector<KeptCard> cards(readers.size());
    RunOnReaderThreads(
        readers.size(),
        [&](std::size_t i) { cards[i] = KeepCardIn(readers[i], language, program, lines); },
        [&](std::size_t i) {
            // Written by its thread, which has ended.
            if (kept) {
                kept(i, cards[i]);
            }
        });
    return cards;
}
