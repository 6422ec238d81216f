// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-dump --compare on the rig: a read saved at one visit compared with
// the card at the next, and with the read saved then. The same card gives
// the one line that its history holds and exit code 0; a closed month whose
// turnover grew by one minor unit is flagged with exit code 10, in text and
// JSON; a file refused ends the run with exit code 9 before the card is read.

#include "DumpRig.h"

#include <QTemporaryDir>

namespace {

constexpr int SevereFinding = 10;
constexpr int ReadFileRefused = 9;

const char* const ChangedNovember =
    "schwer: Bericht eines gebuchten Monats geändert: 11/2024, Umsatz 1: 00001610020 "
    "(16.100,20\u00A0€) → 00001610021 (16.100,21\u00A0€)";

// Returns the digest that the read file states about itself; nothing is recomputed from its bytes.
// A file that cannot be opened fails the test but does not stop it, and the result is then an
// empty string.
QString Sha256Held(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object().value("sha256").toString();
}

TEST_F(DumpRig, CompareFlagsAClosedMonthChangedSinceTheSavedRead) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString first = folder.filePath("first.vennik");
    const QString second = folder.filePath("second.vennik");
    {
        // The first card lives in its own block because the changed one takes the same reader port
        // further down.
        SimCard card("demo.json", SimCard::FirstReaderPort);
        WaitForCard(card);
        const DumpResult saved = RunDump({"--save", first});
        ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();

        // The same card again: nothing but the history holding.
        const DumpResult same = RunDump({"--lang", "de", "--compare", first, "-"});
        EXPECT_EQ(same.exitCode, 0) << same.err.toStdString();
        const QStringList lines = same.out.split('\n', Qt::SkipEmptyParts);
        // With blank lines dropped, five remain: the older read, its digest, the newer read, the
        // verdict on the history and the totals. The card in the reader gets no digest line,
        // unlike the saved file.
        ASSERT_EQ(lines.size(), 5) << same.out.toStdString();
        EXPECT_TRUE(lines[0].startsWith("Ältere Lesung: " + first + ", gelesen am "))
            << lines[0].toStdString();
        EXPECT_EQ(lines[1], "  SHA-256 " + Sha256Held(first));
        EXPECT_TRUE(lines[2].startsWith("Neuere Lesung: Karte im Leser, gelesen am "))
            << lines[2].toStdString();
        EXPECT_TRUE(lines[2].endsWith(", Leser Virtual PCD 00 00")) << lines[2].toStdString();
        EXPECT_TRUE(lines[3].startsWith("Die Historie der Karte ist zwischen "))
            << lines[3].toStdString();
        EXPECT_EQ(lines[4], "Schwere Befunde: 0, Hinweise: 0");
        card.Quit();
        // Without this wait, the next WaitForCard could still see the old card.
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
    }

    // Qt's toArray() and toObject() return copies, so the new turnover has to be stored back level
    // by level: container, vat, month, months. Leave out one assignment and the card would still
    // hold the old value.
    QJsonObject changed = DemoProfile();
    QJsonArray months = changed["months"].toArray();
    QJsonObject november = months[1].toObject();
    QJsonArray vat = november["vat"].toArray();
    QJsonObject container = vat[0].toObject();
    container["turnover"] = "00001610021";
    vat[0] = container;
    november["vat"] = vat;
    months[1] = november;
    changed["months"] = months;
    // This card stays in for the rest of the test, so the live comparison and the second saved
    // read see the same changed month.
    SimCard card(WriteProfile(changed), SimCard::FirstReaderPort);
    WaitForCard(card);

    const DumpResult live = RunDump({"--lang", "de", "--compare", first, "-"});
    EXPECT_EQ(live.exitCode, SevereFinding) << live.err.toStdString();
    const QStringList lines = live.out.split('\n', Qt::SkipEmptyParts);
    // Still five lines: the finding takes the place of the line saying that the history holds.
    ASSERT_EQ(lines.size(), 5) << live.out.toStdString();
    EXPECT_EQ(lines[3].toStdString(), ChangedNovember);
    EXPECT_EQ(lines[4], "Schwere Befunde: 1, Hinweise: 0");

    const DumpResult saved = RunDump({"--save", second});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    // Both sides are files here, so each has a digest to check, and the newer side's reader name
    // comes with the saved read.
    const DumpResult files = RunDump({"--lang", "en", "--json", "--compare", first, second});
    EXPECT_EQ(files.exitCode, SevereFinding) << files.err.toStdString();
    const QJsonObject json = ParseJson(files);
    EXPECT_EQ(json["older"].toObject()["file"].toString(), first);
    EXPECT_EQ(json["older"].toObject()["digest"].toString(), Sha256Held(first));
    EXPECT_EQ(json["newer"].toObject()["digest"].toString(), Sha256Held(second));
    EXPECT_EQ(json["newer"].toObject()["reader"].toString(), FirstReader);
    EXPECT_FALSE(json["newer"].toObject()["readAt"].toString().isEmpty());
    const QJsonArray findings = json["findings"].toArray();
    // One changed amount must give exactly one finding, with no further one for the same month.
    ASSERT_EQ(findings.size(), 1) << files.out.toStdString();
    const QJsonObject finding = findings[0].toObject();
    EXPECT_EQ(finding["kind"].toString(), "bookedMonthChanged");
    EXPECT_EQ(finding["severity"].toString(), "severe");
    EXPECT_EQ(finding["field"].toString(), "turnover");
    EXPECT_EQ(finding["month"].toString(), "11/2024");
    EXPECT_EQ(finding["container"].toString(), "1");
    EXPECT_EQ(finding["older"].toString(), "00001610020");
    EXPECT_EQ(finding["newer"].toString(), "00001610021");
    EXPECT_EQ(json["severe"].toInt(), 1);

    // A read file given as both reads is the same history.
    const DumpResult twice = RunDump({"--compare", second, second});
    EXPECT_EQ(twice.exitCode, 0) << twice.err.toStdString();
}

TEST_F(DumpRig, CompareRefusesABrokenFileBeforeReadingTheCard) {
    // A card is present during both runs, so the missing select at the end cannot be put down to
    // an empty reader.
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString broken = folder.filePath("broken.vennik");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The JSON breaks off after its first key, so it cannot be parsed.
    file.write("{\"format\": ");
    file.close();
    const QString missing = folder.filePath("missing.vennik");
    // The refused file stands once as the older and once as the newer read. In the second run the
    // card comes first, so handling the arguments strictly in order would read it before noticing
    // the missing file.
    const std::pair<QStringList, QString> runs[] = {
        {{"--lang", "en", "--compare", broken, "-"}, broken},
        {{"--lang", "en", "--compare", "-", missing}, missing},
    };
    for (const auto& [arguments, refusedFile] : runs) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const DumpResult refused = RunDump(arguments);
        EXPECT_EQ(refused.exitCode, ReadFileRefused);
        EXPECT_EQ(refused.out, "");
        EXPECT_TRUE(refused.err.startsWith("vennik-dump: " + refusedFile + ": "))
            << refused.err.toStdString();
    }
    // 00 A4 04 00 is the header of a SELECT by name. The log is checked after the loop, so one
    // look covers both runs.
    EXPECT_FALSE(ReceivedCommands(card).join('\n').contains("00 A4 04 00"))
        << "the card was not even selected";
}

} // namespace
