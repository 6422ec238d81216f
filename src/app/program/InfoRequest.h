// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --help and --version of the viewer. They are answered before anything
// else starts, so the program's own argument rules ("-M" or "-m" first,
// "en" or "fr" anywhere) never see them, and neither needs a display.

#include <optional>
#include <string>
#include <vector>

// The text to print on standard output before ending with exit code 0, or
// none when the viewer is to start. Of --help, -h and --version the first
// given counts; every other argument is left to the viewer.
std::optional<std::string> InfoRequested(const std::vector<std::string>& arguments);

std::string ViewerUsage();
std::string ViewerVersion();
