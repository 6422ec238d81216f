// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-bench-all-readers: vennik-dump --all-readers, whole processes on the
// rig with four readers (run it under scripts/rig --four-readers). The demo
// card at a contact card's speed (vennik-card-sim --slow) in one, two and
// three readers: --all-readers --months against vennik-dump --months
// --reader of one of them alone, in the same run. The cards are read at
// once, each on its own thread and PC/SC context, so three cost little more
// than one (read one after the other they would cost three times as much).
//
//   vennik-bench-all-readers [--runs N]

#include "Alternation.h"
#include "ChildProcess.h"
#include "Ratios.h"
#include "ReaderState.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::vector<std::string> Readers = {"Virtual PCD 00 00", "Virtual PCD 00 01",
                                          "Virtual PCD 2 00 00"};
const std::vector<std::string> Ports = {"40059", "40060", "40061"};

} // namespace

int main(int argc, char** argv) {
    int runs = 15;
    if (argc == 3 && std::string(argv[1]) == "--runs") {
        runs = std::atoi(argv[2]);
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: vennik-bench-all-readers [--runs N]   (under scripts/rig "
                             "--four-readers)\n");
        return 2;
    }
    const std::filesystem::path work = std::filesystem::temp_directory_path() /
                                       ("vennik-bench-all-readers." + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    const std::string output = (work / "dump.out").string();
    const std::vector<std::string> alone = {VENNIK_DUMP, "--months", "--reader", Readers[0]};
    const std::vector<std::string> all = {VENNIK_DUMP, "--months", "--all-readers"};
    Ratios ratios;
    bool measured = true;
    std::vector<std::unique_ptr<ChildProcess>> cards;
    for (std::size_t count = 1; count <= Readers.size() && measured; ++count) {
        cards.push_back(std::make_unique<ChildProcess>(
            std::vector<std::string>{VENNIK_CARD_SIM, "--profile",
                                     VENNIK_SOURCE_DIR "/examples/cards/demo.json", "--port",
                                     Ports[count - 1], "--slow"},
            (work / ("sim" + std::to_string(count) + ".out")).string()));
        if (!WaitForCard(Readers[count - 1], true, 10.0)) {
            std::fprintf(stderr, "vennik-bench-all-readers: the virtual card did not show in %s\n",
                         Readers[count - 1].c_str());
            measured = false;
            break;
        }
        const std::string cardsRead = std::to_string(count) + (count == 1 ? " card" : " cards");
        measured = Alternate("vennik-bench-all-readers", "all readers, " + cardsRead, all,
                             "one card alone, " + cardsRead + " in", alone, runs, output, ratios);
    }
    for (const std::unique_ptr<ChildProcess>& card : cards) {
        card->Stop();
    }
    std::filesystem::remove_all(work);
    if (!measured) {
        return 1;
    }
    ratios.Show("all readers: --all-readers with 1 card vs that card alone", "all readers, 1 card",
                "one card alone, 1 card in");
    ratios.Show("all readers: --all-readers with 2 cards vs one card alone", "all readers, 2 cards",
                "one card alone, 2 cards in");
    ratios.Check("all readers: --all-readers with 3 cards vs one card alone, contact speed",
                 "all readers, 3 cards", "one card alone, 3 cards in", 1.25);
    return ratios.ExitCode();
}
