// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompareOutput.h"

#include "card/ReaderName.h"
#include "data/compare/ComparisonTexts.h"
#include "data/export/JsonText.h"
#include "util/ControlEscapes.h"

#include <QDir>

namespace {
// Renders a comparison of two reads as lines of text or as one JSON object. Both forms name the
// older and the newer read first, then go through the findings in the order given and close with
// the summary. The sentences come from the comparison's texts in the chosen language, while the
// JSON keys and codes are fixed here and stay the same in every language. Amounts in both forms
// use the currency of the newer read.
std::string Utf8(const QString& text) {
    return text.toStdString();
}

// The file as given on the command line, or the card in the reader.
QString Origin(const ComparedRead& read, const ComparisonTexts& texts) {
    return read.file.isEmpty() ? texts.card : QDir::toNativeSeparators(read.file);
}

// Gives one line with the label, origin, time and reader, and an indented second line with the
// digest where there is one.
std::string ReadLines(const QString& label, const ComparedRead& read, const ComparisonTexts& texts,
                      Language language) {
    // The three values go in with a single arg call, which fills the places in one pass: a "%1" or
    // "%2" inside a file name is left as it is. The label is joined outside that call and is not
    // searched for places either.
    std::string lines =
        EscapeControls(
            Utf8(label + QStringLiteral(": ") +
                 texts.readOfAt.arg(Origin(read, texts), ReadTimeText(read.readAt, language),
                                    QString::fromStdString(ReaderNameUtf8(read.reader))))) +
        "\n";
    if (!read.digest.isEmpty()) {
        lines += "  " + Utf8(texts.digest) + " " + read.digest.toStdString() + "\n";
    }
    return lines;
}

// These strings are part of the JSON's form, so changing one breaks programs that read it. With no
// default in the switch, a compiler that warns about unhandled enumerators can point at a new
// kind; until it has a case, it would yield an empty string.
const char* KindKey(FindingKind kind) {
    switch (kind) {
    case FindingKind::AnotherCard:
        return "anotherCard";
    case FindingKind::ChangedIdentity:
        return "changedIdentity";
    case FindingKind::CounterForward:
        return "counterForward";
    case FindingKind::CounterBack:
        return "counterBack";
    case FindingKind::OpenMonthMoved:
        return "openMonthMoved";
    case FindingKind::MonthsBooked:
        return "monthsBooked";
    case FindingKind::MonthMissing:
        return "monthMissing";
    case FindingKind::BookedMonthChanged:
        return "bookedMonthChanged";
    case FindingKind::NewerReadOlder:
        return "newerReadOlder";
    case FindingKind::Consistent:
        return "consistent";
    }
    return "";
}

const char* FieldKey(ComparedField field) {
    switch (field) {
    case ComparedField::None:
        // An empty key becomes null through OrNull in the JSON, which marks a finding that
        // concerns no single field.
        return "";
    case ComparedField::SerialNumber:
        return "serialNumber";
    case ComparedField::TaxPayer:
        return "taxPayerId";
    case ComparedField::Currency:
        return "currencyCode";
    case ComparedField::Country:
        return "countryCode";
    case ComparedField::ModuleNumber:
        return "moduleNumber";
    case ComparedField::Certificate:
        return "certificateSha256";
    case ComparedField::TransactionCounter:
        return "transactionSeq";
    case ComparedField::ClosingCounter:
        return "reportSeq";
    case ComparedField::LastMonth:
        return "lastMonth";
    case ComparedField::ReadTime:
        return "readAt";
    case ComparedField::Months:
        return "months";
    case ComparedField::Report:
        return "report";
    case ComparedField::State:
        return "state";
    case ComparedField::ReportTaxPayer:
        return "reportTaxPayerId";
    case ComparedField::ReportModuleNumber:
        return "reportModuleNumber";
    case ComparedField::LastClosing:
        return "lastDailyClosing";
    case ComparedField::FirstSequence:
        return "firstSequence";
    case ComparedField::LastSequence:
        return "lastSequence";
    case ComparedField::LastTransaction:
        return "lastTransaction";
    case ComparedField::Turnover:
        return "turnover";
    case ComparedField::NegativeTurnover:
        return "negativeTurnover";
    case ComparedField::VatRate:
        return "vatRate";
    case ComparedField::Transactions:
        return "transactions";
    case ComparedField::Overflow:
        return "overflow";
    case ComparedField::VatRateChanged:
        return "vatRateChanged";
    }
    return "";
}

// Empty text stands for "does not apply" and is written as a bare null, without quotes.
std::string OrNull(const std::string& text) {
    return text.empty() ? "null" : JsonString(text);
}

std::string ReadJson(const ComparedRead& read) {
    std::string out = "{\"file\": ";
    // The path is written as stored, while the text form turns its separators into the platform's.
    // For a read straight from a card, file is null here.
    out += read.file.isEmpty() ? "null" : JsonUtf8String(Utf8(read.file));
    out += ", \"digest\": ";
    out += read.digest.isEmpty() ? "null" : JsonString(read.digest.toStdString());
    out += ", \"readAt\": ";
    // ISO form in whole seconds, independent of the language, unlike the time in the text form.
    out += JsonString(read.readAt.toString(Qt::ISODate).toStdString());
    out += ", \"reader\": ";
    out += JsonUtf8String(ReaderNameUtf8(read.reader));
    out += "}";
    return out;
}
} // namespace

