// A minimal server for the loopback tests: the server side of the pack framing on 127.0.0.1.
// Driven from the test's own thread; every wait is bounded.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

using namespace std::chrono_literals;

// A pack header word: body length in the low 22 bits, flag in the high 10, little-endian.
std::vector<unsigned char> PackHeader(std::uint32_t length, std::uint32_t flag = 0);
// Header and body together.
std::vector<unsigned char> Framed(std::span<const unsigned char> body);

class LoopbackPeer {
public:
    explicit LoopbackPeer(int fd);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    // Writes the bytes in one write (looping only when the system takes part of them).
    bool SendRaw(std::span<const unsigned char> bytes);
    bool SendPack(std::span<const unsigned char> body) { return SendRaw(Framed(body)); }
    // The next pack's body, or nullopt on time-out, close or a bad header.
    std::optional<std::vector<unsigned char>> ReceivePack(std::chrono::milliseconds timeout = 60s);
    // True when the client has closed the connection within the time-out.
    bool WaitClosed(std::chrono::milliseconds timeout = 60s);
    // True when bytes from the client wait unread within the time-out; reads none of them.
    bool WaitReadable(std::chrono::milliseconds timeout = 60s);
    void Close();

private:
    bool ReadExactly(unsigned char* out, std::size_t count, std::chrono::milliseconds timeout);
    int fd_;
};

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port_; }
    std::unique_ptr<LoopbackPeer> Accept(std::chrono::milliseconds timeout = 60s);

private:
    int fd_ = -1;
    int port_ = 0;
};
