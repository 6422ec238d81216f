// SPDX-License-Identifier: GPL-3.0-or-later
// A card started with --exit-with-parent ends with the process that started
// it, even when that one is killed: a test that crashes leaves no card in a
// reader and no process holding CTest's output open.

#include "SimCard.h"
#include "Waits.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {
struct LifetimeCase {
    const char* name;
    QStringList extraArguments;
    bool endsWithParent;
};

// Gone, or a zombie that only waits for its new parent to collect it.
bool Ended(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return true;
    }
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.mid(close + 2, 1) == "Z";
}

class SimLifetime : public testing::TestWithParam<LifetimeCase> {};
} // namespace

TEST_P(SimLifetime, CardEndsWithItsParentOnlyWhenAsked) {
    const LifetimeCase& c = GetParam();
    // No vpcd listens on this port: the card keeps trying to connect. It
    // opens its log after it has asked to end with its parent.
    QTemporaryDir dir;
    const QString log = dir.filePath("card.log");
    QStringList simArguments{
        "--profile", SimCard::ProfilePath("demo.json"), "--port", "40071", "--log", log};
    simArguments += c.extraArguments;
    QString command = "\"$0\"";
    for (qsizetype i = 0; i < simArguments.size(); ++i) {
        command += QStringLiteral(" \"$%1\"").arg(i + 1);
    }
    // The shell starts the card, says its pid, and becomes a long sleep.
    QProcess parent;
    parent.start("sh",
                 QStringList{"-c", command + " </dev/null >/dev/null 2>&1 & echo $!; exec sleep 60",
                             SimCard::Program()} +
                     simArguments);
    ASSERT_TRUE(parent.waitForReadyRead(5000));
    bool isNumber = false;
    const qint64 card = parent.readLine().trimmed().toLongLong(&isNumber);
    ASSERT_TRUE(isNumber && card > 0);
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(log); }, std::chrono::seconds(5)));
    ASSERT_FALSE(Ended(card));

    parent.kill();
    ASSERT_TRUE(parent.waitForFinished(5000));
    const bool ended = WaitUntil([&] { return Ended(card); }, std::chrono::seconds(3));
    EXPECT_EQ(ended, c.endsWithParent);
    if (!ended) {
        ::kill(static_cast<pid_t>(card), SIGTERM);
        EXPECT_TRUE(WaitUntil([&] { return Ended(card); }, std::chrono::seconds(3)));
    }
}

INSTANTIATE_TEST_SUITE_P(Options, SimLifetime,
                         testing::Values(LifetimeCase{"asked", {"--exit-with-parent"}, true},
                                         LifetimeCase{"not_asked", {}, false}),
                         [](const testing::TestParamInfo<LifetimeCase>& info) {
                             return std::string(info.param.name);
                         });
