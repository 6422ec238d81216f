#include "card/PcscWatcher.h"

#include "card/PcscLog.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {

// How long to wait before trying again when the service or the reader is gone.
constexpr auto RetryPause = 500ms;
constexpr auto CancelRepeat = 10ms;

bool ServiceGone(LONG rv) {
    return rv == SCARD_E_NO_SERVICE || rv == SCARD_F_COMM_ERROR || rv == SCARD_E_SERVICE_STOPPED ||
           rv == SCARD_E_INVALID_HANDLE;
}

} // namespace

// The default wait is long enough to keep the thread idle, short enough that a
// missed cancel is not noticed; the destructor cancels repeatedly anyway.
PcscWatcher::PcscWatcher(std::string readerName, ReportSink sink, DWORD waitTimeoutMs)
    : readerName_(std::move(readerName)), sink_(std::move(sink)), waitTimeoutMs_(waitTimeoutMs) {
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

void PcscWatcher::Run() {
    SCARD_READERSTATE state{};
    state.szReader = readerName_.c_str();
    bool firstContext = true;
    bool freshContext = false;
    bool running = true;

    while (running) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) {
                break;
            }
        }
        if (!hasContext_) {
            if (!EstablishContext()) {
                running = Pause(RetryPause);
                continue;
            }
            state.dwCurrentState = SCARD_STATE_UNAWARE;
            freshContext = !firstContext;
            firstContext = false;
        }

        const LONG rv = SCardGetStatusChange(context_, waitTimeoutMs_, &state, 1);
        if (rv == SCARD_S_SUCCESS) {
            lastFailure_ = SCARD_S_SUCCESS;
            const bool changed = (state.dwEventState & SCARD_STATE_CHANGED) != 0;
            if (changed) {
                sink_(Report{state.dwEventState & ~DWORD{SCARD_STATE_CHANGED}, freshContext});
                freshContext = false;
            }
            state.dwCurrentState = state.dwEventState & ~DWORD{SCARD_STATE_CHANGED};
            // An unknown reader or an unchanged state comes back at once:
            // without a pause this would be a busy loop.
            if (!changed ||
                (state.dwEventState & (SCARD_STATE_UNKNOWN | SCARD_STATE_UNAVAILABLE))) {
                running = Pause(RetryPause);
            }
        } else if (rv == SCARD_E_TIMEOUT || rv == SCARD_E_CANCELLED) {
            continue;
        } else if (ServiceGone(rv)) {
            LogFailure("SCardGetStatusChange", rv);
            // The old context stays dead after the service restarts.
            ReleaseContext();
            running = Pause(RetryPause);
        } else {
            // No reader at all, or the reader is gone: these return at once.
            LogFailure("SCardGetStatusChange", rv);
            running = Pause(RetryPause);
        }
    }

    ReleaseContext();
    std::lock_guard lock(mutex_);
    finished_ = true;
    wake_.notify_all();
}
