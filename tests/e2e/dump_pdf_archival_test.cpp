// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-dump --pdf writes the record as a PDF/A-1b, in any time zone: its
// XMP names pdfaid part 1 and conformance B, the title, the card's serial
// number, Vennik with its version, the time it was made as the info
// dictionary has it and the time of reading with the zone's UTC offset,
// which the record's "Gelesen am" names too; every font is embedded.

#include "DumpRig.h"
#include "PdfReadBack.h"

#include "util/ProgramVersion.h"

#include <QTemporaryDir>
#include <QTimeZone>

namespace {

TEST_F(DumpRig, PdfIsArchivalAndNamesTheReadingsOffsetInEveryZone) {
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* zone : {"Europe/Berlin", "America/New_York", "UTC"}) {
        SCOPED_TRACE(zone);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TZ"), QString::fromLatin1(zone));
        const QString path = folder.filePath(QStringLiteral("record.pdf"));
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        const DumpResult result =
            RunDump({"--pdf", path, "--lang", "de"}, QStringLiteral(VENNIK_DUMP), environment);
        const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();

        const int offset = QTimeZone(zone).offsetFromUtc(before);
        const QString offsetText = QStringLiteral("%1%2:%3")
                                       .arg(offset < 0 ? '-' : '+')
                                       .arg(std::abs(offset) / 3600, 2, 10, QLatin1Char('0'))
                                       .arg(std::abs(offset) % 3600 / 60, 2, 10, QLatin1Char('0'));
        const QMultiMap<QString, QString> xmp = XmpValues(PdfXmp(path));
        EXPECT_EQ(xmp.values("pdfaid:part"), QStringList{"1"});
        EXPECT_EQ(xmp.values("pdfaid:conformance"), QStringList{"B"});
        EXPECT_EQ(xmp.values("dc:title"),
                  QStringList{QString::fromUtf8("Prüfprotokoll der Monatsübersicht")});
        EXPECT_EQ(xmp.values("dc:source"), QStringList{"0A1B2C3D4E5F"});
        const QString creator = QStringLiteral("Vennik %1").arg(QLatin1String(VennikVersion));
        EXPECT_EQ(xmp.values("xmp:CreatorTool"), QStringList{creator});

        // The time of reading in the zone, with its offset ("Z" for none).
        const QString readText = xmp.value("dc:date");
        EXPECT_TRUE(offset == 0 ? readText.endsWith('Z') : readText.endsWith(offsetText))
            << readText.toStdString();
        const QDateTime read = QDateTime::fromString(readText, Qt::ISODate);
        EXPECT_TRUE(read >= before && read <= after) << readText.toStdString();
        const QString created = xmp.value("xmp:CreateDate");
        EXPECT_TRUE(offset == 0 ? created.endsWith('Z') : created.endsWith(offsetText))
            << created.toStdString();
        const QMap<QString, QString> info = PdfInfo(path);
        EXPECT_EQ(QDateTime::fromString(info.value("CreationDate"), Qt::ISODate),
                  QDateTime::fromString(created, Qt::ISODate))
            << info.value("CreationDate").toStdString();
        EXPECT_EQ(info.value("Creator"), creator);
        EXPECT_EQ(info.value("Title"), xmp.value("dc:title"));
        EXPECT_EQ(info.value("Producer"), xmp.value("pdf:Producer"));

        const QString local = read.toOffsetFromUtc(offset).toString("dd.MM.yyyy HH:mm:ss");
        const QString text = PdfText(path);
        EXPECT_TRUE(text.contains("Gelesen am: " + local + " UTC" + offsetText))
            << text.toStdString();
        EXPECT_TRUE(text.contains(creator));

        const std::vector<PdfFont> fonts = PdfFonts(path);
        ASSERT_FALSE(fonts.empty());
        for (const PdfFont& font : fonts) {
            EXPECT_TRUE(font.embedded) << font.name.toStdString();
        }
    }
}
} // namespace
