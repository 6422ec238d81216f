// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Child processes of the whole-process benchmarks: started with posix_spawn,
// timed from just before the start to the moment they are reaped, with the
// peak resident memory the kernel counted for them.

#include <sys/types.h>

#include <string>
#include <vector>

struct ChildResult {
    int status = -1; // as waitpid reports it
    double seconds = 0.0;
    long peakRssKiB = 0;
    bool Succeeded() const;
};

class ChildProcess {
public:
    // Starts argv[0] with argv; standard output and error go to the file
    // output (created or emptied), standard input is /dev/null. environment
    // entries ("NAME=value") are added to this process's environment.
    ChildProcess(const std::vector<std::string>& argv, const std::string& output,
                 const std::vector<std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    double SecondsSinceStart() const;
    // Waits for the end of the process.
    ChildResult Wait();
    // Sends SIGTERM and waits.
    ChildResult Stop();

private:
    pid_t pid_ = -1;
    double started_ = 0.0;
};

// Runs a program to its end.
ChildResult RunChild(const std::vector<std::string>& argv, const std::string& output,
                     const std::vector<std::string>& environment = {});

// Seconds on the monotonic clock.
double MonotonicSeconds();
