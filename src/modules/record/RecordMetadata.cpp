// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/record/RecordMetadata.h"

#include <QXmlStreamWriter>

#include <cstdlib>

namespace {
// Builds the record's XMP packet and, separately, the creation date entry of the info dictionary.
// The packet is written front to back into one byte array: header, four Description blocks,
// trailer. Both functions take the creation time as an argument, so a caller must pass them the
// same value for the two dates to agree.
const QString Rdf = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");

// ISO 8601 with the UTC offset ("Z" for none), as XMP dates are.
QString XmpDate(const QDateTime& at) {
    // Qt::ISODate prints no offset for a plain local time; converting to a fixed offset first adds
    // it, as in 2026-12-16T14:05:09+01:00.
    return at.toOffsetFromUtc(at.offsetFromUtc()).toString(Qt::ISODate);
}

// Leaves the element open for its properties; the caller must close it. The empty about attribute
// stands for the document itself.
void BeginDescription(QXmlStreamWriter& xml, const QString& prefix, const QString& uri) {
    xml.writeStartElement(Rdf, QStringLiteral("Description"));
    xml.writeNamespace(uri, prefix);
    xml.writeAttribute(Rdf, QStringLiteral("about"), QString());
}
} // namespace

QByteArray RecordXmp(const AuditRecord& record, const QDateTime& createdAt) {
    const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
    const QString xmp = QStringLiteral("http://ns.adobe.com/xap/1.0/");
    const QString pdf = QStringLiteral("http://ns.adobe.com/pdf/1.3/");
    const QString pdfaid = QStringLiteral("http://www.aiim.org/pdfa/ns/id/");
    const QString created = XmpDate(createdAt);
    QByteArray packet;
    QXmlStreamWriter xml(&packet);
    xml.setAutoFormatting(true);
    // PDF/A forbids the header's bytes and encoding attributes.
    xml.writeProcessingInstruction(
        QStringLiteral("xpacket"),
        QStringLiteral("begin=\"%1\" id=\"W5M0MpCehiHzreSzNTczkc9d\"").arg(QChar(0xFEFF)));
    // Declared before an element is open, so both prefixes land on the xmpmeta element that
    // follows and hold for everything inside it.
    xml.writeNamespace(QStringLiteral("adobe:ns:meta/"), QStringLiteral("x"));
    xml.writeNamespace(Rdf, QStringLiteral("rdf"));
    xml.writeStartElement(QStringLiteral("adobe:ns:meta/"), QStringLiteral("xmpmeta"));
    xml.writeStartElement(Rdf, QStringLiteral("RDF"));

    BeginDescription(xml, QStringLiteral("dc"), dc);
    xml.writeStartElement(dc, QStringLiteral("title"));
    // XMP keeps a title as a list of language alternatives, so even a single text needs the Alt
    // and an x-default entry.
    xml.writeStartElement(Rdf, QStringLiteral("Alt"));
    xml.writeStartElement(Rdf, QStringLiteral("li"));
    xml.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("x-default"));
    xml.writeCharacters(record.title);
    // Closes li, Alt and title; the Description stays open for source and date.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    // What the record is made from: the card, by its serial number, read
    // at this moment.
    xml.writeTextElement(dc, QStringLiteral("source"), record.serialNumber);
    xml.writeStartElement(dc, QStringLiteral("date"));
    // dc:date is an ordered list in XMP, hence the Seq around a single time.
    xml.writeStartElement(Rdf, QStringLiteral("Seq"));
    xml.writeTextElement(Rdf, QStringLiteral("li"), XmpDate(record.readAt));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();

    BeginDescription(xml, QStringLiteral("xmp"), xmp);
    xml.writeTextElement(xmp, QStringLiteral("CreatorTool"), record.creator);
    xml.writeTextElement(xmp, QStringLiteral("CreateDate"), created);
    xml.writeTextElement(xmp, QStringLiteral("ModifyDate"), created);
    xml.writeTextElement(xmp, QStringLiteral("MetadataDate"), created);
    xml.writeEndElement();

    // The producer the info dictionary names: the Qt that writes the file.
    BeginDescription(xml, QStringLiteral("pdf"), pdf);
    // qVersion gives the Qt running now, which may differ from the one compiled against.
    xml.writeTextElement(pdf, QStringLiteral("Producer"),
                         QStringLiteral("Qt %1").arg(QLatin1String(qVersion())));
    xml.writeEndElement();

    BeginDescription(xml, QStringLiteral("pdfaid"), pdfaid);
    xml.writeTextElement(pdfaid, QStringLiteral("part"), QStringLiteral("1"));
    xml.writeTextElement(pdfaid, QStringLiteral("conformance"), QStringLiteral("B"));
    xml.writeEndElement();

    // Closes RDF and xmpmeta, so the trailer stands outside the root element.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeProcessingInstruction(QStringLiteral("xpacket"), QStringLiteral("end=\"w\""));
    return packet;
}

QByteArray InfoCreationDate(const QDateTime& createdAt) {
    const int offset = createdAt.offsetFromUtc();
    // The sign is dropped before the split so it appears once: -12600 seconds give 210 minutes and
    // the zone -03'30'.
    const int minutes = std::abs(offset) / 60;
    const QByteArray zone =
        offset == 0 ? QByteArray("Z")
                    : QByteArray(offset < 0 ? "-" : "+") +
                          QByteArray::number(minutes / 60).rightJustified(2, '0') + '\'' +
                          QByteArray::number(minutes % 60).rightJustified(2, '0') + '\'';
    // The digits are createdAt's own clock time, not UTC, so they are right only together with the
    // zone taken from the same value.
    return "/CreationDate (D:" + createdAt.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
           zone + ')';
}
