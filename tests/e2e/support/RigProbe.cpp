// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-rig-probe [--deadline SECONDS] [READER...]
// Waits until the PC/SC service takes a context and lists every named reader,
// polling until the deadline. Exit 0 when ready, 1 when the deadline passed.
// The rig uses it to know when its private pcscd can be used.

#include <winscard.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// Polls the PC/SC service until it takes a context and lists the readers named on the command
// line, or the deadline passes. Each try opens and releases fresh contexts, so nothing is carried
// over from a try made before the service was up. A failed listing comes back as an empty list,
// which AllListed takes as readers still missing.
std::vector<std::string> ListedReaders() {
    std::vector<std::string> readers;
    SCARDCONTEXT context = 0;
    if (SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context) != SCARD_S_SUCCESS) {
        return readers;
    }
    DWORD length = 0;
    // The first call asks for the length alone and the second fills the buffer; if either fails,
    // the list stays empty for this round.
    if (SCardListReaders(context, nullptr, nullptr, &length) == SCARD_S_SUCCESS && length > 0) {
        std::string names(length, '\0');
        if (SCardListReaders(context, nullptr, names.data(), &length) == SCARD_S_SUCCESS) {
            // The names stand in one block, each closed by a NUL, with one more NUL at the end:
            // "A\0B\0\0" is read from 0, then from 2, and the loop stops at 4.
            for (std::size_t start = 0; start < names.size() && names[start] != '\0';) {
                const std::size_t end = names.find('\0', start);
                readers.push_back(names.substr(start, end - start));
                start = end + 1;
            }
        }
    }
    SCardReleaseContext(context);
    return readers;
}

bool ServiceUp() {
    SCARDCONTEXT context = 0;
    if (SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context) != SCARD_S_SUCCESS) {
        return false;
    }
    SCardReleaseContext(context);
    return true;
}

bool AllListed(const std::vector<std::string>& wanted) {
    const std::vector<std::string> listed = ListedReaders();
    for (const std::string& name : wanted) {
        bool found = false;
        for (const std::string& reader : listed) {
            found = found || reader == name;
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    double deadlineSeconds = 10;
    std::vector<std::string> wanted;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--deadline" && i + 1 < argc) {
            deadlineSeconds = std::atof(argv[++i]);
        } else {
            wanted.push_back(arg);
        }
    }
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(deadlineSeconds * 1000));
    while (true) {
        // ServiceUp is asked separately because AllListed is true when no reader was named, even
        // if the service does not answer.
        if (ServiceUp() && AllListed(wanted)) {
            return 0;
        }
        // Tested after the try, so a deadline of 0 still gives one attempt.
        if (std::chrono::steady_clock::now() >= deadline) {
            std::fprintf(stderr, "vennik-rig-probe: PC/SC service or readers not ready in %g s\n",
                         deadlineSeconds);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
