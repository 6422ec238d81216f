// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/read/StatusReader.h"

#include "card/LogColour.h"
#include "data/reports/GetData.h"
#include "data/tree/CardItems.h"
#include "util/Conversions.h"
#include "util/Windows1252.h"

namespace {
// Turns the status response into the text fields of CardData and words the life-cycle code in the
// chosen language. ReadStatus makes the exchange and hands data.LastResponse to DecodeStatus,
// which moves one cursor through the items. Each statement there takes the next item, so their
// order is the order of the object and cannot be changed freely.
constexpr unsigned char CountryTag = 0xD5;

std::string ForLanguage(Language lang, const char* german, const char* french,
                        const char* english) {
    return Cp1252(ByLanguage(lang, german, french, english));
}

std::string LifeCycleSuffix(const std::string& code, Language lang) {
    if (code == "01") {
        return ForLanguage(lang, " - initialisiert", " - initialisé", " - initialized");
    }
    if (code == "02") {
        return ForLanguage(lang, " - personalisiert", " - personnalisé", " - personalized");
    }
    if (code == "03") {
        return ForLanguage(lang, " - aktiviert", " - activé", " - activated");
    }
    if (code == "04") {
        return ForLanguage(lang, " - deaktiviert", " - deactivé", " - deactivated");
    }
    // LifeCycleText puts the code in front, so an unlisted code stays readable: 05 becomes "05 -
    // undefined".
    return ForLanguage(lang, " - undefiniert", " - non défini", " - undefined");
}
} // namespace

std::string LifeCycleText(const std::string& code, Language language) {
    return code + LifeCycleSuffix(code, language);
}

void DecodeStatus(const std::string& response, Language language, CardData& data,
                  CardTextForm textForm) {
    ItemCursor items(StripSpaces(response));
    // Looks at the byte at offset 2 without moving the cursor and makes it a text of one character
    // for HexForm: byte 03 gives "03", then " - activated" in English.
    data.LifeCycle =
        LifeCycleText(HexForm(std::string(1, static_cast<char>(items.Peek(2)))), language);
    // Passes offsets 0 to 2, the last being the life-cycle byte, so that the version is the next
    // item.
    items.Skip(3);
    data.Version = CharactersForm(items.NextValue(), textForm);
    data.TaxPayerId = CharactersForm(items.NextValue(), textForm);
    data.ModuleNumber = NumberForm(items.NextValue());
    data.SerialNumber = HexForm(items.NextValue());
    data.CurrencyCode = NumberForm(items.NextValue());
    // The tag is only looked at. When it is not D5, the item at hand is already the last month,
    // and CountryCode keeps its old text.
    if (items.Peek(0) == CountryTag) {
        data.CountryCode = NumberForm(items.NextValue());
    }
    data.LastMonth = MonthForm(items.NextValue());
    data.TransactionSeq = NumberForm(items.NextValue());
    data.ReportSeq = NumberForm(items.NextValue());
}

bool ReadStatus(CardAccess& card, CardData& data, Language language, CardTextForm textForm) {
    card.AddColoredLine("QOR-Status", LogColour::Blue);
    std::string response;
    if (!GetData(card, data, StatusCommand, response)) {
        return false;
    }
    DecodeStatus(data.LastResponse, language, data, textForm);
    return true;
}
