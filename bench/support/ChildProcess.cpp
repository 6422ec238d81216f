// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildProcess.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>

// Starts a program with posix_spawn, times it and reaps it with wait4 to get its exit status and
// peak memory. The constructor sets pid_ and started_; Wait and Stop both end in wait4, which
// clears pid_, so one object gives one ChildResult. RunChild does it all in one call.
extern char** environ;

bool ChildResult::Succeeded() const {
    // A child ended by a signal does not count as a success, whatever its status holds.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& output,
                           const std::vector<std::string>& environment) {
    // The pointers in args and env borrow from the caller's strings, which outlive the spawn call;
    // both lists must end in a null pointer.
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    std::vector<char*> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        env.push_back(*entry);
    }
    for (const std::string& entry : environment) {
        env.push_back(const_cast<char*>(entry.c_str()));
    }
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // The actions run in order, so descriptor 2 copies the already redirected 1 and both streams
    // share one file offset.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // Taken before the spawn so that the cost of starting counts too.
    started_ = MonotonicSeconds();
    const int failed = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(failed));
    }
}

ChildProcess::~ChildProcess() {
    // After Wait or Stop pid_ is -1, so only a child not yet reaped is ended here.
    if (pid_ > 0) {
        Stop();
    }
}

double ChildProcess::SecondsSinceStart() const {
    return MonotonicSeconds() - started_;
}

ChildResult ChildProcess::Wait() {
    ChildResult result;
    rusage usage{};
    // A signal to this process can interrupt the wait; it is then simply taken up again.
    while (wait4(pid_, &result.status, 0, &usage) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("wait4 failed");
        }
    }
    result.seconds = SecondsSinceStart();
    result.peakRssKiB = usage.ru_maxrss;
    pid_ = -1;
    return result;
}

ChildResult ChildProcess::Stop() {
    kill(pid_, SIGTERM);
    return Wait();
}

ChildResult RunChild(const std::vector<std::string>& argv, const std::string& output,
                     const std::vector<std::string>& environment) {
    ChildProcess child(argv, output, environment);
    return child.Wait();
}
