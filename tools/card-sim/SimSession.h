// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One run of the simulator: puts the card into the vpcd reader, answers vpcd,
// and takes the card out and back as the options and standard input say.

#include "SimOptions.h"
#include "VirtualCard.h"
#include "VpcdLink.h"

#include <chrono>
#include <cstdio>
#include <string>

class SimSession {
public:
    SimSession(SimOptions options, VirtualCard card, std::FILE* log);
    // Returns when "quit" is read or the last cycle has ended; the exit code.
    int Run();

private:
    using Clock = std::chrono::steady_clock;

    void Insert();
    // The card is in the reader on a new connection.
    void Inserted();
    void Remove(bool automatic);
    void HandleFrame(const Bytes& payload);
    // The command gets no answer at all; the card stays in the reader.
    void Answerless();
    void HandleLine(const std::string& line);
    void ReadStandardInput();
    int PollTimeoutMs() const;
    void RunTimers();
    void Log(const std::string& line);
    void WaitAsContactCard(std::size_t commandBytes, std::size_t answerBytes) const;

    SimOptions options_;
    VirtualCard card_;
    std::FILE* log_;
    VpcdLink link_;
    bool wantInserted_ = true;
    bool quit_ = false;
    bool stdinOpen_ = true;
    std::string stdinPending_;
    int insertions_ = 0;
    int commandsThisInsertion_ = 0;
    bool swapped_ = false;
    Clock::time_point insertedAt_;
    Clock::time_point nextConnectAttempt_;
    std::optional<Clock::time_point> reinsertAt_;
};