std::string RenderComparisonText(const ComparisonOutput& pair, Language language) {
    const ComparisonTexts texts = ComparisonTextsIn(language);
    // One currency serves both sides of each finding, also where the two cards' currency codes
    // differ.
    const CardCurrency currency = CurrencyOfCode(pair.newer.data.CurrencyCode);
    std::string out = ReadLines(texts.older, pair.older, texts, language);
    out += ReadLines(texts.newer, pair.newer, texts, language);
    for (const Finding& finding : pair.findings) {
        // A finding's line can carry values from the cards, so control characters are escaped
        // before the line break is added.
        out += EscapeControls(Utf8(FindingLine(finding, currency, language))) + "\n";
    }
    out += Utf8(SummaryLine(pair.findings, language)) + "\n";
    return out;
}

std::string RenderComparisonJson(const ComparisonOutput& pair, Language language) {
    const CardCurrency currency = CurrencyOfCode(pair.newer.data.CurrencyCode);
    std::string out = "{\n  \"older\": " + ReadJson(pair.older) + ",\n";
    out += "  \"newer\": " + ReadJson(pair.newer) + ",\n";
    out += "  \"findings\": [";
    int severe = 0;
    for (std::size_t i = 0; i < pair.findings.size(); ++i) {
        const Finding& finding = pair.findings[i];
        // Counted in the same pass that writes the findings: one severe finding among three gives
        // "severe": 1 after the list.
        severe += finding.severity == FindingSeverity::Severe ? 1 : 0;
        // The comma belongs to the finding that follows, so the first has none and the last leaves
        // none behind.
        out += i == 0 ? "\n    {" : ",\n    {";
        out += "\"kind\": " + JsonString(KindKey(finding.kind));
        out += ", \"severity\": ";
        out += finding.severity == FindingSeverity::Severe ? "\"severe\"" : "\"note\"";
        // Field, month and container become null when empty. The older and newer values below stay
        // strings, so an empty value there is "" and not null.
        out += ", \"field\": " + OrNull(FieldKey(finding.field));
        out += ", \"month\": " + OrNull(finding.month);
        out += ", \"container\": " + OrNull(finding.container);
        out += ", \"older\": " + JsonString(finding.older);
        out += ", \"newer\": " + JsonString(finding.newer);
        // The same sentence as in the text form, and with the summary the only part of a finding's
        // output made for the chosen language.
        out += ", \"text\": " + JsonUtf8String(Utf8(FindingLine(finding, currency, language)));
        out += "}";
    }
    // Without findings the bracket closes on the same line, giving "findings": [].
    out += pair.findings.empty() ? "],\n" : "\n  ],\n";
    out += "  \"severe\": " + std::to_string(severe) + ",\n";
    out += "  \"summary\": " + JsonUtf8String(Utf8(SummaryLine(pair.findings, language))) + "\n}\n";
    return out;
}
