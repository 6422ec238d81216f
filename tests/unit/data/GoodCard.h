// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The answers of a QOR card whose every data object reads well.

#include "ConnectorDouble.h"
#include "StatusResponse.h"
#include "data/read/DataObjectReaders.h"
#include "data/read/StatusReader.h"

inline void ScriptGoodCard(DoubleCard& card) {
    card.byCommand[StatusCommand] = StatusText() + " 90 00";
    card.byCommand[HashLengthCommand] = "C0 01 20 90 00";
    card.byCommand[CryptoAlgorithmsCommand] = "C1 01 01 C2 02 02 03 C3 01 04 90 00";
    card.byCommand[BookedMonthsCommand] = "C1 03 20 08 11 C2 03 00 01 02 90 00";
}
