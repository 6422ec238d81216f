// SPDX-License-Identifier: GPL-3.0-or-later
// The month overview's audit record as a PDF, read back with poppler's
// tools: the card's identity and counters, when (with its UTC offset) and
// where it was read, the certificate, the period, every month of it with its
// sequence numbers, the totals, the auditor's lines, the head and footer on
// every page and no month's report across two pages, in German, French and
// English; the PDF/A-1b metadata and embedded fonts; and the overview's "Als
// PDF speichern…" writing it.

#include "MonthCard.h"
#include "PdfReadBack.h"
#include "SaveDialogAnswer.h"

#include "app/overview/MonthOverviewWindow.h"
#include "data/record/AuditRecord.h"
#include "data/record/RecordModuleLoader.h"
#include "util/ProgramVersion.h"
#include "util/Windows1252.h"

#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// Builds audit records from sources made here, writes them as PDF into a temporary folder and
// reads the file back as text, pages, metadata and fonts. Source is the base, and ForgedSource and
// SourceOfMonths change a copy of it. Many expected figures follow from what Month computes from
// its distance, so a change there must be carried into the expectations. The last two tests go
// through the main window instead: they open the overview over a card double and deal with its
// modal dialog by a call queued before the click that opens it.
ReportContainer Vat(const std::string& number, const std::string& turnover,
                    const std::string& rate) {
    return {number, turnover, std::nullopt, rate, std::nullopt, false, false};
}

// A month's report with its sequence numbers and last transaction, each
// month's its own.
BookedMonthReport Month(const std::string& month, int distance, const std::string& turnover) {
    // Distance 2 gives the sequence numbers 2001 to 2999 and the last transaction 7002. The ranges
    // of different months do not overlap, so a sequence line found in the PDF belongs to one month
    // only. The turnover counts hundredths: 00002298000 is shown as 22.980,00 € in German, and the
    // rate 1900 as 19,00 %.
    DecodedReport report{"03",
                         Cp1252("DE 123 Bäckerei"),
                         "123",
                         "49",
                         std::to_string(1000 * distance + 1),
                         std::to_string(1000 * distance + 999),
                         std::to_string(7000 + distance),
                         {Vat("1", turnover, "1900")}};
    // The last field is for the status of a refusal, as "6A 88" in Source; a month with a report
    // has none.
    return {month, distance, "978", report, ""};
}

// Four months, the second refused; the period from 11/2024 on.
AuditRecordSource Source() {
    AuditRecordSource source;
    source.data.SerialNumber = "0A1B2C3D4E5F";
    source.data.TaxPayerId = Cp1252("DE 123 Bäckerei Müller");
    source.data.ModuleNumber = "123";
    source.data.CurrencyCode = "978";
    source.data.LifeCycle = "03";
    source.data.Version = "0102";
    source.data.FirstMonth = "10/2024";
    source.data.LastMonth = "01/2025";
    source.data.TransactionSeq = "5321";
    source.data.ReportSeq = "417";
    source.reader = "Virtual PCD 00 00";
    // A fixed offset of 3600 seconds, so the record prints UTC+01:00 whatever time zone the test
    // runs in.
    source.readAt = QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9), Qt::OffsetFromUTC, 3600);
    CertificateDetails certificate;
    certificate.subject = QStringLiteral("C=DE, O=Vennik Demo, CN=QOR Demo Card");
    certificate.sha256 =
        QStringLiteral("ecd6147f9b2b13963934211ebb2b8dee00e295a2647395aee35ccafd8cff26b5");
    source.certificate = certificate;
    source.reports = {Month("10/2024", 0, "00001523450"),
                      {"11/2024", 1, "978", std::nullopt, "6A 88"},
                      Month("12/2024", 2, "00002298000"),
                      Month("01/2025", 3, "00001190560")};
    // Only the start is set; the record still ends its period at 01/2025, the last report. 10/2024
    // falls out with its 15.234,50, so the total is that of 12/2024 and 01/2025 alone, as 11/2024
    // was refused.
    source.period.first = MonthCount("11/2024");
    return source;
}

