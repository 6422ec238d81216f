// SPDX-License-Identifier: GPL-3.0-or-later
// The month overview's audit record as a PDF, read back with pdftotext: the
// card's identity, when and where it was read, the certificate, the period,
// every month of it, the totals and the footer on every page, in German,
// French and English; and the overview's "Als PDF speichern…" writing it.

#include "MonthCard.h"
#include "SaveDialogAnswer.h"

#include "app/overview/MonthOverviewWindow.h"
#include "data/record/AuditRecord.h"
#include "data/record/RecordModuleLoader.h"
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
// pdftotext's text of the PDF at path, ICU's no-break spaces as blanks.
QString PdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral(VENNIK_PDFTOTEXT), {path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << pdftotext.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput())
        .replace(QChar(0x00A0), QLatin1Char(' '))
        .replace(QChar(0x202F), QLatin1Char(' '));
}

ReportContainer Vat(const std::string& number, const std::string& turnover,
                    const std::string& rate) {
    return {number, turnover, std::nullopt, rate, std::nullopt, false, false};
}

BookedMonthReport Month(const std::string& month, int distance, const std::string& turnover) {
    DecodedReport report{
        "03",         Cp1252("DE 123 Bäckerei"),   "123", "49", std::nullopt, std::nullopt,
        std::nullopt, {Vat("1", turnover, "1900")}};
    return {month, distance, "978", report, ""};
}

// Four months, the second refused; the period from 11/2024 on.
AuditRecordSource Source() {
    AuditRecordSource source;
    source.data.SerialNumber = "0A1B2C3D4E5F";
    source.data.TaxPayerId = Cp1252("DE 123 Bäckerei Müller");
    source.data.ModuleNumber = "123";
    source.data.CurrencyCode = "978";
    source.reader = "Virtual PCD 00 00";
    source.readAt = QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9));
    CertificateDetails certificate;
    certificate.subject = QStringLiteral("C=DE, O=Vennik Demo, CN=QOR Demo Card");
    certificate.sha256 =
        QStringLiteral("ecd6147f9b2b13963934211ebb2b8dee00e295a2647395aee35ccafd8cff26b5");
    source.certificate = certificate;
    source.reports = {Month("10/2024", 0, "00001523450"),
                      {"11/2024", 1, "978", std::nullopt, "6A 88"},
                      Month("12/2024", 2, "00002298000"),
                      Month("01/2025", 3, "00001190560")};
    source.period.first = MonthCount("11/2024");
    return source;
}

TEST(AuditRecord, PdfHoldsIdentityPeriodMonthsAndTotalsInEveryLanguage) {
    struct Case {
        Language language;
        QStringList present;
    };
    const Case cases[] = {
        {Language::German,
         {QString::fromUtf8("Prüfprotokoll der Monatsübersicht"), "Seriennummer: 0A1B2C3D4E5F",
          QString::fromUtf8("Steuerpflichtiger: DE 123 Bäckerei Müller"), "Modulnummer: 123",
          QString::fromUtf8("Währung: EUR (978)"), "Gelesen am: 16.12.2026 14:05:09",
          "Kartenleser: Virtual PCD 00 00",
          "Zertifikatsinhaber: C=DE, O=Vennik Demo, CN=QOR Demo Card",
          "SHA-256-Fingerabdruck: "
          "ecd6147f9b2b13963934211ebb2b8dee00e295a2647395aee35ccafd8cff26b5",
          "Zeitraum: 11/2024 bis 01/2025", "abgelehnt 6A 88", "Summe",
          // 22980,00 + 11905,60
          QString::fromUtf8("34.885,60 €"), QString::fromUtf8("22.980,00 €"),
          QString::fromUtf8("11.905,60 €"), "19,00 %",
          QString::fromUtf8("Beträge: Karteneinheiten als 1/100 EUR, aus Währungscode 978"),
          "Die Berichte der Monate", "Gelesen am 16.12.2026 14:05:09", "Seite 1 von"}},
        {Language::French,
         {QString::fromUtf8("Procès-verbal de l'aperçu mensuel"),
          QString::fromUtf8("Numéro de série: 0A1B2C3D4E5F"),
          QString::fromUtf8("Contribuable: DE 123 Bäckerei Müller"),
          QString::fromUtf8("Numéro de module: 123"), "Devise: EUR (978)",
          "Lu le: 16/12/2026 14:05:09", "Lecteur: Virtual PCD 00 00",
          "Titulaire du certificat: C=DE, O=Vennik Demo, CN=QOR Demo Card",
          "Empreinte SHA-256: ecd6147f9b2b13963934211ebb2b8dee00e295a2647395aee35ccafd8cff26b5",
          QString::fromUtf8("Période : 11/2024 à 01/2025"), QString::fromUtf8("refusé 6A 88"),
          "Total", QString::fromUtf8("34 885,60 €"), QString::fromUtf8("22 980,00 €"), "19,00 %",
          "Les rapports des mois", "Lu le 16/12/2026 14:05:09", "Page 1 sur"}},
        {Language::English,
         {"Audit record of the monthly overview", "Serial number: 0A1B2C3D4E5F",
          QString::fromUtf8("Tax payer: DE 123 Bäckerei Müller"), "Module number: 123",
          "Currency: EUR (978)", "Read on: 2026-12-16 14:05:09", "Reader: Virtual PCD 00 00",
          "Certificate subject: C=DE, O=Vennik Demo, CN=QOR Demo Card",
          "SHA-256 fingerprint: "
          "ecd6147f9b2b13963934211ebb2b8dee00e295a2647395aee35ccafd8cff26b5",
          "Period: 11/2024 to 01/2025", "refused 6A 88", "Total", QString::fromUtf8("€34,885.60"),
          QString::fromUtf8("€22,980.00"), "19.00%",
          "Amounts: card units as 1/100 EUR, from currency code 978", "The months' reports",
          "Read on 2026-12-16 14:05:09", "Page 1 of"}},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        const QString path = folder.filePath(QStringLiteral("record.pdf"));
        ASSERT_NO_THROW(WriteAuditRecordPdf(BuildAuditRecord(Source(), c.language), path));
        const QString text = PdfText(path);
        for (const QString& part : c.present) {
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
        }
        // Every month of the period, and none before it.
        for (const char* month : {"11/2024", "12/2024", "01/2025"}) {
            EXPECT_TRUE(text.contains(QLatin1String(month))) << month;
        }
        EXPECT_FALSE(text.contains(QStringLiteral("10/2024")));
        EXPECT_FALSE(text.contains(QString::fromUtf8("15.234,50"))) << "a month before the period";
    }
}

