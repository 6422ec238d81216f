// SPDX-License-Identifier: GPL-3.0-or-later
#include "Replay.h"

#include <algorithm>

std::vector<Chunk> ReadReplay(const std::uint8_t* data, std::size_t size) {
    std::vector<Chunk> chunks;
    std::size_t position = 0;
    // position never passes size, so the unsigned subtraction cannot wrap. A single byte left at
    // the end is dropped.
    while (size - position >= 2) {
        const std::size_t announced = data[position] << 8 | data[position + 1];
        position += 2;
        // The input 00 05 AA BB announces five bytes but yields the chunk AA BB.
        const std::size_t length = std::min(announced, size - position);
        chunks.emplace_back(data + position, data + position + length);
        position += length;
    }
    return chunks;
}

std::vector<std::uint8_t> WriteReplay(const std::vector<Chunk>& chunks) {
    std::vector<std::uint8_t> replay;
    for (const Chunk& chunk : chunks) {
        // The length has to fit two bytes: 300 is written as 01 2C, and an empty chunk as 00 00.
        const std::size_t length = std::min<std::size_t>(chunk.size(), 0xFFFF);
        replay.push_back(static_cast<std::uint8_t>(length >> 8));
        replay.push_back(static_cast<std::uint8_t>(length & 0xFF));
        replay.insert(replay.end(), chunk.begin(), chunk.begin() + length);
    }
    return replay;
}