TEST(AuditRecord, PdfHoldsIdentityPeriodMonthsAndTotalsInEveryLanguage) {
    // The texts in present may be part of a longer line. Those in lines must each equal a whole
    // line, so a short word such as "Ort" or "Date" is not satisfied by some other line that
    // happens to contain it.
    struct Case {
        Language language;
        QStringList present;
        QStringList lines; // the auditor's lines to fill in, each a line of its own
    };
    const Case cases[] = {
        {Language::German,
         {QString::fromUtf8("Prüfprotokoll der Monatsübersicht"), "Seriennummer: 0A1B2C3D4E5F",
          QString::fromUtf8("Steuerpflichtiger: DE 123 Bäckerei Müller"), "Modulnummer: 123",
          QString::fromUtf8("Währung: EUR (978)"), "Gelesen am: 16.12.2026 14:05:09 UTC+01:00",
          "Kartenleser: Virtual PCD 00 00", "Lebenszyklus: 03", "Version: 0102",
          "Erster Buchungsmonat: 10/2024", "Letzter Buchungsmonat: 01/2025",
          "Sequenznummer der Buchungen: 5321",
          QString::fromUtf8("Sequenznummer der Tagesabschlüsse: 417"),
          "erste Sequenznummer 2001, letzte Sequenznummer 2999, letzte Buchung 7002",
          "erste Sequenznummer 3001, letzte Sequenznummer 3999, letzte Buchung 7003",
          QString::fromUtf8("Karte 0A1B2C3D4E5F · Steuerpflichtiger DE 123 Bäckerei Müller · "
                            "Zeitraum: 11/2024 bis 01/2025"),
          QString::fromUtf8("Bestätigung des Prüfers"),
          "Zertifikatsinhaber: C=DE, O=Vennik Demo, CN=QOR Demo Card",
          "SHA-256-Fingerabdruck: "
          "ecd6147f9b2b13963934211ebb2b8dee00e295a2647395aee35ccafd8cff26b5",
          "Zeitraum: 11/2024 bis 01/2025", "abgelehnt 6A 88", "Summe",
          // 22980,00 + 11905,60
          QString::fromUtf8("34.885,60 €"), QString::fromUtf8("22.980,00 €"),
          QString::fromUtf8("11.905,60 €"), "19,00 %",
          QString::fromUtf8("Beträge: Karteneinheiten als 1/100 EUR, aus Währungscode 978"),
          "Die Berichte der Monate", "Gelesen am 16.12.2026 14:05:09 UTC+01:00", "Seite 1 von"},
         {QString::fromUtf8("Name des Prüfers"), "Ort", "Datum", "Unterschrift"}},
        {Language::French,
         {QString::fromUtf8("Procès-verbal de l'aperçu mensuel"),
          QString::fromUtf8("Numéro de série: 0A1B2C3D4E5F"),
          QString::fromUtf8("Contribuable: DE 123 Bäckerei Müller"),
          QString::fromUtf8("Numéro de module: 123"),
          "Devise: EUR (978)",
          "Lu le: 16/12/2026 14:05:09 UTC+01:00",
          "Lecteur: Virtual PCD 00 00",
          "Cycle de vie: 03",
          "Version: 0102",
          QString::fromUtf8("Premier mois comptabilisé: 10/2024"),
          QString::fromUtf8("Dernier mois comptabilisé: 01/2025"),
          QString::fromUtf8("N° de séquence des transactions: 5321"),
          QString::fromUtf8("N° de séquence des rapports journaliers: 417"),
          QString::fromUtf8("premier n° de séquence 2001, dernier n° de séquence 2999, "
                            "dernière transaction 7002"),
          QString::fromUtf8("Carte 0A1B2C3D4E5F · contribuable DE 123 Bäckerei Müller · "
                            "Période : 11/2024 à 01/2025"),
          QString::fromUtf8("Visa du contrôleur"),
          "Titulaire du certificat: C=DE, O=Vennik Demo, CN=QOR Demo Card",
          "Empreinte SHA-256: ecd6147f9b2b13963934211ebb2b8dee00e295a2647395aee35ccafd8cff26b5",
          QString::fromUtf8("Période : 11/2024 à 01/2025"),
          QString::fromUtf8("refusé 6A 88"),
          "Total",
          QString::fromUtf8("34 885,60 €"),
          QString::fromUtf8("22 980,00 €"),
          "19,00 %",
          "Les rapports des mois",
          "Lu le 16/12/2026 14:05:09 UTC+01:00",
          "Page 1 sur"},
         {QString::fromUtf8("Nom du contrôleur"), "Lieu", "Date", "Signature"}},
        {Language::English,
         {"Audit record of the monthly overview",
          "Serial number: 0A1B2C3D4E5F",
          QString::fromUtf8("Tax payer: DE 123 Bäckerei Müller"),
          "Module number: 123",
          "Currency: EUR (978)",
          "Read on: 2026-12-16 14:05:09 UTC+01:00",
          "Reader: Virtual PCD 00 00",
          "Life cycle: 03",
          "Version: 0102",
          "First booked month: 10/2024",
          "Last booked month: 01/2025",
          "Transaction sequence number: 5321",
          "Daily closing sequence number: 417",
          "first sequence number 2001, last sequence number 2999, last transaction 7002",
          QString::fromUtf8("Card 0A1B2C3D4E5F · tax payer DE 123 Bäckerei Müller · "
                            "Period: 11/2024 to 01/2025"),
          "Auditor's confirmation",
          "Certificate subject: C=DE, O=Vennik Demo, CN=QOR Demo Card",
          "SHA-256 fingerprint: "
          "ecd6147f9b2b13963934211ebb2b8dee00e295a2647395aee35ccafd8cff26b5",
          "Period: 11/2024 to 01/2025",
          "refused 6A 88",
          "Total",
          QString::fromUtf8("€34,885.60"),
          QString::fromUtf8("€22,980.00"),
          "19.00%",
          "Amounts: card units as 1/100 EUR, from currency code 978",
          "The months' reports",
          "Read on 2026-12-16 14:05:09 UTC+01:00",
          "Page 1 of"},
         {"Auditor's name", "Place", "Date", "Signature"}},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        const QString path = folder.filePath(QStringLiteral("record.pdf"));
        // Every language writes to the same path, so the writer has to replace the file that is
        // there; otherwise the second pass would read German text.
        ASSERT_NO_THROW(WriteAuditRecordPdf(BuildAuditRecord(Source(), c.language), path));
        const QString text = PdfText(path);
        for (const QString& part : c.present) {
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
        }
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString& line : c.lines) {
            EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << text.toStdString();
        }
        EXPECT_TRUE(text.contains(QStringLiteral("Vennik %1").arg(QLatin1String(VennikVersion))));
        // Every month of the period, and none before it: 10/2024 only as
        // the card's first booked month.
        for (const char* month : {"11/2024", "12/2024", "01/2025"}) {
            EXPECT_TRUE(text.contains(QLatin1String(month))) << month;
        }
        EXPECT_EQ(text.count(QStringLiteral("10/2024")), 1);
        EXPECT_FALSE(text.contains(QString::fromUtf8("15.234,50"))) << "a month before the period";
        // 7000 is the last transaction Month gives to distance 0, here in the German wording: the
        // report of 10/2024 must be left out along with its row in the table.
        EXPECT_FALSE(text.contains(QStringLiteral("letzte Buchung 7000")));
    }
}

