// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text form of a card dump (UTF-8): a few header lines (the read file
// and its SHA-256 for a read opened from one, the time of reading, the
// program and its version, the certificate's details
// when they could be read), then the element
// tree, each node indented by its depth and followed by its panel's lines,
// each behind "| ". The certificate's control characters are written as
// "\xNN"; the card's texts come so from the read (CardTextForm).

#include "CardDump.h"

#include <string>

std::string RenderDumpText(const CardDump& dump);
