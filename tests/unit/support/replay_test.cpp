// SPDX-License-Identifier: GPL-3.0-or-later
// The replay format: chunks read from an input and written back.

#include "Replay.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads byte strings with ReadReplay and writes chunk lists with WriteReplay, both against one
// format: a chunk is a two-byte length, high byte first, followed by that many bytes. The table
// drives the reading cases, one test instance per row. The writing tests pin the exact bytes, feed
// them back through ReadReplay and probe the upper limit of the length.
struct ReplayCase {
    const char* name;
    std::vector<std::uint8_t> input;
    std::vector<Chunk> chunks;
};

// Length 0x01 0x00 asks for 256 bytes with two left, so the chunk is those two. A full zero length
// gives an empty chunk, while a lone trailing byte gives none.
const ReplayCase replayCases[] = {
    {"Empty", {}, {}},
    {"OneAnswer", {0x00, 0x02, 0x90, 0x00}, {{0x90, 0x00}}},
    {"TwoAnswers",
     {0x00, 0x03, 0x42, 0x90, 0x00, 0x00, 0x02, 0x6A, 0x82},
     {{0x42, 0x90, 0x00}, {0x6A, 0x82}}},
    {"EmptyChunk", {0x00, 0x00}, {{}}},
    {"LengthPastTheEndTakesWhatIsLeft", {0x01, 0x00, 0x90, 0x00}, {{0x90, 0x00}}},
    {"SingleByteAfterTheLastChunkIsDropped", {0x00, 0x01, 0x90, 0x00}, {{0x90}}},
};

class ReadReplayTest : public testing::TestWithParam<ReplayCase> {};

TEST_P(ReadReplayTest, Chunks) {
    const ReplayCase& c = GetParam();
    EXPECT_EQ(ReadReplay(c.input.data(), c.input.size()), c.chunks);
}

INSTANTIATE_TEST_SUITE_P(Inputs, ReadReplayTest, testing::ValuesIn(replayCases),
                         [](const auto& info) { return info.param.name; });

TEST(WriteReplay, ReadsBackAsTheSameChunks) {
    const std::vector<Chunk> chunks{{0x90, 0x00}, {}, {0x01, 0x02, 0x03, 0x6A, 0x82}};
    const std::vector<std::uint8_t> replay = WriteReplay(chunks);
    EXPECT_EQ(replay, (std::vector<std::uint8_t>{0x00, 0x02, 0x90, 0x00, 0x00, 0x00, 0x00, 0x05,
                                                 0x01, 0x02, 0x03, 0x6A, 0x82}));
    EXPECT_EQ(ReadReplay(replay.data(), replay.size()), chunks);
}

TEST(WriteReplay, CutsAChunkAt65535Bytes) {
    const std::vector<std::uint8_t> replay = WriteReplay({Chunk(70000, 0x11)});
    // 0xFFFF is the largest length two bytes can hold; the other 4465 bytes do not become a second
    // chunk.
    ASSERT_EQ(replay.size(), 2u + 65535u);
    EXPECT_EQ(replay[0], 0xFF);
    EXPECT_EQ(replay[1], 0xFF);
}

} // namespace
