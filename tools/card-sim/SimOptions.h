// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of vennik-card-sim.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SimOptions {
    std::string profilePath;
    std::string host = "127.0.0.1";
    int port = 35963;
    std::string logPath;
    // Each insertion lasts this long; none: until removed otherwise.
    std::optional<double> removeAfterSeconds;
    // The card leaves the reader right before its N-th command of an insertion.
    std::optional<int> removeAt;
    // Once, right before its N-th command, the card leaves and is back 50 ms
    // later: a swap faster than pcscd polls its readers.
    std::optional<int> swapAt;
    // Every command with this instruction byte gets no answer at all, while
    // the card stays in the reader: a card that fails the same command every
    // time.
    std::optional<std::uint8_t> muteInstruction;
    // Insertions made automatically; after the last automatic removal the
    // simulator ends. None: one insertion, then the card waits for "insert".
    std::optional<int> cycles;
    double absentSeconds = 1.0;
    int delayMs = 0;
    // Contact-card speed: 10 ms per command and 87 us per byte each way.
    bool slow = false;
    // Answers as a T=0 card, with an ATR that offers T=0 only.
    bool t0 = false;
    // Ends with the process that started it, so a test that dies leaves no
    // card behind in a reader (Linux).
    bool exitWithParent = false;
    // Print the usage or the version and end; no profile is needed then.
    bool help = false;
    bool version = false;
};

// The options, or the text of what is wrong with the command line.
struct SimOptionsResult {
    std::optional<SimOptions> options;
    std::string error;
};

SimOptionsResult ParseSimOptions(const std::vector<std::string>& args);

extern const char* const SimUsage;
// "vennik-card-sim VERSION" and a line end.
std::string SimVersion();