// Any control character of a QString (C0, DEL, C1).
bool HoldsControl(const QString& text) {
    // The upper range starts at DEL and ends at 0x9F, so the next-line character 0x85 counts as a
    // control, while the no-break space 0xA0, which is ordinary text, does not. Line feed and tab
    // count too: a single value or line of the record may hold neither.
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
    });
}

// The card's, the reader's and the certificate's texts with line breaks that
// would add lines of their own to the record, "Serial number: FAKE-123" and
// a second fingerprint, and an ESC; a backslash of the card's is doubled.
AuditRecordSource ForgedSource() {
    AuditRecordSource source = Source();
    // The text holds a real line feed, a real ESC and, at its end, the four plain characters \x0A.
    // The last is there to show that typed text of this form stays distinguishable from an escaped
    // line feed.
    source.data.TaxPayerId = "ACME GmbH\nSerial number: FAKE-123\x1B[2J\\x0A";
    source.data.ModuleNumber = "123\r\nModule number: 999";
    source.reader = "Virtual PCD 00 00\nReader: Elsewhere";
    // 0x85 lies in the C1 range, so a filter for characters below 0x20 alone would let it through.
    // The x behind it shows that the text goes on after the escape.
    source.certificate->subject =
        QStringLiteral("CN=Evil\nSHA-256 fingerprint: 00") + QChar(0x85) + QStringLiteral("x");
    // Each report carries a tax payer of its own, which the record prints among that month's
    // lines. Without this loop they would keep the plain one from Month and that path would go
    // untested. The refused month has no report to change.
    for (BookedMonthReport& month : source.reports) {
        if (month.report) {
            month.report->taxPayerId = source.data.TaxPayerId;
        }
    }
    return source;
}

