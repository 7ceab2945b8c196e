#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

std::vector<unsigned char> PackHeader(std::uint32_t length, std::uint32_t flag) {
    // The mask keeps the length out of the flag bits, so a length of 0x400000 would be written as
    // 0. Length 5 with flag 1 gives 0x400005, sent as 05 00 40 00.
    const std::uint32_t word = (flag << 22) | (length & 0x3FFFFF);
    return {static_cast<unsigned char>(word), static_cast<unsigned char>(word >> 8),
            static_cast<unsigned char>(word >> 16), static_cast<unsigned char>(word >> 24)};
}

std::vector<unsigned char> Framed(std::span<const unsigned char> body) {
    std::vector<unsigned char> out = PackHeader(static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

LoopbackPeer::LoopbackPeer(int fd) : fd_(fd) {
    const int one = 1;
    // Without this, small writes could be held back and merged, which would blur the read
    // boundaries a test sets up.
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

LoopbackPeer::~LoopbackPeer() {
    Close();
}

void LoopbackPeer::Close() {
    if (fd_ >= 0) close(fd_);
    // Makes a second Close, or the destructor after a Close, do nothing instead of closing a
    // number that may be in use again.
    fd_ = -1;
}

bool LoopbackPeer::SendRaw(std::span<const unsigned char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; the default
        // SIGPIPE would end the test process.
        const ssize_t n = send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool LoopbackPeer::ReadExactly(unsigned char* out, std::size_t count,
                               std::chrono::milliseconds timeout) {
    // One deadline covers all the pieces, so a client that trickles bytes cannot extend the wait.
    // A count of 0 succeeds without touching the socket, which an empty body relies on.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::size_t done = 0;
    while (done < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd_, POLLIN, 0};
        // The check for zero or less comes before poll because poll takes a negative time-out as
        // waiting without end.
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        const ssize_t n = recv(fd_, out + done, count - done, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::vector<unsigned char>> LoopbackPeer::ReceivePack(
    std::chrono::milliseconds timeout) {
    unsigned char header[4];
    if (!ReadExactly(header, 4, timeout)) return std::nullopt;
    // The last byte is widened before the shift, since as a plain int it could be shifted into the
    // sign bit.
    const std::uint32_t word =
        header[0] | header[1] << 8 | header[2] << 16 | std::uint32_t{header[3]} << 24;
    if (word >> 22 != 0) return std::nullopt;
    std::vector<unsigned char> body(word & 0x3FFFFF);
    // The body gets the full time-out afresh, so one call can last up to twice the given time.
    if (!ReadExactly(body.data(), body.size(), timeout)) return std::nullopt;
    return body;
}

bool LoopbackPeer::WaitClosed(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    unsigned char scratch[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd_, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        // Unread data is thrown away to reach the end of the stream behind it. A reset connection
        // counts as closed too.
        const ssize_t n = recv(fd_, scratch, sizeof scratch, 0);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return true;
    }
}

bool LoopbackPeer::WaitReadable(std::chrono::milliseconds timeout) {
    pollfd p{fd_, POLLIN, 0};
    int ready;
    do {
        ready = poll(&p, 1, static_cast<int>(timeout.count()));
    } while (ready < 0 && errno == EINTR);
    // poll also returns for an error or hang-up alone, hence the test for POLLIN.
    return ready > 0 && (p.revents & POLLIN);
}

LoopbackServer::LoopbackServer() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // sin_port stays zero, so the system picks a free port and test processes running side by side
    // do not collide; getsockname then reads back which one it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd_, 8) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("loopback server cannot listen");
    port_ = ntohs(address.sin_port);
}

LoopbackServer::~LoopbackServer() {
    if (fd_ >= 0) close(fd_);
}

// A client can finish connecting before this is called, because the listen queue holds it until
// then. Gives null on a time-out or a failed accept.
std::unique_ptr<LoopbackPeer> LoopbackServer::Accept(std::chrono::milliseconds timeout) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return nullptr;
    const int fd = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    return fd < 0 ? nullptr : std::make_unique<LoopbackPeer>(fd);
}
