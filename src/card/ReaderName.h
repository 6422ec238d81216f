// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A reader's name is kept as PC/SC gives it (pcsc-lite: UTF-8 bytes) for
// every call to the service and for every comparison: a reader chosen by
// name is found by exactly those bytes. It is decoded where it is shown.

#include <string>
#include <string_view>

// The name as UTF-8 for a shown text; a byte sequence that is not UTF-8
// shows as U+FFFD.
std::string ReaderNameUtf8(std::string_view name);

// The name inside the program's own Windows-1252 texts, such as a monitor
// line: a character Windows-1252 lacks becomes '?'.
std::string ReaderNameCp1252(std::string_view name);
