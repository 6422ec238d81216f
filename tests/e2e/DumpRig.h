// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// vennik-dump on the rig: the program run as a child process, its output
// and exit code, and the demo card with some answers replaced.

#include "CardAccessRig.h"
#include "DumpProcess.h"
#include "SimCard.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

inline QJsonObject ParseJson(const DumpResult& result) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

// output without what made it (the text's "Read at: " line, the JSON's
// "read" object): two reads of one card differ there alone, a card speaking
// T=0 also in the ATR and the protocol it names.
inline QString WithoutWhatMadeIt(QString output) {
    static const QRegularExpression made("^(Read at: .*\n|  \"read\": \\{.*\\},\n)",
                                         QRegularExpression::MultilineOption);
    return output.remove(made);
}

// The commands the card received, from the simulator's log.
inline QStringList ReceivedCommands(const SimCard& card) {
    QStringList commands;
    for (const QString& line : card.Log().split('\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith('#')) {
            commands << line;
        }
    }
    return commands;
}

// The example cards with the QOR application.
inline QStringList QorExampleCards() {
    QStringList cards;
    const QDir folder(QFileInfo(SimCard::ProfilePath("demo.json")).absolutePath());
    for (const QString& name : folder.entryList({"*.json"}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        if (QJsonDocument::fromJson(file.readAll()).object().value("application").toBool(true)) {
            cards << name;
        }
    }
    return cards;
}

class DumpRig : public CardAccessRig {
protected:
    // The demo card's profile, to be changed and written by WriteProfile.
    static QJsonObject DemoProfile() {
        QFile demo(SimCard::ProfilePath("demo.json"));
        EXPECT_TRUE(demo.open(QIODevice::ReadOnly));
        QJsonObject profile = QJsonDocument::fromJson(demo.readAll()).object();
        profile["certificate"] = QJsonObject{{"file", SimCard::ProfilePath("demo-cert.der")}};
        return profile;
    }

    // profile in a file of its own; returns its path.
    QString WriteProfile(const QJsonObject& profile) {
        const QString path = profiles.filePath(QString("demo-%1.json").arg(++profileCount_));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(profile).toJson());
        return path;
    }

    // The demo card answering command (a pattern of the simulator's
    // overrides) with answer, in a profile of its own.
    QString DemoAnswering(const QString& command, const QString& answer) {
        QJsonObject profile = DemoProfile();
        profile["overrides"] = QJsonArray{QJsonObject{{"command", command}, {"answer", answer}}};
        return WriteProfile(profile);
    }

    QString DemoAnsweringStatus(const char* answer) {
        return DemoAnswering("00 CA 01 F1 00", answer);
    }

    void WaitForCard(SimCard& card, const char* reader = FirstReader) {
        ASSERT_TRUE(BlockUntilCardState(reader, true)) << card.Output().toStdString();
    }

private:
    int profileCount_ = 0;
};