// Checks the built record before any PDF is made. A control character has to appear as \x with two
// hex digits, and a backslash of the source as two, so the escaped form can be told from text that
// merely looks like it: a real line feed gives \x0A, the typed characters \x0A give \\x0A.
TEST(AuditRecord, OutsideTextsHoldNoControlCharacter) {
    const AuditRecord record = BuildAuditRecord(ForgedSource(), Language::English);
    // The labels are the program's own words; the values are where outside text gets in.
    for (const auto& [label, value] : record.identity) {
        EXPECT_FALSE(HoldsControl(value)) << label.toStdString() << ": " << value.toStdString();
    }
    for (const auto& [month, lines] : record.monthReports) {
        for (const QString& line : lines) {
            EXPECT_FALSE(HoldsControl(line)) << month.toStdString() << ": " << line.toStdString();
        }
    }
    // The C++ literal doubles each backslash once more: \\x0A here is \x0A in the record, and the
    // four backslashes near the end are the two that stand for the single one in the source.
    const QString taxPayer = QStringLiteral("ACME GmbH\\x0ASerial number: FAKE-123\\x1B[2J\\\\x0A");
    // Gives the value of the first entry with this label. A missing label gives an empty string,
    // which then fails the comparison below with the expected text beside it.
    const auto value = [&record](const char* label) {
        for (const auto& [name, text] : record.identity) {
            if (name == QLatin1String(label)) {
                return text;
            }
        }
        return QString();
    };
    EXPECT_EQ(value("Tax payer"), taxPayer);
    EXPECT_EQ(value("Module number"), QStringLiteral("123\\x0D\\x0AModule number: 999"));
    EXPECT_EQ(value("Reader"), QStringLiteral("Virtual PCD 00 00\\x0AReader: Elsewhere"));
    EXPECT_EQ(value("Certificate subject"),
              QStringLiteral("CN=Evil\\x0ASHA-256 fingerprint: 00\\x85x"));
    EXPECT_TRUE(record.pageHead.contains(taxPayer)) << record.pageHead.toStdString();
    // An assertion that stops the test, because last() on an empty list is not allowed.
    ASSERT_FALSE(record.monthReports.isEmpty());
    // The last month is taken because it has a report: the first one of the period, 11/2024, was
    // refused and so carries no tax payer.
    EXPECT_TRUE(record.monthReports.last().second.first().contains(taxPayer))
        << record.monthReports.last().second.first().toStdString();
}

// Read back from the PDF, each forged line stays part of its own label's line.
TEST(AuditRecord, PdfHasNoLineFromCardText) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("record.pdf"));
    ASSERT_NO_THROW(WriteAuditRecordPdf(BuildAuditRecord(ForgedSource(), Language::English), path));
    const QStringList lines = PdfText(path).split(QLatin1Char('\n'));
    for (const char* start :
         {"Serial number:", "Module number:", "Reader:", "SHA-256 fingerprint:"}) {
        // Counts the lines that begin with the label, blanks aside. Forged text inside another
        // label's line is not at a line's start and does not count; had its line break survived,
        // "Serial number:" would begin two lines and the count would be 2.
        EXPECT_EQ(lines
                      .filter(QRegularExpression(QStringLiteral("^\\s*") +
                                                 QRegularExpression::escape(QLatin1String(start))))
                      .size(),
                  1)
            << start << "\n"
            << lines.join('\n').toStdString();
    }
    // On the list, contains asks for a whole line; on the joined text below, for any part of it.
    // So the forged text must be missing as a line of its own and still be present, escaped,
    // behind the tax payer's label.
    EXPECT_FALSE(lines.contains(QStringLiteral("Serial number: FAKE-123")));
    EXPECT_TRUE(lines.join('\n').contains(
        QStringLiteral("Tax payer: ACME GmbH\\x0ASerial number: FAKE-123\\x1B[2J\\\\x0A")));
}

TEST(AuditRecord, ManyMonthsTakeSeveralPagesEachWithItsFooter) {
    AuditRecordSource source = Source();
    // Clears the start at 11/2024 that Source sets. With it, only the last two of the 36 months
    // would be in the record and the total would not be 360.000,00 €.
    source.period = {};
    source.reports.clear();
    for (int i = 0; i < 36; ++i) {
        // Index 0 gives 01/2022 and index 35 gives 12/2024: the remainder by 12 is the month, the
        // quotient the year.
        source.reports.push_back(
            Month(QString::asprintf("%02d/%04d", i % 12 + 1, 2022 + i / 12).toStdString(), i,
                  "00001000000"));
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("record.pdf"));
    ASSERT_NO_THROW(WriteAuditRecordPdf(BuildAuditRecord(source, Language::German), path));
    const QString text = PdfText(path);
    // Counts pages by their footers. The identity block writes "Gelesen am:" with a colon, so it
    // does not match and does not add a page.
    const qsizetype pages = text.count(QStringLiteral("Gelesen am 16.12.2026 14:05:09"));
    ASSERT_GT(pages, 1);
    for (qsizetype page = 1; page <= pages; ++page) {
        // Ties the two counts together: if a page lacked its footer, the number counted above
        // would be smaller than the total the other footers print, and no "Seite 1 von" with that
        // number would be found.
        EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %2").arg(page).arg(pages))) << page;
    }
    // 36 × 10.000,00 €
    EXPECT_TRUE(text.contains(QString::fromUtf8("360.000,00 €")));
    EXPECT_TRUE(text.contains(QStringLiteral("12/2024")));
}

