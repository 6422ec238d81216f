// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A card-access module over the connector double, with its monitor logging
// into memory and a receiver of the card messages.

#include "ConnectorDouble.h"
#include "LogLinePrinting.h"
#include "ManualTimer.h"
#include "card/CardAccess.h"
#include "card/CardMonitor.h"
#include "card/LogLines.h"

#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>

class MessageRecorder : public QObject {
public:
    std::vector<int> received;
    bool event(QEvent* e) override {
        if (e->type() >= QEvent::User) {
            received.push_back(e->type());
            return true;
        }
        return QObject::event(e);
    }
};

class CardAccessTest : public testing::Test {
protected:
    CardAccessTest() { monitor.Log().SetLogging(true); }

    ConnectorDouble& connector = *new ConnectorDouble;
    CardAccess access{std::unique_ptr<CardConnector>(&connector)};
    LogLines lines;
    // The card events' debounce runs on the test's clock.
    ManualTimer& debounce = *new ManualTimer;
    CardMonitor monitor{lines, access, std::unique_ptr<SingleShotTimer>(&debounce)};
};
