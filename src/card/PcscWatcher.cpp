// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/PcscWatcher.h"

#include "card/PcscLog.h"

#include <algorithm>
#include <map>

using namespace std::chrono_literals;

namespace {

// How long to wait before trying again when the service is gone or a wait
// returned at once without news.
constexpr auto RetryPause = 500ms;
// With no reader and no notification to wait on, the list is looked at this
// often.
constexpr auto ListPollPause = 1000ms;
constexpr auto CancelRepeat = 10ms;

bool ServiceGone(LONG rv) {
    return rv == SCARD_E_NO_SERVICE || rv == SCARD_F_COMM_ERROR || rv == SCARD_E_SERVICE_STOPPED ||
           rv == SCARD_E_INVALID_HANDLE;
}

std::vector<std::string> Names(const PcscWatcher::Snapshot& snapshot) {
    std::vector<std::string> names;
    for (const PcscWatcher::ReaderState& reader : snapshot.readers) {
        names.push_back(reader.name);
    }
    return names;
}

} // namespace

LONG ListReaderNames(SCARDCONTEXT context, std::vector<std::string>& names) {
    names.clear();
    DWORD length = 0;
    LONG rv = SCardListReaders(context, nullptr, nullptr, &length);
    if (rv == SCARD_E_NO_READERS_AVAILABLE || (rv == SCARD_S_SUCCESS && length == 0)) {
        return SCARD_S_SUCCESS;
    }
    if (rv != SCARD_S_SUCCESS) {
        return rv;
    }
    std::string multiString(length, '\0');
    rv = SCardListReaders(context, nullptr, multiString.data(), &length);
    if (rv == SCARD_E_NO_READERS_AVAILABLE) {
        return SCARD_S_SUCCESS;
    }
    if (rv != SCARD_S_SUCCESS) {
        return rv;
    }
    multiString.resize(length);
    // Names ended by NUL, the list ended by an empty name.
    for (std::size_t start = 0; start < multiString.size() && multiString[start] != '\0';) {
        const std::size_t end = multiString.find('\0', start);
        names.push_back(multiString.substr(start, end - start));
        start = end + 1;
    }
    return SCARD_S_SUCCESS;
}

PcscWatcher::Step PcscWatcher::ReadWaitResult(LONG rv, const std::vector<SCARD_READERSTATE>& states,
                                              bool withNotification, bool unknownReaderAgain) {
    Step step;
    if (rv == SCARD_S_SUCCESS) {
        const std::size_t readers = states.size() - (withNotification ? 1 : 0);
        for (std::size_t i = 0; i < readers; ++i) {
            step.report = step.report || (states[i].dwEventState & SCARD_STATE_CHANGED) != 0;
        }
        // A service without the notification shows its entry as an unknown
        // reader, which would end every wait at once.
        step.notificationUnsupported =
            withNotification && (states.back().dwEventState & SCARD_STATE_UNKNOWN) != 0;
        const bool listChanged = withNotification && !step.notificationUnsupported &&
                                 (states.back().dwEventState & SCARD_STATE_CHANGED) != 0;
        // A return without news would come again at once: a busy loop.
        step.pause = !step.report && !listChanged && !step.notificationUnsupported;
    } else if (rv == SCARD_E_TIMEOUT || rv == SCARD_E_CANCELLED) {
        // Nothing happened; the list is looked at again before the next wait.
    } else if (ServiceGone(rv)) {
        step.serviceGone = true;
        step.pause = true;
    } else if (rv == SCARD_E_UNKNOWN_READER) {
        // A reader left between the listing and the wait: list again at
        // once, and pause only should that keep happening.
        step.pause = unknownReaderAgain;
    } else {
        step.pause = true;
    }
    return step;
}

// The default wait is long enough to keep the thread idle, short enough that a
// missed cancel is not noticed; the destructor cancels repeatedly anyway.
PcscWatcher::PcscWatcher(SnapshotSink sink, DWORD waitTimeoutMs, ListChanges listChanges)
    : sink_(std::move(sink)), waitTimeoutMs_(waitTimeoutMs), listChanges_(listChanges) {
    thread_ = std::thread([this] { Run(); });
}

PcscWatcher::~PcscWatcher() {
    std::unique_lock lock(mutex_);
    stop_ = true;
    wake_.notify_all();
    // SCardCancel only reaches a thread that is already waiting, so cancel
    // again until the thread has seen the stop flag.
    while (!finished_) {
        if (hasContext_) {
            SCardCancel(context_);
        }
        wake_.wait_for(lock, CancelRepeat, [this] { return finished_.load(); });
    }
    lock.unlock();
    thread_.join();
}

void PcscWatcher::LogFailure(const char* call, LONG rv) {
    if (rv != lastFailure_) {
        LogPcscFailure(call, rv);
        lastFailure_ = rv;
    }
}

