// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/AuditRecordModule.h"

#include "data/FileWriting.h"

#include <QLibrary>

#include <stdexcept>

namespace {
using PaintFunction = void (*)(const AuditRecord&, QPagedPaintDevice&, QPainter&);
using LayOutFunction = bool (*)(const AuditRecord&, QByteArray&);
using RunFunction = int (*)(int, char**, int (*)(void*), void*);

// The module, loaded once and kept for the run. Its path is fixed when the
// program is built: nothing from outside chooses the code loaded.
QFunctionPointer Resolve(const char* symbol) {
    // The function-local static makes one QLibrary serve each lookup, and the library stays loaded
    // because destroying a QLibrary does not unload it.
    static QLibrary module(QStringLiteral(VENNIK_RECORD_MODULE));
    // resolve() loads the library on demand, so a file that cannot be loaded and a symbol it lacks
    // both end in the null check below.
    const QFunctionPointer found = module.resolve(symbol);
    if (found == nullptr) {
        throw std::runtime_error("cannot load the record module: " +
                                 module.errorString().toStdString());
    }
    return found;
}

// A plain function pointer cannot carry a std::function, so its address travels as context and is
// cast back here.
int RunBody(void* context) {
    return (*static_cast<const std::function<int()>*>(context))();
}
} // namespace

void PaintAuditRecord(const AuditRecord& record, QPagedPaintDevice& device, QPainter& painter) {
    // The symbol is found by name alone: PaintFunction must match the module's signature exactly,
    // as nothing checks the cast.
    reinterpret_cast<PaintFunction>(Resolve("VennikPaintAuditRecord"))(record, device, painter);
}

void WriteAuditRecordPdf(const AuditRecord& record, const QString& path) {
    QByteArray pdf;
    // A failed layout throws before WriteWholeFile runs, so a file already at path is not touched.
    if (!reinterpret_cast<LayOutFunction>(Resolve("VennikAuditRecordPdf"))(record, pdf)) {
        throw FileWriteError(path, QStringLiteral("the PDF could not be laid out"));
    }
    WriteWholeFile(path, pdf.toStdString());
}

int RunWithGuiApplication(int argc, char** argv, const std::function<int()>& body) {
    // Only the address of body is handed over, so body must live until the module's call returns;
    // RunBody casts it back to const, so the const_cast permits no change.
    return reinterpret_cast<RunFunction>(Resolve("VennikRunWithGuiApplication"))(
        argc, argv, RunBody, const_cast<std::function<int()>*>(&body));
}
