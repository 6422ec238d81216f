// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record module (src/modules/record), which lays the audit record out on A4
// pages with QtGui alone. Loaded on first use from the program's module
// folder (data/store/ModuleFiles.h), as the certificate's module is: vennik-dump
// loads it, and with it QtGui, only for --pdf. Each function throws
// std::runtime_error naming the module's path and the loader's reason when
// the module cannot be loaded.

#include "data/record/AuditRecord.h"

#include <functional>

class QPagedPaintDevice;
class QPainter;

// Paints record on device through painter, begun on it: A4 pages, the
// device's page layout as set by the caller.
void PaintAuditRecord(const AuditRecord& record, QPagedPaintDevice& device, QPainter& painter);

// Writes record to path as a PDF of A4 landscape pages, laid out in memory
// and written whole (data/store/FileWriting.h): throws FileWriteError when the
// file cannot be written, which leaves an existing file as it was.
void WriteAuditRecordPdf(const AuditRecord& record, const QString& path);

// Writes a case's record to path as one PDF: the cover's page (its title,
// period line and table alone), then each section as WriteAuditRecordPdf
// lays out a record, each from a new page. Throws as WriteAuditRecordPdf.
void WriteAuditCasePdf(const AuditRecord& cover, const QList<AuditRecord>& sections,
                       const QString& path);

// Runs body inside a QGuiApplication on the offscreen platform and returns
// its result: for a program that has no application object yet and needs
// QtGui's fonts for a record.
int RunWithGuiApplication(int argc, char** argv, const std::function<int()>& body);
