// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The labels of the decoded monthly report in each interface language, as
// Windows-1252 text. Container lines carry their own line break, indent and
// the separator before the value.

#include "util/Language.h"

#include <string>

struct ReportTexts {
    // Head lines; the decoder puts "\r\n" in front and the value after.
    std::string state;
    std::string taxPayer;
    std::string moduleNumber;
    std::string lastClosing;
    std::string firstSequence;
    std::string lastSequence;
    std::string lastTransaction;
    // Container lines, complete up to the value.
    std::string turnover;
    std::string negativeTurnover;
    std::string vatRate;
    std::string overflow;
    std::string rateChange;
    std::string agencyHead;
    std::string deliveryNoteHead;
    std::string trainingHead;
    std::string transactions;
};

const ReportTexts& ReportTextsIn(Language language);
