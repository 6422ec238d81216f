// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every QOR card in the readers named, read at once and kept: one card
// session per reader, each on a QThread of its own with its own event loop
// (the connector's queued calls and timers need one, or a card pulled is
// never told) and its own PC/SC context. Each connector is bound to its
// reader alone, holds a transaction on the card while it reads and leaves
// the card as it is at the end, never reset. Each session reads the card,
// fetches every booked month's report and keeps the read. The threads
// share nothing but the sink of their monitor lines, called from each
// card's own thread.

#include "card/LogColour.h"
#include "data/keep/SavedRead.h"
#include "util/Language.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class KeptCardResult { Kept, NoCard, NoQorCard, InUse, Failed };
// Why a QOR card was not kept.
enum class KeptCardFailure { None, NoAnswer, StatusUnreadable, Conversion };

struct KeptCard {
    std::string reader; // as PC/SC names it
    KeptCardResult result = KeptCardResult::NoCard;
    KeptCardFailure failure = KeptCardFailure::None;
    std::string conversion; // a Conversion's message (Windows-1252)
    std::optional<SavedRead> read;
    std::string serialNumber; // the store's (Windows-1252)
};

// Each monitor line (Windows-1252) of the card in reader; called on that
// card's thread.
using KeptCardLines =
    std::function<void(const std::string& reader, const std::string& text, LineColour colour)>;

// The card in reader read and kept on the calling thread, whose events it
// runs between its steps; program names the program in the read.
KeptCard KeepCardIn(const std::string& reader, Language language, const std::string& program,
                    const KeptCardLines& lines);

// Each reader's card on a thread of its own, at once; the calling thread
// runs its own events meanwhile, and kept(i, card) there once readers[i]
// is done. Returns when every thread has ended, in the order of readers.
std::vector<KeptCard> KeepCardsIn(const std::vector<std::string>& readers, Language language,
                                  const std::string& program, const KeptCardLines& lines,
                                  const std::function<void(std::size_t, const KeptCard&)>& kept);
