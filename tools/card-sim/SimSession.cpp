// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimSession.h"

#include <poll.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::uint8_t PowerOff = 0;
constexpr std::uint8_t PowerOn = 1;
constexpr std::uint8_t ResetCard = 2;
constexpr std::uint8_t AskAtr = 4;

// vpcd is asked again this often until it listens.
constexpr auto ConnectRetry = std::chrono::milliseconds(100);
// Out and back within one of pcscd's 400 ms polls of the readers, mostly.
constexpr auto SwapGap = std::chrono::milliseconds(50);

std::chrono::steady_clock::duration SecondsToDuration(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

} // namespace

SimSession::SimSession(SimOptions options, VirtualCard card, std::FILE* log)
    : options_(std::move(options)), card_(std::move(card)), log_(log) {}

int SimSession::Run() {
    while (!quit_) {
        if (wantInserted_ && !link_.IsOpen() && Clock::now() >= nextConnectAttempt_) {
            Insert();
        }
        pollfd fds[2];
        nfds_t count = 0;
        if (stdinOpen_) {
            fds[count++] = {STDIN_FILENO, POLLIN, 0};
        }
        const bool linkPolled = link_.IsOpen();
        if (linkPolled) {
            fds[count++] = {link_.Fd(), POLLIN, 0};
        }
        const int ready = poll(fds, count, PollTimeoutMs());
        if (ready > 0) {
            if (stdinOpen_ && fds[0].revents != 0) {
                ReadStandardInput();
            }
            if (linkPolled && link_.IsOpen() && fds[count - 1].revents != 0) {
                const auto frame = link_.ReadFrame();
                if (frame) {
                    HandleFrame(*frame);
                } else {
                    // vpcd went away (pcscd stopped); the card comes back
                    // when it listens again.
                    link_.Close();
                    Log("# vpcd closed the connection");
                    nextConnectAttempt_ = Clock::now() + ConnectRetry;
                }
            }
        }
        RunTimers();
    }
    link_.Close();
    return 0;
}

void SimSession::Insert() {
    if (!link_.Connect(options_.host, options_.port)) {
        nextConnectAttempt_ = Clock::now() + ConnectRetry;
        return;
    }
    Inserted();
}

void SimSession::Inserted() {
    ++insertions_;
    commandsThisInsertion_ = 0;
    insertedAt_ = Clock::now();
    card_.Reset();
    Log("# inserted");
}

void SimSession::Remove(bool automatic) {
    wantInserted_ = false;
    if (link_.IsOpen()) {
        link_.Close();
        Log("# removed");
    }
    if (!automatic || !options_.cycles) {
        return;
    }
    if (insertions_ >= *options_.cycles) {
        quit_ = true;
        return;
    }
    reinsertAt_ = Clock::now() + SecondsToDuration(options_.absentSeconds);
}

void SimSession::HandleFrame(const Bytes& payload) {
    if (payload.size() == 1 && payload[0] != AskAtr) {
        if (payload[0] == PowerOff) {
            Log("# power off");
            return;
        }
        if (payload[0] == PowerOn || payload[0] == ResetCard) {
            card_.Reset();
            Log(payload[0] == PowerOn ? "# power on" : "# reset");
            return;
        }
    }
    if (payload.size() == 1 && payload[0] == AskAtr) {
        link_.WriteFrame(card_.Atr());
        return;
    }
    ++commandsThisInsertion_;
    Log(HexText(payload));
    if (options_.removeAt && commandsThisInsertion_ == *options_.removeAt) {
        Remove(true);
        return;
    }
    if (options_.swapAt && !swapped_ && commandsThisInsertion_ == *options_.swapAt) {
        swapped_ = true;
        Remove(false);
        reinsertAt_ = Clock::now() + SwapGap;
        return;
    }
    if (options_.muteInstruction && payload.size() >= 2 &&
        payload[1] == *options_.muteInstruction) {
        Answerless();
        return;
    }
    const Bytes answer = card_.Answer(payload);
    WaitAsContactCard(payload.size(), answer.size());
    Log("# answer " + HexText(answer));
    link_.WriteFrame(answer);
}

// vpcd has no way to pass on a command without an answer but to lose the
// card (an empty frame leaves it waiting for ever). So the card connects
// anew before it drops the connection the command came on: vpcd takes the
// waiting connection at its next look for a card, so pcscd never sees the
// reader empty, whenever its poll comes, and the command fails as with a
// card that does not answer. Should vpcd not listen any more, the card
// waits for it as after any lost connection.
void SimSession::Answerless() {
    Log("# no answer");
    if (link_.Replace(options_.host, options_.port)) {
        Inserted();
        return;
    }
    link_.Close();
    nextConnectAttempt_ = Clock::now() + ConnectRetry;
}

void SimSession::WaitAsContactCard(std::size_t commandBytes, std::size_t answerBytes) const {
    auto wait = std::chrono::microseconds(options_.delayMs * 1000L);
    if (options_.slow) {
        wait += std::chrono::microseconds(10000 + 87 * (commandBytes + answerBytes));
    }
    if (wait.count() > 0) {
        std::this_thread::sleep_for(wait);
    }
}

void SimSession::ReadStandardInput() {
    char buffer[256];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
        // Without a terminal or pipe the card simply stays as it is.
        stdinOpen_ = false;
        return;
    }
    stdinPending_.append(buffer, static_cast<std::size_t>(n));
    std::size_t end;
    while ((end = stdinPending_.find('\n')) != std::string::npos) {
        std::string line = stdinPending_.substr(0, end);
        stdinPending_.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        HandleLine(line);
    }
}

void SimSession::HandleLine(const std::string& line) {
    if (line == "insert") {
        reinsertAt_.reset();
        wantInserted_ = true;
        nextConnectAttempt_ = Clock::now();
    } else if (line == "remove") {
        reinsertAt_.reset();
        Remove(false);
    } else if (line == "quit") {
        quit_ = true;
    } else if (!line.empty()) {
        std::fprintf(stderr,
                     "vennik-card-sim: unknown line command \"%s\" (insert, remove, quit)\n",
                     line.c_str());
    }
}

int SimSession::PollTimeoutMs() const {
    const auto now = Clock::now();
    auto until = now + std::chrono::seconds(1);
    if (wantInserted_ && !link_.IsOpen()) {
        until = std::min(until, nextConnectAttempt_);
    }
    if (link_.IsOpen() && options_.removeAfterSeconds) {
        until = std::min(until, insertedAt_ + SecondsToDuration(*options_.removeAfterSeconds));
    }
    if (reinsertAt_) {
        until = std::min(until, *reinsertAt_);
    }
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    return ms < 0 ? 0 : static_cast<int>(ms);
}

void SimSession::RunTimers() {
    const auto now = Clock::now();
    if (link_.IsOpen() && options_.removeAfterSeconds &&
        now >= insertedAt_ + SecondsToDuration(*options_.removeAfterSeconds)) {
        Remove(true);
    }
    if (reinsertAt_ && now >= *reinsertAt_) {
        reinsertAt_.reset();
        wantInserted_ = true;
        nextConnectAttempt_ = now;
    }
}

void SimSession::Log(const std::string& line) {
    if (log_ != nullptr) {
        std::fprintf(log_, "%s\n", line.c_str());
        std::fflush(log_);
    }
}
