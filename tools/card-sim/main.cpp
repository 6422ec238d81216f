// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-card-sim: a virtual QOR card in the vpcd reader of pcscd.

#include "CardProfile.h"
#include "SimOptions.h"
#include "SimSession.h"

#include <csignal>
#include <cstdio>

#ifdef __linux__
#include <sys/prctl.h>
#include <unistd.h>
#endif

// Turns the command line into one simulated card session, in stages that each finish before the
// next begins: options, profile, log file, session. Bad options, a bad profile or a log that
// cannot be opened end the run with 2 before a session exists. Otherwise the session's own result
// becomes the exit code.
int main(int argc, char** argv) {
    const SimOptionsResult parsed =
        ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "vennik-card-sim: %s\n%s", parsed.error.c_str(), SimUsage);
        return 2;
    }
    const SimOptions& options = *parsed.options;
    if (options.help || options.version) {
        std::fputs(options.help ? SimUsage : SimVersion().c_str(), stdout);
        return 0;
    }
#ifdef __linux__
    if (options.exitWithParent) {
        // Noted before the request, so that a changed parent id afterwards shows that the parent
        // died in between and its signal will not come.
        const pid_t parent = getppid();
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have gone before the request was made.
        if (getppid() != parent) {
            return 0;
        }
    }
#endif
    CardProfile profile;
    try {
        profile = LoadCardProfile(options.profilePath);
        if (options.t0) {
            SpeakT0(profile);
        }
    } catch (const ProfileError& e) {
        std::fprintf(stderr, "vennik-card-sim: bad profile %s: %s\n", options.profilePath.c_str(),
                     e.what());
        return 2;
    }
    std::FILE* log = nullptr;
    if (!options.logPath.empty()) {
        log = std::fopen(options.logPath.c_str(), "w");
        if (log == nullptr) {
            std::perror(("vennik-card-sim: " + options.logPath).c_str());
            return 2;
        }
    }
    // A write to a connection the other end has closed then fails with an error instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);
    const int code = SimSession(options, VirtualCard(std::move(profile)), log).Run();
    // The session was a temporary and is already destroyed here, so it no longer uses the log.
    if (log != nullptr) {
        std::fclose(log);
    }
    return code;
}
