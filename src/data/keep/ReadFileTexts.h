// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a read file was refused, in the interface language (Windows-1252):
// one line naming the check the file failed.

#include "data/keep/ReadFileFormat.h"
#include "util/Language.h"

#include <string>

std::string RefusalText(const ReadFileRefusal& refusal, Language language);
