// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The threads of a read of several readers at once: one QThread per
// reader, each running its work inside an event loop of its own, so the
// card session it makes there gets the connector's queued calls and timers
// (a card pulled is told). The calling thread runs its own events meanwhile.

#include <cstddef>
#include <functional>

// work(i) for each i below count, each on a thread of its own; done(i) on
// the calling thread once work(i) has returned and its thread has ended.
// Returns when every thread has ended.
void RunOnReaderThreads(std::size_t count, const std::function<void(std::size_t)>& work,
                        const std::function<void(std::size_t)>& done);
