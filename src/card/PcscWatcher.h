#pragma once
// The connector's watcher thread: waits on the PC/SC status-change service for
// one reader and passes each changed state on. It touches nothing but its own
// PC/SC context and the report callback, which runs on the watcher thread.

#include <winscard.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class PcscWatcher {
public:
    struct Report {
        // dwEventState as the service gave it; the upper 16 bits count card events.
        DWORD eventState = 0;
        // First report from a context made after the service went away: the
        // counter restarted, and card handles from before are dead.
        bool freshContext = false;
    };
    using ReportSink = std::function<void(const Report&)>;

    // Each wait on the service ends after waitTimeoutMs (INFINITE: never) so
    // a stop missed by the cancel is still seen.
    static constexpr DWORD DefaultWaitTimeoutMs = 1000;

    PcscWatcher(std::string readerName, ReportSink sink,
                DWORD waitTimeoutMs = DefaultWaitTimeoutMs);
    // Cancels the wait and joins the thread; returns within a few milliseconds.
    ~PcscWatcher();

    PcscWatcher(const PcscWatcher&) = delete;
    PcscWatcher& operator=(const PcscWatcher&) = delete;

private:
    void Run();
    bool EstablishContext();
    void ReleaseContext();
    // Sleeps up to the given time; false when asked to stop meanwhile.
    bool Pause(std::chrono::milliseconds duration);
    // Logs a failure once while it repeats: the watch retries every pause.
    void LogFailure(const char* call, LONG rv);

    const std::string readerName_;
    const ReportSink sink_;
    const DWORD waitTimeoutMs_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> finished_ = false;
    // Guarded by mutex_ so the stopping thread can cancel it safely.
    SCARDCONTEXT context_ = 0;
    bool hasContext_ = false;
    // The watcher thread's own: the failure logged last, until a call succeeds.
    LONG lastFailure_ = SCARD_S_SUCCESS;

    std::thread thread_;
};
