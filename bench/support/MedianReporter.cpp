// SPDX-License-Identifier: GPL-3.0-or-later
#include "MedianReporter.h"

void MedianReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        if (run.error_occurred || run.run_type != Run::RT_Aggregate ||
            run.aggregate_name != "median") {
            continue;
        }
        // Adjusted times are in the benchmark's unit; ratios want seconds.
        const double seconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        // Without the repetition count, so a figure keeps its name however
        // many repetitions a run makes.
        const auto& name = run.run_name;
        ratios_.Set(name.args.empty() ? name.function_name : name.function_name + "/" + name.args,
                    seconds);
    }
}
