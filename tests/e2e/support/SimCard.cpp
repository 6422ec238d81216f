// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimCard.h"

#include <QDir>
#include <QFile>

// Runs the card simulator as a child process and steers it by lines written to its standard input.
// The log lies in a temporary directory, whose member is declared before the path so that it
// exists when the path is formed.
SimCard::SimCard(const QString& profile, int port, const QStringList& extraArguments)
    : logPath_(dir_.filePath("card.log")) {
    process_.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments{
        "--profile", ProfilePath(profile), "--port", QString::number(port), "--log",
        logPath_,    "--exit-with-parent"};
    arguments += extraArguments;
    process_.start(Program(), arguments);
    process_.waitForStarted();
}

SimCard::~SimCard() {
    Quit();
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

QString SimCard::Program() {
    return QStringLiteral(VENNIK_CARD_SIM);
}

QString SimCard::ProfilePath(const QString& profile) {
    if (QDir::isAbsolutePath(profile)) {
        return profile;
    }
    return QStringLiteral(VENNIK_SOURCE_DIR "/examples/cards/") + profile;
}

bool SimCard::Running() const {
    return process_.state() == QProcess::Running;
}

void SimCard::Send(const char* line) {
    if (Running()) {
        process_.write(line);
        // Writes the line out now, since the caller may next block without running Qt's events.
        process_.waitForBytesWritten(1000);
    }
}

void SimCard::Insert() {
    Send("insert\n");
}

void SimCard::Remove() {
    Send("remove\n");
}

void SimCard::Quit() {
    Send("quit\n");
}

QString SimCard::Log() const {
    QFile file(logPath_);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

QString SimCard::Output() {
    // readAll hands over just what came since the last call, so earlier output is kept in output_.
    output_ += QString::fromUtf8(process_.readAll());
    return output_;
}
