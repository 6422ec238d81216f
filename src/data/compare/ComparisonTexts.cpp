// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/compare/ComparisonTexts.h"

#include "data/overview/MonthOverviewTexts.h"
#include "data/reports/MoneyText.h"
#include "data/reports/MonthPeriod.h"
#include "util/Windows1252.h"

namespace {
// Turns findings into text in the interface language. FindingLine joins the pieces the other
// functions make: severity, kind, subject, the two values and, for a value that moved forward, the
// distance. Which value format applies depends on the finding's field, so ValueText needs the
// finding as well as the value. Text from the card is Windows-1252 and is decoded here; the
// program's own texts take the same way through the overload below.
QString Shown(const std::string& text) {
    return QString::fromStdString(Utf8FromCp1252(text));
}

// Our own texts are written in UTF-8 and pass through the program's 8-bit
// form once, as every text it shows.
QString Shown(Language language, const char* german, const char* french, const char* english) {
    // The round trip through Windows-1252 means that a text given here has to keep to the
    // characters of that set. The arrow in FindingLine is not one of them and is therefore a
    // QStringLiteral.
    return Shown(Cp1252(ByLanguage(language, german, french, english)));
}

// Names the field of a finding. The figures of a container borrow the overview's column heads and
// flag texts, so a finding and the overview call the same figure alike; container matters for
// those cases alone. Fields that occur both on the card and in a report, such as the tax payer,
// share one text.
QString FieldText(ComparedField field, const std::string& container, Language language) {
    const auto head = [&](OverviewFigure figure) {
        return ColumnHead(OverviewColumn{container, figure}, language);
    };
    // There is no default label, so a compiler can warn when a new ComparedField has no text here;
    // the return after the switch covers a value outside the enumeration.
    switch (field) {
    case ComparedField::None:
        return {};
    case ComparedField::SerialNumber:
        return Shown(language, "Seriennummer", "Numéro de série", "Serial number");
    case ComparedField::TaxPayer:
    case ComparedField::ReportTaxPayer:
        return Shown(language, "Steuerpflichtiger", "Contribuable", "Tax payer");
    case ComparedField::Currency:
        return Shown(language, "Währungscode", "Code de devise", "Currency code");
    case ComparedField::Country:
        return Shown(language, "Ländercode", "Code pays", "Country code");
    case ComparedField::ModuleNumber:
    case ComparedField::ReportModuleNumber:
        return Shown(language, "Modulnummer", "Numéro de module", "Module number");
    case ComparedField::Certificate:
        return Shown(language, "Zertifikat (SHA-256)", "Certificat (SHA-256)",
                     "Certificate (SHA-256)");
    case ComparedField::TransactionCounter:
        return Shown(language, "Transaktionszähler", "Compteur de transactions",
                     "Transaction counter");
    case ComparedField::ClosingCounter:
        return Shown(language, "Tagesabschlusszähler", "Compteur de clôtures journalières",
                     "Daily closing counter");
    case ComparedField::LastMonth:
        return Shown(language, "Letzter gebuchter Monat", "Dernier mois comptabilisé",
                     "Last booked month");
    case ComparedField::ReadTime:
        return Shown(language, "Zeitpunkt der Lesung", "Heure de lecture", "Time of reading");
    case ComparedField::Months:
        return Shown(language, "Gebuchte Monate", "Mois comptabilisés", "Booked months");
    case ComparedField::Report:
        return Shown(language, "Monatsbericht", "Rapport mensuel", "Monthly report");
    case ComparedField::State:
        return Shown(language, "Status", "État", "State");
    case ComparedField::LastClosing:
        return Shown(language, "Letzter Tagesabschluss", "Dernière clôture journalière",
                     "Last daily closing");
    case ComparedField::FirstSequence:
        return Shown(language, "Erste Sequenznummer", "Premier numéro de séquence",
                     "First sequence number");
    case ComparedField::LastSequence:
        return Shown(language, "Letzte Sequenznummer", "Dernier numéro de séquence",
                     "Last sequence number");
    case ComparedField::LastTransaction:
        return Shown(language, "Letzte Transaktion", "Dernière transaction", "Last transaction");
    case ComparedField::Turnover:
        return head(OverviewFigure::Turnover);
    case ComparedField::NegativeTurnover:
        return head(OverviewFigure::NegativeTurnover);
    case ComparedField::VatRate:
        return head(OverviewFigure::VatRate);
    case ComparedField::Transactions:
        return head(OverviewFigure::Transactions);
    case ComparedField::Overflow:
        return FlagsText({OverviewFlag{container, OverviewFlagKind::Overflow}}, language);
    case ComparedField::VatRateChanged:
        return FlagsText({OverviewFlag{container, OverviewFlagKind::VatRateChanged}}, language);
    }
    return {};
}

// French sets a space before the colon.
QString Colon(Language language) {
    return language == Language::French ? QStringLiteral(" : ") : QStringLiteral(": ");
}

// How far a counter or a month moved, "+89", "+2 Monate".
QString Distance(const Finding& finding, Language language) {
    // The last month is no plain number, so its distance is taken between month counts, which also
    // works across the turn of a year. If either month cannot be read there is no distance, and
    // FindingLine leaves the parentheses out.
    if (finding.field == ComparedField::LastMonth) {
        const std::optional<int> a = MonthCount(finding.older);
        const std::optional<int> b = MonthCount(finding.newer);
        if (!a || !b) {
            return {};
        }
        const int months = *b - *a;
        // Both +1 and -1 take the singular. "%+d" writes the sign also for a positive number, so 2
        // gives "+2 Monate" and 1 gives "+1 Monat".
        return (months == 1 || months == -1 ? Shown(language, "%1 Monat", "%1 mois", "%1 month")
                                            : Shown(language, "%1 Monate", "%1 mois", "%1 months"))
            .arg(QString::asprintf("%+d", months));
    }
    bool olderIsNumber = false;
    bool newerIsNumber = false;
    // Leading zeros do not matter, as toLongLong reads base 10 by default: "0120" and "0209" give
    // 209 - 120, shown as "+89". An empty or non-numeric value clears its flag and gives no
    // distance.
    const long long a = QString::fromStdString(finding.older).toLongLong(&olderIsNumber);
    const long long b = QString::fromStdString(finding.newer).toLongLong(&newerIsNumber);
    if (!olderIsNumber || !newerIsNumber) {
        return {};
    }
    return QString::asprintf("%+lld", b - a);
}
} // namespace

