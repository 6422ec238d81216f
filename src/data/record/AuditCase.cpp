// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/record/AuditCase.h"

#include "card/ReaderName.h"
#include "util/ControlEscapes.h"
#include "util/ProgramVersion.h"
#include "util/Windows1252.h"

#include <algorithm>

namespace {
// Builds the first page of a case as an AuditRecord: a line with the count, a table with one row
// per entry, and the texts for footer, page head and metadata. Shown supplies the record's own
// wording in the chosen language, while Outside brings in text from readers, files and cards with
// its control characters escaped. The entries are scanned beforehand for the number read and for
// the kind of the first column, then once for the rows and once more for the serial numbers.
QString Shown(Language language, const char* german, const char* french, const char* english) {
    return QString::fromStdString(
        Utf8FromCp1252(Cp1252(ByLanguage(language, german, french, english))));
}

// A text from outside kept on its line (see AuditRecord.cpp).
QString Outside(const std::string& utf8) {
    return QString::fromStdString(EscapeControls(utf8));
}

QString ResultText(const AuditCaseEntry& entry, Language language) {
    // There is no default label, so a compiler can warn when a value is added to the enum. Failed
    // leaves the switch for the one text that needs the entry's own reason.
    switch (entry.result) {
    case AuditCaseResult::Read:
        return Shown(language, "gelesen", "lue", "read");
    case AuditCaseResult::NoCard:
        return Shown(language, "keine Karte", "pas de carte", "no card");
    case AuditCaseResult::NoQorCard:
        return Shown(language, "Karte ohne QOR-Anwendung", "carte sans application QOR",
                     "a card without the QOR application");
    case AuditCaseResult::InUse:
        return Shown(language, "von einem anderen Programm benutzt",
                     "utilisée par un autre programme", "in use by another program");
    case AuditCaseResult::Failed:
        break;
    }
    return Shown(language, "nicht gelesen: %1", "non lue : %1", "not read: %1")
        .arg(Outside(entry.failure));
}
} // namespace

AuditRecord BuildAuditCaseCover(const std::vector<AuditCaseEntry>& entries, const QDateTime& madeAt,
                                Language language) {
    const auto read = std::count_if(entries.begin(), entries.end(), [](const AuditCaseEntry& e) {
        return e.result == AuditCaseResult::Read;
    });
    // One entry with a file name turns the first column into a file column for the whole table; an
    // entry without one then has an empty first cell.
    const bool files = std::any_of(entries.begin(), entries.end(),
                                   [](const AuditCaseEntry& e) { return !e.file.empty(); });
    AuditRecord cover;
    cover.title = Shown(language, "Prüfprotokoll der Karten", "Procès-verbal des cartes",
                        "Audit record of the cards");
    // Written as madeAt holds it, without the UTC offset that DateTimeText adds in an audit
    // record.
    const QString madeText = madeAt.toString(QString::fromLatin1(ByLanguage<const char*>(
        language, "dd.MM.yyyy HH:mm:ss", "dd/MM/yyyy HH:mm:ss", "yyyy-MM-dd HH:mm:ss")));
    // The first arg fills %1 and the second %2. The total counts every entry, also those that gave
    // no card: two cards read out of three entries give "Read: 2 of 3."
    cover.period = Shown(language,
                         "Gelesen: %1 von %2. Jede gelesene Karte folgt in einem "
                         "eigenen Abschnitt.",
                         "Lues : %1 sur %2. Chaque carte lue suit dans sa propre section.",
                         "Read: %1 of %2. Each card read follows in a section of its own.")
                       .arg(read)
                       .arg(entries.size());
    // Five headings in the order of the cells appended below; a column added here needs its cell
    // there.
    cover.head = {files ? Shown(language, "Datei", "Fichier", "File")
                        : Shown(language, "Kartenleser", "Lecteur", "Reader"),
                  Shown(language, "Seriennummer", "Numéro de série", "Serial number"),
                  Shown(language, "Steuerpflichtiger", "Contribuable", "Tax payer"),
                  Shown(language, "Monate", "Mois", "Months"),
                  Shown(language, "Ergebnis", "Résultat", "Result")};
    for (const AuditCaseEntry& entry : entries) {
        // Keeps "no months" apart from "not read": a card read with no booked month shows 0, an
        // entry that was not read shows an empty cell.
        const bool wasRead = entry.result == AuditCaseResult::Read;
        cover.rows.append({files ? Outside(entry.file) : Outside(ReaderNameUtf8(entry.reader)),
                           Outside(Utf8FromCp1252(entry.serialNumber)),
                           Outside(Utf8FromCp1252(entry.taxPayerId)),
                           wasRead ? QString::number(entry.bookedMonths) : QString(),
                           ResultText(entry, language)});
        // One flag per row, so that refused stays as long as rows. No row of the cover is flagged,
        // not even a failed one; the result column tells what happened.
        cover.refused << false;
    }
    cover.footer = Shown(language, "Erstellt am %1", "Établi le %1", "Made on %1").arg(madeText);
    cover.pageOf = Shown(language, "Seite %1 von %2", "Page %1 sur %2", "Page %1 of %2");
    // The cover speaks for the whole PDF: every card read in its metadata,
    // the making of the case as its date.
    cover.pageHead = cover.title;
    cover.creator = QStringLiteral("Vennik %1").arg(QLatin1String(VennikVersion));
    QStringList serials;
    for (const AuditCaseEntry& entry : entries) {
        // Entries not read are left out even if they carry a serial number, so two cards read out
        // of three entries give two numbers with a comma between them.
        if (entry.result == AuditCaseResult::Read) {
            serials << Outside(Utf8FromCp1252(entry.serialNumber));
        }
    }
    cover.serialNumber = serials.join(QStringLiteral(", "));
    cover.readAt = madeAt;
    return cover;
}
