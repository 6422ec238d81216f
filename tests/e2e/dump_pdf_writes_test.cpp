// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-dump --pdf where the record cannot be written: a full disk over an
// old record, a full device, a folder that is not there. Each exits with the
// output's own code and the reason on standard error; an old record stays.

#include "DumpRig.h"
#include "FullDisk.h"

#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

namespace {

constexpr int OutputNotWritten = 8;

// The whole record of the demo card, as the dump writes it: an old PDF a
// failed write must not touch.
std::string OldRecord() {
    return "%PDF-1.4\n% an old record\n" + std::string(5000, 'r') + "\n%%EOF\n";
}

TEST_F(DumpRig, PdfThatCannotBeWrittenExitsWithTheOutputCodeAndItsReason) {
    const FullDisk disk;
    if (!disk.SkipReason().isEmpty()) {
        GTEST_SKIP() << disk.SkipReason().toStdString();
    }
    ASSERT_TRUE(disk.Put(QStringLiteral("record.pdf"), OldRecord()));
    ASSERT_TRUE(disk.Fill());
    QTemporaryDir nodes;
    ASSERT_TRUE(nodes.isValid());
    const QString device = nodes.filePath(QStringLiteral("full"));
    const QString unusable = MakeNode(device, 1, 7);
    if (!unusable.isEmpty()) {
        GTEST_SKIP() << "no device node here: " << unusable.toStdString();
    }

    const struct {
        const char* name;
        QString path;
        const char* reason;
    } cases[] = {
        {"full disk over an old record", disk.FilePath(QStringLiteral("record.pdf")),
         std::strerror(ENOSPC)},
        {"full device", device, std::strerror(ENOSPC)},
        {"folder that is not there", nodes.filePath(QStringLiteral("missing/record.pdf")),
         std::strerror(ENOENT)},
    };
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DumpResult result = RunDump({"--pdf", c.path});
        EXPECT_EQ(result.exitCode, OutputNotWritten) << result.err.toStdString();
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.contains("vennik-dump: cannot write " + c.path + ": "))
            << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromLocal8Bit(c.reason)))
            << result.err.toStdString();
    }
    EXPECT_TRUE(FileBytes(disk.FilePath(QStringLiteral("record.pdf"))) == OldRecord());
    EXPECT_TRUE(IsCharacterDevice(device));
    EXPECT_FALSE(QFileInfo::exists(nodes.filePath(QStringLiteral("missing"))));
}

} // namespace