ComparisonTexts ComparisonTextsIn(Language language) {
    // The entries fill ComparisonTexts by position, so they must keep the order of its fields: two
    // swapped lines would still compile and only show the wrong text. The "%1" to "%3" markers are
    // left for the caller to fill, and "&" marks the shortcut letter, which differs between the
    // languages.
    return {
        Shown(language, "Vergleich zweier Lesungen", "Comparaison de deux lectures",
              "Two reads compared"),
        Shown(language, "&Vergleichen mit…", "&Comparer avec…", "&Compare with…"),
        Shown(language, "Lesung zum Vergleichen öffnen", "Ouvrir une lecture à comparer",
              "Open a read to compare"),
        Shown(language, "Ältere Lesung", "Lecture antérieure", "Older read"),
        Shown(language, "Neuere Lesung", "Lecture postérieure", "Newer read"),
        Shown(language, "Karte im Leser", "Carte dans le lecteur", "Card in the reader"),
        Shown(language, "SHA-256", "SHA-256", "SHA-256"),
        Shown(language, "Schwere", "Gravité", "Severity"),
        Shown(language, "Befund", "Constat", "Finding"),
        Shown(language, "Feld oder Monat", "Champ ou mois", "Field or month"),
        Shown(language, "Älterer Wert", "Valeur antérieure", "Older value"),
        Shown(language, "Neuerer Wert", "Valeur postérieure", "Newer value"),
        Shown(language, "Befunde", "Constats", "Findings"),
        Shown(language, "Als &PDF speichern…", "Enregistrer en &PDF…", "Save as P&DF…"),
        Shown(language, "PDF-Datei (*.pdf)", "Fichier PDF (*.pdf)", "PDF file (*.pdf)"),
        Shown(language, "&Schließen", "&Fermer", "C&lose"),
        Shown(language, "Die Datei %1 kann nicht geschrieben werden.",
              "Le fichier %1 ne peut pas être écrit.", "The file %1 cannot be written."),
        Shown(language, "%1, gelesen am %2, Leser %3", "%1, lu le %2, lecteur %3",
              "%1, read on %2, reader %3"),
    };
}

