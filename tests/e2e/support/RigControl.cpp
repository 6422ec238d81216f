#include "RigControl.h"

#include "Waits.h"

#include "card/PCSCConnector.h"

#include <QFile>
#include <QProcess>

#include <winscard.h>

#include <cerrno>
#include <csignal>

namespace {

QString PidFile() {
    return qEnvironmentVariable("VENNIK_RIG_PCSCD_PIDFILE");
}

bool ProcessAlive(pid_t pid) {
    return kill(pid, 0) == 0 || errno == EPERM;
}

bool ServiceUp() {
    SCARDCONTEXT context = 0;
    if (SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context) != SCARD_S_SUCCESS) {
        return false;
    }
    SCardReleaseContext(context);
    return true;
}

} // namespace

bool OnRig() {
    return !PidFile().isEmpty();
}

pid_t PcscdPid() {
    QFile file(PidFile());
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    return static_cast<pid_t>(file.readAll().trimmed().toLong());
}

bool StopPcscd() {
    const pid_t pid = PcscdPid();
    if (pid <= 0 || kill(pid, SIGTERM) != 0) {
        return false;
    }
    // pcscd is not our child: it is gone when kill finds no process.
    return WaitUntil([pid] { return !ProcessAlive(pid); });
}

bool StartPcscd() {
    qint64 pid = 0;
    const QString confdir = qEnvironmentVariable("VENNIK_RIG_CONFDIR");
    QProcess pcscd;
    pcscd.setProgram("pcscd");
    pcscd.setArguments({"-f", "-c", confdir});
    pcscd.setStandardOutputFile(QProcess::nullDevice());
    pcscd.setStandardErrorFile(QProcess::nullDevice());
    if (!pcscd.startDetached(&pid)) {
        return false;
    }
    QFile file(PidFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    file.write(QByteArray::number(pid));
    file.close();
    return WaitUntil(ServiceUp);
}

bool BlockUntilCardState(const std::string& reader, bool present) {
    SCARDCONTEXT context = 0;
    if (SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context) != SCARD_S_SUCCESS) {
        return false;
    }
    SCARD_READERSTATE state{};
    state.szReader = reader.c_str();
    state.dwCurrentState = SCARD_STATE_UNAWARE;
    bool reached = false;
    // Each call returns at the next change of the reader, or at the timeout.
    for (int round = 0; round < 40 && !reached; ++round) {
        if (SCardGetStatusChange(context, 500, &state, 1) == SCARD_S_SUCCESS) {
            state.dwCurrentState = state.dwEventState & ~DWORD{SCARD_STATE_CHANGED};
        }
        reached = ((state.dwEventState & SCARD_STATE_PRESENT) != 0) == present;
    }
    SCardReleaseContext(context);
    return reached;
}

bool WatchCaughtUp(const TPCSCConnector& connector) {
    if (!connector.Watching()) {
        return true;
    }
    if (connector.ProbingForLostCard()) {
        return false;
    }
    const std::optional<DWORD> watched = connector.WatchedState();
    if (!watched) {
        return false;
    }
    const std::string& reader = connector.ReaderList().at(connector.UseReaderNum());
    SCARDCONTEXT context = 0;
    if (SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context) != SCARD_S_SUCCESS) {
        return false;
    }
    SCARD_READERSTATE state{};
    state.szReader = reader.c_str();
    state.dwCurrentState = SCARD_STATE_UNAWARE;
    const bool read = SCardGetStatusChange(context, 0, &state, 1) == SCARD_S_SUCCESS;
    SCardReleaseContext(context);
    // The event counter and the presence; the in-use bits follow connections.
    const DWORD compared = 0xFFFF0000 | SCARD_STATE_PRESENT;
    return read && (state.dwEventState & compared) == (*watched & compared);
}
