// SPDX-License-Identifier: GPL-3.0-or-later
#include "CardReadInput.h"

#include "CardProfile.h"
#include "ExampleCards.h"
#include "HeadlessReadWindow.h"
#include "data/tree/ElementTree.h"
#include "util/AssertionFailure.h"
#include "util/ConversionError.h"
#include "util/Language.h"

#include <memory>
#include <string>

namespace {
// Runs a real card session against a virtual card whose status, months and report answers can be
// replaced. Commands from the session pass through the card access to Answer, which picks the
// replacement or the virtual card's reply and records it. Read has to come before month reports
// are fetched, since the tree it fills names the months. The recorded answers can then serve as
// replacements for another read.
constexpr const char* Reader = "Virtual PCD 00 00";

bool Begins(const Bytes& command, std::initializer_list<std::uint8_t> head) {
    return command.size() >= head.size() && std::equal(head.begin(), head.end(), command.begin());
}

std::unique_ptr<ConnectorDouble> OneReader(std::function<Bytes(const Bytes&)> answer) {
    auto connector = std::make_unique<ConnectorDouble>();
    connector->readers = {Reader};
    DoubleCard card;
    card.answer = std::move(answer);
    connector->cards[0] = std::move(card);
    return connector;
}

// The report command's date and time: fixed, so an input reads alike every run.
ReportClockReading FixedMoment() {
    return {2025, 3, 14, 9, 30};
}
const char* LanguageCode(const std::uint8_t* data, std::size_t size) {
    static const char* const languages[] = {"", "fr", "uk", "xx"};
    // Bits 2 and 3 choose the language: 0x09 shifted right by two is 2, so "uk".
    return languages[size > 0 ? (data[0] >> 2) & 3 : 0];
}
} // namespace

const std::vector<CardProfile>& ExampleCards() {
    static const std::vector<CardProfile> cards = [] {
        std::vector<CardProfile> loaded;
        for (const char* name : ExampleCardNames) {
            loaded.push_back(
                LoadCardProfile(std::string(VENNIK_EXAMPLE_CARDS) + "/" + name + ".json"));
        }
        return loaded;
    }();
    return cards;
}

CardReadInput::CardReadInput(const std::uint8_t* data, std::size_t size, CardTextForm form)
    : CardReadInput(ExampleCards()[size > 0 ? data[0] % ExampleCardNames.size() : 0],
                    size > 1 ? ReadReplay(data + 1, size - 1) : std::vector<Chunk>{},
                    LanguageOfCode(LanguageCode(data, size)), form) {}

CardReadInput::CardReadInput(const CardProfile& profile)
    : CardReadInput(profile, {}, Language::German, CardTextForm::AsRead) {}

// The callback captures this, so the object must stay where it is. The members Answer uses are
// declared before access_ and session_, so they exist before the first command and outlive both.
CardReadInput::CardReadInput(const CardProfile& profile, std::vector<Chunk> replacements,
                             Language language, CardTextForm form)
    : replacements_(std::move(replacements)), card_(profile),
      access_(OneReader([this](const Bytes& command) { return Answer(command); })),
      session_(access_, FixedMoment) {
    QObject::connect(&session_, &CardSession::MonthReportFetched,
                     [this](const BookedMonthReport& month) { reports_.push_back(month); });
    session_.SetLanguage(language);
    session_.View().SetTextForm(form);
}

Bytes CardReadInput::Answer(const Bytes& command) {
    const auto take = [this, &command](std::size_t slot, Chunk& answered) {
        // A replaced command never reaches card_, so the virtual card's own state does not follow
        // it.
        answered = slot < replacements_.size() && !replacements_[slot].empty()
                       ? replacements_[slot]
                       : card_.Answer(command);
        return answered;
    };
    if (Begins(command, {0x00, 0xCA, 0x01, 0xF1})) {
        return take(0, status_);
    }
    if (Begins(command, {0x00, 0xCA, 0x01, 0xF2})) {
        return take(1, months_);
    }
    if (Begins(command, {0x80, 0x42})) {
        // The entry is added before its slot is computed, so the first report takes slot 2, right
        // after status and months, and the second takes slot 3.
        reportAnswers_.emplace_back();
        return take(2 + reportAnswers_.size() - 1, reportAnswers_.back());
    }
    return card_.Answer(command);
}

bool CardReadInput::Read() {
    if (session_.Start() != 0) {
        return false;
    }
    HeadlessReadWindow window;
    try {
        session_.CardReady(window);
    } catch (const ConversionError&) {
        return false;
    } catch (const AssertionFailure&) {
        return false;
    }
    // A read can finish without an exception and still have commands left unanswered, so both
    // conditions are checked here.
    return access_.UnansweredCommands() == 0 && !window.CommunicationError();
}

std::vector<Chunk> CardReadInput::Answered() const {
    // Same order as the replacement slots. A repeated status or months command overwrites the
    // earlier record, while reports accumulate.
    std::vector<Chunk> answered{status_, months_};
    answered.insert(answered.end(), reportAnswers_.begin(), reportAnswers_.end());
    return answered;
}

std::vector<Chunk> RecordedAnswers(const CardProfile& profile) {
    CardReadInput read(profile);
    // After a failed read no reports are fetched, but the answers recorded up to then are still
    // returned.
    if (read.Read()) {
        const ElementTree& tree = read.Session().View().Tree();
        for (int index = MonthsNode + 1; index < tree.Count(); ++index) {
            read.Session().FetchMonthReport(tree.Text(index));
        }
    }
    return read.Answered();
}