QString SeverityText(FindingSeverity severity, Language language) {
    return severity == FindingSeverity::Severe ? Shown(language, "schwer", "grave", "severe")
                                               : Shown(language, "Hinweis", "note", "note");
}

QString KindText(FindingKind kind, Language language) {
    // These are fragments rather than sentences, because FindingLine sets them between the
    // severity and the subject.
    switch (kind) {
    // "Nothing else compared" holds because CompareReads returns as soon as the serial numbers
    // differ; the two have to change together.
    case FindingKind::AnotherCard:
        return Shown(language, "eine andere Karte; nichts weiter verglichen",
                     "une autre carte ; rien d'autre n'est comparé",
                     "another card; nothing else compared");
    case FindingKind::ChangedIdentity:
        return Shown(language, "Identität geändert", "identité modifiée", "changed identity");
    case FindingKind::CounterForward:
        return Shown(language, "Zähler weitergezählt", "compteur avancé", "counter moved on");
    case FindingKind::CounterBack:
        return Shown(language, "Zähler zurückgegangen", "compteur reculé", "counter went back");
    case FindingKind::OpenMonthMoved:
        return Shown(language, "offener Monat fortgeschrieben", "mois ouvert poursuivi",
                     "open month moved on");
    case FindingKind::MonthsBooked:
        return Shown(language, "seit der älteren Lesung gebucht",
                     "comptabilisés depuis la lecture antérieure", "booked since the older read");
    case FindingKind::MonthMissing:
        return Shown(language, "Monat der älteren Lesung fehlt",
                     "mois de la lecture antérieure absent", "month of the older read missing");
    case FindingKind::BookedMonthChanged:
        return Shown(language, "Bericht eines gebuchten Monats geändert",
                     "rapport d'un mois comptabilisé modifié", "a booked month's report changed");
    case FindingKind::NewerReadOlder:
        return Shown(language, "die neuere Lesung ist älter",
                     "la lecture postérieure est plus ancienne", "the newer read is older");
    case FindingKind::Consistent:
        return Shown(language, "Historie stimmig", "historique cohérent", "history consistent");
    }
    return {};
}

QString SubjectText(const Finding& finding, Language language) {
    const QString field = FieldText(finding.field, finding.container, language);
    // A missing month is named by the month alone, since the field would only add "Booked months".
    // A finding without a month is named by its field, and any other by both, as in "11/2024,
    // State".
    if (finding.kind == FindingKind::MonthMissing || finding.month.empty()) {
        return finding.kind == FindingKind::MonthMissing ? QString::fromStdString(finding.month)
                                                         : field;
    }
    return QString::fromStdString(finding.month) + QStringLiteral(", ") + field;
}

QString ReadTimeText(const QDateTime& at, Language language) {
    // The patterns are plain ASCII, so fromLatin1 is exact. An invalid time gives an empty string,
    // and no time zone is converted.
    return at.toString(QString::fromLatin1(ByLanguage<const char*>(
        language, "dd.MM.yyyy HH:mm:ss", "dd/MM/yyyy HH:mm:ss", "yyyy-MM-dd HH:mm:ss")));
}

