// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The virtual card of the end-to-end tests: vennik-card-sim run as a child
// process against one of the rig's vpcd readers, with its command log.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class SimCard {
public:
    // vpcd ports of "Virtual PCD 00 00" and "Virtual PCD 00 01" on the rig,
    // and of "Virtual PCD 2 00 00" and "Virtual PCD 2 00 01" on the rig with
    // four readers (scripts/rig --four-readers).
    static constexpr int FirstReaderPort = 40059;
    static constexpr int SecondReaderPort = 40060;
    static constexpr int ThirdReaderPort = 40061;
    static constexpr int FourthReaderPort = 40062;

    // Starts the card (inserted at once) with a profile from examples/cards
    // or an absolute path, and any further arguments of the simulator.
    SimCard(const QString& profile, int port, const QStringList& extraArguments = {});
    // Quits the card and waits for it; kills it if it does not end.
    ~SimCard();

    SimCard(const SimCard&) = delete;
    SimCard& operator=(const SimCard&) = delete;

    bool Running() const;
    void Insert();
    void Remove();
    void Quit();
    // Every command the card received, as the simulator's --log wrote it.
    QString Log() const;
    // The simulator's own output, for failure messages.
    QString Output();

    static QString ProfilePath(const QString& profile);
    // The vennik-card-sim program.
    static QString Program();

private:
    void Send(const char* line);

    QTemporaryDir dir_;
    QString logPath_;
    QProcess process_;
    QString output_;
};
