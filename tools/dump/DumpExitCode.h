// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exit codes of vennik-dump, for the scripts that call it.

namespace DumpExit {
inline constexpr int Read = 0;
inline constexpr int BadUsage = 1;
inline constexpr int NoReader = 2;
inline constexpr int NoQorCard = 3;
inline constexpr int StatusReadFailed = 4;
// Whatever the viewer would show in its general error report.
inline constexpr int ConversionFailed = 5;
// A command of the read or of a month's report got no answer: what was read
// is not the card's whole data.
inline constexpr int CardLost = 6;
// No QOR card was read, and another program holds a card alone.
inline constexpr int CardInUse = 7;
// What was asked for could not be written whole: standard output or the
// file --pdf or --save names (a full disk, a closed output, a folder that
// is not there); the reason on standard error.
inline constexpr int OutputNotWritten = 8;
// The file --open names cannot be read, fails one of its checks, or its
// replay lacks an answer or gives no complete read.
inline constexpr int ReadFileRefused = 9;
// --compare found a severe change between the two reads: another card, a
// changed identity, a counter gone back, a closed month changed or gone.
inline constexpr int SevereFinding = 10;
// --all-readers, or several files opened: a QOR card (or a file of the
// case) failed to be read; the others were.
inline constexpr int NotEveryCardRead = 11;
} // namespace DumpExit
