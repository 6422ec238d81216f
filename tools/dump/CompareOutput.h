// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What vennik-dump --compare prints: the two reads named with their times,
// then each finding a line and the summary; or one JSON object with older,
// newer (file, digest, time of reading, reader) and findings, UTF-8.

#include "data/compare/ReadComparison.h"
#include "util/Language.h"

#include <string>
#include <vector>

struct ComparisonOutput {
    const ComparedRead& older;
    const ComparedRead& newer;
    const std::vector<Finding>& findings;
};

std::string RenderComparisonText(const ComparisonOutput& pair, Language language);
std::string RenderComparisonJson(const ComparisonOutput& pair, Language language);
