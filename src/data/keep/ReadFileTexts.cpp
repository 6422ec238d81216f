// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/keep/ReadFileTexts.h"

#include "util/Windows1252.h"

namespace {
// Builds the refusal message by filling templates: the failed check picks a sentence, and the
// refusal's detail takes the place of its %1. For a structure fault the detail is itself a filled
// sentence about the named key, so filling runs twice, the inner sentence first. Both parts are
// turned into Windows-1252 before they are joined, so no text is converted twice. A sentence
// without %1 stays as it is and the detail is dropped.
std::string Filled(std::string text, const std::string& detail) {
    const std::size_t at = text.find("%1");
    if (at != std::string::npos) {
        // The 2 is the length of "%1". Only the first place is filled and the result is not
        // searched again, so a detail that itself contains %1 comes out unchanged.
        text.replace(at, 2, detail);
    }
    return text;
}

// BadValue leaves the switch for the last return, which also catches a value outside the
// enumeration, so there is a text for whatever comes in.
const char* StructureText(StructureFault fault, Language language) {
    switch (fault) {
    case StructureFault::Missing:
        return ByLanguage<const char*>(language, "Schlüssel \"%1\" fehlt", "la clé \"%1\" manque",
                                       "key \"%1\" is missing");
    case StructureFault::WrongType:
        return ByLanguage<const char*>(language, "\"%1\" hat den falschen Typ",
                                       "\"%1\" n'a pas le bon type", "\"%1\" has the wrong type");
    case StructureFault::NotHex:
        return ByLanguage<const char*>(language, "\"%1\" ist kein Hex-Text",
                                       "\"%1\" n'est pas du texte hexadécimal",
                                       "\"%1\" is not hex text");
    case StructureFault::BadValue:
        break;
    }
    return ByLanguage<const char*>(language, "\"%1\" hat einen ungültigen Wert",
                                   "\"%1\" a une valeur invalide", "\"%1\" has an invalid value");
}

// The sentences for Size, Digest and Incomplete have no %1, so a detail given with them is not
// shown. Replay takes the return after the switch, as BadValue does above.
const char* CheckText(const ReadFileRefusal& refusal, Language language) {
    switch (refusal.check) {
    case ReadFileCheck::Unreadable:
        return ByLanguage<const char*>(language, "Die Datei lässt sich nicht lesen: %1",
                                       "Le fichier ne peut pas être lu : %1",
                                       "The file cannot be read: %1");
    case ReadFileCheck::Size:
        return ByLanguage<const char*>(language, "Die Datei ist größer als 16 MiB",
                                       "Le fichier dépasse 16 Mio",
                                       "The file is larger than 16 MiB");
    case ReadFileCheck::Json:
        return ByLanguage<const char*>(language, "Die Datei ist kein JSON: %1",
                                       "Le fichier n'est pas du JSON : %1",
                                       "The file is not JSON: %1");
    case ReadFileCheck::Format:
        return ByLanguage<const char*>(language,
                                       "Die Datei ist keine Vennik-Lesung der Version 1: %1",
                                       "Le fichier n'est pas une lecture Vennik de version 1 : %1",
                                       "The file is no Vennik read of version 1: %1");
    case ReadFileCheck::Digest:
        return ByLanguage<const char*>(
            language,
            "Die Prüfsumme der Datei stimmt nicht: die Datei ist nicht mehr die gespeicherte",
            "La somme de contrôle du fichier ne correspond pas : ce n'est plus le fichier "
            "enregistré",
            "The file's digest does not match: the file is no longer the one saved");
    case ReadFileCheck::Structure:
        return ByLanguage<const char*>(language, "Die Datei ist fehlerhaft: %1",
                                       "Le fichier est incorrect : %1", "The file is faulty: %1");
    case ReadFileCheck::Incomplete:
        return ByLanguage<const char*>(
            language, "Die Datei gibt keine vollständige Lesung einer QOR-Karte wieder",
            "Le fichier ne restitue pas une lecture complète d'une carte QOR",
            "The file does not give a complete read of a QOR card");
    case ReadFileCheck::Replay:
        break;
    }
    return ByLanguage<const char*>(language, "Die Lesung enthält keine Antwort auf den Befehl %1",
                                   "La lecture ne contient pas de réponse à la commande %1",
                                   "The read holds no answer to the command %1");
}
} // namespace

std::string RefusalText(const ReadFileRefusal& refusal, Language language) {
    // The details are ASCII, apart from a system's reason, which is UTF-8.
    std::string detail = refusal.detail;
    if (refusal.check == ReadFileCheck::Structure) {
        // The fault is read for this check alone. With Missing and the detail "atr", English
        // gives: key "atr" is missing; the return below then makes it: The file is faulty: key
        // "atr" is missing.
        detail = Cp1252(Filled(StructureText(refusal.fault, language), refusal.detail));
    } else {
        detail = Cp1252(detail);
    }
    // The sentence is converted before filling, since detail is in Windows-1252 by now and must
    // not pass through the conversion again.
    return Filled(Cp1252(CheckText(refusal, language)), detail);
}
