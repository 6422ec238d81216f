// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/overview/MonthOverviewTexts.h"

#include "data/overview/TurnoverChart.h"
#include "data/reports/MoneyText.h"
#include "util/Windows1252.h"

#include <QStringList>

#include <array>

namespace {
// A card's text (Windows-1252) for the screen and the record.
QString Shown(const std::string& text) {
    // QString::fromStdString reads UTF-8, so the Windows-1252 bytes are converted first; handed
    // over as they are, a lone 0xFC for "ü" would not decode.
    return QString::fromStdString(Utf8FromCp1252(text));
}

// Our own texts are written in UTF-8 and pass through the program's 8-bit
// form once, as every text it shows.
QString Shown(Language language, const char* german, const char* french, const char* english) {
    // ByLanguage picks one of the three, Cp1252 narrows it and the overload above widens it again,
    // so the texts have to stay within the characters Windows-1252 has; "…", "„" and "«" are among
    // them.
    return Shown(Cp1252(ByLanguage(language, german, french, english)));
}

// A cell whose digits are no number: shown as the panel shows them, marked.
constexpr const char* NoNumberMark = " *";

// The fallback at the end runs when text is still empty, that is when MoneyText or VatRatePercent
// gave nothing for the digits. The cell then keeps the card's own digits: a refused 0000119:560
// reads "0000119:560 *".
QString CellText(const std::string& digits, OverviewFigure figure, const CardCurrency& currency,
                 Language language) {
    std::optional<QString> text;
    switch (figure) {
    case OverviewFigure::Turnover:
    case OverviewFigure::NegativeTurnover:
        text = MoneyText(digits, currency, language);
        break;
    case OverviewFigure::VatRate:
        text = VatRatePercent(digits, language);
        break;
    case OverviewFigure::Transactions:
        // A count is taken over without a check, so text is set here whatever the digits are and a
        // count never gets the mark.
        text = QString::fromStdString(digits);
        break;
    }
    // Not value_or: its argument, the marked text, would be made for every cell.
    if (text) {
        return *std::move(text);
    }
    return Shown(digits) + QLatin1String(NoNumberMark);
}

// Three containers have a translated name; the comparison is exact, and every other container
// passes through unchanged, so "1" stays "1" in each language.
QString ContainerName(const std::string& container, Language language) {
    if (container == "thirdParty") {
        return Shown(language, "Agenturgeschäft", "Agence d'affaires", "Third party");
    }
    if (container == "deliveryNotes") {
        return Shown(language, "Lieferschein", "Note de livraison", "Delivery notes");
    }
    if (container == "training") {
        return Shown(language, "Training", "Entraînement", "Training");
    }
    return QString::fromStdString(container);
}
OverviewTexts MadeOverviewTexts(Language language) {
    // The initializers fill OverviewTexts by position, in the order its fields are declared. Every
    // field is a QString, so two swapped lines would still compile and show the wrong caption; a
    // new field needs its line at the same place here. A "%1" is left in place for the caller to
    // fill, and ";;" separates the filters of a Qt file dialog.
    return {
        Shown(language, "Monatsübersicht", "Aperçu mensuel", "Monthly overview"),
        Shown(language, "&Abbrechen", "&Annuler", "&Cancel"),
        Shown(language, "&Von", "&Du", "&From"),
        Shown(language, "&Bis", "A&u", "&To"),
        Shown(language, "&Exportieren…", "E&xporter…", "&Export…"),
        Shown(language, "&Drucken…", "&Imprimer…", "&Print…"),
        Shown(language, "Als &PDF speichern…", "Enregistrer en &PDF…", "Save as P&DF…"),
        Shown(language, "PDF-Datei (*.pdf)", "Fichier PDF (*.pdf)", "PDF file (*.pdf)"),
        Shown(language, "Monat", "Mois", "Month"),
        Shown(language, "Hinweise", "Indications", "Flags"),
        Shown(language, "Summe", "Total", "Total"),
        Shown(language, "Die Karte wurde entfernt oder neu gelesen; die Übersicht ist leer.",
              "La carte a été retirée ou relue ; l'aperçu est vide.",
              "The card was removed or read anew; the overview is empty."),
        Shown(language, "Abgebrochen; die Übersicht ist leer.", "Annulé ; l'aperçu est vide.",
              "Cancelled; the overview is empty."),
        Shown(language, "„Von“ nennt einen Monat nach „Bis“.", "« Du » nomme un mois après « Au ».",
              "\"From\" names a month after \"To\"."),
        Shown(language,
              "CSV-Datei (*.csv);;JSON-Datei (*.json);;Ordner für Prüfsoftware, GDPdU (index.xml)",
              "Fichier CSV (*.csv);;Fichier JSON (*.json);;Dossier pour logiciel d'audit, GDPdU "
              "(index.xml)",
              "CSV file (*.csv);;JSON file (*.json);;Folder for audit software, GDPdU (index.xml)"),
        Shown(language, "Die Datei %1 kann nicht geschrieben werden.",
              "Le fichier %1 ne peut pas être écrit.", "The file %1 cannot be written."),
        Shown(language, "Monatsberichte", "Rapports mensuels", "Monthly reports"),
        Shown(language, "Eine Zeile je Monat, zuletzt die Summen",
              "Une ligne par mois, puis les totaux", "One row per month, then the totals"),
        Shown(language, "Umsatz je Monat nach USt-Container",
              "Chiffre d'affaires par mois et par conteneur de TVA",
              "Turnover per month by VAT container"),
        Shown(language, "Keine Antwort von Karte oder Leser; die Übersicht ist leer.",
              "Pas de réponse de la carte ou du lecteur ; l'aperçu est vide.",
              "No answer from the card or reader; the overview is empty."),
        Shown(language, "Der PC/SC-Dienst ist nicht erreichbar (%1); die Übersicht ist leer.",
              "Le service PC/SC est injoignable (%1) ; l'aperçu est vide.",
              "The PC/SC service cannot be reached (%1); the overview is empty."),
    };
}
} // namespace

