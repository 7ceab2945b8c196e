// The layer's TCP pack client: one worker thread per start connects, reads, rebuilds packs and
// calls the listener's callbacks.
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "orvek/packsocket/pack_framing.h"
#include "orvek/packsocket/pack_socket.h"

namespace {

struct Callbacks {
    OrvekOnReceive onReceive = nullptr;
    OrvekOnClose onClose = nullptr;
    OrvekOnConnect onConnect = nullptr;
};

struct Listener {
    std::mutex mutex;
    Callbacks callbacks;
};

enum class State { Idle, Connecting, Connected, Ended };

struct Client {
    explicit Client(Listener* l) : listener(l) {}
    Listener* listener;
    // Serialises senders; the worker also holds it while it closes the socket, so a send never
    // writes to a descriptor number that has been closed and reused.
    std::mutex sendMutex;
    std::mutex mutex;  // guards everything below
    State state = State::Idle;
    int fd = -1;
    int wakeFd = -1;  // eventfd: a Stop wakes the worker out of poll
    bool stopRequested = false;
    bool freeOnWorkerExit = false;  // destroyed from inside a callback
    bool freeWhenJoined = false;    // the same while another thread was joining the worker
    // A synchronous start connects on its caller's thread without holding `mutex`, so that
    // other threads can ask and stop meanwhile; a stop then waits for that start to give up.
    bool connectingInline = false;
    bool joining = false;             // a stop is joining the worker outside `mutex`
    std::condition_variable settled;  // connectingInline or joining has ended
    std::thread worker;
    std::thread::id workerId;  // the worker's id, kept until it has been joined
    std::atomic<std::uint32_t> maxPack{PACKSOCKET_DEFAULT_MAX_PACK};
};

// Connection ids are unique in the process, across clients and their starts.
std::atomic<OrvekConnId> gLastConnId{0};

Client* AsClient(OrvekHandle h) {
    return reinterpret_cast<Client*>(h);
}
Listener* AsListener(OrvekHandle h) {
    return reinterpret_cast<Listener*>(h);
}
OrvekHandle AsHandle(void* p) {
    return reinterpret_cast<OrvekHandle>(p);
}

bool OnWorker(const Client* c) {
    return c->workerId == std::this_thread::get_id();
}

void DrainWake(int wakeFd) {
    std::uint64_t value = 0;
    while (read(wakeFd, &value, sizeof value) > 0) {
    }
}

// Waits until fd is ready for `events`; false when woken for a stop or on a poll failure.
bool WaitReady(int fd, short events, int wakeFd) {
    for (;;) {
        pollfd fds[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
        const int n = poll(fds, wakeFd >= 0 ? 2 : 1, -1);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || (wakeFd >= 0 && (fds[1].revents & POLLIN))) return false;
        if (fds[0].revents) return true;
    }
}

// A name lookup that a stop does not wait for. getaddrinfo cannot be interrupted, and a name
// server that never answers holds it for many seconds; a window closing meanwhile must not
// hang. So the lookup runs on a thread of its own, which shares this record with the worker:
// a stop walks away, and whichever of the two lets go last frees the record and the result.
struct Lookup {
    std::mutex mutex;
    int rc = EAI_AGAIN;
    int error = 0;
    addrinfo* found = nullptr;
    int doneFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

    Lookup() = default;
    Lookup(const Lookup&) = delete;
    Lookup& operator=(const Lookup&) = delete;
    ~Lookup() {
        if (found) freeaddrinfo(found);
        if (doneFd >= 0) close(doneFd);
    }
};

void RunLookup(const std::shared_ptr<Lookup>& lookup, const std::string& host,
               const std::string& service) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    const int error = errno;
    std::lock_guard lock(lookup->mutex);
    lookup->rc = rc;
    lookup->error = error;
    lookup->found = found;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(lookup->doneFd, &one, sizeof one);
}

