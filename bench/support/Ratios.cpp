// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ratios.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

// Keeps figures by name and judges their ratios. Check and Show look figures up through Get, which
// throws for a name not yet Set, so measuring comes first. Check and Require count misses in
// missed_, from which ExitCode makes the exit status; Show leaves it alone.
double Ratios::Get(const std::string& name) const {
    const auto found = figures_.find(name);
    if (found == figures_.end()) {
        throw std::runtime_error("no figure " + name);
    }
    return found->second;
}

void Ratios::Check(const std::string& what, const std::string& measured,
                   const std::string& baseline, double limit) {
    const double ratio = Get(measured) / Get(baseline);
    // The limit itself still passes: 110 against 100 gives 1.1, met for a limit of 1.15, while 120
    // misses it.
    const bool met = ratio <= limit;
    if (!met) {
        ++missed_;
    }
    std::printf("RATIO %-44s %s / %s = %.3f (target <= %.2f) %s\n", what.c_str(), measured.c_str(),
                baseline.c_str(), ratio, limit, met ? "ok" : "MISSED");
    std::fflush(stdout);
}

void Ratios::Require(const std::string& what, int got, int wanted) {
    const bool met = got == wanted;
    if (!met) {
        ++missed_;
    }
    std::printf("CHECK %-44s %d of %d %s\n", what.c_str(), got, wanted, met ? "ok" : "MISSED");
    std::fflush(stdout);
}

void Ratios::Show(const std::string& what, const std::string& measured,
                  const std::string& baseline) {
    std::printf("INFO  %-44s %s / %s = %.3f\n", what.c_str(), measured.c_str(), baseline.c_str(),
                Get(measured) / Get(baseline));
    std::fflush(stdout);
}

// Sorts its own copy, so the caller's order stays. 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5; no samples
// give 0.
double Median(std::vector<double> samples) {
    if (samples.empty()) {
        return 0.0;
    }
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    return samples.size() % 2 == 1 ? samples[middle]
                                   : (samples[middle - 1] + samples[middle]) / 2.0;
}
