// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Figures of one benchmark run and the ratios checked against their targets.
// Every ratio compares two figures taken in the same run, so a busy machine
// slows both sides alike.

#include <map>
#include <string>
#include <vector>

class Ratios {
public:
    // A figure in seconds (or bytes), under a name.
    void Set(const std::string& name, double value) { figures_[name] = value; }
    bool Has(const std::string& name) const { return figures_.contains(name); }
    double Get(const std::string& name) const;

    // Prints "what: a / b = r (target <= limit) ok|MISSED" and remembers a miss.
    void Check(const std::string& what, const std::string& measured, const std::string& baseline,
               double limit);
    // Prints "what: got of wanted" and remembers a miss when they differ.
    void Require(const std::string& what, int got, int wanted);
    // Prints the ratio for information only.
    void Show(const std::string& what, const std::string& measured, const std::string& baseline);

    bool AllMet() const { return missed_ == 0; }
    int ExitCode() const { return missed_ == 0 ? 0 : 1; }

private:
    std::map<std::string, double> figures_;
    int missed_ = 0;
};

// The median of samples (the middle one, or the mean of the two middle ones).
double Median(std::vector<double> samples);
