// SPDX-License-Identifier: GPL-3.0-or-later
// The audit record of a card whose certificate read kept nothing because of
// the size its header states: the record says so where the certificate would
// be, in the interface language; a card whose certificate was read, or that
// holds none, has no such line.

#include "CertificateFileCard.h"
#include "card/CardMonitor.h"
#include "card/LogLines.h"
#include "data/certificate/CertificateData.h"
#include "data/record/AuditRecord.h"

#include <gtest/gtest.h>

namespace {

class AuditRecordCertificateTest : public testing::Test {
protected:
    AuditRecordCertificateTest() { monitor.Log().SetLogging(true); }

    // The record's identity lines after the read sequence's certificate read.
    QList<QPair<QString, QString>> IdentityAfterRead(CardData& data, Language language) {
        std::string certificateBytes;
        ReadCertificateData(access, data, certificateBytes);
        AuditRecordSource source;
        source.data = data;
        return BuildAuditRecord(source, language).identity;
    }

    ConnectorDouble& connector = *new ConnectorDouble;
    CardAccess access{std::unique_ptr<CardConnector>(&connector)};
    CertificateFileCard card{connector, access};
    LogLines lines;
    CardMonitor monitor{lines, access};
};

struct LeftOutCase {
    const char* name;
    std::size_t total;    // what the header states
    std::size_t fileSize; // what the card holds
    std::set<std::size_t> refused;
    Language language;
    const char* label;
    const char* line;
};

const LeftOutCase leftOutCases[] = {
    {"the file ends before the size its header states",
     3004,
     2900,
     {},
     Language::German,
     "Zertifikat",
     "nicht im Protokoll; sein Kopf nennt 3004 Bytes, gelesen wurden 2816"},
    {"the same in French",
     3004,
     2900,
     {},
     Language::French,
     "Certificat",
     "absent du procès-verbal ; son en-tête annonce 3004 octets, 2816 ont été lus"},
    {"a step refused before the stated size",
     804,
     804,
     {2},
     Language::English,
     "Certificate",
     "not in the record; its header states 804 bytes, 256 were read"},
    {"the header states more than a read reaches",
     65539,
     4000,
     {},
     Language::English,
     "Certificate",
     "not in the record; its header states 65539 bytes, more than can be read "
     "(32768)"},
    {"the same in German",
     65539,
     4000,
     {},
     Language::German,
     "Zertifikat",
     "nicht im Protokoll; sein Kopf nennt 65539 Bytes, mehr als gelesen werden kann (32768)"},
};

TEST_F(AuditRecordCertificateTest, ALeftOutCertificateIsNamedWithTheSizeItsHeaderStates) {
    for (const LeftOutCase& c : leftOutCases) {
        SCOPED_TRACE(c.name);
        card.file = CertificateFile(c.total, c.fileSize);
        card.refused = c.refused;
        connector.sent.clear();
        CardData data;

        const QList<QPair<QString, QString>> identity = IdentityAfterRead(data, c.language);

        EXPECT_EQ(data.CertificateHex, "");
        const QPair<QString, QString> expected{QString::fromUtf8(c.label),
                                               QString::fromUtf8(c.line)};
        EXPECT_EQ(identity.count(expected), 1) << identity.last().second.toStdString();
    }
}

TEST_F(AuditRecordCertificateTest, NoLineForACertificateReadOrNoneOnTheCard) {
    struct Case {
        const char* name;
        std::set<std::size_t> refused;
    };
    const Case cases[] = {{"read whole", {}}, {"no certificate file: SELECT refused", {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        card.file = CertificateFile(804, 804);
        card.refused = c.refused;
        connector.sent.clear();
        CardData data;
        // What an earlier card left, as a new read starts from it.
        data.CertificateLeftOut = CertificateShortfall{3004, 2816, 0x8000};

        const QList<QPair<QString, QString>> identity = IdentityAfterRead(data, Language::German);

        EXPECT_FALSE(data.CertificateLeftOut);
        for (const auto& [label, value] : identity) {
            EXPECT_NE(label, QStringLiteral("Zertifikat")) << value.toStdString();
        }
    }
}

} // namespace
