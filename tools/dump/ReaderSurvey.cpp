// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReaderSurvey.h"

#include "DumpJson.h"
#include "card/ReaderName.h"
#include "util/ControlEscapes.h"

std::vector<ReaderCard> SurveyReaders(CardAccess& access) {
    CardConnector& connector = access.Connector();
    std::vector<ReaderCard> survey;
    connector.ListReaders();
    // A copy, so the names stay paired with the index given to SetUseReaderNum while cards are
    // being connected.
    const std::vector<std::string> readers = connector.ReaderList();
    for (std::size_t i = 0; i < readers.size(); ++i) {
        ReaderCard entry;
        entry.reader = readers[i];
        connector.SetUseReaderNum(static_cast<int>(i));
        if (connector.ConnectCard()) {
            entry.card = true;
            // The only place qor is set: it stays empty for an empty reader and for a card in use.
            entry.qor = access.SelectApplication();
        } else if (connector.CardInUse()) {
            entry.card = true;
            entry.inUse = true;
        }
        survey.push_back(entry);
    }
    // Leaves each card as it was: no reset on the way out.
    connector.SetUseReaderNum(-1);
    return survey;
}

namespace {
// The order of the tests matters: qor is dereferenced only after no card and in use are ruled out,
// the two cases in which SurveyReaders leaves it empty.
const char* Holding(const ReaderCard& entry) {
    if (!entry.card) {
        return "no card";
    }
    if (entry.inUse) {
        return "a card in use by another program";
    }
    return *entry.qor ? "a card with the QOR application" : "a card without the QOR application";
}
} // namespace

std::string RenderReaderSurveyText(const std::vector<ReaderCard>& readers) {
    std::string out;
    for (const ReaderCard& entry : readers) {
        // Escaped after the conversion to UTF-8, so a control character in a name does not break
        // the one line per reader.
        out += EscapeControls(ReaderNameUtf8(entry.reader)) + ": " + Holding(entry) + "\n";
    }
    return out;
}

std::string RenderReaderSurveyJson(const std::vector<ReaderCard>& readers) {
    std::string out = "{\n  \"readers\": [";
    for (std::size_t i = 0; i < readers.size(); ++i) {
        const ReaderCard& entry = readers[i];
        // Three states: an empty qor becomes null, which keeps "not asked" apart from false.
        const std::string qor = entry.qor ? (*entry.qor ? "true" : "false") : "null";
        // The separator goes before each entry, so two readers give one comma and no trailing one.
        out += std::string(i == 0 ? "\n" : ",\n") +
               "    {\"reader\": " + JsonUtf8String(ReaderNameUtf8(entry.reader)) +
               ", \"card\": " + (entry.card ? "true" : "false") +
               ", \"inUse\": " + (entry.inUse ? "true" : "false") + ", \"qor\": " + qor + "}";
    }
    // With no readers the array closes on the same line, as "readers": [].
    out += readers.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}
