// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Waiting on conditions in tests: the UI thread's queued calls are
// processed while waiting, and every wait has a deadline.

#include <chrono>
#include <functional>

// True as soon as the condition holds; false when the deadline passed first.
// The deadline is generous: it only ends a test that would otherwise hang,
// and a loaded machine must not fail a test that would pass.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds deadline = std::chrono::seconds(20));

// Processes the UI thread's events for the given time: for checking that
// something does NOT happen within a span. The thread sleeps while no event
// is due, so the CPU time taken meanwhile is the program's, not the wait's.
void ProcessEventsFor(std::chrono::milliseconds span);
