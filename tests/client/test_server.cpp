/*
 * Accepts loopback connections, takes length-prefixed messages out of the byte stream, records
 * them and answers from a table of texts, spoiling the replies when told to. One thread serves the
 * message port and another a small HTTP port; both look at stopping_ between short waits. Tests
 * set replies and behaviour and read the records from their own thread, so that shared state is
 * guarded by lock_, and changed_ wakes those waiting for a count. Start opens both listeners
 * before it makes the threads, and Stop joins the threads before it closes the listeners.
 */
#include "test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "wire_message.h"

namespace testserver {

namespace {

// Only a message with this header can be followed by the unasked text.
constexpr std::int32_t kHello = 123061;
// The low 22 bits, so a body can have at most 4194303 bytes.
constexpr std::uint32_t kLengthMask = 0x3FFFFF;

// The message in the wire form of the tests' one encoder.
WireMessage ToWire(const Message& m) {
    WireMessage w;
    w.header = m.header;
    w.check = m.check;
    w.timestamp = m.timestamp;
    w.lifetime = m.lifetime;
    w.id = m.id;
    w.bc = m.bc;
    w.text = m.text;
    w.data.assign(m.data.begin(), m.data.end());
    return w;
}

// A view, not a copy: it is valid only while the string lives unchanged.
std::span<const unsigned char> BytesOf(const std::string& s) {
    return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

void PutLe32(std::string& out, std::uint32_t v) {
    // Lowest byte first, whatever the machine's own order: 300 (0x12C) becomes 2C 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

std::uint32_t GetLe32(const std::string& in, std::size_t at) {
    std::uint32_t v = 0;
    // Starts at the highest byte. The cast keeps bytes from 0x80 up from being sign-extended and
    // spoiling the bits above them. The caller must have made sure that four bytes are there.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + i]);
    return v;
}

bool WriteAll(int socket, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // send may take only a part, so the loop goes on from `done`. MSG_NOSIGNAL turns a client
        // that has gone into an error result; without it SIGPIPE would end the test process.
        const ssize_t n = ::send(socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// Returns the listening socket, or -1 with `port` untouched.
int Listen(int* port) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return -1;
    const int yes = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one, so test runs side by side do not collide;
    // getsockname then tells which it was.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(s, 8) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(s);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return s;
}

// Waits up to 100 ms for the socket to be readable; the caller loops to look at stopping_.
bool Readable(int socket) {
    pollfd p{socket, POLLIN, 0};
    // Also true when the other side hung up or the socket has an error; the read that follows then
    // returns 0 or less and ends the caller's loop.
    return ::poll(&p, 1, 100) > 0;
}

}  // namespace

std::int32_t ComputeCheck(std::int32_t key, std::int32_t timestamp, const std::string& text,
                          const std::string& data) {
    return CheckOf(key, timestamp, text, BytesOf(data));
}

std::int32_t NowTimestamp() {
    return NowTimestampLocal();
}

std::string BuildMessage(const Message& m) {
    const std::vector<unsigned char> bytes = Encode(ToWire(m));
    return std::string(bytes.begin(), bytes.end());
}

Message MakeMessage(std::int32_t header, std::int32_t key, const std::string& text,
                    std::int32_t lifetime, std::int32_t timestamp) {
    Message m;
    m.header = header;
    m.timestamp = timestamp;
    m.lifetime = lifetime;
    m.text = text;
    // Computed last, over the final timestamp and text; changing either afterwards makes the check
    // wrong.
    m.check = ComputeCheck(key, timestamp, text, m.data);
    return m;
}

bool ParseMessage(const std::string& body, Message* m) {
    const std::optional<WireMessage> w = Decode(BytesOf(body));
    if (!w) return false;
    *m = Message{w->header, w->check, w->timestamp, w->lifetime,
                 w->id,     w->bc,    w->text,      std::string(w->data.begin(), w->data.end())};
    return true;
}

bool CheckMatches(const Message& m, std::int32_t key) {
    return ComputeCheck(key, m.timestamp, m.text, m.data) == m.check;
}

TestServer::TestServer(std::int32_t key) : key_(key) {}

TestServer::~TestServer() {
    Stop();
}

bool TestServer::Start() {
    listener_ = Listen(&port_);
    httpListener_ = Listen(&httpPort_);
    // No thread runs yet at this point; a listener that did open is closed by Stop, which the
    // destructor calls.
    if (listener_ < 0 || httpListener_ < 0) return false;
    thread_ = std::thread([this] { Serve(); });
    httpThread_ = std::thread([this] { ServeHttp(); });
    return true;
}

void TestServer::Stop() {
    // Not set back anywhere, so an object serves for one Start only; a second Stop finds nothing
    // left to join or close.
    stopping_ = true;
    // Joined before the sockets are closed, so neither thread can poll a descriptor that has been
    // closed or given to something else. An idle thread notices the flag within about 100 ms.
    if (thread_.joinable()) thread_.join();
    if (httpThread_.joinable()) httpThread_.join();
    for (int* s : {&listener_, &httpListener_}) {
        if (*s >= 0) ::close(*s);
        *s = -1;
    }
}

void TestServer::SetReply(std::int32_t kind, const std::string& text) {
    std::lock_guard lock(lock_);
    replies_[kind] = text;
}

void TestServer::SetUnaskedAfterHello(std::int32_t kind, const std::string& text) {
    std::lock_guard lock(lock_);
    unaskedKind_ = kind;
    unaskedText_ = text;
}

void TestServer::SetBehaviour(Behaviour behaviour) {
    std::lock_guard lock(lock_);
    behaviour_ = behaviour;
}

std::vector<Message> TestServer::Received() const {
    std::lock_guard lock(lock_);
    return received_;
}

int TestServer::Connections() const {
    std::lock_guard lock(lock_);
    return connections_;
}

int TestServer::RepliesSent() const {
    std::lock_guard lock(lock_);
    return repliesSent_;
}

bool TestServer::WaitForMessages(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(lock_);
    // Counts from the object's creation, not from this call, so it returns at once when enough
    // messages are already in.
    return changed_.wait_for(lock, limit, [&] { return received_.size() >= count; });
}

bool TestServer::WaitForReplies(int count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, limit, [&] { return repliesSent_ >= count; });
}

// One client at a time: Handle returns only when its connection ends or the server stops, and
// other clients wait in the listen queue meanwhile.
void TestServer::Serve() {
    while (!stopping_) {
        if (!Readable(listener_)) continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        const int yes = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        Behaviour behaviour;
        {
            std::lock_guard lock(lock_);
            ++connections_;
            behaviour = behaviour_;
        }
        changed_.notify_all();
        if (behaviour != Behaviour::CloseAtOnce) Handle(client);
        ::close(client);
    }
}

void TestServer::Handle(int socket) {
    // Keeps bytes between reads, since one read may bring half a pack or several packs together.
    std::string pending;
    char buffer[65536];
    while (!stopping_) {
        if (!Readable(socket)) continue;
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0) return;  // the client went away
        pending.append(buffer, std::size_t(n));
        while (pending.size() >= 4) {
            const std::uint32_t word = GetLe32(pending, 0);
            if ((word >> 22) != 0) return;  // not our framing: drop the connection
            const std::size_t length = word & kLengthMask;
            // The pack is not complete yet; its bytes stay in `pending` until the next read.
            if (pending.size() < 4 + length) break;
            const std::string body = pending.substr(4, length);
            pending.erase(0, 4 + length);
            Message m;
            // The pack has already been taken off the buffer, so a body that is no message is
            // skipped and neither recorded nor answered.
            if (!ParseMessage(body, &m)) continue;
            std::string text;
            bool answer;
            std::int32_t unaskedKind;
            std::string unaskedText;
            {
                // Everything needed for the answer is copied in this block because Reply takes
                // lock_ itself, and the mutex cannot be locked twice by one thread.
                std::lock_guard lock(lock_);
                received_.push_back(m);
                const auto reply = replies_.find(m.header);
                answer = reply != replies_.end() && behaviour_ != Behaviour::NeverAnswer;
                if (answer) text = reply->second;
                unaskedKind = m.header == kHello ? unaskedKind_ : 0;
                unaskedText = unaskedText_;
            }
            changed_.notify_all();
            if (answer) Reply(socket, m.header, text);
            // The unasked text needs an answered hello: NeverAnswer, or a hello without a reply
            // text, holds it back too.
            if (unaskedKind != 0 && answer) Reply(socket, unaskedKind, unaskedText);
        }
    }
}

void TestServer::Reply(int socket, std::int32_t kind, const std::string& text) {
    Behaviour behaviour;
    {
        std::lock_guard lock(lock_);
        behaviour = behaviour_;
    }
    std::int32_t key = key_;
    std::int32_t lifetime = -1;
    std::int32_t timestamp = NowTimestamp();
    std::string body_text = text;
    switch (behaviour) {
        case Behaviour::WrongCheck:
            // The check is computed with another key, so it does not fit the one the client uses.
            key = key_ ^ 0x1234;
            break;
        case Behaviour::Expired:
            // Valid for 60 seconds from a moment 3600 seconds ago, so it ran out 3540 seconds
            // before it is sent.
            lifetime = 60;
            timestamp -= 3600;
            break;
        case Behaviour::ShortTexts:
            // Cut before the message is built, so check and length fit the short text.
            body_text = text.substr(0, 10);
            break;
        case Behaviour::UnknownHeaders:
            kind += 7777;
            break;
        default:
            break;
    }
    std::string body = BuildMessage(MakeMessage(kind, key, body_text, lifetime, timestamp));
    // Cut after building but before the length word is written: the word says 20 and 20 bytes
    // follow, so the framing stays right and only the 36-byte head is incomplete.
    if (behaviour == Behaviour::TruncatedPacks) body.resize(20);
    std::string pack;
    PutLe32(pack, std::uint32_t(body.size()));
    // One write for header and body: loopback answers at once instead of after delayed ACKs.
    if (WriteAll(socket, pack + body)) {
        {
            std::lock_guard lock(lock_);
            // Counts complete writes only, so a reply to a client that has gone is not included.
            ++repliesSent_;
        }
        changed_.notify_all();
    }
}

void TestServer::ServeHttp() {
    static const std::string kAnswer =
        "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n"
        "Connection: close\r\n\r\nok";
    while (!stopping_) {
        if (!Readable(httpListener_)) continue;
        const int client = ::accept4(httpListener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // Reads the request head (whatever came within a second), then answers.
        std::string request;
        char buffer[4096];
        // Ten rounds of up to 100 ms each. A quiet round counts as well, so a client that sends
        // nothing cannot hold the thread for longer, and it gets the answer all the same.
        for (int i = 0; i < 10 && request.find("\r\n\r\n") == std::string::npos; ++i) {
            if (!Readable(client)) continue;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, std::size_t(n));
        }
        WriteAll(client, kAnswer);
        ::close(client);
    }
}

}  // namespace testserver
