// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/tree/ElementNodeTexts.h"

#include "util/Windows1252.h"

#include <stdexcept>

namespace {
// Holds the captions of the design nodes and hands one out as a Windows-1252 string. A lookup
// checks the index, lets ByLanguage choose among the row's three pointers and converts the chosen
// text. Where the choice is null, the row's German text takes its place.
struct NodeTexts {
    const char* german;
    const char* french; // nullptr: the German text
    const char* english;
};

// A row's position is its node index, so the order must match DesignParents in ElementTree.cpp.
// Missing rows would still compile and leave null pointers.
constexpr NodeTexts Texts[DesignNodeCount] = {
    {"Karteninformationen", nullptr, nullptr},
    {"Seriennummer", "N° de Série", "Serial no."},
    {"Lebenszyklus", "Durée de vie", "Life cycle"},
    {"Version", "Version", "Version"},
    {"Währungscode", "Code monnaie", "Currency code"},
    {"Länderkennzeichen", nullptr, nullptr},
    {"Karteninhaber", "Contribuable", "Tax payer"},
    {"Steuerpflichtigen-ID", "Identifiant Fiscal", "Tax payer ID"},
    {"QOR lfd. Nummer", "N° Consécutif QOR", "QOR cons. no."},
    {"Sicherheit", "Sécurité", "Security"},
    {"Zertifikat", "Certificat", "Certificate"},
    {"Hash-Länge", nullptr, nullptr},
    {"Kryptgraphischer Algoritmus", nullptr, nullptr},
    {"Buchungen", "Transactions", "Transactions"},
    {"Erster Monat", "Premier mois", "First month"},
    {"Letzter Monat", "Dernier mois", "Last month"},
    {"Seq. Buchung", "N° Consécutif Transaction", "Seq. no. transaction"},
    {"Seq. Tagesabschluss", "N° Consécutif Rapport", "Seq. no. Report"},
    {"Buchungsmonate", "Mois", "Months"},
};
} // namespace

std::string ElementNodeText(int index, Language language) {
    if (index < 0 || index >= DesignNodeCount) {
        throw std::out_of_range("no design node " + std::to_string(index));
    }
    const NodeTexts& texts = Texts[index];
    const char* text = ByLanguage(language, texts.german, texts.french, texts.english);
    // The German text has no fallback of its own, so it must be set in each row.
    return Cp1252(text != nullptr ? text : texts.german);
}
