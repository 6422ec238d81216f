// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual card's command handling: byte 0 picks an example card and,
// by its next bit, whether it speaks T=0; the rest is a replay of what vpcd sends (a 1-byte chunk
// is a control byte, anything longer a command APDU). Every command is answered, with a short
// answer.

#include "CardProfile.h"
#include "ExampleCards.h"
#include "FuzzCheck.h"
#include "Replay.h"
#include "VirtualCard.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::size_t LongestShortAnswer = 256 + 2;
constexpr std::uint8_t PowerOn = 1;
constexpr std::uint8_t Reset = 2;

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::vector<CardProfile>& cards = ExampleCards();
    CardProfile profile = cards[data[0] % cards.size()];
    if (data[0] / cards.size() % 2 == 1) {
        SpeakT0(profile);
    }
    VirtualCard card(profile);
    for (const Chunk& chunk : ReadReplay(data + 1, size - 1)) {
        if (chunk.size() == 1) {
            if (chunk[0] == PowerOn || chunk[0] == Reset) {
                card.Reset();
            }
            continue;
        }
        const Bytes answer = card.Answer(chunk);
        FUZZ_CHECK(answer.size() >= 2 && answer.size() <= LongestShortAnswer);
    }
    return 0;
}
