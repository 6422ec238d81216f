// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The connector's watcher thread: waits on the PC/SC status-change service
// for every reader and for the reader list itself (pcsc-lite's
// "\\?PnP?\Notification" entry), and hands each changed picture of the
// readers on. It touches nothing but its own PC/SC context and the sink,
// which runs on the watcher thread.

#include <winscard.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class PcscWatcher {
public:
    struct Report {
        // dwEventState as the service gave it; the upper 16 bits count card events.
        DWORD eventState = 0;
        // First report from a context made after the service went away: the
        // counter restarted, and card handles from before are dead.
        bool freshContext = false;
    };
    struct ReaderState {
        std::string name;
        DWORD eventState = 0;
    };
    // Every reader the service lists, in its order, with its latest state.
    struct Snapshot {
        std::vector<ReaderState> readers;
        bool freshContext = false;
    };
    using SnapshotSink = std::function<void(const Snapshot&)>;

    static constexpr const char* NotificationReader = "\\\\?PnP?\\Notification";
    // Each wait on the service ends after waitTimeoutMs (INFINITE: never) so
    // a stop missed by the cancel is still seen, and the reader list is
    // looked at again: once a second, where the service cannot notify.
    static constexpr DWORD DefaultWaitTimeoutMs = 1000;

    // What one return of the wait asks of the watch next.
    struct Step {
        bool report = false;      // a reader's state changed
        bool pause = false;       // the next wait would return at once
        bool serviceGone = false; // the context is dead: make a new one
        bool notificationUnsupported = false;
    };
    // states: the readers waited on, the notification entry last when
    // withNotification; unknownReaderAgain: the previous wait ended with
    // SCARD_E_UNKNOWN_READER too.
    static Step ReadWaitResult(LONG rv, const std::vector<SCARD_READERSTATE>& states,
                               bool withNotification, bool unknownReaderAgain);

    // How reader-list changes are noticed: by the service's notification
    // where it has one, or by the list taken before every wait alone.
    enum class ListChanges { Notified, Polled };

    explicit PcscWatcher(SnapshotSink sink, DWORD waitTimeoutMs = DefaultWaitTimeoutMs,
                         ListChanges listChanges = ListChanges::Notified);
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

    const SnapshotSink sink_;
    const DWORD waitTimeoutMs_;
    const ListChanges listChanges_;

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

// The readers the service lists now, in its order; none when it lists none.
// Returns the listing's result: SCARD_S_SUCCESS also for an empty list.
LONG ListReaderNames(SCARDCONTEXT context, std::vector<std::string>& names);
