// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a test may do to the rig's private pcscd: stop it and start it again
// (the rig stops whichever pcscd the PID file names when it ends).

#include <winscard.h>

#include <sys/types.h>

#include <optional>
#include <string>

class TPCSCConnector;

// False when not running under scripts/rig.
bool OnRig();
pid_t PcscdPid();
// Stops pcscd and waits until its process is gone.
bool StopPcscd();
// Starts pcscd with the rig's configuration and waits until it takes contexts.
bool StartPcscd();
// Blocks the calling thread, without handling its events, until pcscd shows
// the reader with or without a card; false after twenty seconds.
bool BlockUntilCardState(const std::string& reader, bool present);
// True when no card event is still on its way to the connector: it watches
// no reader, or its watch has handed over the service's latest report and it
// is not trying the reader for a card that came back.
bool WatchCaughtUp(const TPCSCConnector& connector);
