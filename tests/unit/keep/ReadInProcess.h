// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A card of the examples read in process as the programs read one: the
// scan, the read, then every month node selected, so the card channel's
// record holds the whole read a file keeps.

#include "CardProfile.h"
#include "ConnectorDouble.h"
#include "RecordingWindow.h"
#include "VirtualCard.h"
#include "card/CardAccess.h"
#include "data/read/CardSession.h"
#include "data/tree/ElementTree.h"

#include <memory>
#include <string>
#include <vector>

inline CardProfile ExampleProfile(const std::string& name, bool t0 = false) {
    CardProfile profile = LoadCardProfile(std::string(VENNIK_EXAMPLE_CARDS) + "/" + name);
    if (t0) {
        SpeakT0(profile);
    }
    return profile;
}

// Every node's text and the panel's text with it selected, in tree order.
inline std::vector<std::string> ViewTexts(CardSession& session) {
    std::vector<std::string> texts;
    for (int index = 0; index < session.View().Tree().Count(); ++index) {
        session.Select(index);
        texts.push_back(session.View().Tree().Text(index) + "\n" + session.View().Value().Text());
    }
    return texts;
}

inline ReportClockReading ReadingMoment() {
    return {2026, 11, 30, 16, 45};
}

struct ReadInProcess {
    explicit ReadInProcess(CardProfile profile, Language language = Language::German,
                           std::string reader = "Lecteur Çà 00 00")
        : card(profile), connector(new ConnectorDouble),
          access(std::unique_ptr<CardConnector>(connector)), session(access, ReadingMoment) {
        connector->readers = {reader};
        DoubleCard double_;
        double_.atr = profile.atr;
        double_.protocol = profile.speaksT0 ? 1 : 2;
        double_.answer = [this](const Bytes& command) { return card.Answer(command); };
        connector->cards[0] = std::move(double_);
        session.SetLanguage(language);
        if (session.Start() == 0) {
            session.CardReady(window);
        }
        texts = ViewTexts(session);
    }

    VirtualCard card;
    ConnectorDouble* connector;
    CardAccess access;
    CardSession session;
    std::vector<std::string> journal;
    RecordingWindow window{journal};
    // What the read showed, every month's report included.
    std::vector<std::string> texts;
};
