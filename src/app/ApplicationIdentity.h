// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names the desktop knows the viewer by. The X11 window class and the
// Wayland app id must match the installed vennik.desktop (its file name and
// StartupWMClass), or docks and task bars show a generic icon.

inline constexpr char ApplicationId[] = "vennik";

// Sets the application's name, version and desktop file name.
void NameApplication();
