// vennik-bench-start: the viewer's start-up and memory against a minimal Qt
// Widgets program showing one empty 652 x 310 window, on the offscreen
// platform and the rig (run it under scripts/rig).
//
// Start-up: from just before the process starts to the moment its first
// window is exposed, as reported by the probe linked into both programs
// (probe/ShownProbe.cpp); both end right after. Memory: the peak resident
// size of the viewer that read the demo card (ended by the probe when the
// read is over) against that of the minimal program ended when shown.
//
//   vennik-bench-start [--runs N]

#include "ChildProcess.h"
#include "Ratios.h"
#include "ReaderState.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string Reader = "Virtual PCD 00 00";

struct ProbedRun {
    bool reported = false;
    double secondsToReport = 0.0;
    ChildResult result;
};

// Runs program until the probe reports until, then waits for its end.
ProbedRun RunProbed(const std::string& program, const std::string& until, double deadline) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);
    ProbedRun run;
    ChildProcess child({program}, "/dev/null",
                       {"QT_QPA_PLATFORM=offscreen",
                        "VENNIK_BENCH_PROBE_FD=" + std::to_string(pipeEnds[1]),
                        "VENNIK_BENCH_PROBE_UNTIL=" + until});
    close(pipeEnds[1]);
    std::string received;
    while (!run.reported && child.SecondsSinceStart() < deadline) {
        pollfd ready{pipeEnds[0], POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) {
            continue;
        }
        char buffer[64];
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        received.append(buffer, static_cast<std::size_t>(n));
        if (received.find(until + "\n") != std::string::npos) {
            run.reported = true;
            run.secondsToReport = child.SecondsSinceStart();
        }
    }
    close(pipeEnds[0]);
    run.result = run.reported ? child.Wait() : child.Stop();
    return run;
}

bool MeasureStartUp(int runs, Ratios& ratios) {
    std::vector<double> viewer;
    std::vector<double> minimal;
    for (int run = 0; run < runs; ++run) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool viewerTurn = (turn == 0) == (run % 2 == 0);
            const ProbedRun probed =
                RunProbed(viewerTurn ? VENNIK_BENCH_VIEWER : VENNIK_BENCH_MINIMAL, "shown", 20.0);
            if (!probed.reported || !probed.result.Succeeded()) {
                std::fprintf(stderr, "vennik-bench-start: %s did not show its window and end\n",
                             viewerTurn ? "the viewer" : "the minimal program");
                return false;
            }
            (viewerTurn ? viewer : minimal).push_back(probed.secondsToReport);
        }
    }
    ratios.Set("viewer shown", Median(viewer));
    ratios.Set("minimal shown", Median(minimal));
    std::printf("INFO  start-up to window shown: viewer %.1f ms, minimal %.1f ms (medians of %d)\n",
                Median(viewer) * 1e3, Median(minimal) * 1e3, runs);
    return true;
}

bool MeasureMemory(int runs, Ratios& ratios) {
    ChildProcess card({VENNIK_CARD_SIM, "--profile", VENNIK_SOURCE_DIR "/examples/cards/demo.json",
                       "--port", "40059"},
                      "/dev/null");
    if (!WaitForCard(Reader, true, 10.0)) {
        std::fprintf(stderr, "vennik-bench-start: the virtual card did not show\n");
        return false;
    }
    std::vector<double> viewer;
    std::vector<double> minimal;
    for (int run = 0; run < runs; ++run) {
        const ProbedRun read = RunProbed(VENNIK_BENCH_VIEWER, "read", 30.0);
        const ProbedRun shown = RunProbed(VENNIK_BENCH_MINIMAL, "shown", 20.0);
        if (!read.reported || !read.result.Succeeded() || !shown.reported ||
            !shown.result.Succeeded()) {
            std::fprintf(stderr, "vennik-bench-start: the viewer did not read the card, or the "
                                 "minimal program did not show\n");
            return false;
        }
        viewer.push_back(static_cast<double>(read.result.peakRssKiB));
        minimal.push_back(static_cast<double>(shown.result.peakRssKiB));
    }
    ratios.Set("viewer peak KiB", Median(viewer));
    ratios.Set("minimal peak KiB", Median(minimal));
    std::printf("INFO  peak resident memory: viewer after a full read %.0f KiB, minimal %.0f KiB "
                "(medians of %d)\n",
                Median(viewer), Median(minimal), runs);
    card.Stop();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 15;
    if (argc == 3 && std::string(argv[1]) == "--runs") {
        runs = std::atoi(argv[2]);
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: vennik-bench-start [--runs N]   (under scripts/rig)\n");
        return 2;
    }
    Ratios ratios;
    if (!MeasureStartUp(runs, ratios) || !MeasureMemory(3, ratios)) {
        return 1;
    }
    ratios.Check("start-up: viewer vs minimal window", "viewer shown", "minimal shown", 1.3);
    ratios.Check("memory: viewer after a read vs minimal", "viewer peak KiB", "minimal peak KiB",
                 1.3);
    return ratios.ExitCode();
}
