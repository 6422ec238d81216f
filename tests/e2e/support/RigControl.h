#pragma once
// What a test may do to the rig's private pcscd: stop it and start it again
// (the rig stops whichever pcscd the PID file names when it ends).

#include <sys/types.h>

#include <string>

// False when not running under scripts/rig.
bool OnRig();
pid_t PcscdPid();
// Stops pcscd and waits until its process is gone.
bool StopPcscd();
// Starts pcscd with the rig's configuration and waits until it takes contexts.
bool StartPcscd();
// Blocks the calling thread, without handling its events, until pcscd shows
// the reader with or without a card; false after a few seconds.
bool BlockUntilCardState(const std::string& reader, bool present);
