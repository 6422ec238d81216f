// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReaderBatch.h"

#include "DumpExitCode.h"
#include "DumpRead.h"
#include "HeadlessReadWindow.h"
#include "card/CardAccess.h"
#include "card/CardMonitor.h"
#include "card/NamedReaderConnector.h"
#include "card/PCSCConnector.h"
#include "data/keep/ReaderThreads.h"
#include "data/keep/SavedRead.h"
#include "data/read/CardSession.h"

#include <memory>

namespace {
constexpr const char* CardLostText = "the card was removed or stopped answering during the read";

// Called with a non-zero scan result. Of these only -1 is split further, by what access noted
// during the scan: a card in use is tested first, then a found card that gave no QOR read. Any
// other value ends as NoCard.
void ClassifyScan(std::int32_t scan, const CardAccess& access, BatchCard& card) {
    if (scan == -1 && !access.CardInUseReader().empty()) {
        card.result = BatchResult::InUse;
    } else if (scan == -1 && access.ScanFoundCard()) {
        card.result = BatchResult::NoQorCard;
    } else {
        // No card, or the reader went since it was listed.
        card.result = BatchResult::NoCard;
    }
}

// The read of the card the scan found, as the one-card dump reads it; what
// fails leaves card Failed with why.
void ReadFoundCard(CardSession& session, const BatchSettings& settings,
                   std::vector<BookedMonthReport>& reports, BatchCard& card, std::ostream& err) {
    const DumpOptions& options = settings.options;
    CardAccess& access = session.Card();
    // Set first so that each early return below leaves the card Failed; only the last line turns
    // it into Read.
    card.result = BatchResult::Failed;
    // Taken before CardReady: the count is compared for a difference, so only commands left
    // unanswered during this read matter, not earlier ones from the scan.
    const std::uint64_t unansweredBefore = access.UnansweredCommands();
    const ReadOrigin origin{ReadMoment(access.Record()), std::nullopt,
                            [](std::ostream&) { return DumpExit::CardLost; }};
    HeadlessReadWindow window;
    session.CardReady(window);
    // Tested before the window's status error, so a read with both is reported as a lost card.
    if (access.UnansweredCommands() != unansweredBefore) {
        card.failure = CardLostText;
        return;
    }
    if (window.CommunicationError()) {
        card.failure = "the card's status could not be read";
        return;
    }
    CardDump dump;
    // The read file is made from the dump, so it is tried only once the dump was taken, and only
    // with saveDir set.
    if (TakeReadDump(session, options, origin, err, dump) != DumpExit::Read ||
        (options.saveDir &&
         ReadFileOf(session, dump, origin, err, card.readFile) != DumpExit::Read)) {
        card.failure = CardLostText;
        return;
    }
    CompleteReadDump(
        session, options, err, reports, [&settings] { settings.certificateModule.wait(); }, dump);
    // The record source is built from dump, so this has to come before dump is moved into card.
    if (options.pdf) {
        card.record = RecordSourceOf(session.View().Data(), dump, origin, options.period);
    }
    card.readAt = origin.readAt;
    card.dump = std::move(dump);
    card.result = BatchResult::Read;
}
} // namespace

BatchCard ReadInReader(const std::string& reader, const BatchSettings& settings) {
    BatchCard card;
    card.reader = reader;
    // HoldConnections is called while pcsc still owns the connector; the move below leaves pcsc
    // null.
    auto pcsc = std::make_unique<TPCSCConnector>();
    pcsc->HoldConnections();
    CardAccess access(std::make_unique<NamedReaderConnector>(std::move(pcsc), reader));
    ReaderTraceLines lines(settings.trace, reader);
    CardMonitor monitor(lines, access);
    monitor.Log().SetLogging(settings.options.trace);
    // Declared before session, which is prepared with a reference to it, so it is destroyed after
    // session. Likewise access outlives the monitor and the session built on it.
    std::vector<BookedMonthReport> reports;
    CardSession session(access);
    PrepareSession(session, settings.options, settings.language, reports);
    const std::int32_t scan = session.Start();
    if (scan != 0) {
        ClassifyScan(scan, access, card);
        return card;
    }
    ReadBatchCard(card,
                  [&](std::ostream& err) { ReadFoundCard(session, settings, reports, card, err); });
    return card;
}

std::vector<BatchCard> ReadEveryReader(const std::vector<std::string>& readers,
                                       const BatchSettings& settings) {
    // Sized before the threads start, so each writes only its own element and nothing reallocates.
    // The order holds whoever finishes first: the read of readers[2] always lands in cards[2].
    std::vector<BatchCard> cards(readers.size());
    RunOnReaderThreads(readers.size(),
                       [&](std::size_t i) { cards[i] = ReadInReader(readers[i], settings); }, {});
    return cards;
}
