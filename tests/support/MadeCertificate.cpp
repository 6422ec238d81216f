// SPDX-License-Identifier: GPL-3.0-or-later
#include "MadeCertificate.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

QByteArray MadeCertificate(const QString& subject) {
    // Deleted with the key and certificate when the function returns, so the bytes are read into
    // memory first.
    QTemporaryDir dir;
    const QString der = dir.filePath(QStringLiteral("certificate.der"));
    QProcess openssl;
    // An unencrypted key (-nodes) keeps openssl from asking for a pass phrase.
    openssl.start(QStringLiteral(VENNIK_OPENSSL),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                   "-keyout", dir.filePath(QStringLiteral("key.pem")), "-utf8", "-subj", subject,
                   "-days", "30", "-outform", "DER", "-out", der});
    // The wait is also false when openssl cannot start or takes over 60 seconds.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        ADD_FAILURE() << "openssl made no certificate: "
                      << openssl.readAllStandardError().toStdString();
        return {};
    }
    QFile file(der);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << der.toStdString();
    return file.readAll();
}
