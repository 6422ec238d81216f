// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// vennik-dump run as a child process by a rig test (the test's target
// defines VENNIK_DUMP, the program's path; another copy of the program may be
// given): its exit code and output, or a note that it did not finish.

#include <QProcess>
#include <QString>
#include <QStringList>

struct DumpResult {
    int exitCode = -1;
    QString out;
    QString err;
};

inline DumpResult
RunDump(const QStringList& arguments, const QString& program = QStringLiteral(VENNIK_DUMP),
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess dump;
    dump.setProcessEnvironment(environment);
    dump.start(program, arguments);
    DumpResult result;
    if (!dump.waitForFinished(30000)) {
        dump.kill();
        dump.waitForFinished();
        result.err = "vennik-dump did not finish";
        return result;
    }
    result.exitCode = dump.exitStatus() == QProcess::NormalExit ? dump.exitCode() : -1;
    result.out = QString::fromUtf8(dump.readAllStandardOutput());
    result.err = QString::fromUtf8(dump.readAllStandardError());
    return result;
}
