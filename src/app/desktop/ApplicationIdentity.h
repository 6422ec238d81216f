// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names the desktop knows the viewer by. The Wayland app id is the
// installed desktop entry's file name (without ".desktop"), which is also
// the AppStream id and the icon's name; the X11 window class is the
// application name, the entry's StartupWMClass. If either does not match,
// docks and task bars show a generic icon.

// Also names the settings and runtime paths Qt derives from the application
// name, so it stays the program's short name.
inline constexpr char ApplicationName[] = "vennik";
// Reverse-DNS, as AppStream, software centres and Wayland compositors want it.
inline constexpr char DesktopFileName[] = "io.github.vennik.vennik";

// Sets the application's name, version and desktop file name.
void NameApplication();
