// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Google Benchmark's console output, and the median real time per iteration
// of every benchmark (in seconds) handed to Ratios under the benchmark's name.

#include "Ratios.h"

#include <benchmark/benchmark.h>

class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Without colours, so the ratio lines after the table start a line.
    explicit MedianReporter(Ratios& ratios) : ConsoleReporter(OO_Tabular), ratios_(ratios) {}

    void ReportRuns(const std::vector<Run>& reports) override;

private:
    Ratios& ratios_;
};
