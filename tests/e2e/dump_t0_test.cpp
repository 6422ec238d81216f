// SPDX-License-Identifier: GPL-3.0-or-later
// A card that speaks T=0 on the rig: every example QOR card dumps the same,
// as JSON, text and CSV with every month report, as the same card speaking
// T=1; the trace shows each command the card got, the channel's own marked;
// and a card that keeps withholding its answer ends the read with the
// communication error, without hanging.

#include "DumpRig.h"
#include "util/HexText.h"

#include <QRegularExpression>

namespace {
// The commands the trace shows, as the card got them: the callers' spelling
// and the channel's own mark dropped.
QStringList TracedCommands(const QString& trace) {
    static const QRegularExpression command("^\\[default\\] Card,APDU;(.*?)( \\(auto\\))?$");
    QStringList commands;
    for (const QString& line : trace.split('\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = command.match(line);
        if (match.hasMatch()) {
            const std::string bytes = HexTextToBytes(match.captured(1).toStdString());
            commands << QString::fromStdString(BytesToHexText(bytes));
        }
    }
    return commands;
}
} // namespace

TEST_F(DumpRig, T0CardsDumpAsTheSameCardsSpeakingT1) {
    const QStringList cards = QorExampleCards();
    ASSERT_GE(cards.size(), 4) << cards.join(' ').toStdString();
    const QList<QStringList> forms = {{"--months", "--json"}, {"--months"}, {"--csv"}};
    for (const QString& profile : cards) {
        SCOPED_TRACE(profile.toStdString());
        QStringList outputs[2];
        for (const bool t0 : {false, true}) {
            SimCard card(profile, SimCard::FirstReaderPort,
                         t0 ? QStringList{"--t0"} : QStringList{});
            WaitForCard(card);
            for (const QStringList& form : forms) {
                const DumpResult result = RunDump(form);
                ASSERT_EQ(result.exitCode, 0)
                    << form.join(' ').toStdString() << (t0 ? " T=0: " : " T=1: ")
                    << result.err.toStdString();
                outputs[t0] << WithoutWhatMadeIt(result.out);
            }
            card.Quit();
            ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
        }
        for (qsizetype i = 0; i < forms.size(); ++i) {
            EXPECT_EQ(outputs[1][i], outputs[0][i]) << forms[i].join(' ').toStdString();
        }
    }
}

TEST_F(DumpRig, TraceShowsEveryCommandOfAT0Card) {
    SimCard card("demo.json", SimCard::FirstReaderPort, {"--t0"});
    WaitForCard(card);
    const DumpResult result = RunDump({"--trace", "--months"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList trace = result.err.split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(trace.contains("[maroon] Protokoll T=0")) << result.err.toStdString();

    // The status: 6C with its length, the command again, 61, GET RESPONSE.
    const qsizetype status = trace.indexOf("[default] Card,APDU;00 CA 01 F1 00");
    ASSERT_GE(status, 0) << result.err.toStdString();
    ASSERT_LT(status + 5, trace.size());
    EXPECT_EQ(
        trace.mid(status + 1, 4),
        (QStringList{"[black] Result;   6C 51", "[default] Card,APDU;00 CA 01 F1 51 (auto)",
                     "[black] Result;   61 51", "[default] Card,APDU;00 C0 00 00 51 (auto)"}));
    EXPECT_TRUE(trace[status + 5].startsWith("[black] Result;   C1 01 03 "))
        << trace[status + 5].toStdString();

    // Every command the card got is in the trace, in order.
    const QStringList received = ReceivedCommands(card);
    EXPECT_EQ(TracedCommands(result.err), received);
    EXPECT_GT(received.filter(QRegularExpression("^00 C0 00 00 ")).size(), 10);
}

// A card that answers 61 xx for ever or 6C xx again: the status read fails
// after a bounded number of commands; one that leaves GET RESPONSE
// unanswered has stopped answering.
TEST_F(DumpRig, T0CardThatWithholdsItsAnswerEndsTheRead) {
    struct Case {
        const char* name;
        QJsonArray overrides;
        bool protocolSetting; // "protocol": "T=0" in the profile instead of --t0
        QStringList arguments;
        int exitCode;
        QString errPart;
        QString repeated; // the command the channel sent again and again
        qsizetype times;
    };
    const QJsonObject endless{{"command", "00 C0 *"}, {"answer", "61 10"}};
    const QJsonObject wrongLength{{"command", "00 CA 01 F1 *"}, {"answer", "6C 51"}};
    const Case cases[] = {
        {"61 for ever",
         {endless},
         false,
         {"--t0"},
         4,
         "status could not be read",
         "00 C0 00 00 10",
         255},
        {"6C after the command was sent again",
         {wrongLength},
         true,
         {},
         4,
         "status could not be read",
         "00 CA 01 F1 51",
         1},
        {"GET RESPONSE unanswered",
         {},
         false,
         {"--t0", "--mute", "C0"},
         6,
         "stopped answering",
         "00 C0 00 00 51",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject profile = DemoProfile();
        profile["overrides"] = c.overrides;
        if (c.protocolSetting) {
            // Without an ATR of its own the profile's card offers T=0 only.
            profile.remove("atr");
            profile["protocol"] = "T=0";
        }
        SimCard card(WriteProfile(profile), SimCard::FirstReaderPort, c.arguments);
        WaitForCard(card);
        const DumpResult result = RunDump({"--trace"});
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.errPart)) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains("[maroon] Protokoll T=0")) << result.err.toStdString();
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(ReceivedCommands(card).count(c.repeated), c.times);
        card.Quit();
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
    }
}