// The reference points into a function static, so it stays valid after the call and callers may
// keep it.
const OverviewTexts& OverviewTextsIn(Language language) {
    // Made once per language: every table, export and record asks for them.
    static const std::array<OverviewTexts, 3> byLanguage = {MadeOverviewTexts(Language::German),
                                                            MadeOverviewTexts(Language::French),
                                                            MadeOverviewTexts(Language::English)};
    // The language's numeric value is the index, so the array's order has to match the
    // enumerators' values: German 0, French 1, English 2.
    return byLanguage[static_cast<std::size_t>(language)];
}

// done counts the months already in, and the month being read is the next one, hence the 1 added:
// with done 1 and count 36 the text says "(2 of 36)".
QString FetchingText(const std::string& month, int done, int count, Language language) {
    return Shown(language, "Monat %1 wird gelesen (%2 von %3)", "Lecture du mois %1 (%2 sur %3)",
                 "Reading month %1 (%2 of %3)")
        .arg(QString::fromStdString(month))
        .arg(done + 1)
        .arg(count);
}

// The container's name is put into the head's pattern, so "deliveryNotes" under Transactions gives
// "Transactions Delivery notes" in English.
QString ColumnHead(const OverviewColumn& column, Language language) {
    const QString container = ContainerName(column.container, language);
    switch (column.figure) {
    case OverviewFigure::Turnover:
        return Shown(language, "Umsatz %1", "CA %1", "Turnover %1").arg(container);
    case OverviewFigure::NegativeTurnover:
        return Shown(language, "Negativumsatz %1", "CA négatif %1", "Negative turnover %1")
            .arg(container);
    case OverviewFigure::VatRate:
        return Shown(language, "USt-Satz %1", "Taux de TVA %1", "VAT rate %1").arg(container);
    case OverviewFigure::Transactions:
        return Shown(language, "Buchungen %1", "Transactions %1", "Transactions %1").arg(container);
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, which
    // lets a compiler warn when a new figure has no case.
    return container;
}

// Which members of the fault are read depends on its kind: the two number faults quote text, a
// report cut short uses length and end, and Other shows text alone, without a sentence around it
// in the interface language.
QString ConversionFaultText(const ConversionFault& fault, Language language) {
    switch (fault.kind) {
    case ConversionFault::Kind::NotAnInteger:
        return Shown(language, "'%1' ist kein gültiger Integerwert",
                     "'%1' n'est pas un entier valide", "'%1' is not a valid integer")
            .arg(Shown(fault.text));
    case ConversionFault::Kind::NotHexadecimal:
        return Shown(language, "Monatsbericht: \"%1\" ist keine Hexadezimalzahl",
                     "rapport mensuel : \"%1\" n'est pas un nombre hexadécimal",
                     "monthly report: \"%1\" is not a hexadecimal number")
            .arg(Shown(fault.text));
    case ConversionFault::Kind::ReportCutShort:
        return Shown(language, "Monatsbericht unvollständig: %1 Bytes, Eintrag bis Byte %2",
                     "rapport mensuel incomplet : %1 octets, élément jusqu'à l'octet %2",
                     "monthly report incomplete: %1 bytes, item up to byte %2")
            .arg(fault.length)
            .arg(fault.end);
    case ConversionFault::Kind::Other:
        break;
    }
    // Like the quoted texts above, this one goes through the Windows-1252 conversion before it is
    // shown.
    return Shown(fault.text);
}

// Both values go into one arg call, which fills the placeholders in a single pass. RefusedText can
// quote what the card sent, and with chained calls a "%1" inside a value put in earlier could be
// taken for a placeholder.
QString UnreadableNote(const OverviewRow& row, Language language) {
    return Shown(language, "%1: %2", "%1 : %2", "%1: %2")
        .arg(QString::fromStdString(row.month), RefusedText(row, language));
}

// The order of the checks decides the text: a decoding fault comes first, then a fault of the
// answer, and the status word last. An empty status word alone means no answer, so testing it
// earlier would hide a more exact reason. The row's refused flag is not looked at here;
// OverviewTableTexts and ChartSummary test it before they call.
QString RefusedText(const OverviewRow& row, Language language) {
    if (row.unreadable) {
        return Shown(language, "nicht lesbar: %1", "illisible : %1", "unreadable: %1")
            .arg(ConversionFaultText(*row.unreadable, language));
    }
    if (row.answerFault) {
        const QString length = QString::number(row.answerFault->length);
        // Every kind other than TooLong reads as an answer without status word, so a further kind
        // would need its own branch here.
        return row.answerFault->kind == AnswerFaultKind::TooLong
                   ? Shown(language, "Antwort zu lang (%1 Bytes)",
                           "réponse trop longue (%1 octets)", "answer too long (%1 bytes)")
                         .arg(length)
                   : Shown(language, "Antwort ohne Statuswort (%1 Byte)",
                           "réponse sans mot d'état (%1 octet)",
                           "answer without status word (%1 byte)")
                         .arg(length);
    }
    if (row.statusWord.empty()) {
        return Shown(language, "keine Antwort", "pas de réponse", "no answer");
    }
    return Shown(language, "abgelehnt %1", "refusé %1", "refused %1")
        .arg(QString::fromStdString(row.statusWord));
}

QString FlagsText(const std::vector<OverviewFlag>& flags, Language language) {
    if (flags.empty()) {
        // A month without flags leaves before the static texts are touched and gets an empty cell.
        return {};
    }
    // Made once per language: every row of a table has its flags.
    struct FlagTexts {
        QString overflow;
        QString rateChange;
    };
    // The lambda runs once, at the first call that has a flag. The texts keep their "%1", which is
    // filled for each flag further down.
    static const std::array<FlagTexts, 3> byLanguage = [] {
        std::array<FlagTexts, 3> texts;
        for (const Language each : {Language::German, Language::French, Language::English}) {
            // Stored under the language's numeric value, the same index the lookup below uses, so
            // the order of the loop does not matter.
            texts[static_cast<std::size_t>(each)] = {
                Shown(each, "Überlauf %1", "Dépassement %1", "Overflow %1"),
                Shown(each, "Satzänderung %1", "Changement de taux %1", "VAT rate change %1")};
        }
        return texts;
    }();
    const FlagTexts& texts = byLanguage[static_cast<std::size_t>(language)];
    QStringList parts;
    parts.reserve(static_cast<qsizetype>(flags.size()));
    for (const OverviewFlag& flag : flags) {
        // arg returns a new string and leaves the shared pattern as it is. Any kind but Overflow
        // reads as a rate change: in English an Overflow flag on "1" and a rate change on
        // "training" give "Overflow 1, VAT rate change Training".
        parts << (flag.kind == OverviewFlagKind::Overflow ? texts.overflow : texts.rateChange)
                     .arg(ContainerName(flag.container, language));
    }
    return parts.join(QStringLiteral(", "));
}

// Three cases, from the most specific to the plain one: a repeated container whose first value is
// counted, a repeated container with neither value counted, and a single cell that no total takes.
// With counted 100 and digits 200, the first case ends "the total counts the first value 100, not
// 200".
QString ExclusionNote(const OverviewExclusion& exclusion, const OverviewColumn& column,
                      Language language) {
    const QString month = QString::fromStdString(exclusion.month);
    // counted is optional and is dereferenced in this branch, so it has to be tested together with
    // repeated.
    if (exclusion.repeated && exclusion.counted) {
        // All four values go in with one arg call, so a percent sign in the card's digits is not
        // taken for a placeholder.
        return Shown(language,
                     "%1, %2: der Bericht nennt den Container zweimal; die Summe zählt den ersten "
                     "Wert %3, nicht %4",
                     "%1, %2 : le rapport nomme le conteneur deux fois ; le total compte la "
                     "première valeur %3, pas %4",
                     "%1, %2: the report holds the container twice; the total counts the first "
                     "value %3, not %4")
            .arg(month, ColumnHead(column, language), Shown(*exclusion.counted),
                 Shown(exclusion.digits));
    }
    // Here counted is empty, since the branch above has returned otherwise; the note can therefore
    // quote only the excluded digits, not the first value.
    if (exclusion.repeated) {
        return Shown(language,
                     "%1, %2: der Bericht nennt den Container zweimal; die Summe zählt weder %3 "
                     "noch den ersten Wert",
                     "%1, %2 : le rapport nomme le conteneur deux fois ; le total ne compte ni %3 "
                     "ni la première valeur",
                     "%1, %2: the report holds the container twice; the total counts neither %3 "
                     "nor the first value")
            .arg(month, ColumnHead(column, language), Shown(exclusion.digits));
    }
    return Shown(language, "%1, %2: %3 zählt in keiner Summe",
                 "%1, %2 : %3 ne compte dans aucun total", "%1, %2: %3 counts in no total")
        .arg(QString::fromStdString(exclusion.month), ColumnHead(column, language),
             Shown(exclusion.digits));
}

// The number is not checked here: OverviewTableTexts calls this only when listed is above 1, and a
// 1 would give a note that makes no sense.
QString ListedTwiceNote(const std::string& month, int listed, Language language) {
    return Shown(language,
                 "%1: die Karte führt den Monat %2-mal auf; er ist einmal gefragt und "
                 "gezählt",
                 "%1 : la carte liste ce mois %2 fois ; il est demandé et compté une fois",
                 "%1: the card lists the month %2 times; it is asked and counted once")
        .arg(QString::fromStdString(month))
        .arg(listed);
}

QString AmountReading(const CardCurrency& currency, Language language) {
    const QString code = QString::fromStdString(currency.numericCode);
    // An empty isoCode stands for a currency code that is not known. The note then gives the
    // numeric code alone and names no unit.
    if (currency.isoCode.empty()) {
        return Shown(language, "Beträge: Karteneinheiten, Währungscode %1 unbekannt",
                     "Montants : unités de la carte, code de devise %1 inconnu",
                     "Amounts: card units, currency code %1 unknown")
            .arg(code);
    }
    QString unit = QString::fromStdString(currency.isoCode);
    // The fraction is "1/1" followed by one zero for each fraction digit: 2 digits and EUR give
    // "1/100 EUR". With 0 digits the currency stands alone, as "1/1" in front of it would say
    // nothing.
    if (currency.fractionDigits > 0) {
        unit = QStringLiteral("1/1") + QString(currency.fractionDigits, QLatin1Char('0')) +
               QLatin1Char(' ') + unit;
    }
    return Shown(language, "Beträge: Karteneinheiten als %1, aus Währungscode %2",
                 "Montants : unités de la carte en %1, selon le code de devise %2",
                 "Amounts: card units as %1, from currency code %2")
        .arg(unit, code);
}

// The chart draws the VAT containers' turnover; the summary names the same
// cells, exact, as the table writes them.
QString ChartSummary(const MonthOverview& overview, const CardCurrency& currency,
                     Language language) {
    QStringList months;
    for (const OverviewRow& row : overview.rows) {
        QStringList bars;
        for (std::size_t column = 0; column < overview.columns.size(); ++column) {
            const OverviewColumn& head = overview.columns[column];
            // cells runs parallel to overview.columns, so a row needs an entry for every column;
            // an empty optional means the month has no such figure.
            const std::optional<std::string>& digits = row.cells[column];
            if (IsChartedTurnover(head) && digits) {
                // "Container" is the same word in all three languages and so bypasses Shown.
                // Digits that are no number are still listed, with their mark, although the chart
                // has no bar for them.
                bars << QStringLiteral("Container %1 %2")
                            .arg(QString::fromStdString(head.container),
                                 CellText(*digits, head.figure, currency, language));
            }
        }
        // refused is tested first, because a refused month usually has no bars either and would
        // otherwise read as a month without turnover.
        const QString shown = row.refused      ? RefusedText(row, language)
                              : bars.isEmpty() ? Shown(language, "kein Umsatz",
                                                       "aucun chiffre d'affaires", "no turnover")
                                               : bars.join(QStringLiteral(", "));
        months << Shown(language, "%1: %2", "%1 : %2", "%1: %2")
                      .arg(QString::fromStdString(row.month), shown);
    }
    // Months are parted by semicolons and the containers within a month by commas, so the two
    // levels stay apart when read aloud.
    return months.join(QStringLiteral("; "));
}

// The head, each row and the totals row are built to the same width: the month, one cell for each
// figure column, then the flags. A change to one of them has to be made to all three, or the cells
// slip under the wrong head.
OverviewTable OverviewTableTexts(const MonthOverview& overview, const CardCurrency& currency,
                                 Language language) {
    const OverviewTexts texts = OverviewTextsIn(language);
    OverviewTable table;
    table.head << texts.month;
    for (const OverviewColumn& column : overview.columns) {
        table.head << ColumnHead(column, language);
    }
    table.head << texts.flags;
    table.rows.reserve(static_cast<qsizetype>(overview.rows.size()));
    for (const OverviewRow& row : overview.rows) {
        QStringList cells;
        // The 2 are the month's cell and the flags' cell around the figures.
        cells.reserve(static_cast<qsizetype>(overview.columns.size()) + 2);
        cells << QString::fromStdString(row.month);
        for (std::size_t column = 0; column < overview.columns.size(); ++column) {
            const std::optional<std::string>& digits = row.cells[column];
            // In a refused month the status text takes column 0 whatever that cell holds. A cell
            // without digits stays an empty string rather than being left out, which keeps the
            // later ones in their columns.
            cells << (row.refused && column == 0 ? RefusedText(row, language)
                      : digits
                          ? CellText(*digits, overview.columns[column].figure, currency, language)
                          : QString());
        }
        // Without figure columns a refused month has no flags either: its
        // status text takes their cell.
        cells << (row.refused && overview.columns.empty() ? RefusedText(row, language)
                                                          : FlagsText(row.flags, language));
        table.rows << cells;
    }
    table.totals << texts.total;
    for (std::size_t column = 0; column < overview.columns.size(); ++column) {
        // totals runs parallel to the columns as well; a column without a total gets an empty
        // cell.
        const std::optional<std::string>& total = overview.totals[column];
        table.totals << (total
                             ? CellText(*total, overview.columns[column].figure, currency, language)
                             : QString());
    }
    // The empty cell under the flags column brings the totals row to the width of the head.
    table.totals << QString();
    // The notes come in a fixed order: how amounts are read, months listed more than once, cells
    // no total counts, and last the reports that do not decode.
    table.notes << AmountReading(currency, language);
    for (const OverviewRow& row : overview.rows) {
        if (row.listed > 1) {
            table.notes << ListedTwiceNote(row.month, row.listed, language);
        }
    }
    for (const OverviewExclusion& exclusion : overview.excluded) {
        // The mark is trimmed from " *" to "*" and leads the note, tying it to marked cells in the
        // table. exclusion.column is used as an index without a check and has to lie within
        // overview.columns.
        table.notes << QLatin1String(NoNumberMark).trimmed() + QLatin1Char(' ') +
                           ExclusionNote(exclusion, overview.columns[exclusion.column], language);
    }
    // A loop of its own keeps these notes behind all the others. A month refused with a status
    // word gets none; its text stands in its row alone.
    for (const OverviewRow& row : overview.rows) {
        if (row.unreadable) {
            table.notes << UnreadableNote(row, language);
        }
    }
    return table;
}