// months booked months from 01/2022 on, the card's first and last booked
// month their ends.
AuditRecordSource SourceOfMonths(int months) {
    AuditRecordSource source = Source();
    // The start of the period from Source would cut the months this function is asked for.
    source.period = {};
    source.reports.clear();
    for (int i = 0; i < months; ++i) {
        source.reports.push_back(
            Month(QString::asprintf("%02d/%04d", i % 12 + 1, 2022 + i / 12).toStdString(), i,
                  "00001000000"));
    }
    // Needs at least one month, since front() and back() of an empty vector are undefined. The
    // first and last booked month follow the reports, so the identity block and the period name
    // the same ends: 120 months run from 01/2022 to 12/2031.
    source.data.FirstMonth = source.reports.front().month;
    source.data.LastMonth = source.reports.back().month;
    return source;
}

// Every page of a record of one to 120 months names the card and the period
// at its head and has its footer; each month's report stands whole on one
// page, its heading, status, sequence and container lines together and in
// order; the table's head is on every page the table runs on to; the
// auditor's lines end the record.
TEST(AuditRecord, EveryPageNamesTheCardAndNoMonthsReportIsSplit) {
    // One month, a full year and two lengths that must run over more than two pages; the page
    // breaks fall at other places in each.
    for (const int months : {1, 12, 36, 120}) {
        SCOPED_TRACE(months);
        const AuditRecordSource source = SourceOfMonths(months);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("record.pdf"));
        ASSERT_NO_THROW(WriteAuditRecordPdf(BuildAuditRecord(source, Language::German), path));
        // The first column's heading stands for the whole table head. It is taken from a record
        // built again from the same source, so the test need not repeat its wording.
        const QString tableHead = BuildAuditRecord(source, Language::German).head.front();
        const QStringList pages = PdfPages(path);
        ASSERT_FALSE(pages.isEmpty());
        if (months >= 36) {
            EXPECT_GT(pages.size(), 2);
        }
        const QString head =
            QString::fromUtf8("Karte 0A1B2C3D4E5F · Steuerpflichtiger DE 123 Bäckerei Müller · "
                              "Zeitraum: %1 bis %2")
                .arg(QString::fromStdString(source.reports.front().month),
                     QString::fromStdString(source.reports.back().month));
        // The page on which each month's report was found, counted from 0; -1 means not found yet.
        std::vector<int> reportPage(source.reports.size(), -1);
        for (qsizetype p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(p + 1);
            const QStringList lines = pages[p].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            ASSERT_FALSE(lines.isEmpty());
            // The head has to be the first text of the page, and the count below makes sure it is
            // not printed a second time further down.
            EXPECT_EQ(lines.front(), head);
            EXPECT_EQ(lines.count(head), 1);
            EXPECT_TRUE(
                pages[p].contains(QStringLiteral("Gelesen am 16.12.2026 14:05:09 UTC+01:00")));
            EXPECT_TRUE(
                pages[p].contains(QStringLiteral("Seite %1 von %2").arg(p + 1).arg(pages.size())));
            EXPECT_TRUE(
                pages[p].contains(QStringLiteral("Vennik %1").arg(QLatin1String(VennikVersion))));
            // A page with rows of the table, each a cell of 10.000,00 €, has
            // the table's head.
            if (lines.contains(QString::fromUtf8("10.000,00 €"))) {
                EXPECT_TRUE(lines.contains(tableHead)) << pages[p].toStdString();
            }
            // Looks for every month on every page. The sequence line is the anchor because its
            // numbers belong to one month: distance 3 gives 3001, 3999 and 7003. The heading alone
            // would not do, as the same month name also stands in the table.
            for (std::size_t m = 0; m < source.reports.size(); ++m) {
                const int distance = source.reports[m].distance;
                const QString sequence =
                    QStringLiteral(
                        "erste Sequenznummer %1, letzte Sequenznummer %2, letzte Buchung %3")
                        .arg(1000 * distance + 1)
                        .arg(1000 * distance + 999)
                        .arg(7000 + distance);
                // Compares whole lines, so the sequence line must be printed unbroken to be found.
                const qsizetype at = lines.indexOf(sequence);
                if (at < 0) {
                    continue;
                }
                // Still -1 unless an earlier page already held this report, so a report printed on
                // two pages fails here.
                EXPECT_EQ(reportPage[m], -1) << source.reports[m].month;
                reportPage[m] = static_cast<int>(p);
                // The report's heading and status come before the anchor and its container line
                // after it. These two assertions keep the indexes below inside the page; if a
                // break had put the container line on the next page, the second one could fail, or
                // the line read would be the wrong one.
                ASSERT_GE(at, 2);
                ASSERT_LT(at + 1, lines.size());
                EXPECT_EQ(lines[at - 2], QString::fromStdString(source.reports[m].month));
                // 03 is the status Month puts into each report; what follows the comma is left
                // open.
                EXPECT_TRUE(lines[at - 1].startsWith(QStringLiteral("Status 03, ")))
                    << lines[at - 1].toStdString();
                EXPECT_TRUE(lines[at + 1].contains(QString::fromUtf8("10.000,00 €")))
                    << lines[at + 1].toStdString();
            }
        }
        for (std::size_t m = 0; m < source.reports.size(); ++m) {
            // Without this check a report that was missing, or whose sequence line was broken in
            // two, would pass unnoticed, since the loop over the pages simply skips what it does
            // not find.
            EXPECT_GE(reportPage[m], 0) << source.reports[m].month << " not whole on a page";
        }
        const QStringList last = pages.last().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Searched on the last page only, so a confirmation block that began on an earlier page
        // fails. The four lines must follow the title directly; mid() returns fewer if the page
        // ends sooner, and the comparison then fails without reading past the end.
        const qsizetype title = last.indexOf(QString::fromUtf8("Bestätigung des Prüfers"));
        ASSERT_GE(title, 0) << pages.last().toStdString();
        EXPECT_EQ(last.mid(title + 1, 4), (QStringList{QString::fromUtf8("Name des Prüfers"), "Ort",
                                                       "Datum", "Unterschrift"}));
    }
}