// The addresses of host:port (the caller frees them), or nullptr with `error` set; a stop
// through wakeFd ends the wait at once with ECANCELED.
addrinfo* Resolve(const std::string& host, const std::string& service, int wakeFd, int& error) {
    auto lookup = std::make_shared<Lookup>();
    bool onThread = lookup->doneFd >= 0 && wakeFd >= 0;
    if (onThread) {
        try {
            std::thread([lookup, host, service] { RunLookup(lookup, host, service); }).detach();
        } catch (const std::system_error&) {
            onThread = false;
        }
    }
    if (!onThread) {
        RunLookup(lookup, host, service);
    } else if (!WaitReady(lookup->doneFd, POLLIN, wakeFd)) {
        error = ECANCELED;
        return nullptr;
    }
    std::lock_guard lock(lookup->mutex);
    if (lookup->rc != 0) {
        error = lookup->rc == EAI_SYSTEM ? lookup->error : EHOSTUNREACH;
        return nullptr;
    }
    return std::exchange(lookup->found, nullptr);
}

// Connects to host:port, trying each address in turn; interrupted by a stop through wakeFd.
// The descriptor is non-blocking, with Nagle off so that a pack leaves at once.
int Connect(const std::string& host, int port, int wakeFd, int& error) {
    addrinfo* found = Resolve(host, std::to_string(port), wakeFd, error);
    if (!found) return -1;
    error = ECONNREFUSED;
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            error = errno;
            continue;
        }
        int rc = connect(fd, a->ai_addr, a->ai_addrlen);
        if (rc < 0 && errno == EINPROGRESS) {
            if (!WaitReady(fd, POLLOUT, wakeFd)) {
                error = ECANCELED;
                close(fd);
                fd = -1;
                break;
            }
            int soError = 0;
            socklen_t len = sizeof soError;
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
            rc = soError == 0 ? 0 : -1;
            errno = soError;
        }
        if (rc < 0) {
            error = errno;
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd >= 0) {
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return fd;
}

bool StopWanted(Client* c) {
    std::lock_guard lock(c->mutex);
    return c->stopRequested;
}

// The worker: connect when asked to, then OnConnect, OnReceive per pack, OnClose at the end
// unless the caller stopped the client.
void RunWorker(Client* c, std::string host, int port, bool connectFirst, Callbacks cb,
               OrvekConnId connId) {
    const OrvekHandle sender = AsHandle(c);
    int closeOperation = ORVEK_OP_UNKNOWN;
    int closeError = 0;
    int fd = -1;
    bool connected = !connectFirst;
    if (connectFirst) {
        int error = 0;
        fd = Connect(host, port, c->wakeFd, error);
        std::lock_guard lock(c->mutex);
        if (fd >= 0 && !c->stopRequested) {
            c->fd = fd;
            c->state = State::Connected;
            connected = true;
        } else {
            if (fd >= 0) close(fd);
            closeOperation = ORVEK_OP_CONNECT;
            closeError = error;
        }
    }
    if (connected) {
        {
            std::lock_guard lock(c->mutex);
            fd = c->fd;
        }
        if (cb.onConnect && !StopWanted(c)) cb.onConnect(sender, connId);
        packsocket::PackReassembler packs;
        static constexpr std::size_t kReadSize = 64 * 1024;
        auto* buffer = new (std::nothrow) unsigned char[kReadSize];
        while (buffer && !StopWanted(c)) {
            if (!WaitReady(fd, POLLIN, c->wakeFd)) break;
            const ssize_t n = recv(fd, buffer, kReadSize, 0);
            if (n < 0) {
                if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
                closeOperation = ORVEK_OP_RECEIVE;
                closeError = errno;
                break;
            }
            if (n == 0) {
                closeOperation = ORVEK_OP_CLOSE;
                break;
            }
            const bool framed =
                packs.Feed(buffer, static_cast<std::size_t>(n), c->maxPack.load(),
                           [&](const unsigned char* body, std::size_t length) {
                               if (StopWanted(c)) return false;
                               if (cb.onReceive)
                                   cb.onReceive(sender, connId, body, static_cast<int>(length));
                               return !StopWanted(c);
                           });
            if (!framed) {
                closeOperation = ORVEK_OP_RECEIVE;
                closeError = EBADMSG;
                break;
            }
        }
        delete[] buffer;
        std::scoped_lock lock(c->sendMutex, c->mutex);
        close(c->fd);
        c->fd = -1;
    }
    bool stopped = false;
    bool freeClient = false;
    {
        std::lock_guard lock(c->mutex);
        c->state = State::Ended;
        stopped = c->stopRequested;
    }
    if (!stopped && closeOperation != ORVEK_OP_UNKNOWN && cb.onClose)
        cb.onClose(sender, connId, closeOperation, closeError);
    {
        std::lock_guard lock(c->mutex);
        freeClient = c->freeOnWorkerExit;
    }
    if (freeClient) {
        close(c->wakeFd);
        delete c;
    }
}

