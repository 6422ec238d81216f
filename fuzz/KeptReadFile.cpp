// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeptReadFile.h"

#include "ConnectorDouble.h"
#include "HeadlessReadWindow.h"
#include "VirtualCard.h"
#include "card/CardAccess.h"
#include "data/keep/ReadFileFormat.h"
#include "data/keep/SavedRead.h"
#include "data/read/CardSession.h"
#include "data/tree/ElementTree.h"

#include <QTimeZone>

#include <memory>
#include <utility>

namespace {
constexpr const char* Reader = "Virtual PCD 00 00";
// Seconds east of UTC: 3600 is UTC+1, Berlin's offset on 30 November.
constexpr int BerlinWinterOffset = 3600;

ReportClockReading ReadingMoment() {
    return {2026, 11, 30, 16, 45};
}
} // namespace

// Runs a whole CardSession against a VirtualCard, then serialises what access recorded. A failed
// read still yields a file, with complete left false unless ReadFinished reports true.
ExampleReadFile KeptReadFile(std::string name, const CardProfile& profile) {
    VirtualCard card(profile);
    auto* connector = new ConnectorDouble;
    connector->readers = {Reader};
    DoubleCard inserted;
    inserted.atr = profile.atr;
    // PC/SC's protocol values: 1 is T=0, 2 is T=1.
    inserted.protocol = profile.speaksT0 ? 1 : 2;
    // Holds card by reference, so card is declared before access and outlives it.
    inserted.answer = [&card](const Bytes& command) { return card.Answer(command); };
    connector->cards[0] = std::move(inserted);
    // Ownership of the connector passes to access here; it is set up beforehand through the raw
    // pointer.
    CardAccess access{std::unique_ptr<CardConnector>(connector)};
    CardSession session(access, ReadingMoment);
    HeadlessReadWindow window;
    bool complete = false;
    // Connected before Start so that no ReadFinished is missed.
    QObject::connect(&session, &CardSession::ReadFinished,
                     [&complete](bool whole) { complete = whole; });
    if (session.Start() == 0) {
        session.CardReady(window);
    }
    // Selects before access.Record() is taken below, so the record can include what the selections
    // read.
    for (int index = MonthsNode + 1; index < session.View().Tree().Count(); ++index) {
        session.Select(index);
    }
    SavedRead read = KeptRead(access.Record(), Language::German, "vennik-dump");
    // Replaces the read's time with a fixed one; the numeric offset needs no time zone database
    // lookup.
    read.readAt = QDateTime(QDate(2026, 11, 30), QTime(16, 45, 12), QTimeZone(BerlinWinterOffset));
    read.timeZone = "Europe/Berlin";
    return {std::move(name), ReadFileBytes(read), complete};
}

const std::vector<ExampleReadFile>& ExampleReadFiles() {
    // Built once, on the first call; later calls return the same vector.
    static const std::vector<ExampleReadFile> files = [] {
        std::vector<ExampleReadFile> made;
        const auto load = [](const char* name) {
            return LoadCardProfile(std::string(VENNIK_EXAMPLE_CARDS) + "/" + name + ".json");
        };
        for (const char* name : {"demo", "no-country", "no-months", "foreign", "large-cert"}) {
            made.push_back(KeptReadFile(name, load(name)));
        }
        // Loaded afresh, so SpeakT0 changes only this profile.
        CardProfile t0 = load("demo");
        SpeakT0(t0);
        made.push_back(KeptReadFile("demo-t0", t0));
        return made;
    }();
    return files;
}
