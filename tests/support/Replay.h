// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The replay format shared by the fuzz targets, their seed corpus and
// scripted card answers: a run of chunks, each a 2-byte big-endian length and
// that many bytes. For answers the last two bytes of a chunk are the status
// word. A length pointing past the end takes what is left, so every input
// reads as some run of chunks.

#include <cstddef>
#include <cstdint>
#include <vector>

using Chunk = std::vector<std::uint8_t>;

std::vector<Chunk> ReadReplay(const std::uint8_t* data, std::size_t size);

// The input that ReadReplay turns back into chunks; chunks of more than
// 65535 bytes are cut there.
std::vector<std::uint8_t> WriteReplay(const std::vector<Chunk>& chunks);
