// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-bench-read-file: the read file of vennik-dump, whole processes on
// the rig (run it under scripts/rig). A card with 36 booked months is read
// and saved once; then vennik-dump --open FILE --csv against vennik-dump
// --version, which is the process's start alone: reading, checking and
// replaying the file should cost little beside it. And the demo card at a
// contact card's speed (vennik-card-sim --slow): vennik-dump --months
// --save FILE against vennik-dump --months, what saving adds to a read.
//
//   vennik-bench-read-file [--runs N]

#include "Alternation.h"
#include "ChildProcess.h"
#include "MonthsProfile.h"
#include "Ratios.h"
#include "ReaderState.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string Reader = "Virtual PCD 00 00";
const std::string ReaderPort = "40059";
constexpr int BookedMonths = 36;

// The card of profile in the first reader, started at speed; the program
// waits until pcscd shows it.
bool WithCard(const std::string& profile, bool slow, const std::filesystem::path& work,
              const std::function<bool()>& body) {
    std::vector<std::string> sim = {VENNIK_CARD_SIM, "--profile", profile, "--port", ReaderPort};
    if (slow) {
        sim.push_back("--slow");
    }
    ChildProcess card(sim, (work / "sim.out").string());
    if (!WaitForCard(Reader, true, 10.0)) {
        std::fprintf(stderr, "vennik-bench-read-file: the virtual card did not show in %s\n",
                     Reader.c_str());
        return false;
    }
    const bool done = body();
    card.Stop();
    return WaitForCard(Reader, false, 10.0) && done;
}

bool MeasureOpen(int runs, const std::filesystem::path& work, Ratios& ratios) {
    const std::filesystem::path profile = work / "months-36.json";
    const std::string file = (work / "months-36.vennik").string();
    const std::string output = (work / "open.out").string();
    if (!WriteMonthsProfile(profile, BookedMonths)) {
        std::fprintf(stderr, "vennik-bench-read-file: cannot write %s\n", profile.c_str());
        return false;
    }
    const bool saved = WithCard(profile.string(), false, work, [&] {
        return RunChild({VENNIK_DUMP, "--save", file}, output).Succeeded();
    });
    if (!saved) {
        std::fprintf(stderr, "vennik-bench-read-file: the %d months were not saved, see %s\n",
                     BookedMonths, output.c_str());
        return false;
    }
    std::printf("INFO  read file of %d booked months: %ju bytes\n", BookedMonths,
                static_cast<std::uintmax_t>(std::filesystem::file_size(file)));
    return Alternate("vennik-bench-read-file", "open csv", {VENNIK_DUMP, "--open", file, "--csv"},
                     "version", {VENNIK_DUMP, "--version"}, runs, output, ratios);
}

// The second visit's read of the same 36 months, then the comparison of the
// two against opening one with every month as JSON.
bool MeasureCompare(int runs, const std::filesystem::path& work, Ratios& ratios) {
    const std::filesystem::path profile = work / "months-36.json";
    const std::string first = (work / "months-36.vennik").string();
    const std::string second = (work / "months-36-again.vennik").string();
    const std::string output = (work / "compare.out").string();
    const bool saved = WithCard(profile.string(), false, work, [&] {
        return RunChild({VENNIK_DUMP, "--save", second}, output).Succeeded();
    });
    if (!saved) {
        std::fprintf(stderr, "vennik-bench-read-file: the second read was not saved, see %s\n",
                     output.c_str());
        return false;
    }
    return Alternate("vennik-bench-read-file", "compare", {VENNIK_DUMP, "--compare", first, second},
                     "open months json", {VENNIK_DUMP, "--open", first, "--months", "--json"}, runs,
                     output, ratios);
}

bool MeasureSave(int runs, const std::filesystem::path& work, Ratios& ratios) {
    const std::string file = (work / "demo.vennik").string();
    const std::string output = (work / "save.out").string();
    return WithCard(VENNIK_SOURCE_DIR "/examples/cards/demo.json", true, work, [&] {
        return Alternate("vennik-bench-read-file", "months and save",
                         {VENNIK_DUMP, "--months", "--save", file}, "months",
                         {VENNIK_DUMP, "--months"}, runs, output, ratios);
    });
}

} // namespace

int main(int argc, char** argv) {
    int runs = 15;
    if (argc == 3 && std::string(argv[1]) == "--runs") {
        runs = std::atoi(argv[2]);
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: vennik-bench-read-file [--runs N]   (under scripts/rig)\n");
        return 2;
    }
    const std::filesystem::path work = std::filesystem::temp_directory_path() /
                                       ("vennik-bench-read-file." + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    Ratios ratios;
    const bool measured = MeasureOpen(runs, work, ratios) && MeasureCompare(runs, work, ratios) &&
                          MeasureSave(runs, work, ratios);
    std::filesystem::remove_all(work);
    if (!measured) {
        return 1;
    }
    ratios.Check("read file: dump --open --csv of 36 months vs --version", "open csv", "version",
                 1.30);
    ratios.Check("read file: dump --compare of two 36-month files vs --open --months --json",
                 "compare", "open months json", 1.20);
    ratios.Check("read file: dump --months --save vs --months, contact speed", "months and save",
                 "months", 1.05);
    return ratios.ExitCode();
}
