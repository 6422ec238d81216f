#pragma once
// What a test may do to the rig's private pcscd: stop it and start it again
// (the rig stops whichever pcscd the PID file names when it ends).

#include <sys/types.h>

// False when not running under scripts/rig.
bool OnRig();
pid_t PcscdPid();
// Stops pcscd and waits until its process is gone.
bool StopPcscd();
// Starts pcscd with the rig's configuration and waits until it takes contexts.
bool StartPcscd();