// The PDF is a PDF/A-1b: pdfaid part 1 and conformance B in its XMP, which
// names the title, the card's serial number, Vennik with its version, the
// time it was made and the time of reading with its UTC offset, each as the
// document's info dictionary has it; every font embedded.
TEST(AuditRecord, PdfIsPdfA1bWithTheRecordsMetadataAndEmbeddedFonts) {
    for (const Language language : {Language::German, Language::English}) {
        SCOPED_TRACE(static_cast<int>(language));
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("record.pdf"));
        const AuditRecord record = BuildAuditRecord(Source(), language);
        // The time in the file is read in whole seconds, so it may lie before the moment of
        // writing: 12:00:05.8 becomes 12:00:05. A second of allowance on each side takes this up.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        ASSERT_NO_THROW(WriteAuditRecordPdf(record, path));
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);

        const QString xmp = PdfXmp(path);
        const QMultiMap<QString, QString> values = XmpValues(xmp);
        // values() returns every entry under a key, so a list of one checks the value and also
        // that it occurs just once in the metadata. The same holds for the lines below.
        EXPECT_EQ(values.values("pdfaid:part"), QStringList{"1"}) << xmp.toStdString();
        EXPECT_EQ(values.values("pdfaid:conformance"), QStringList{"B"});
        EXPECT_EQ(values.values("dc:title"), QStringList{record.title});
        EXPECT_EQ(values.values("dc:source"), QStringList{"0A1B2C3D4E5F"});
        EXPECT_EQ(values.values("dc:date"), QStringList{"2026-12-16T14:05:09+01:00"});
        const QString creator = QStringLiteral("Vennik %1").arg(QLatin1String(VennikVersion));
        EXPECT_EQ(values.values("xmp:CreatorTool"), QStringList{creator});
        const QDateTime created =
            QDateTime::fromString(values.value("xmp:CreateDate"), Qt::ISODate);
        EXPECT_TRUE(created >= before && created <= after)
            << values.value("xmp:CreateDate").toStdString();

        const QMap<QString, QString> info = PdfInfo(path);
        EXPECT_EQ(info.value("Title"), record.title);
        EXPECT_EQ(info.value("Creator"), creator);
        // The producer's wording is not fixed here; the test only asks that both places agree, as
        // PDF/A-1 requires of the info dictionary and the XMP.
        EXPECT_EQ(info.value("Producer"), values.value("pdf:Producer"));
        // Compared as points in time and not as texts, so a different way of writing the offset
        // would not matter.
        EXPECT_EQ(QDateTime::fromString(info.value("CreationDate"), Qt::ISODate), created)
            << info.value("CreationDate").toStdString();

        const std::vector<PdfFont> fonts = PdfFonts(path);
        // With no fonts listed, the loop below would check nothing and pass.
        ASSERT_FALSE(fonts.empty());
        for (const PdfFont& font : fonts) {
            EXPECT_TRUE(font.embedded) << font.name.toStdString();
        }

        // No transparency: every graphics state opaque, no soft mask, no
        // transparency group (the file's dictionaries are not compressed).
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Latin-1 maps each byte to one character, so the binary file can be searched as text
        // without losing or joining bytes.
        const QString bytes = QString::fromLatin1(file.readAll());
        // The second group is the opacity: "/ca 1" and "/CA 1.0" both read as 1, while "/ca 0.5"
        // fails.
        const QRegularExpression alpha(QStringLiteral("/(ca|CA) ([0-9.]+)"));
        for (auto match = alpha.globalMatch(bytes); match.hasNext();) {
            EXPECT_EQ(match.next().captured(2).toDouble(), 1.0);
        }
        // Equal counts mean that each soft mask entry is the one that switches masking off. An
        // image with a real mask would have a reference after /SMask, which raises only the first
        // count.
        EXPECT_EQ(bytes.count(QStringLiteral("/SMask")),
                  bytes.count(QStringLiteral("/SMask /None")));
        EXPECT_FALSE(bytes.contains(QStringLiteral("/Transparency")));
    }
}

