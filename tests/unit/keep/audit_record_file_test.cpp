// SPDX-License-Identifier: GPL-3.0-or-later
// The audit record of a read opened from a file names the file and the
// SHA-256 it holds beside the time and reader of the reading; a record of a
// read from the card names no file.

#include "data/record/AuditRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(AuditRecordOfAFile, NamesTheFileAndItsDigest) {
    const QString digest(64, QLatin1Char('a'));
    const struct {
        Language language;
        const char* label;
    } cases[] = {{Language::German, "Gespeicherte Lesung"},
                 {Language::French, "Lecture enregistrée"},
                 {Language::English, "Saved read"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AuditRecordSource source;
        source.reader = "Virtual PCD 00 01";
        source.readAt = QDateTime::currentDateTime();
        source.readFile = QStringLiteral("0A1B2C3D4E5F-2026-11-30.vennik");
        source.readFileDigest = digest;
        const QList<QPair<QString, QString>> identity =
            BuildAuditRecord(source, c.language).identity;
        EXPECT_EQ(identity.count({QString::fromUtf8(c.label), source.readFile}), 1);
        EXPECT_EQ(identity.count({QStringLiteral("SHA-256"), digest}), 1);

        source.readFile.clear();
        source.readFileDigest.clear();
        for (const auto& [label, value] : BuildAuditRecord(source, c.language).identity) {
            EXPECT_NE(label, QStringLiteral("SHA-256"));
            EXPECT_NE(label, QString::fromUtf8(c.label));
        }
    }
}

} // namespace
