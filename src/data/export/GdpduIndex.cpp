// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/export/GdpduIndex.h"

#include "data/export/MonthReportsCsv.h"

#include <QByteArray>
#include <QXmlStreamWriter>

namespace {
QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString DayText(const QDate& day) {
    // Must agree with the "DD.MM.YYYY" that RenderGdpduIndex declares as the Format of the
    // Validity range: 1 March 2024 is "01.03.2024".
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

// accuracy is the number of digits after the decimal symbol: 0 for whole numbers, 2 for an amount
// such as "11905.60".
void WriteNumeric(QXmlStreamWriter& xml, int accuracy) {
    xml.writeStartElement(QStringLiteral("Numeric"));
    xml.writeTextElement(QStringLiteral("Accuracy"), QString::number(accuracy));
    xml.writeEndElement();
}

// One column, its elements in the standard's order: name, description, type.
void WriteColumn(QXmlStreamWriter& xml, const CsvColumn& column, int amountDecimals) {
    xml.writeStartElement(QStringLiteral("VariableColumn"));
    xml.writeTextElement(QStringLiteral("Name"), QString::fromLatin1(column.name));
    xml.writeTextElement(QStringLiteral("Description"), QString::fromLatin1(column.description));
    // Each kind writes exactly one type element. There is no default branch, so a kind added to
    // CsvColumnKind needs its own case here, or its column would carry no type.
    switch (column.kind) {
    case CsvColumnKind::Text:
        xml.writeEmptyElement(QStringLiteral("AlphaNumeric"));
        break;
    case CsvColumnKind::Month:
        xml.writeStartElement(QStringLiteral("Date"));
        xml.writeTextElement(QStringLiteral("Format"), QStringLiteral("MM/YYYY"));
        xml.writeEndElement();
        break;
    case CsvColumnKind::WholeNumber:
        WriteNumeric(xml, 0);
        break;
    case CsvColumnKind::Amount:
        // One precision serves all amount columns, so it has to match the decimals the CSV's
        // amounts were written with.
        WriteNumeric(xml, amountDecimals);
        break;
    }
    xml.writeEndElement();
}
} // namespace

std::string RenderGdpduIndex(const IndexedCsv& csv) {
    // The writer keeps a pointer to out and appends to it as UTF-8; out must outlive it.
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // The elements below follow the sequence this document type prescribes, so moving one can make
    // the index invalid.
    xml.writeDTD(QStringLiteral("<!DOCTYPE DataSet SYSTEM \"gdpdu-01-08-2002.dtd\">"));
    xml.writeStartElement(QStringLiteral("DataSet"));
    xml.writeTextElement(QStringLiteral("Version"), QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("Media"));
    xml.writeTextElement(QStringLiteral("Name"), Text(csv.medium));
    xml.writeStartElement(QStringLiteral("Table"));
    xml.writeTextElement(QStringLiteral("URL"), Text(csv.url));
    xml.writeTextElement(QStringLiteral("Name"), Text(csv.name));
    xml.writeTextElement(QStringLiteral("Description"), Text(csv.description));
    // A range needs both ends; with either unset the whole Validity element is left out.
    if (csv.from && csv.to) {
        xml.writeStartElement(QStringLiteral("Validity"));
        xml.writeStartElement(QStringLiteral("Range"));
        xml.writeTextElement(QStringLiteral("From"), DayText(*csv.from));
        xml.writeTextElement(QStringLiteral("To"), DayText(*csv.to));
        xml.writeEndElement();
        xml.writeTextElement(QStringLiteral("Format"), QStringLiteral("DD.MM.YYYY"));
        xml.writeEndElement();
    }
    // States the encoding of the CSV, not that of index.xml.
    xml.writeEmptyElement(QStringLiteral("UTF8"));
    // The standard's defaults are "," for decimals and "." for grouping; the
    // CSV writes "." for decimals and groups no digits, so "," stands only as
    // the grouping symbol that goes with ".".
    xml.writeTextElement(QStringLiteral("DecimalSymbol"), QStringLiteral("."));
    xml.writeTextElement(QStringLiteral("DigitGroupingSymbol"), QStringLiteral(","));
    // Counted in bytes from the start of the CSV, so the import begins at the first data row.
    xml.writeTextElement(QStringLiteral("SkipNumBytes"), QString::number(csv.headerBytes));
    xml.writeStartElement(QStringLiteral("VariableLength"));
    xml.writeTextElement(QStringLiteral("ColumnDelimiter"), QStringLiteral(","));
    // CR LF as character references: a parser would read a CR itself as LF.
    xml.writeStartElement(QStringLiteral("RecordDelimiter"));
    // The writer adds the "&" and ";" itself, giving "&#13;"; passed as plain text, the
    // reference's "&" would be escaped.
    xml.writeEntityReference(QStringLiteral("#13"));
    xml.writeEntityReference(QStringLiteral("#10"));
    xml.writeEndElement();
    xml.writeTextElement(QStringLiteral("TextEncapsulator"), QStringLiteral("\""));
    // The CSV's header row is rendered from the same column table, so names and order agree in
    // both; a new column needs no change here.
    for (const CsvColumn& column : MonthReportsCsvColumns()) {
        WriteColumn(xml, column, csv.amountDecimals);
    }
    // Also closes the elements still open: VariableLength, Table, Media and DataSet.
    xml.writeEndDocument();
    return out.toStdString();
}
