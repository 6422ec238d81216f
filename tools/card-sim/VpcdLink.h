// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card's end of the vpcd connection: a TCP client whose connection is the
// card being in the reader. Frames both ways are a 2-byte big-endian length
// and the payload.

#include "HexBytes.h"

#include <optional>
#include <string>

class VpcdLink {
public:
    VpcdLink() = default;
    VpcdLink(const VpcdLink&) = delete;
    VpcdLink& operator=(const VpcdLink&) = delete;
    ~VpcdLink();

    // One attempt; false while vpcd does not listen yet.
    bool Connect(const std::string& host, int port);
    // A new connection is made before this one is dropped: vpcd accepts it
    // when it next looks for a card, so the reader is never seen empty.
    bool Replace(const std::string& host, int port);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }

    // One frame from vpcd; none when vpcd closed the connection or it failed.
    std::optional<Bytes> ReadFrame();
    bool WriteFrame(const Bytes& payload);

private:
    bool ReadExactly(std::uint8_t* buffer, std::size_t count);
    void AckQuickly();

    int fd_ = -1;
};
