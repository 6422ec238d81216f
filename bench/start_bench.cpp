// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-bench-start: the viewer's start-up and memory against two Qt
// Widgets baselines, on the offscreen platform and the rig (run it under
// scripts/rig): the same-widgets window (the main window's widgets and
// nothing else, same_widgets_window.cpp), the limit for any program showing
// this window, and an empty window of the same size (minimal_window.cpp).
//
// Start-up: from just before the process starts to the moment its first
// window is exposed, as reported by the probe linked into all three programs
// (probe/ShownProbe.cpp); each ends right after. Memory: the peak resident
// size of the viewer that read the demo card (ended by the probe when the
// read is over) against that of each baseline ended when shown.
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

struct Program {
    const char* name; // in messages
    const char* path;
    std::string figure; // its figures' names begin with this
};

const Program Viewer{"the viewer", VENNIK_BENCH_VIEWER, "viewer"};
const Program SameWidgets{"the same-widgets window", VENNIK_BENCH_SAME_WIDGETS, "same-widgets"};
const Program Empty{"the empty window", VENNIK_BENCH_MINIMAL, "empty"};

// Each round starts the three programs in a different order, so a slow
// spell of the machine does not fall on one of them alone.
bool MeasureStartUp(int runs, Ratios& ratios) {
    const Program* programs[] = {&Viewer, &SameWidgets, &Empty};
    std::vector<double> seconds[3];
    for (int run = 0; run < runs; ++run) {
        for (int turn = 0; turn < 3; ++turn) {
            const int which = (turn + run) % 3;
            const Program& program = *programs[which];
            const ProbedRun probed = RunProbed(program.path, "shown", 20.0);
            if (!probed.reported || !probed.result.Succeeded()) {
                std::fprintf(stderr, "vennik-bench-start: %s did not show its window and end\n",
                             program.name);
                return false;
            }
            seconds[which].push_back(probed.secondsToReport);
        }
    }
    for (int which = 0; which < 3; ++which) {
        ratios.Set(programs[which]->figure + " shown", Median(seconds[which]));
    }
    std::printf("INFO  start-up to window shown: viewer %.1f ms, same-widgets window %.1f ms, "
                "empty window %.1f ms (medians of %d)\n",
                Median(seconds[0]) * 1e3, Median(seconds[1]) * 1e3, Median(seconds[2]) * 1e3, runs);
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
    std::vector<double> sameWidgets;
    std::vector<double> empty;
    for (int run = 0; run < runs; ++run) {
        const ProbedRun read = RunProbed(Viewer.path, "read", 30.0);
        const ProbedRun same = RunProbed(SameWidgets.path, "shown", 20.0);
        const ProbedRun shown = RunProbed(Empty.path, "shown", 20.0);
        for (const ProbedRun* probed : {&read, &same, &shown}) {
            if (!probed->reported || !probed->result.Succeeded()) {
                std::fprintf(stderr, "vennik-bench-start: the viewer did not read the card, or a "
                                     "baseline did not show\n");
                return false;
            }
        }
        viewer.push_back(static_cast<double>(read.result.peakRssKiB));
        sameWidgets.push_back(static_cast<double>(same.result.peakRssKiB));
        empty.push_back(static_cast<double>(shown.result.peakRssKiB));
    }
    ratios.Set("viewer peak KiB", Median(viewer));
    ratios.Set("same-widgets peak KiB", Median(sameWidgets));
    ratios.Set("empty peak KiB", Median(empty));
    std::printf("INFO  peak resident memory: viewer after a full read %.0f KiB, same-widgets "
                "window %.0f KiB, empty window %.0f KiB (medians of %d)\n",
                Median(viewer), Median(sameWidgets), Median(empty), runs);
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
    ratios.Check("start-up: viewer vs same-widgets window", "viewer shown", "same-widgets shown",
                 1.10);
    // What any Qt Widgets program pays before its first window, for reading
    // the figure above; the same-widgets window is the target's baseline.
    ratios.Show("start-up: viewer vs empty window", "viewer shown", "empty shown");
    ratios.Check("memory: viewer after a read vs same-widgets window", "viewer peak KiB",
                 "same-widgets peak KiB", 1.15);
    ratios.Show("memory: viewer after a read vs empty window", "viewer peak KiB", "empty peak KiB");
    return ratios.ExitCode();
}
