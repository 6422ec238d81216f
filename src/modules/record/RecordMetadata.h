// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record PDF's XMP metadata. Ours replaces the packet QPdfWriter writes
// for PDF/A-1b, so it carries what Qt's carries (title, creator tool,
// producer, creation date, the PDF/A part and conformance) with the values
// of the document's info dictionary, which PDF/A requires to agree, and adds
// the card's serial number (dc:source) and the time of reading with its UTC
// offset (dc:date). Only predefined XMP schemas: a schema of our own would
// need a PDF/A extension schema to describe it.

#include "data/record/AuditRecord.h"

#include <QByteArray>
#include <QDateTime>

// The packet for record, made at createdAt (whole seconds, local time).
QByteArray RecordXmp(const AuditRecord& record, const QDateTime& createdAt);

// The info dictionary's creation date as QPdfWriter writes it when its
// painter begins: "/CreationDate (D:20261216140509+01'00')".
QByteArray InfoCreationDate(const QDateTime& createdAt);
