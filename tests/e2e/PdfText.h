// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PDF that vennik-dump wrote, read back as text by poppler's pdftotext (the
// test's target defines VENNIK_PDFTOTEXT, the program's path).

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

// pdftotext's text of the PDF at path, ICU's no-break spaces as blanks.
inline QString PdfText(const QString& path) {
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