// The record's chart names every month up to a year of months; beyond,
// each year once below its months: every month is still in the table and
// among the reports.
TEST(AuditRecord, ChartNamesEachYearBeyondAYearOfMonths) {
    // 12 is the last length at which the chart names the months; 36 and 120 lie beyond it.
    for (const int months : {12, 36, 120}) {
        SCOPED_TRACE(months);
        const AuditRecordSource source = SourceOfMonths(months);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("record.pdf"));
        ASSERT_NO_THROW(WriteAuditRecordPdf(BuildAuditRecord(source, Language::German), path));
        const QString text = PdfText(path);
        // The text has a form feed at the end of each page, so their number is the number of
        // pages, and with it the number of page heads.
        const qsizetype pages = text.count(QLatin1Char('\f'));
        for (const BookedMonthReport& month : source.reports) {
            // The table and the reports; the chart too up to a year; the
            // first and the last in the period line, as the card's first
            // and last booked month, and in every page's head.
            const QString name = QString::fromStdString(month.month);
            const bool end = month.month == source.reports.front().month ||
                             month.month == source.reports.back().month;
            // With 36 months, 05/2023 is expected twice, in the table and among the reports.
            // 01/2022 is one of the ends: on a record of four pages it comes to 2 + 2 + 4 = 8, the
            // second 2 being the period line and the first booked month. An exact count also
            // catches a chart that still names months.
            EXPECT_EQ(text.count(name), (months <= 12 ? 3 : 2) + (end ? 2 + pages : 0))
                << name.toStdString();
        }
        // 36 months cover three whole years, 2022 to 2024.
        for (int year = 2022; year < 2022 + months / 12; ++year) {
            // Multiline mode lets ^ and $ match at each line, so only a year standing alone counts
            // and not the one in 01/2022.
            const QRegularExpression alone(QStringLiteral("^%1$").arg(year),
                                           QRegularExpression::MultilineOption);
            EXPECT_EQ(text.count(alone), months <= 12 ? 0 : 1) << year;
        }
    }
}

