// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A card-access module over the connector double holding one QOR card,
// handed to the readers, with its monitor logging into memory.

#include "ConnectorDouble.h"
#include "card/CardAccess.h"
#include "card/CardMonitor.h"
#include "card/LogLines.h"

#include <gtest/gtest.h>

#include <memory>

class CardFixture : public testing::Test {
protected:
    CardFixture() { monitor.Log().SetLogging(true); }

    // The texts of the monitor lines in colour.
    std::vector<std::string> LinesIn(std::uint32_t colour) const {
        std::vector<std::string> texts;
        for (const LogLine& line : lines.Lines()) {
            if (line.colour == colour) {
                texts.push_back(line.text);
            }
        }
        return texts;
    }

    ConnectorDouble& connector = *new ConnectorDouble;
    CardAccess access{std::unique_ptr<CardConnector>(&connector)};
    DoubleCard& card = connector.ScannedCard(TableCard());
    LogLines lines;
    CardMonitor monitor{lines, access};
};
