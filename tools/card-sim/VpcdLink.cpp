// SPDX-License-Identifier: GPL-3.0-or-later
#include "VpcdLink.h"

#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

// Holds one TCP connection to vpcd and moves frames over it, each a two-byte length, high byte
// first, and then the payload. Connect gives up the old connection before it tries a new one,
// Replace only once the new one stands. Reading and writing block until the whole frame is
// through. A failure is only reported, and the connection stays open until the caller closes it;
// as the stream may then be in the middle of a frame, it should not be used further.
VpcdLink::~VpcdLink() {
    Close();
}

namespace {

// Tries the addresses of the host in turn, IPv4 or IPv6, until one accepts. The caller owns the
// descriptor; -1 means that none was reached.
int OpenConnection(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return -1;
    }
    int connected = -1;
    for (addrinfo* a = found; a != nullptr && connected < 0; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            continue;
        }
        if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            connected = fd;
        } else {
            ::close(fd);
        }
    }
    freeaddrinfo(found);
    if (connected >= 0) {
        // vpcd writes length and payload in two sends; without these every
        // command waits on Nagle and delayed ACK for about 40 ms.
        const int on = 1;
        setsockopt(connected, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    return connected;
}

} // namespace

bool VpcdLink::Connect(const std::string& host, int port) {
    Close();
    fd_ = OpenConnection(host, port);
    if (fd_ < 0) {
        return false;
    }
    AckQuickly();
    return true;
}

bool VpcdLink::Replace(const std::string& host, int port) {
    const int next = OpenConnection(host, port);
    if (next < 0) {
        return false;
    }
    // Up to here the old connection is untouched, so a failed Replace leaves it in use.
    Close();
    fd_ = next;
    AckQuickly();
    return true;
}

void VpcdLink::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void VpcdLink::AckQuickly() {
    // The kernel clears quick-ACK mode again on its own, so it is set after
    // every read.
    const int on = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
}

bool VpcdLink::ReadExactly(std::uint8_t* buffer, std::size_t count) {
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::recv(fd_, buffer + got, count - got, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // 0 means that the other side has closed; bytes of a frame begun before that are dropped.
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
        AckQuickly();
    }
    return true;
}

std::optional<Bytes> VpcdLink::ReadFrame() {
    if (fd_ < 0) {
        return std::nullopt;
    }
    std::uint8_t head[2];
    if (!ReadExactly(head, 2)) {
        return std::nullopt;
    }
    // The bytes 01 04 announce 260. Length 0 gives an empty payload, which is not the same as no
    // frame.
    Bytes payload(static_cast<std::size_t>(head[0] << 8 | head[1]));
    if (!payload.empty() && !ReadExactly(payload.data(), payload.size())) {
        return std::nullopt;
    }
    return payload;
}

bool VpcdLink::WriteFrame(const Bytes& payload) {
    if (fd_ < 0 || payload.size() > 0xFFFF) {
        return false;
    }
    // Length and payload share one buffer, so the length does not go out as a small packet of its
    // own.
    Bytes frame{static_cast<std::uint8_t>(payload.size() >> 8),
                static_cast<std::uint8_t>(payload.size() & 0xFF)};
    frame.insert(frame.end(), payload.begin(), payload.end());
    std::size_t sent = 0;
    while (sent < frame.size()) {
        // Without MSG_NOSIGNAL, writing to a connection closed by vpcd would raise SIGPIPE, which
        // ends the process by default. A send may take only part of the frame, hence the loop.
        const ssize_t n = ::send(fd_, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}
