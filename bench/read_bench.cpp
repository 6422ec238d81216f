// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-bench-read: a full read of the demo card by vennik-dump --months
// against a bare replay of the same commands (vennik-bench-replay) and a
// bare QCoreApplication process (vennik-bench-core), all whole processes, on
// the rig (run it under scripts/rig). Once with the virtual card answering
// at full speed, once at a contact card's speed (vennik-card-sim --slow).
// The command list is what the card received from a first dump run.
//
//   vennik-bench-read [--runs N]

#include "ChildProcess.h"
#include "Ratios.h"
#include "ReaderState.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string Reader = "Virtual PCD 00 00";
const std::string ReaderPort = "40059";

std::vector<std::string> CommandsOfLog(const std::string& path) {
    std::vector<std::string> commands;
    std::ifstream log(path);
    for (std::string line; std::getline(log, line);) {
        if (!line.empty() && line[0] != '#') {
            commands.push_back(line);
        }
    }
    return commands;
}

// Figures "dump <speed>" and "replay <speed>": median seconds of runs.
bool MeasureAt(const std::string& speed, bool slow, int runs, const std::filesystem::path& work,
               Ratios& ratios) {
    const std::string simLog = (work / ("sim-" + speed + ".log")).string();
    std::vector<std::string> sim = {
        VENNIK_CARD_SIM, "--profile", VENNIK_SOURCE_DIR "/examples/cards/demo.json",
        "--port",        ReaderPort,  "--log",
        simLog};
    if (slow) {
        sim.push_back("--slow");
    }
    ChildProcess card(sim, (work / "sim.out").string());
    if (!WaitForCard(Reader, true, 10.0)) {
        std::fprintf(stderr, "vennik-bench-read: the virtual card did not show in %s\n",
                     Reader.c_str());
        return false;
    }
    const std::vector<std::string> dump = {VENNIK_DUMP, "--months"};
    const std::string dumpOut = (work / "dump.out").string();
    if (!RunChild(dump, dumpOut).Succeeded()) {
        std::fprintf(stderr, "vennik-bench-read: vennik-dump --months failed, see %s\n",
                     dumpOut.c_str());
        return false;
    }
    const std::vector<std::string> commands = CommandsOfLog(simLog);
    const std::string commandsPath = (work / "commands.txt").string();
    {
        std::ofstream out(commandsPath);
        for (const std::string& command : commands) {
            out << command << '\n';
        }
    }
    std::printf("INFO  read at %s speed: %zu commands per read\n", speed.c_str(), commands.size());
    const std::vector<std::string> replay = {VENNIK_BENCH_REPLAY, Reader, commandsPath};
    std::vector<double> dumpSeconds;
    std::vector<double> replaySeconds;
    std::vector<double> coreSeconds;
    for (int run = 0; run < runs; ++run) {
        // Alternating which goes first evens out a drift of the machine's load.
        for (int turn = 0; turn < 2; ++turn) {
            const bool dumpTurn = (turn == 0) == (run % 2 == 0);
            const ChildResult result = RunChild(dumpTurn ? dump : replay, dumpOut);
            if (!result.Succeeded()) {
                std::fprintf(stderr, "vennik-bench-read: %s failed, see %s\n",
                             dumpTurn ? "vennik-dump" : "the replay", dumpOut.c_str());
                return false;
            }
            (dumpTurn ? dumpSeconds : replaySeconds).push_back(result.seconds);
        }
        coreSeconds.push_back(RunChild({VENNIK_BENCH_CORE}, dumpOut).seconds);
    }
    ratios.Set("dump " + speed, Median(dumpSeconds));
    ratios.Set("replay " + speed, Median(replaySeconds));
    ratios.Set("replay and QCoreApplication " + speed, Median(replaySeconds) + Median(coreSeconds));
    std::printf("INFO  read at %s speed: dump %.1f ms, replay %.1f ms, a QCoreApplication alone "
                "%.1f ms (medians of %d)\n",
                speed.c_str(), Median(dumpSeconds) * 1e3, Median(replaySeconds) * 1e3,
                Median(coreSeconds) * 1e3, runs);
    card.Stop();
    return WaitForCard(Reader, false, 10.0);
}

} // namespace

int main(int argc, char** argv) {
    int runs = 15;
    if (argc == 3 && std::string(argv[1]) == "--runs") {
        runs = std::atoi(argv[2]);
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: vennik-bench-read [--runs N]   (under scripts/rig)\n");
        return 2;
    }
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("vennik-bench-read." + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    Ratios ratios;
    const bool measured = MeasureAt("full", false, runs, work, ratios) &&
                          MeasureAt("contact", true, runs, work, ratios);
    std::filesystem::remove_all(work);
    if (!measured) {
        return 1;
    }
    // At full speed the commands take a few milliseconds, and a Qt program's
    // start is most of the rest: the dump is held to the replay plus a bare
    // QCoreApplication process.
    ratios.Show("read: dump --months vs replay, full speed", "dump full", "replay full");
    ratios.Check("read: dump --months vs replay + QCoreApplication, full speed", "dump full",
                 "replay and QCoreApplication full", 1.30);
    // The card's own time dominates at contact speed: the dump loads the
    // certificate's module while the card is read, so little is left over.
    ratios.Check("read: dump --months vs replay, contact speed", "dump contact", "replay contact",
                 1.02);
    return ratios.ExitCode();
}
