// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PDF the program wrote, read back by poppler's tools (the test's target
// defines VENNIK_PDFTOTEXT, VENNIK_PDFINFO and VENNIK_PDFFONTS, their
// paths): its text, each page's text, its XMP metadata and info dictionary,
// and its fonts.

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <vector>

#include <gtest/gtest.h>

// A poppler tool's standard output, UTF-8; empty and a failure when it fails.
inline QString PdfToolOutput(const char* program, const QStringList& arguments) {
    QProcess tool;
    tool.start(QString::fromLocal8Bit(program), arguments);
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        ADD_FAILURE() << program << " failed: " << tool.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// pdftotext's text of the PDF at path, ICU's no-break spaces as blanks;
// a form feed between pages.
inline QString PdfText(const QString& path) {
    return PdfToolOutput(VENNIK_PDFTOTEXT, {path, QStringLiteral("-")})
        .replace(QChar(0x00A0), QLatin1Char(' '))
        .replace(QChar(0x202F), QLatin1Char(' '));
}

// Each page's text, in order.
inline QStringList PdfPages(const QString& path) {
    QStringList pages = PdfText(path).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

// The XMP packet, as pdfinfo -meta prints it.
inline QString PdfXmp(const QString& path) {
    return PdfToolOutput(VENNIK_PDFINFO, {QStringLiteral("-meta"), path});
}

// Every property of the XMP packet by its qualified name ("dc:source",
// "pdfaid:part"), values in document order: a property written as an
// attribute or as an element, its value in the element or in the rdf:li
// items of an rdf:Alt, rdf:Seq or rdf:Bag within it.
inline QMultiMap<QString, QString> XmpValues(const QString& xmp) {
    const QString rdf = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
    QMultiMap<QString, QString> values;
    QXmlStreamReader reader(xmp);
    QStringList properties; // the open elements outside rdf's own
    QString text;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            text.clear();
            if (reader.namespaceUri() != rdf) {
                properties << reader.qualifiedName().toString();
            }
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                if (attribute.namespaceUri() != rdf && !attribute.prefix().isEmpty() &&
                    attribute.prefix() != QLatin1String("xml")) {
                    values.insert(attribute.qualifiedName().toString(),
                                  attribute.value().toString());
                }
            }
            break;
        case QXmlStreamReader::Characters:
            text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            if (!text.trimmed().isEmpty() && !properties.isEmpty()) {
                values.insert(properties.last(), text.trimmed());
            }
            text.clear();
            if (reader.namespaceUri() != rdf && !properties.isEmpty()) {
                properties.removeLast();
            }
            break;
        default:
            break;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return values;
}

// pdfinfo's lines ("Title", "Creator", "CreationDate" in ISO 8601, ...).
inline QMap<QString, QString> PdfInfo(const QString& path) {
    QMap<QString, QString> info;
    for (const QString& line : PdfToolOutput(VENNIK_PDFINFO, {QStringLiteral("-isodates"), path})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0) {
            info.insert(line.left(colon), line.mid(colon + 1).trimmed());
        }
    }
    return info;
}

struct PdfFont {
    QString name;
    bool embedded = false;
};

// pdffonts' table: each font's name and whether it is embedded.
inline std::vector<PdfFont> PdfFonts(const QString& path) {
    std::vector<PdfFont> fonts;
    const QStringList lines =
        PdfToolOutput(VENNIK_PDFFONTS, {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Below the head and its rule; "emb" is the fourth column from the right
    // (emb sub uni object ID).
    for (qsizetype l = 2; l < lines.size(); ++l) {
        const QStringList columns = lines[l].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (columns.size() >= 6) {
            fonts.push_back({columns.front(), columns[columns.size() - 5] == QLatin1String("yes")});
        }
    }
    return fonts;
}
