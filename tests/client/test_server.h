// A loopback server for the client's tests. It speaks the documented wire form only: each pack
// is a 4-byte little-endian header word (body length in the low 22 bits, flag 0 above) and a
// body; each body is one message: 36-byte head (magic 0x3673A3FF, header, check, timestamp,
// lifetime, id, bc, textLength, dataLength, all 32-bit little-endian), then text, then data.
// check = |CRC-32(LE32(key ^ timestamp) + text + data)| as a signed value; timestamp = seconds
// from the local wall-clock time 1970-01-01 08:00:00; a negative lifetime never expires.
//
// It answers the hello with the update information (and then, when set, the launcher-menu data
// unasked), and each catalogue request with its catalogue; it can misbehave in the ways a real
// network or a wrong server does. It also answers any HTTP request on a second port with 200,
// for a program's online test. Plain C++ and POSIX sockets; every function is thread-safe.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace testserver {

struct Message {
    std::int32_t header = 0;
    std::int32_t check = 0;
    std::int32_t timestamp = 0;
    std::int32_t lifetime = 0;
    std::int32_t id = 0;
    std::int32_t bc = 0;
    std::string text;
    std::string data;
};

std::int32_t ComputeCheck(std::int32_t key, std::int32_t timestamp, const std::string& text,
                          const std::string& data);
// Seconds from the local wall-clock time 1970-01-01 08:00:00 to now (local).
std::int32_t NowTimestamp();
std::string BuildMessage(const Message& message);
// A message with the check computed from `key`.
Message MakeMessage(std::int32_t header, std::int32_t key, const std::string& text,
                    std::int32_t lifetime = -1, std::int32_t timestamp = NowTimestamp());
// False when the body is not a whole message.
bool ParseMessage(const std::string& body, Message* message);
bool CheckMatches(const Message& message, std::int32_t key);

enum class Behaviour {
    Normal,
    WrongCheck,      // replies built with another key
    Expired,         // replies whose lifetime ran out an hour ago
    ShortTexts,      // replies whose texts are cut to 10 bytes
    TruncatedPacks,  // reply bodies cut to 20 bytes (less than a message head)
    UnknownHeaders,  // replies of kinds nobody knows
    CloseAtOnce,     // every connection closed as soon as it is accepted
    NeverAnswer,     // reads everything, answers nothing
};

// The behaviour's name, for test names and GoogleTest's report of a parameter.
inline const char* BehaviourName(Behaviour b) {
    // In the order of the behaviours above.
    static constexpr const char* kNames[] = {"Normal",      "WrongCheck",     "Expired",
                                             "ShortTexts",  "TruncatedPacks", "UnknownHeaders",
                                             "CloseAtOnce", "NeverAnswer"};
    static_assert(std::size(kNames) == std::size_t(Behaviour::NeverAnswer) + 1);
    return kNames[std::size_t(b)];
}
inline void PrintTo(Behaviour b, std::ostream* os) {
    *os << BehaviourName(b);
}

class TestServer {
public:
    explicit TestServer(std::int32_t key);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Listens on 127.0.0.1 at free ports. False when that fails.
    bool Start();
    void Stop();
    int Port() const { return port_; }
    int HttpPort() const { return httpPort_; }

    // Reply texts (GBK bytes) by message kind; a kind without a text gets no reply.
    void SetReply(std::int32_t kind, const std::string& text);
    // Sent after the reply to each hello, unasked, under this kind (0: nothing).
    void SetUnaskedAfterHello(std::int32_t kind, const std::string& text);
    void SetBehaviour(Behaviour behaviour);

    // Every message received so far, in order, over every connection.
    std::vector<Message> Received() const;
    int Connections() const;
    // How many replies have been written so far.
    int RepliesSent() const;
    // Waits until `count` messages have arrived; false on time-out.
    bool WaitForMessages(std::size_t count, std::chrono::milliseconds limit) const;
    bool WaitForReplies(int count, std::chrono::milliseconds limit) const;

private:
    void Serve();
    void ServeHttp();
    void Handle(int socket);
    void Reply(int socket, std::int32_t kind, const std::string& text);

    std::int32_t key_;
    int listener_ = -1;
    int httpListener_ = -1;
    int port_ = 0;
    int httpPort_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::thread httpThread_;

    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    std::map<std::int32_t, std::string> replies_;
    std::int32_t unaskedKind_ = 0;
    std::string unaskedText_;
    Behaviour behaviour_ = Behaviour::Normal;
    std::vector<Message> received_;
    int connections_ = 0;
    int repliesSent_ = 0;
};

}  // namespace testserver