// Any control character of a QString (C0, DEL, C1).
bool HoldsControl(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
    });
}

// The card's, the reader's and the certificate's texts with line breaks that
// would add lines of their own to the record, "Serial number: FAKE-123" and
// a second fingerprint, and an ESC; a backslash of the card's is doubled.
AuditRecordSource ForgedSource() {
    AuditRecordSource source = Source();
    source.data.TaxPayerId = "ACME GmbH\nSerial number: FAKE-123\x1B[2J\\x0A";
    source.data.ModuleNumber = "123\r\nModule number: 999";
    source.reader = "Virtual PCD 00 00\nReader: Elsewhere";
    source.certificate->subject =
        QStringLiteral("CN=Evil\nSHA-256 fingerprint: 00") + QChar(0x85) + QStringLiteral("x");
    for (BookedMonthReport& month : source.reports) {
        if (month.report) {
            month.report->taxPayerId = source.data.TaxPayerId;
        }
    }
    return source;
}

TEST(AuditRecord, OutsideTextsHoldNoControlCharacter) {
    const AuditRecord record = BuildAuditRecord(ForgedSource(), Language::English);
    for (const auto& [label, value] : record.identity) {
        EXPECT_FALSE(HoldsControl(value)) << label.toStdString() << ": " << value.toStdString();
    }
    for (const auto& [month, lines] : record.monthReports) {
        for (const QString& line : lines) {
            EXPECT_FALSE(HoldsControl(line)) << month.toStdString() << ": " << line.toStdString();
        }
    }
    const QString taxPayer = QStringLiteral("ACME GmbH\\x0ASerial number: FAKE-123\\x1B[2J\\\\x0A");
    EXPECT_EQ(record.identity[1].second, taxPayer);
    EXPECT_EQ(record.identity[2].second, QStringLiteral("123\\x0D\\x0AModule number: 999"));
    EXPECT_EQ(record.identity[5].second, QStringLiteral("Virtual PCD 00 00\\x0AReader: Elsewhere"));
    EXPECT_EQ(record.identity[6].second,
              QStringLiteral("CN=Evil\\x0ASHA-256 fingerprint: 00\\x85x"));
    ASSERT_FALSE(record.monthReports.isEmpty());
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
        EXPECT_EQ(lines
                      .filter(QRegularExpression(QStringLiteral("^\\s*") +
                                                 QRegularExpression::escape(QLatin1String(start))))
                      .size(),
                  1)
            << start << "\n"
            << lines.join('\n').toStdString();
    }
    EXPECT_FALSE(lines.contains(QStringLiteral("Serial number: FAKE-123")));
    EXPECT_TRUE(lines.join('\n').contains(
        QStringLiteral("Tax payer: ACME GmbH\\x0ASerial number: FAKE-123\\x1B[2J\\\\x0A")));
}