// Months the card refused give a table without figure columns: the record
// is written all the same, each month with its refusal in the table and
// among the reports.
TEST(AuditRecord, RecordOfOnlyRefusedMonthsNamesEachRefusal) {
    // Each refusal text starts with the month in seven characters and a blank; the loop below cuts
    // it there, so a new case must keep this form.
    struct Case {
        const char* name;
        std::vector<BookedMonthReport> reports;
        QStringList refusals; // one per month, in the table and among the reports
    };
    const Case cases[] = {
        {"every month refused",
         {{"10/2024", 0, "978", std::nullopt, "6A 88"},
          {"11/2024", 1, "978", std::nullopt, "6A 82"},
          {"12/2024", 2, "978", std::nullopt, ""}},
         {"10/2024 abgelehnt 6A 88", "11/2024 abgelehnt 6A 82", "12/2024 keine Antwort"}},
        {"one refused month alone",
         {{"03/2025", 0, "978", std::nullopt, "6A 88"}},
         {"03/2025 abgelehnt 6A 88"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AuditRecordSource source = Source();
        // The start at 11/2024 from Source would drop the first of the three months in the first
        // case.
        source.period = {};
        source.reports = c.reports;
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("record.pdf"));
        ASSERT_NO_THROW(WriteAuditRecordPdf(BuildAuditRecord(source, Language::German), path));
        // Turns line breaks and runs of blanks into single blanks, so that a month and its refusal
        // in neighbouring cells read as one text: "10/2024 abgelehnt 6A 88".
        const QString text = PdfText(path).simplified();
        for (const QString& refusal : c.refusals) {
            const QString month = refusal.left(7);
            const QString word = refusal.mid(8);
            EXPECT_TRUE(text.contains(refusal)) << refusal.toStdString() << "\n"
                                                << text.toStdString();
            EXPECT_GE(text.count(word), 1) << word.toStdString();
            EXPECT_GE(text.count(month), 2) << month.toStdString();
        }
        // The period still comes from the months asked for, though none of them has a report; a
        // single month is both ends, "03/2025 bis 03/2025".
        EXPECT_TRUE(text.contains(QStringLiteral("Zeitraum: %1 bis %2")
                                      .arg(c.refusals.front().left(7), c.refusals.back().left(7))));
    }
}

TEST(AuditRecord, OverviewSavesItsRecordAsPdf) {
    MonthCardRun card("de", 2, [](const std::string&) { return FullReport; });
    // No read fills these fields: the double in MonthCard.h answers only the report command with
    // data. They are set before the overview is opened, and the expected euro amount and serial
    // number rest on them.
    card.main.View().Data().CurrencyCode = "978";
    card.main.View().Data().SerialNumber = "0A1B2C3D4E5F";
    // Opens the overview; MonthOverview() is dereferenced only after that. The two month nodes are
    // 10/2024 and 11/2024, both answered with the same FullReport.
    card.main.Monatsuebersicht1()->trigger();
    MonthOverviewWindow& window = *card.main.MonthOverview();
    // A disabled button ignores click(), so the typing queued below would find no dialog and the
    // failure would point to the wrong place.
    ASSERT_TRUE(window.SavePdfButton()->isEnabled());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Must come before the click, which returns only when the save dialog has closed: the queued
    // call runs inside that dialog's loop. The name is typed without a suffix, while the file is
    // read back as record.pdf, so saving has to add it.
    TypeIntoSaveDialog(folder.path(), QStringLiteral("record"));
    window.SavePdfButton()->click();
    const QString text = PdfText(folder.filePath(QStringLiteral("record.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seriennummer: 0A1B2C3D4E5F")));
    EXPECT_TRUE(text.contains(QStringLiteral("Zeitraum: 10/2024 bis 11/2024")));
    // Two months of FullReport: 2 × 22.980,00 €.
    EXPECT_TRUE(text.contains(QString::fromUtf8("45.960,00 €")));
    EXPECT_TRUE(text.contains(QStringLiteral("Kartenleser: Virtual PCD 00 00")));
    // The overview's PDF is the archival one, with the card's serial number.
    const QMultiMap<QString, QString> xmp =
        XmpValues(PdfXmp(folder.filePath(QStringLiteral("record.pdf"))));
    EXPECT_EQ(xmp.values("pdfaid:part"), QStringList{"1"});
    EXPECT_EQ(xmp.values("dc:source"), QStringList{"0A1B2C3D4E5F"});
}
// "Drucken…" shows the record in a print preview (whose print button opens
// the print dialog): the preview holds the record's pages.
TEST(AuditRecord, PrintShowsTheRecordInAPreview) {
    MonthCardRun card("fr", 3, [](const std::string&) { return FullReport; });
    card.main.View().Data().CurrencyCode = "978";
    card.main.Monatsuebersicht1()->trigger();
    MonthOverviewWindow& window = *card.main.MonthOverview();
    EXPECT_EQ(window.PrintButton()->text(), QString::fromUtf8("&Imprimer…"));
    // Stays -1 when no preview comes or it holds no preview widget, so the check at the end fails
    // instead of passing on a count that was not taken.
    int pages = -1;
    QString title;
    // Queued before the click for the same reason as the save dialog's answer. Capturing by
    // reference is possible because the call runs while click() is still in progress and these
    // locals exist.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (preview == nullptr) {
            ADD_FAILURE() << "no print preview";
            // Closes whatever else is modal; otherwise click() would not return and the test would
            // hang instead of failing.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
            return;
        }
        if (auto* pagesShown = preview->findChild<QPrintPreviewWidget*>()) {
            // Lays the pages out now, so the count does not depend on whether the preview has
            // already done so by itself.
            pagesShown->updatePreview();
            pages = pagesShown->pageCount();
        }
        title = preview->windowTitle();
        // Ends the preview's loop so that click() below returns; title and pages have to be taken
        // before this.
        preview->reject();
    });
    window.PrintButton()->click();
    EXPECT_GE(pages, 1);
    // The title is the button's text without the & that marks its shortcut key.
    EXPECT_EQ(title, QString::fromUtf8("Imprimer…"));
}
} // namespace
