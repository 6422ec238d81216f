// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The JSON form of a card dump: one UTF-8 object with the keys in a fixed
// order (read: what made it, the file for a read opened from one; reader, language, fields,
// monthsSummary,
// taxIdLabel, certificateMenu, certificate when its details could be read, nodes, and reports when
// the months were read), so it is written here rather than by QJsonObject, which sorts its keys and
// keeps numbers as doubles.

#include "CardDump.h"
#include "data/export/JsonText.h"

#include <string>

// members: more of the object's members, each line "  \"name\": value,\n",
// put right after the reader.
std::string RenderDumpJson(const CardDump& dump, const std::string& members = {});
