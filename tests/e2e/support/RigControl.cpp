// SPDX-License-Identifier: GPL-3.0-or-later
#include "RigControl.h"

#include "Waits.h"

#include "card/PCSCConnector.h"

#include <QFile>
#include <QProcess>

#include <winscard.h>

#include <cerrno>
#include <csignal>
#include <vector>

namespace {

// Stops and restarts the rig's pcscd and checks whether a connector's watch agrees with the
// service. The PID file named in the environment ties the parts together: without it OnRig is
// false, StopPcscd takes the process from it, and StartPcscd writes the new process into it so
// that a later stop finds that one. The checks on readers open a context of their own and release
// it before returning.
QString PidFile() {
    return qEnvironmentVariable("VENNIK_RIG_PCSCD_PIDFILE");
}

bool ProcessAlive(pid_t pid) {
    // Signal 0 delivers nothing and only tests for the process; EPERM means that it exists under
    // another user.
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
    // A missing file or text that is no number gives 0, and kill with 0 or less can signal a whole
    // group of processes, so these end here.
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
    // Detached, so that pcscd outlives the QProcess object, which ends with this function.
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
            // The state just reported is the one the next call waits to see changed. Left at
            // SCARD_STATE_UNAWARE, each call would return at once and the 40 rounds would pass
            // without waiting.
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
    const std::optional<PcscWatcher::Snapshot> watched = connector.WatchedPicture();
    if (!watched) {
        return false;
    }
    SCARDCONTEXT context = 0;
    if (SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context) != SCARD_S_SUCCESS) {
        return false;
    }
    std::vector<std::string> names;
    bool same = ListReaderNames(context, names) == SCARD_S_SUCCESS &&
                names.size() == watched->readers.size();
    std::vector<SCARD_READERSTATE> states(names.size());
    for (std::size_t i = 0; same && i < names.size(); ++i) {
        same = names[i] == watched->readers[i].name;
        states[i].szReader = names[i].c_str();
        states[i].dwCurrentState = SCARD_STATE_UNAWARE;
    }
    // Timeout 0 with unaware states fetches the present picture without waiting. With no readers
    // there is nothing to ask, and two empty lists agree.
    same = same && (states.empty() ||
                    SCardGetStatusChange(context, 0, states.data(),
                                         static_cast<DWORD>(states.size())) == SCARD_S_SUCCESS);
    SCardReleaseContext(context);
    // The event counter, the presence and whether another program holds the
    // card alone; the in-use bits follow the program's own connections.
    const DWORD compared = 0xFFFF0000 | SCARD_STATE_PRESENT | SCARD_STATE_EXCLUSIVE;
    for (std::size_t i = 0; same && i < states.size(); ++i) {
        // The mask is 0xFFFF00A0: 0x00040120 and 0x00040020 agree, as just the in-use bit differs,
        // while 0x00020020 and 0x00040020 do not, though both show a card.
        same = (states[i].dwEventState & compared) == (watched->readers[i].eventState & compared);
    }
    return same;
}