QString ValueText(const Finding& finding, const std::string& value, const CardCurrency& currency,
                  Language language) {
    // Reports come before the general test for an empty value, because an empty status here means
    // a report that could not be read, not an absent value. "90 00" is the text ReportState in
    // ReadComparison.cpp gives for a month with a report, so both places have to use the same
    // spelling.
    if (finding.field == ComparedField::Report) {
        if (value == "90 00") {
            return Shown(language, "gelesen", "lu", "read");
        }
        if (value.empty()) {
            return Shown(language, "nicht lesbar", "illisible", "unreadable");
        }
        return Shown(language, "abgelehnt %1", "refusé %1", "refused %1")
            .arg(QString::fromStdString(value));
    }
    // CompareReads wrote the time as Qt::ISODate, so it is parsed back in that format before it is
    // shown in the language's own. The format holds whole seconds only.
    if (finding.field == ComparedField::ReadTime) {
        return ReadTimeText(QDateTime::fromString(QString::fromStdString(value), Qt::ISODate),
                            language);
    }
    // This has to precede the flags below, where an empty value would otherwise read as "no".
    if (value.empty()) {
        return QStringLiteral("—");
    }
    const QString digits = Shown(value);
    std::optional<QString> readable;
    switch (finding.field) {
    case ComparedField::Turnover:
    case ComparedField::NegativeTurnover:
        // readable stays empty when the digits cannot be turned into an amount; the last line then
        // shows the digits alone instead of dropping the value.
        readable = MoneyText(value, currency, language);
        break;
    case ComparedField::VatRate:
        readable = VatRatePercent(value, language);
        break;
    case ComparedField::Overflow:
    case ComparedField::VatRateChanged:
        // Flags are held as "1" and "0" and return at once, as the bare digit would tell a reader
        // nothing.
        return value == "1" ? Shown(language, "ja", "oui", "yes")
                            : Shown(language, "nein", "non", "no");
    // Counters, codes, names and the certificate's digest are shown as they stand.
    default:
        return digits;
    }
    return readable ? digits + QStringLiteral(" (") + *readable + QLatin1Char(')') : digits;
}

QString FindingLine(const Finding& finding, const CardCurrency& currency, Language language) {
    // The line grows from left to right, for example "note: counter moved on: Transaction counter:
    // 120 → 209 (+89)". Each early return below ends it where the remaining parts would say
    // nothing.
    QString line = SeverityText(finding.severity, language) + Colon(language) +
                   KindText(finding.kind, language);
    // A consistent history replaces the line begun above with a whole sentence. Its two values are
    // the times of reading, which ValueText formats because the finding's field is ReadTime.
    // Passing both to one arg call fills the markers in a single pass.
    if (finding.kind == FindingKind::Consistent) {
        return Shown(language, "Die Historie der Karte ist zwischen %1 und %2 stimmig.",
                     "L'historique de la carte est cohérent entre %1 et %2.",
                     "The card's history is consistent between %1 and %2.")
            .arg(ValueText(finding, finding.older, currency, language),
                 ValueText(finding, finding.newer, currency, language));
    }
    const QString subject = SubjectText(finding, language);
    if (!subject.isEmpty()) {
        line += Colon(language) + subject;
    }
    // The newer value holds the list of months and the older one is empty, so an arrow would only
    // point from a dash.
    if (finding.kind == FindingKind::MonthsBooked) {
        return line + Colon(language) + Shown(finding.newer);
    }
    // The subject has already named the month, and the newer read has no value to set against it.
    if (finding.kind == FindingKind::MonthMissing) {
        return line;
    }
    line += Colon(language) + ValueText(finding, finding.older, currency, language) +
            QStringLiteral(" → ") + ValueText(finding, finding.newer, currency, language);
    // Only forward moves get a distance. A counter that went back shows its two values alone,
    // which also covers values that are no numbers.
    if (finding.kind == FindingKind::CounterForward ||
        finding.kind == FindingKind::OpenMonthMoved) {
        const QString distance = Distance(finding, language);
        if (!distance.isEmpty()) {
            line += QStringLiteral(" (") + distance + QLatin1Char(')');
        }
    }
    return line;
}

QString SummaryLine(const std::vector<Finding>& findings, Language language) {
    int severe = 0;
    int notes = 0;
    for (const Finding& finding : findings) {
        // The consistent finding is a verdict, not a difference, and is left out of both counts: a
        // comparison with nothing else gives "Severe findings: 0, notes: 0".
        if (finding.kind == FindingKind::Consistent) {
            continue;
        }
        (finding.severity == FindingSeverity::Severe ? severe : notes) += 1;
    }
    // Each arg call fills the lowest marker still open, so severe has to come before notes.
    return Shown(language, "Schwere Befunde: %1, Hinweise: %2", "Constats graves : %1, notes : %2",
                 "Severe findings: %1, notes: %2")
        .arg(severe)
        .arg(notes);
}