bool PcscWatcher::EstablishContext() {
    SCARDCONTEXT context = 0;
    const LONG rv = SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context);
    if (rv != SCARD_S_SUCCESS) {
        LogFailure("SCardEstablishContext", rv);
        return false;
    }
    std::lock_guard lock(mutex_);
    context_ = context;
    hasContext_ = true;
    return true;
}

void PcscWatcher::ReleaseContext() {
    std::lock_guard lock(mutex_);
    if (hasContext_) {
        SCardReleaseContext(context_);
        hasContext_ = false;
    }
}

bool PcscWatcher::Pause(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, duration, [this] { return stop_.load(); });
}

// The list is taken before every wait, so a reader that came or went between
// two waits is not missed, and each reader's state is kept by name across
// list changes: setting them all back to unaware would lose card events.
void PcscWatcher::Run() {
    bool firstContext = true;
    bool freshContext = false;
    bool notification = listChanges_ == ListChanges::Notified;
    bool unknownReaderBefore = false;
    bool reported = false;
    std::vector<std::string> reportedNames;
    std::map<std::string, DWORD> known;
    DWORD notificationState = SCARD_STATE_UNAWARE;
    bool running = true;

    while (running && !stop_) {
        if (!hasContext_) {
            if (!EstablishContext()) {
                running = Pause(RetryPause);
                continue;
            }
            known.clear();
            notification = listChanges_ == ListChanges::Notified;
            notificationState = SCARD_STATE_UNAWARE;
            freshContext = !firstContext;
            firstContext = false;
            reported = false;
        }

        std::vector<std::string> names;
        const LONG listed = ListReaderNames(context_, names);
        if (listed != SCARD_S_SUCCESS) {
            LogFailure("SCardListReaders", listed);
            if (ServiceGone(listed)) {
                ReleaseContext();
            }
            running = Pause(RetryPause);
            continue;
        }

        // A reader that leaves and comes back is a new reader.
        std::erase_if(known, [&names](const auto& entry) {
            return std::find(names.begin(), names.end(), entry.first) == names.end();
        });
        std::vector<SCARD_READERSTATE> states(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            states[i].szReader = names[i].c_str();
            const auto state = known.find(names[i]);
            states[i].dwCurrentState = state != known.end() ? state->second : SCARD_STATE_UNAWARE;
        }
        if (notification) {
            SCARD_READERSTATE entry{};
            entry.szReader = NotificationReader;
            // Fed back like every reader's, or the entry returns at once.
            entry.dwCurrentState = notificationState;
            states.push_back(entry);
        }

        const auto hand = [&] {
            Snapshot snapshot;
            snapshot.freshContext = freshContext;
            for (const std::string& name : names) {
                snapshot.readers.push_back({name, known[name]});
            }
            reportedNames = Names(snapshot);
            reported = true;
            freshContext = false;
            sink_(snapshot);
        };

        if (states.empty()) {
            // No reader and no notification: the service would return at once.
            // The last readers leaving is a change of the list all the same.
            if (!reported || names != reportedNames) {
                hand();
            }
            running = Pause(ListPollPause);
            continue;
        }

        const LONG rv = SCardGetStatusChange(context_, waitTimeoutMs_, states.data(),
                                             static_cast<DWORD>(states.size()));
        const Step step = ReadWaitResult(rv, states, notification, unknownReaderBefore);
        unknownReaderBefore = rv == SCARD_E_UNKNOWN_READER;
        if (rv == SCARD_S_SUCCESS || rv == SCARD_E_TIMEOUT || rv == SCARD_E_CANCELLED) {
            lastFailure_ = SCARD_S_SUCCESS;
        } else {
            LogFailure("SCardGetStatusChange", rv);
        }
        if (step.serviceGone) {
            // The old context stays dead after the service restarts.
            ReleaseContext();
            running = Pause(RetryPause);
            continue;
        }
        if (rv == SCARD_S_SUCCESS) {
            for (std::size_t i = 0; i < names.size(); ++i) {
                known[names[i]] = states[i].dwEventState & ~DWORD{SCARD_STATE_CHANGED};
            }
            if (notification) {
                notificationState = states.back().dwEventState & ~DWORD{SCARD_STATE_CHANGED};
            }
        }
        if (step.notificationUnsupported) {
            qCInfo(lcPcsc) << "no reader-list notification from the service; the list is polled";
            notification = false;
        }
        const bool namesChanged = reported && names != reportedNames;
        const bool anyKnown = rv == SCARD_S_SUCCESS || rv == SCARD_E_TIMEOUT;
        if (anyKnown && (step.report || namesChanged || !reported)) {
            hand();
        }
        if (step.pause) {
            running = Pause(RetryPause);
        }
    }

    ReleaseContext();
    std::lock_guard lock(mutex_);
    finished_ = true;
    wake_.notify_all();
}
