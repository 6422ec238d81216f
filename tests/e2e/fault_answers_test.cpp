// SPDX-License-Identifier: GPL-3.0-or-later
// Strange card answers on the rig: for every reader of the read sequence the
// virtual card answers cut short, too long (over 260 bytes), with a length
// pointing past the end, and with every item empty; and a certificate header
// announces 65535 bytes. vennik-dump (the viewer's read sequence, built with
// the sanitizers) must end normally every time, reporting what it could not
// convert, and never touch memory outside an answer.

#include "CardAccessRig.h"
#include "SimCard.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

struct FaultReader {
    const char* name;
    const char* command; // the simulator's override pattern
    QString cutShort;
    QString pastTheEnd;
    QString everyItemEmpty;
    // vennik-dump's exit code for each fault: cut short, too long, length
    // past the end, every item empty (0 read, 4 status refused, 5 conversion
    // error).
    int exitCodes[4];
};

const QString Ok = " 90 00";

// Over 260 bytes with the status word: the PC/SC connector hands out nothing.
QString TooLong() {
    QString answer = "C1 FF";
    for (int i = 0; i < 298; ++i) {
        answer += " 00";
    }
    return answer + Ok;
}

const FaultReader faultReaders[] = {
    {"status",
     "00 CA 01 F1 *",
     "C1 05 03 04" + Ok,
     "C1 01 03 C2 FF 31" + Ok,
     "C1 00 C2 00 C3 00 C4 00 C5 00 C6 00 D5 00 C7 00 C8 00 C9 00" + Ok,
     {5, 4, 5, 5}},
    {"hash length", "00 CA 01 F3 *", "D6" + Ok, "D6 FF 20" + Ok, "D6 00" + Ok, {5, 0, 0, 5}},
    {"algorithms",
     "00 CA 01 F4 *",
     "DB 05 01" + Ok,
     "DB 01 01 DB FF 02" + Ok,
     "DB 00 DB 00 DB 00" + Ok,
     {5, 0, 5, 0}},
    {"booked months",
     "00 CA 01 F2 *",
     "D0 03 20 24" + Ok,
     "D0 03 20 24 10 D4 FF 00" + Ok,
     "D0 00 D4 00" + Ok,
     {5, 0, 5, 5}},
    {"report",
     "80 42 *",
     "C1 01 03 C3 05 41" + Ok,
     "C1 01 03 E1 FF D7 03 00" + Ok,
     "C1 00 C3 00 C4 00 CA 00 D2 00 D3 00 CB 00 E1 00 E7 00 E8 00 E9 00" + Ok,
     {5, 0, 5, 5}},
    {"certificate", "00 B0 *", "30 82" + Ok, "30 82 04 37 30" + Ok, Ok.trimmed(), {0, 0, 0, 0}},
    {"key record",
     "00 B2 *",
     "7F 49 05 00 01" + Ok,
     "7F 49 03 00 01 02 FF 00 01" + Ok,
     "7F 49 00 00" + Ok,
     {0, 0, 0, 0}},
};

struct DumpOutcome {
    bool finished = false;
    bool normalExit = false;
    int exitCode = -1;
    QString err;
};

DumpOutcome RunDump() {
    QProcess dump;
    dump.start(QStringLiteral(VENNIK_DUMP), {"--json", "--months", "--lang", "de"});
    DumpOutcome outcome;
    outcome.finished = dump.waitForFinished(30000);
    if (!outcome.finished) {
        dump.kill();
        dump.waitForFinished();
    }
    outcome.normalExit = dump.exitStatus() == QProcess::NormalExit;
    outcome.exitCode = dump.exitCode();
    outcome.err = QString::fromUtf8(dump.readAllStandardError());
    return outcome;
}

class FaultAnswersRig : public CardAccessRig {
protected:
    // The demo card answering every command that matches pattern with answer.
    QString DemoAnswering(const char* pattern, const QString& answer) {
        QFile demo(SimCard::ProfilePath("demo.json"));
        EXPECT_TRUE(demo.open(QIODevice::ReadOnly));
        QJsonObject profile = QJsonDocument::fromJson(demo.readAll()).object();
        profile["certificate"] = QJsonObject{{"file", SimCard::ProfilePath("demo-cert.der")}};
        profile["overrides"] = QJsonArray{QJsonObject{{"command", pattern}, {"answer", answer}}};
        const QString path = profiles.filePath(QString("fault-%1.json").arg(++profileCount_));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(profile).toJson());
        return path;
    }

    // A read that ends normally with the expected exit code: the card read,
    // the status refused or a conversion error reported; never a crash, a
    // hang or a sanitizer report.
    void ExpectReadSurvives(const char* pattern, const QString& answer, int exitCode) {
        SimCard card(DemoAnswering(pattern, answer), SimCard::FirstReaderPort);
        ASSERT_TRUE(BlockUntilCardState(FirstReader, true)) << card.Output().toStdString();
        const DumpOutcome outcome = RunDump();
        EXPECT_TRUE(outcome.finished);
        EXPECT_TRUE(outcome.normalExit) << outcome.err.toStdString();
        EXPECT_EQ(outcome.exitCode, exitCode) << outcome.err.toStdString();
        if (outcome.exitCode == 5) {
            EXPECT_TRUE(outcome.err.startsWith("vennik-dump: ")) << outcome.err.toStdString();
        }
        EXPECT_FALSE(outcome.err.contains("Sanitizer")) << outcome.err.toStdString();
        EXPECT_FALSE(outcome.err.contains("runtime error")) << outcome.err.toStdString();
        card.Quit();
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
    }

private:
    int profileCount_ = 0;
};

TEST_F(FaultAnswersRig, EveryReaderSurvivesStrangeAnswers) {
    for (const FaultReader& reader : faultReaders) {
        const std::pair<const char*, QString> faults[] = {
            {"cut short", reader.cutShort},
            {"too long", TooLong()},
            {"length past the end", reader.pastTheEnd},
            {"every item empty", reader.everyItemEmpty},
        };
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(std::string(reader.name) + ", " + faults[k].first);
            ExpectReadSurvives(reader.command, faults[k].second, reader.exitCodes[k]);
        }
    }
}

TEST_F(FaultAnswersRig, CertificateHeaderAnnouncing65535Bytes) {
    ExpectReadSurvives("00 B0 *", "30 82 FF FF 01 02 03 04" + Ok, 0);
}

} // namespace
