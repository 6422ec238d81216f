// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/record/AuditRecord.h"

#include "card/ReaderName.h"
#include "data/overview/MonthOverview.h"
#include "data/overview/MonthOverviewTexts.h"
#include "data/overview/TurnoverChart.h"
#include "data/reports/BookedMonths.h"
#include "data/reports/CardCurrency.h"
#include "data/reports/MoneyText.h"
#include "util/ControlEscapes.h"
#include "util/ProgramVersion.h"
#include "util/Windows1252.h"

#include <array>
#include <cstdlib>

namespace {
// Turns the data and month reports of one card into the texts and chart values of an audit record.
// BuildAuditRecord leads: one month overview, built from the reports and the period, feeds both
// the table and the chart, while a copy of the reports in date order gives the ends of the period
// and the month-by-month lines. The helpers before it each word one piece. Shown converts a text
// as it is; Outside also escapes control characters. SetRecordEnd comes late because its page head
// quotes the finished period text.
QString Shown(const std::string& text) {
    return QString::fromStdString(Utf8FromCp1252(text));
}

// A text of the card's, the reader's or the certificate's kept on its line of
// the record: a line feed in it must not pass for a line of the record's own.
QString Outside(const std::string& text) {
    return QString::fromStdString(EscapeControls(Utf8FromCp1252(text)));
}

// For texts that are a QString already, such as the certificate's subject or the read file's name.
// They are Unicode, so the Windows-1252 step is left out and only the escaping remains.
QString Outside(const QString& text) {
    return QString::fromStdString(EscapeControls(text.toStdString()));
}

QString Shown(Language language, const char* german, const char* french, const char* english) {
    return Shown(Cp1252(ByLanguage(language, german, french, english)));
}

// The local time of reading with its UTC offset ("UTC+01:00"): a time
// without it names no moment for whoever reads the record elsewhere.
QString DateTimeText(const QDateTime& at, Language language) {
    const int offset = at.offsetFromUtc();
    // The sign is taken off before dividing and chosen from offset itself. An offset of -1800
    // seconds has 0 full hours, so a sign taken from the hours would be lost.
    const int minutes = std::abs(offset) / 60;
    // An offset of -12600 seconds makes 210 minutes and is written " UTC-03:30"; an offset of 0 is
    // written " UTC+00:00". Hours and minutes are padded to two digits.
    return at.toString(QString::fromLatin1(ByLanguage<const char*>(
               language, "dd.MM.yyyy HH:mm:ss", "dd/MM/yyyy HH:mm:ss", "yyyy-MM-dd HH:mm:ss"))) +
           QStringLiteral(" UTC%1%2:%3")
               .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString MonthOfCount(int count) {
    // The count is twelve times the year plus the month from 0 to 11: 24288 is 2024 * 12 and gives
    // "01/2024", 24299 gives "12/2024".
    return QString::asprintf("%02d/%04d", count % 12 + 1, count / 12);
}

// The period's ends: the given months, else the earliest and latest booked
// (months, in date order).
QString PeriodText(const AuditRecordSource& source, const std::vector<BookedMonthReport>& months,
                   Language language) {
    // Each end is settled on its own, so a given start can stand beside the last booked month.
    // With neither a given month nor a report, the end stays empty.
    const QString first = source.period.first ? MonthOfCount(*source.period.first)
                          : months.empty()    ? QString()
                                              : QString::fromStdString(months.front().month);
    const QString last = source.period.last ? MonthOfCount(*source.period.last)
                         : months.empty()   ? QString()
                                            : QString::fromStdString(months.back().month);
    return Shown(language, "Zeitraum: %1 bis %2", "Période : %1 à %2", "Period: %1 to %2")
        .arg(first, last);
}

QString Amount(const std::optional<std::string>& digits, const CardCurrency& currency,
               Language language) {
    // Not value_or: its argument, the marked text, would be made for every amount.
    if (std::optional<QString> money = MoneyText(*digits, currency, language)) {
        // Moves the text out of the optional, which is about to go out of scope, instead of
        // copying it.
        return *std::move(money);
    }
    // Digits that MoneyText cannot word as an amount are not dropped: they appear as they stand,
    // marked with a star.
    return Shown(*digits) + QStringLiteral(" *");
}

QString Rate(const std::string& digits, Language language) {
    if (std::optional<QString> rate = VatRatePercent(digits, language)) {
        return *std::move(rate);
    }
    // The same fallback as for an amount: a rate that cannot be worded as a percentage keeps its
    // digits and gets the star.
    return Shown(digits) + QStringLiteral(" *");
}

QString ContainerLine(const ReportContainer& container, const CardCurrency& currency,
                      Language language) {
    const OverviewColumn turnover{container.container, OverviewFigure::Turnover};
    // The turnover opens the line. The parts after it are added only where the report holds them,
    // so a missing figure is left out and not shown as zero.
    QStringList parts{ColumnHead(turnover, language) + QStringLiteral(": ") +
                      Amount(container.turnover, currency, language)};
    if (container.negativeTurnover) {
        parts << ColumnHead({container.container, OverviewFigure::NegativeTurnover}, language) +
                     QStringLiteral(": ") + Amount(container.negativeTurnover, currency, language);
    }
    if (container.vatRate) {
        parts << ColumnHead({container.container, OverviewFigure::VatRate}, language) +
                     QStringLiteral(": ") + Rate(*container.vatRate, language);
    }
    if (container.transactions) {
        parts << ColumnHead({container.container, OverviewFigure::Transactions}, language) +
                     QStringLiteral(": ") + QString::fromStdString(*container.transactions);
    }
    std::vector<OverviewFlag> flags;
    // A flag the report does not hold counts as not set.
    if (container.overflow.value_or(false)) {
        flags.push_back({container.container, OverviewFlagKind::Overflow});
    }
    if (container.vatRateChanged.value_or(false)) {
        flags.push_back({container.container, OverviewFlagKind::VatRateChanged});
    }
    // Without this test a container with no flags could add an empty part, and the join would
    // leave a comma with nothing behind it.
    if (!flags.empty()) {
        parts << FlagsText(flags, language);
    }
    return parts.join(QStringLiteral(", "));
}

QStringList ReportLines(const BookedMonthReport& month, Language language) {
    // A month without a report still gets one line, the reason. RefusedText takes an overview row,
    // so a bare one is filled with the three fields that tell what went wrong.
    if (!month.report) {
        OverviewRow row;
        row.statusWord = month.statusWord;
        row.answerFault = month.answerFault;
        row.unreadable = month.unreadable;
        return {RefusedText(row, language)};
    }
    const DecodedReport& report = *month.report;
    // Taken from the month's own code, not from the currency chosen for the whole record, so each
    // month's amounts are worded in the currency it was reported with.
    const CardCurrency currency = CurrencyOfCode(month.currencyCode);
    // The four texts go into one arg call, which replaces all markers in a single pass. With
    // chained calls, a "%3" inside the tax payer's text would be taken for a marker.
    QStringList lines{
        Shown(language, "Status %1, Steuerpflichtiger %2, QOR-Nummer %3, letzter Tagesabschluss %4",
              "État %1, contribuable %2, n° QOR %3, dernier rapport %4",
              "State %1, tax payer %2, QOR number %3, last daily closing %4")
            .arg(QString::fromStdString(report.state), Outside(report.taxPayerId),
                 QString::fromStdString(report.consecutiveNumber),
                 QString::fromStdString(report.lastReport))};
    // The sequence numbers and the last transaction, where the card
    // reports them, as the panel and the JSON have them.
    QStringList sequence;
    if (report.firstSequence) {
        sequence << Shown(language, "erste Sequenznummer %1", "premier n° de séquence %1",
                          "first sequence number %1")
                        .arg(QString::fromStdString(*report.firstSequence));
    }
    if (report.lastSequence) {
        sequence << Shown(language, "letzte Sequenznummer %1", "dernier n° de séquence %1",
                          "last sequence number %1")
                        .arg(QString::fromStdString(*report.lastSequence));
    }
    if (report.lastTransaction) {
        sequence << Shown(language, "letzte Buchung %1", "dernière transaction %1",
                          "last transaction %1")
                        .arg(QString::fromStdString(*report.lastTransaction));
    }
    // A report with none of the three values gets no line here, where an unconditional join would
    // add a blank one.
    if (!sequence.isEmpty()) {
        lines << sequence.join(QStringLiteral(", "));
    }
    for (const ReportContainer& container : report.containers) {
        // One line per container, in the order in which the report lists them.
        lines << ContainerLine(container, currency, language);
    }
    return lines;
}
} // namespace

// Mid tones that stand out on a light and on a dark background alike.
quint32 ContainerColourRgb(const std::string& container) {
    static constexpr std::array<quint32, 6> colours = {0x3B82C4, 0xE88A2E, 0x4CA85A,
                                                       0xD04E4E, 0x936CC4, 0x9C7A5B};
    // The length is tested first, so the character is read only from a text of exactly one. "3"
    // gives index 2 and so 0x4CA85A; "7", "12" and an empty text fall through to the grey below.
    if (container.size() == 1 && container[0] >= '1' && container[0] <= '6') {
        return colours[static_cast<std::size_t>(container[0] - '1')];
    }
    return 0x808080;
}

// Fills the record from top to bottom: title, identity, overview table, chart, month reports, then
// the page texts. Optional facts about the card are appended as further identity pairs and simply
// have no pair when they are absent.
AuditRecord BuildAuditRecord(const AuditRecordSource& source, Language language) {
    const std::vector<BookedMonthReport> months = ReportsInDateOrder(source.reports);
    // The first report in the order given, not in date order, decides the currency of table and
    // chart. Without reports, the code from the card's status takes its place.
    const CardCurrency currency = CurrencyOfCode(
        source.reports.empty() ? source.data.CurrencyCode : source.reports.front().currencyCode);
    // Table and chart are both made from this one overview, so they cover the same months and the
    // same period.
    const MonthOverview overview = BuildMonthOverview(source.reports, source.period);
    const OverviewTable table = OverviewTableTexts(overview, currency, language);
    AuditRecord record;
    record.title =
        Shown(language, "Prüfprotokoll der Monatsübersicht", "Procès-verbal de l'aperçu mensuel",
              "Audit record of the monthly overview");
    const QString readAt = DateTimeText(source.readAt, language);
    // With both codes known the text reads like "EUR (978)"; without an ISO code the numeric one
    // stands alone.
    const QString currencyName =
        currency.isoCode.empty()
            ? QString::fromStdString(currency.numericCode)
            : QStringLiteral("%1 (%2)").arg(QString::fromStdString(currency.isoCode),
                                            QString::fromStdString(currency.numericCode));
    // Pairs of label and value, in the order the record lists them. Values read from the card pass
    // through Outside, so that each keeps to its own line.
    record.identity = {
        {Shown(language, "Seriennummer", "Numéro de série", "Serial number"),
         Outside(source.data.SerialNumber)},
        {Shown(language, "Steuerpflichtiger", "Contribuable", "Tax payer"),
         Outside(source.data.TaxPayerId)},
        {Shown(language, "Modulnummer", "Numéro de module", "Module number"),
         Outside(source.data.ModuleNumber)},
        {Shown(language, "Lebenszyklus", "Cycle de vie", "Life cycle"),
         Outside(source.data.LifeCycle)},
        {Shown(language, "Version", "Version", "Version"), Outside(source.data.Version)},
        {Shown(language, "Währung", "Devise", "Currency"), currencyName},
        {Shown(language, "Erster Buchungsmonat", "Premier mois comptabilisé", "First booked month"),
         Outside(source.data.FirstMonth)},
        {Shown(language, "Letzter Buchungsmonat", "Dernier mois comptabilisé", "Last booked month"),
         Outside(source.data.LastMonth)},
        {Shown(language, "Sequenznummer der Buchungen", "N° de séquence des transactions",
               "Transaction sequence number"),
         Outside(source.data.TransactionSeq)},
        {Shown(language, "Sequenznummer der Tagesabschlüsse",
               "N° de séquence des rapports journaliers", "Daily closing sequence number"),
         Outside(source.data.ReportSeq)},
        {Shown(language, "Gelesen am", "Lu le", "Read on"), readAt},
        {Shown(language, "Kartenleser", "Lecteur", "Reader"),
         Outside(QString::fromStdString(ReaderNameUtf8(source.reader)))},
    };
    // Present only for a read that came from a file. Name and digest are appended together, so the
    // digest always has the file it belongs to just before it.
    if (!source.readFile.isEmpty()) {
        record.identity.append(
            {Shown(language, "Gespeicherte Lesung", "Lecture enregistrée", "Saved read"),
             Outside(source.readFile)});
        record.identity.append({QStringLiteral("SHA-256"), source.readFileDigest});
    }
    // Either the certificate's subject and fingerprint or the reason why there is none; when the
    // source gives neither, nothing is appended here.
    if (source.certificate) {
        record.identity.append({Shown(language, "Zertifikatsinhaber", "Titulaire du certificat",
                                      "Certificate subject"),
                                Outside(source.certificate->subject)});
        record.identity.append(
            {Shown(language, "SHA-256-Fingerabdruck", "Empreinte SHA-256", "SHA-256 fingerprint"),
             source.certificate->sha256});
    } else if (!source.certificateMissing.isEmpty()) {
        record.identity.append({Shown(language, "Zertifikat", "Certificat", "Certificate"),
                                source.certificateMissing});
    }
    // A certificate left out for the size its header states: its absence
    // would read as a card without one.
    if (const std::optional<CertificateShortfall>& leftOut = source.data.CertificateLeftOut) {
        // Two causes need two wordings. 5000 bytes stated with 4000 readable names the limit:
        // "states 5000 bytes, more than can be read (4000)". 3000 stated, 4000 readable and 2500
        // received names the shortfall: "states 3000 bytes, 2500 were read".
        const QString why =
            leftOut->stated > leftOut->readable
                ? Shown(language,
                        "nicht im Protokoll; sein Kopf nennt %1 Bytes, mehr als gelesen werden "
                        "kann (%2)",
                        "absent du procès-verbal ; son en-tête annonce %1 octets, plus qu'une "
                        "lecture n'atteint (%2)",
                        "not in the record; its header states %1 bytes, more than can be read (%2)")
                      .arg(leftOut->stated)
                      .arg(leftOut->readable)
                : Shown(language, "nicht im Protokoll; sein Kopf nennt %1 Bytes, gelesen wurden %2",
                        "absent du procès-verbal ; son en-tête annonce %1 octets, %2 ont été lus",
                        "not in the record; its header states %1 bytes, %2 were read")
                      .arg(leftOut->stated)
                      .arg(leftOut->received);
        record.identity.append({Shown(language, "Zertifikat", "Certificat", "Certificate"), why});
    }
    record.period = PeriodText(source, months, language);
    record.head = table.head;
    record.rows = table.rows;
    for (const OverviewRow& row : overview.rows) {
        // The table holds finished texts, so the flag comes from the overview's rows, one for each
        // and in their order.
        record.refused << row.refused;
    }
    record.totals = table.totals;
    record.notes = table.notes;

    const TurnoverChart chart = BuildTurnoverChart(overview, currency);
    for (const std::string& month : chart.months) {
        record.chart.months << QString::fromStdString(month);
    }
    for (const MonthAxisLabel& label : chart.labels) {
        record.chart.labels.append({QString::fromStdString(label.text),
                                    static_cast<int>(label.first), static_cast<int>(label.last)});
    }
    // Names, colours and values grow together: position c means the same container in all three
    // lists, so a container skipped in one would have to be skipped in the others.
    for (std::size_t c = 0; c < chart.containers.size(); ++c) {
        record.chart.containers
            << QStringLiteral("Container %1").arg(QString::fromStdString(chart.containers[c]));
        // The colour follows the container's own number, not its position in the chart, so
        // container 3 keeps its colour when container 2 is absent.
        record.chart.colours << ContainerColourRgb(chart.containers[c]);
        record.chart.values << QList<double>(chart.values[c].begin(), chart.values[c].end());
    }
    // Stays empty for a currency without an ISO code; the identity still shows its numeric code.
    record.chart.unit = QString::fromStdString(currency.isoCode);

    record.reportsTitle =
        Shown(language, "Die Berichte der Monate", "Les rapports des mois", "The months' reports");
    for (const BookedMonthReport& month : months) {
        // The reports are not cut to the period beforehand, so it is applied here. A refused month
        // inside the period stays in, with its reason as its only line.
        if (source.period.Contains(month.month)) {
            record.monthReports.append(
                {QString::fromStdString(month.month), ReportLines(month, language)});
        }
    }
    // Needs record.period, set further up, as the last part of the page head. Serial number and
    // tax payer are escaped here because SetRecordEnd inserts them as they come.
    SetRecordEnd(record, Outside(source.data.SerialNumber), Outside(source.data.TaxPayerId),
                 record.period, language);
    // The footer quotes the time as text, with its UTC offset, while readAt below keeps the point
    // in time itself.
    record.footer = Shown(language, "Gelesen am %1", "Lu le %1", "Read on %1").arg(readAt);
    record.pageOf = Shown(language, "Seite %1 von %2", "Page %1 sur %2", "Page %1 of %2");
    record.readAt = source.readAt;
    return record;
}

// Sets the signature block, the page head, the creator and the serial number. None of it depends
// on the overview, so the caller says in what which matter the pages are about.
void SetRecordEnd(AuditRecord& record, const QString& serialNumber, const QString& taxPayer,
                  const QString& what, Language language) {
    record.signatureTitle =
        Shown(language, "Bestätigung des Prüfers", "Visa du contrôleur", "Auditor's confirmation");
    record.signatureLines = {
        Shown(language, "Name des Prüfers", "Nom du contrôleur", "Auditor's name"),
        Shown(language, "Ort", "Lieu", "Place"),
        Shown(language, "Datum", "Date", "Date"),
        Shown(language, "Unterschrift", "Signature", "Signature"),
    };
    // Gives, for example, "Card 123 · tax payer 456 · Period: 01/2024 to 03/2024". All three texts
    // go in with one call, so a percent sign and digit in one of them is not filled in by the
    // next.
    record.pageHead = Shown(language, "Karte %1 · Steuerpflichtiger %2 · %3",
                            "Carte %1 · contribuable %2 · %3", "Card %1 · tax payer %2 · %3")
                          .arg(serialNumber, taxPayer, what);
    record.creator = QStringLiteral("Vennik %1").arg(QLatin1String(VennikVersion));
    record.serialNumber = serialNumber;
}
