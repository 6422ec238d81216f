// SPDX-License-Identifier: GPL-3.0-or-later
#include "Alternation.h"

#include "ChildProcess.h"

#include <cstdio>

// Times whole child processes through RunChild and keeps one list of seconds per command, so
// neither figure reaches ratios until all rounds have succeeded. The first failing run ends the
// comparison and leaves output holding what that run wrote.
bool Alternate(const char* program, const std::string& nameA, const std::vector<std::string>& a,
               const std::string& nameB, const std::vector<std::string>& b, int runs,
               const std::string& output, Ratios& ratios) {
    std::vector<double> seconds[2];
    for (int run = 0; run < runs; ++run) {
        // Alternating which goes first evens out a drift of the machine's load.
        for (int turn = 0; turn < 2; ++turn) {
            // Round 0 runs a then b, round 1 runs b then a; which also indexes seconds, so times
            // stay with their command whatever the order.
            const int which = (turn == 0) == (run % 2 == 0) ? 0 : 1;
            const ChildResult result = RunChild(which == 0 ? a : b, output);
            if (!result.Succeeded()) {
                std::fprintf(stderr, "%s: %s failed, see %s\n", program,
                             (which == 0 ? nameA : nameB).c_str(), output.c_str());
                return false;
            }
            seconds[which].push_back(result.seconds);
        }
    }
    ratios.Set(nameA, Median(seconds[0]));
    ratios.Set(nameB, Median(seconds[1]));
    std::printf("INFO  %s %.1f ms, %s %.1f ms (medians of %d)\n", nameA.c_str(),
                Median(seconds[0]) * 1e3, nameB.c_str(), Median(seconds[1]) * 1e3, runs);
    return true;
}