// Asks the worker to end and wakes it; the caller holds c->mutex.
void RequestStop(Client* c) {
    c->stopRequested = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(c->wakeFd, &one, sizeof one);
    if (c->fd >= 0) shutdown(c->fd, SHUT_RDWR);
}

}  // namespace

extern "C" {

OrvekHandle Create_HP_TcpPackClientListener(void) {
    return AsHandle(new (std::nothrow) Listener);
}

void HP_Set_FN_Client_OnReceive(OrvekHandle listener, OrvekOnReceive fn) {
    if (Listener* l = AsListener(listener)) {
        std::lock_guard lock(l->mutex);
        l->callbacks.onReceive = fn;
    }
}

void HP_Set_FN_Client_OnClose(OrvekHandle listener, OrvekOnClose fn) {
    if (Listener* l = AsListener(listener)) {
        std::lock_guard lock(l->mutex);
        l->callbacks.onClose = fn;
    }
}

void HP_Set_FN_Client_OnConnect(OrvekHandle listener, OrvekOnConnect fn) {
    if (Listener* l = AsListener(listener)) {
        std::lock_guard lock(l->mutex);
        l->callbacks.onConnect = fn;
    }
}

OrvekHandle Create_HP_TcpPackClient(OrvekHandle listener) {
    if (listener == 0) return 0;
    auto* c = new (std::nothrow) Client(AsListener(listener));
    if (!c) return 0;
    c->wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (c->wakeFd < 0) {
        delete c;
        return 0;
    }
    return AsHandle(c);
}

int HP_Client_Start(OrvekHandle client, const char* host, int port, int async) {
    Client* c = AsClient(client);
    if (!c || !host || !*host || port < 1 || port > 65535) return 0;
    std::unique_lock lock(c->mutex);
    if (OnWorker(c)) return 0;
    c->settled.wait(lock, [c] { return !c->joining && !c->connectingInline; });
    if (c->state == State::Connecting || c->state == State::Connected) return 0;
    if (c->worker.joinable()) {
        // A worker that has ended, not yet joined.
        std::thread finished = std::move(c->worker);
        c->joining = true;
        lock.unlock();
        finished.join();
        lock.lock();
        c->joining = false;
        c->workerId = {};
        c->settled.notify_all();
        if (c->state == State::Connecting || c->state == State::Connected) return 0;
    }

    Callbacks cb;
    {
        std::lock_guard listenerLock(c->listener->mutex);
        cb = c->listener->callbacks;
    }
    DrainWake(c->wakeFd);
    c->stopRequested = false;
    const OrvekConnId connId = ++gLastConnId;
    c->state = State::Connecting;
    if (!async) {
        // The lookup and the connect may take long: other threads keep the client meanwhile,
        // and a stop wakes the connect through wakeFd.
        c->connectingInline = true;
        lock.unlock();
        int error = 0;
        const int fd = Connect(host, port, c->wakeFd, error);
        lock.lock();
        c->connectingInline = false;
        c->settled.notify_all();
        if (fd < 0 || c->stopRequested) {
            if (fd >= 0) close(fd);
            c->state = State::Idle;
            return 0;
        }
        c->fd = fd;
        c->state = State::Connected;
    }
    try {
        c->worker = std::thread(RunWorker, c, std::string(host), port, async != 0, cb, connId);
        c->workerId = c->worker.get_id();
    } catch (const std::exception&) {
        if (c->fd >= 0) close(c->fd);
        c->fd = -1;
        c->state = State::Idle;
        return 0;
    }
    return 1;
}

void HP_TcpPackClient_SetMaxPackSize(OrvekHandle client, unsigned int size) {
    if (Client* c = AsClient(client))
        c->maxPack =
            (size == 0 || size > PACKSOCKET_LIMIT_MAX_PACK) ? PACKSOCKET_LIMIT_MAX_PACK : size;
}

int HP_Client_IsConnected(OrvekHandle client) {
    Client* c = AsClient(client);
    if (!c) return 0;
    std::lock_guard lock(c->mutex);
    return c->state == State::Connected && !c->stopRequested ? 1 : 0;
}

int HP_Client_Send(OrvekHandle client, const unsigned char* bytes, int count) {
    Client* c = AsClient(client);
    if (!c || count < 0 || (count > 0 && !bytes)) return 0;
    if (static_cast<std::uint32_t>(count) > c->maxPack.load()) return 0;
    std::lock_guard sendLock(c->sendMutex);
    int fd = -1;
    {
        std::lock_guard lock(c->mutex);
        if (c->state != State::Connected || c->stopRequested) return 0;
        fd = c->fd;
    }
    unsigned char header[packsocket::kPackHeaderSize];
    packsocket::WritePackHeader(static_cast<std::uint32_t>(count), header);
    // Header and body leave in one write: two small writes would wait on delayed ACKs.
    iovec parts[2] = {{header, sizeof header},
                      {const_cast<unsigned char*>(bytes), static_cast<std::size_t>(count)}};
    std::size_t partIndex = 0;
    while (partIndex < 2) {
        msghdr msg{};
        msg.msg_iov = parts + partIndex;
        msg.msg_iovlen = 2 - partIndex;
        const ssize_t n = sendmsg(fd, &msg, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitReady(fd, POLLOUT, -1)) continue;
            return 0;
        }
        auto sent = static_cast<std::size_t>(n);
        while (partIndex < 2 && sent >= parts[partIndex].iov_len) {
            sent -= parts[partIndex].iov_len;
            ++partIndex;
        }
        if (partIndex < 2) {
            parts[partIndex].iov_base =
                static_cast<unsigned char*>(parts[partIndex].iov_base) + sent;
            parts[partIndex].iov_len -= sent;
        }
    }
    return 1;
}

