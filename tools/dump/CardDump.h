// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What vennik-dump prints of a read card: the reader, the language, the
// store's fields, and every node of the element tree with the text panel it
// shows when selected. Texts are Windows-1252, as inside the program; the
// renderers convert them.

#include "data/certificate/CertificateDetails.h"
#include "data/export/ReadIdentity.h"
#include "data/reports/DecodedReport.h"
#include "data/reports/MonthPeriod.h"
#include "data/tree/CardView.h"
#include "util/Language.h"

#include <optional>
#include <string>
#include <vector>

struct DumpField {
    const char* name;
    std::string value;
    bool operator==(const DumpField&) const = default;
};

struct DumpNode {
    int index;
    int parent; // NoNode for a top-level node
    std::string text;
    std::optional<std::string> panel;
    bool operator==(const DumpNode&) const = default;
};

struct CardDump {
    std::string reader; // as PC/SC gives it (UTF-8), shown through ReaderNameUtf8
    // What made the dump: the read's time, reader, ATR and protocol, the
    // program and its version, and for a read opened from a file the file:
    // the one line or key that tells it from the card's own dump.
    ReadIdentity read;
    Language language = Language::German;
    std::vector<DumpField> fields;
    std::string monthsSummary;
    std::string taxIdLabel;
    bool certificateMenu = false;
    // The certificate's details, filled by the run for the forms that show them;
    // none when the card has none or it does not parse.
    std::optional<CertificateDetails> certificate;
    // Why there are no details of the card's certificate when its module
    // cannot be loaded; empty otherwise.
    std::string certificateMissing;
    std::vector<DumpNode> nodes;
    // With --months: each month's report as values, once, in date order.
    std::optional<std::vector<BookedMonthReport>> reports;
    ReportingCard card;
};

// Every store field but LastResponse, in the store's order.
std::vector<DumpField> DumpFields(const CardData& data);

// Selects each node of view in turn, as a user clicking through the tree
// would, and keeps the panel it shows. Month nodes are selected only when
// months is set, and only those of months in period: that fetches their
// report from the card, once for a month listed twice, whose later nodes
// keep the first one's panel. A ConversionError of a month's report passes
// on.
CardDump TakeCardDump(CardView& view, const std::string& reader, Language language, bool months,
                      const MonthPeriod& period = {});
