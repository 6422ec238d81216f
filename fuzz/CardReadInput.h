// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The input of the targets that read a whole card as vennik-dump and the
// month overview do, so their outputs come from real decoding: byte 0 picks
// the example card (bits 0-1, ExampleCardNames) and the language (bits 2-3:
// German, "fr", "uk", "xx"); the rest is a replay of answers that take the
// place of the virtual card's own. The first chunk answers the status (GET
// DATA 01F1), the second the booked months (01F2), each further one the next
// report command in the order the program sends them (the months' summary
// first, then each month node's). An empty or missing chunk leaves that
// answer to the virtual card.

#include "CardProfile.h"
#include "ConnectorDouble.h"
#include "Replay.h"
#include "VirtualCard.h"
#include "card/CardAccess.h"
#include "data/read/CardSession.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CardReadInput {
public:
    // The card's texts are read in form, as the output under test reads them.
    CardReadInput(const std::uint8_t* data, std::size_t size, CardTextForm form);
    // The card of profile, German, without replacements.
    explicit CardReadInput(const CardProfile& profile);
    CardReadInput(const CardReadInput&) = delete;
    CardReadInput& operator=(const CardReadInput&) = delete;

    // Scans and reads the card; false when the read did not end with the
    // card's data: no QOR card, the status refused, a command unanswered or
    // a conversion error (the dump's exit codes 3 to 6).
    bool Read();
    CardSession& Session() { return session_; }
    // The reports month nodes gave as they were selected, in that order.
    std::vector<BookedMonthReport>& Reports() { return reports_; }
    // Every answer that took the status's, the months' or a report's place so
    // far, in the input's order: the seed of a read without replacements.
    std::vector<Chunk> Answered() const;

private:
    CardReadInput(const CardProfile& profile, std::vector<Chunk> replacements, Language language,
                  CardTextForm form);
    Bytes Answer(const Bytes& command);

    std::vector<Chunk> replacements_;
    VirtualCard card_;
    Chunk status_;
    Chunk months_;
    std::vector<Chunk> reportAnswers_;
    std::vector<BookedMonthReport> reports_;
    CardAccess access_;
    CardSession session_;
};

// The example cards in the order of byte 0.
const std::vector<CardProfile>& ExampleCards();

// The answers profile's card gives a whole read with every month node's
// report fetched, as replacements: the seed of a card read target whose
// example card this profile changes.
std::vector<Chunk> RecordedAnswers(const CardProfile& profile);