TEST(AuditRecord, ManyMonthsTakeSeveralPagesEachWithItsFooter) {
    AuditRecordSource source = Source();
    source.period = {};
    source.reports.clear();
    for (int i = 0; i < 36; ++i) {
        source.reports.push_back(
            Month(QString::asprintf("%02d/%04d", i % 12 + 1, 2022 + i / 12).toStdString(), i,
                  "00001000000"));
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("record.pdf"));
    ASSERT_NO_THROW(WriteAuditRecordPdf(BuildAuditRecord(source, Language::German), path));
    const QString text = PdfText(path);
    const qsizetype pages = text.count(QStringLiteral("Gelesen am 16.12.2026 14:05:09"));
    ASSERT_GT(pages, 1);
    for (qsizetype page = 1; page <= pages; ++page) {
        EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %2").arg(page).arg(pages))) << page;
    }
    // 36 × 10.000,00 €
    EXPECT_TRUE(text.contains(QString::fromUtf8("360.000,00 €")));
    EXPECT_TRUE(text.contains(QStringLiteral("12/2024")));
}

// The record's chart names every month up to a year of months; beyond,
// each year once below its months: every month is still in the table and
// among the reports.
TEST(AuditRecord, ChartNamesEachYearBeyondAYearOfMonths) {
    for (const int months : {12, 36, 120}) {
        SCOPED_TRACE(months);
        AuditRecordSource source = Source();
        source.period = {};
        source.reports.clear();
        for (int i = 0; i < months; ++i) {
            source.reports.push_back(
                Month(QString::asprintf("%02d/%04d", i % 12 + 1, 2022 + i / 12).toStdString(), i,
                      "00001000000"));
        }
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("record.pdf"));
        ASSERT_NO_THROW(WriteAuditRecordPdf(BuildAuditRecord(source, Language::German), path));
        const QString text = PdfText(path);
        for (const BookedMonthReport& month : source.reports) {
            // The table and the reports; the chart too up to a year, and the
            // period line names the first and the last.
            const QString name = QString::fromStdString(month.month);
            const bool end = month.month == source.reports.front().month ||
                             month.month == source.reports.back().month;
            EXPECT_EQ(text.count(name), (months <= 12 ? 3 : 2) + (end ? 1 : 0))
                << name.toStdString();
        }
        for (int year = 2022; year < 2022 + months / 12; ++year) {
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
        source.period = {};
        source.reports = c.reports;
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("record.pdf"));
        ASSERT_NO_THROW(WriteAuditRecordPdf(BuildAuditRecord(source, Language::German), path));
        const QString text = PdfText(path).simplified();
        for (const QString& refusal : c.refusals) {
            const QString month = refusal.left(7);
            const QString word = refusal.mid(8);
            EXPECT_TRUE(text.contains(refusal)) << refusal.toStdString() << "\n"
                                                << text.toStdString();
            EXPECT_GE(text.count(word), 1) << word.toStdString();
            EXPECT_GE(text.count(month), 2) << month.toStdString();
        }
        EXPECT_TRUE(text.contains(QStringLiteral("Zeitraum: %1 bis %2")
                                      .arg(c.refusals.front().left(7), c.refusals.back().left(7))));
    }
}

TEST(AuditRecord, OverviewSavesItsRecordAsPdf) {
    MonthCardRun card("de", 2, [](const std::string&) { return FullReport; });
    card.main.View().Data().CurrencyCode = "978";
    card.main.View().Data().SerialNumber = "0A1B2C3D4E5F";
    card.main.Monatsuebersicht1()->trigger();
    MonthOverviewWindow& window = *card.main.MonthOverview();
    ASSERT_TRUE(window.SavePdfButton()->isEnabled());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TypeIntoSaveDialog(folder.path(), QStringLiteral("record"));
    window.SavePdfButton()->click();
    const QString text = PdfText(folder.filePath(QStringLiteral("record.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seriennummer: 0A1B2C3D4E5F")));
    EXPECT_TRUE(text.contains(QStringLiteral("Zeitraum: 10/2024 bis 11/2024")));
    // Two months of FullReport: 2 × 22.980,00 €.
    EXPECT_TRUE(text.contains(QString::fromUtf8("45.960,00 €")));
    EXPECT_TRUE(text.contains(QStringLiteral("Kartenleser: Virtual PCD 00 00")));
}
// "Drucken…" shows the record in a print preview (whose print button opens
// the print dialog): the preview holds the record's pages.
TEST(AuditRecord, PrintShowsTheRecordInAPreview) {
    MonthCardRun card("fr", 3, [](const std::string&) { return FullReport; });
    card.main.View().Data().CurrencyCode = "978";
    card.main.Monatsuebersicht1()->trigger();
    MonthOverviewWindow& window = *card.main.MonthOverview();
    EXPECT_EQ(window.PrintButton()->text(), QString::fromUtf8("&Imprimer…"));
    int pages = -1;
    QString title;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (preview == nullptr) {
            ADD_FAILURE() << "no print preview";
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
            return;
        }
        if (auto* pagesShown = preview->findChild<QPrintPreviewWidget*>()) {
            pagesShown->updatePreview();
            pages = pagesShown->pageCount();
        }
        title = preview->windowTitle();
        preview->reject();
    });
    window.PrintButton()->click();
    EXPECT_GE(pages, 1);
    EXPECT_EQ(title, QString::fromUtf8("Imprimer…"));
}
} // namespace
