// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/record/RecordModuleLoader.h"

#include "data/store/FileWriting.h"
#include "data/store/ModuleFiles.h"

namespace {
using PaintFunction = void (*)(const AuditRecord&, QPagedPaintDevice&, QPainter&);
using LayOutFunction = bool (*)(const AuditRecord&, QByteArray&);
using CaseFunction = bool (*)(const AuditRecord&, const QList<AuditRecord>&, QByteArray&);
using RunFunction = int (*)(int, char**, int (*)(void*), void*);

// The module, loaded once and kept for the run.
void* Resolve(const char* symbol) {
    // Returns an untyped address: each caller's cast must match the signature the module exports,
    // as the compiler cannot check it.
    return ModuleSymbol(VENNIK_RECORD_MODULE, symbol, "record");
}

// Turns the context back into the function object and calls it, since a std::function cannot
// itself be passed as a plain function pointer.
int RunBody(void* context) {
    return (*static_cast<const std::function<int()>*>(context))();
}
} // namespace

void PaintAuditRecord(const AuditRecord& record, QPagedPaintDevice& device, QPainter& painter) {
    reinterpret_cast<PaintFunction>(Resolve("VennikPaintAuditRecord"))(record, device, painter);
}

void WriteAuditRecordPdf(const AuditRecord& record, const QString& path) {
    QByteArray pdf;
    // A failed layout throws before the path is touched, so an existing file stays as it was.
    if (!reinterpret_cast<LayOutFunction>(Resolve("VennikAuditRecordPdf"))(record, pdf)) {
        throw FileWriteError(path, QStringLiteral("the PDF could not be laid out"));
    }
    WriteWholeFile(path, pdf.toStdString());
}

void WriteAuditCasePdf(const AuditRecord& cover, const QList<AuditRecord>& sections,
                       const QString& path) {
    QByteArray pdf;
    // As for a single record, nothing is written unless the whole case was laid out in memory.
    if (!reinterpret_cast<CaseFunction>(Resolve("VennikAuditCasePdf"))(cover, sections, pdf)) {
        throw FileWriteError(path, QStringLiteral("the PDF could not be laid out"));
    }
    WriteWholeFile(path, pdf.toStdString());
}

int RunWithGuiApplication(int argc, char** argv, const std::function<int()>& body) {
    // The const_cast only lets body's address travel as void*; RunBody restores the const before
    // calling, so body is not changed through it.
    return reinterpret_cast<RunFunction>(Resolve("VennikRunWithGuiApplication"))(
        argc, argv, RunBody, const_cast<std::function<int()>*>(&body));
}
