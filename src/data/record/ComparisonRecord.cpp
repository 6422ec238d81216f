// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/record/ComparisonRecord.h"

#include "card/ReaderName.h"
#include "data/compare/ComparisonTexts.h"
#include "util/ControlEscapes.h"
#include "util/Windows1252.h"

#include <QDir>

namespace {
// Control characters of the card's texts or a file's name written out, as
// the audit record writes them.
QString Outside(const QString& text) {
    return QString::fromStdString(EscapeControls(text.toStdString()));
}

// The chosen text passes through Windows-1252 and back to UTF-8. Place markers such as %1 are
// ASCII and come through unchanged, which pageOf relies on.
QString Shown(Language language, const char* german, const char* french, const char* english) {
    return QString::fromStdString(
        Utf8FromCp1252(Cp1252(ByLanguage(language, german, french, english))));
}

// Appends one identity row for a read and, when it has a digest, a second row right below it, so
// calling this for the older read and then the newer keeps each digest under its own read.
void NameRead(AuditRecord& record, const QString& label, const ComparedRead& read,
              const ComparisonTexts& texts, Language language) {
    const QString origin = read.file.isEmpty() ? texts.card : QDir::toNativeSeparators(read.file);
    // One arg call fills all three places at once, so a file name that itself contains "%2" is not
    // filled in by the time. Escaping comes last and so covers the file's name and the reader's
    // alike.
    record.identity.append(
        {label, Outside(texts.readOfAt.arg(origin, ReadTimeText(read.readAt, language),
                                           QString::fromStdString(ReaderNameUtf8(read.reader))))});
    if (!read.digest.isEmpty()) {
        record.identity.append({texts.digest, QString::fromLatin1(read.digest)});
    }
}
} // namespace

AuditRecord BuildComparisonRecord(const ComparedRead& older, const ComparedRead& newer,
                                  const std::vector<Finding>& findings, Language language) {
    const ComparisonTexts texts = ComparisonTextsIn(language);
    // Values of both columns are formatted in the newer read's currency, the older read's too.
    const CardCurrency currency = CurrencyOfCode(newer.data.CurrencyCode);
    AuditRecord record;
    record.title = texts.title;
    NameRead(record, texts.older, older, texts, language);
    NameRead(record, texts.newer, newer, texts, language);
    const QString serialNumber =
        Outside(QString::fromStdString(Utf8FromCp1252(newer.data.SerialNumber)));
    const QString taxPayer = Outside(QString::fromStdString(Utf8FromCp1252(newer.data.TaxPayerId)));
    record.identity.append(
        {Shown(language, "Seriennummer", "Numéro de série", "Serial number"), serialNumber});
    record.identity.append(
        {Shown(language, "Steuerpflichtiger", "Contribuable", "Tax payer"), taxPayer});
    record.period = SummaryLine(findings, language);
    // Totals, chart and month reports stay empty, which this flag allows: the record ends after
    // the notes.
    record.textTable = true;
    record.head = {texts.severity, texts.kind, texts.subject, texts.olderValue, texts.newerValue};
    for (const Finding& finding : findings) {
        // A consistent finding becomes a note instead of a row: of five findings with two
        // consistent, three rows and two notes result, each in the order of findings.
        if (finding.kind == FindingKind::Consistent) {
            record.notes << FindingLine(finding, currency, language);
            continue;
        }
        record.rows << QStringList{SeverityText(finding.severity, language),
                                   KindText(finding.kind, language),
                                   Outside(SubjectText(finding, language)),
                                   Outside(ValueText(finding, finding.older, currency, language)),
                                   Outside(ValueText(finding, finding.newer, currency, language))};
        // Kept in step with rows, one entry for each; false because no row here is a refused
        // month.
        record.refused << false;
    }
    // Set before SetRecordEnd, which also takes it as what the record covers.
    record.footer = texts.title + QStringLiteral(": ") + ReadTimeText(older.readAt, language) +
                    QStringLiteral(" → ") + ReadTimeText(newer.readAt, language);
    record.pageOf = Shown(language, "Seite %1 von %2", "Page %1 sur %2", "Page %1 of %2");
    SetRecordEnd(record, serialNumber, taxPayer, record.footer, language);
    // The PDF's time of reading: the newer read's, which the record compares against.
    record.readAt = newer.readAt;
    return record;
}
