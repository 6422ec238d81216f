// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The comparison of two reads as a record the auditor files, laid out by the
// record module as the audit record is: the two reads named with their
// files, digests, times and readers, the card, the summary and a table of
// the findings, in the interface language.

#include "data/compare/ReadComparison.h"
#include "data/record/AuditRecord.h"
#include "util/Language.h"

#include <vector>

AuditRecord BuildComparisonRecord(const ComparedRead& older, const ComparedRead& newer,
                                  const std::vector<Finding>& findings, Language language);
