// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-dump on the rig when its standard output takes nothing or only a
// part: /dev/full, a closed output, a pipe nobody reads, a file on a full
// disk.

#include "DumpRig.h"

#include <QDir>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// vennik-dump with its standard output as the shell's redirection leaves it.
DumpResult RunDumpRedirected(const QString& redirection, const QStringList& arguments) {
    QProcess shell;
    shell.start("/bin/sh",
                QStringList{"-c", "exec \"$0\" \"$@\" " + redirection, VENNIK_DUMP} + arguments);
    DumpResult result;
    if (!shell.waitForFinished(30000)) {
        shell.kill();
        shell.waitForFinished();
        result.err = "vennik-dump did not finish";
        return result;
    }
    result.exitCode = shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1;
    result.out = QString::fromUtf8(shell.readAllStandardOutput());
    result.err = QString::fromUtf8(shell.readAllStandardError());
    return result;
}

// A 16 KB tmpfs in a temporary folder, unmounted at the end.
class SmallDisk {
public:
    SmallDisk() {
        mounted_ =
            mount("tmpfs", folder_.path().toLocal8Bit().constData(), "tmpfs", 0, "size=16k") == 0;
        if (!mounted_) {
            error_ = std::strerror(errno);
        }
    }
    ~SmallDisk() {
        if (mounted_) {
            umount2(folder_.path().toLocal8Bit().constData(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }
    QString Path(const QString& name) const { return folder_.filePath(name); }

    // Writes a file until the disk has no room left; false if that fails
    // otherwise.
    bool Fill() const {
        const int fd =
            open(Path("filler").toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        const std::string block(4096, 'x');
        int written = 0;
        while (fd >= 0 && (written = static_cast<int>(write(fd, block.data(), block.size()))) > 0) {
        }
        const bool full = fd >= 0 && written < 0 && errno == ENOSPC;
        close(fd);
        return full;
    }
    // Gives the last bytes of the filled disk back.
    bool Free(qint64 bytes) const {
        QFile filler(Path("filler"));
        return filler.resize(filler.size() - bytes);
    }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    std::string error_;
};

const QStringList Outputs[] = {
    {}, {"--json"}, {"--csv"}, {"--months", "--json"}, {"--list-readers"}};

TEST_F(DumpRig, OutputThatCannotBeWrittenHasItsOwnExitCode) {
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    const struct {
        const char* name;
        QString redirection;
        QString reason;
    } outputs[] = {
        {"/dev/full", "> /dev/full", "No space left on device"},
        {"closed", ">&-", "Bad file descriptor"},
    };
    for (const auto& output : outputs) {
        for (const QStringList& arguments : Outputs) {
            SCOPED_TRACE(std::string(output.name) + " " + arguments.join(' ').toStdString());
            const DumpResult result = RunDumpRedirected(output.redirection, arguments);
            EXPECT_EQ(result.exitCode, 8) << result.err.toStdString();
            EXPECT_EQ(result.err,
                      "vennik-dump: cannot write standard output: " + output.reason + "\n");
        }
    }
}

// Standard output a pipe that nobody reads any more: the dump is told EPIPE
// rather than killed by SIGPIPE.
TEST_F(DumpRig, OutputIntoAClosedPipeHasItsOwnExitCode) {
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    for (const QStringList& arguments : Outputs) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QProcess dump;
        dump.setChildProcessModifier([] {
            int ends[2];
            if (pipe(ends) == 0) {
                close(ends[0]);
                dup2(ends[1], STDOUT_FILENO);
                close(ends[1]);
            }
        });
        dump.start(QStringLiteral(VENNIK_DUMP), arguments);
        ASSERT_TRUE(dump.waitForFinished(30000));
        EXPECT_EQ(dump.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(dump.exitCode(), 8);
        EXPECT_EQ(QString::fromUtf8(dump.readAllStandardError()),
                  "vennik-dump: cannot write standard output: Broken pipe\n");
    }
}

TEST_F(DumpRig, OutputOnAFullDiskHasItsOwnExitCode) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    }
    SmallDisk disk;
    ASSERT_TRUE(disk.Mounted()) << disk.Error();
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    const QString reason = "vennik-dump: cannot write standard output: No space left on device\n";
    // The whole text with the months is larger than the room left: a part
    // of it is written, and that is no success.
    const DumpResult whole = RunDump({"--months"});
    ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
    ASSERT_TRUE(disk.Fill());
    ASSERT_TRUE(disk.Free(4096));
    ASSERT_GT(whole.out.toUtf8().size(), 4096);
    const QString part = disk.Path("part.txt");
    const DumpResult cut = RunDumpRedirected("> '" + part + "'", {"--months"});
    EXPECT_EQ(cut.exitCode, 8) << cut.err.toStdString();
    EXPECT_EQ(cut.err, reason);
    EXPECT_GT(QFileInfo(part).size(), 0);
    EXPECT_LT(QFileInfo(part).size(), whole.out.toUtf8().size());
    ASSERT_TRUE(QFile::remove(part));

    ASSERT_TRUE(disk.Fill());
    for (const QStringList& arguments : Outputs) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const DumpResult result = RunDumpRedirected("> '" + disk.Path("out") + "'", arguments);
        EXPECT_EQ(result.exitCode, 8) << result.err.toStdString();
        EXPECT_EQ(result.err, reason);
    }
}

} // namespace