void HP_SSLClient_CleanupSSLContext(OrvekHandle) {}

int HP_Client_Stop(OrvekHandle client) {
    Client* c = AsClient(client);
    if (!c) return 0;
    std::unique_lock lock(c->mutex);
    if (c->worker.joinable()) {
        RequestStop(c);
        // Inside a callback: the worker ends when the callback returns.
        if (OnWorker(c)) return 1;
        std::thread worker = std::move(c->worker);
        c->joining = true;
        lock.unlock();
        worker.join();
        lock.lock();
        c->joining = false;
        c->workerId = {};
        c->settled.notify_all();
        if (c->freeWhenJoined) {
            lock.unlock();
            close(c->wakeFd);
            delete c;
        }
        return 1;
    }
    // A synchronous start still connecting gives up when woken.
    if (c->connectingInline) RequestStop(c);
    // A callback whose worker another thread is joining: the worker ends when it returns.
    if (OnWorker(c)) return 1;
    // Another stop (or start) is joining the worker, or a synchronous start is giving up:
    // stopped means that they have finished.
    c->settled.wait(lock, [c] { return !c->joining && !c->connectingInline; });
    return 1;
}

void Destroy_HP_TcpPackClient(OrvekHandle client) {
    Client* c = AsClient(client);
    if (!c) return;
    {
        std::lock_guard lock(c->mutex);
        if (OnWorker(c)) {
            // Called from a callback: the client is freed once the callback has returned, by the
            // worker itself or, when another thread is joining it, by that thread.
            RequestStop(c);
            if (c->worker.joinable()) {
                c->freeOnWorkerExit = true;
                c->worker.detach();
            } else {
                c->freeWhenJoined = true;
            }
            return;
        }
    }
    HP_Client_Stop(client);
    close(c->wakeFd);
    delete c;
}

void Destroy_HP_TcpPackClientListener(OrvekHandle listener) {
    delete AsListener(listener);
}

}  // extern "C"
