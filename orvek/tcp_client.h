// TcpClient: the library's one client connection, a pack client of the socket layer whose
// listener callbacks are the caller's own functions. It builds the messages it sends with
// MessageCodec; received packs go straight to the caller's receive callback.
#pragma once

#include <mutex>
#include <string>

#include "orvek/message_codec.h"
#include "orvek/orvek_api.h"
#include "orvek/shared_slot.h"

namespace orvek {

// The thin layer over the socket layer's pack-client calls (one call per operation). It keeps
// the listener, made on first need.
class PackClientBinding {
public:
    OrvekHandle EnsureListener();
    void DestroyListener();
    OrvekHandle CreateClient();  // 0 without a listener
    void DestroyClient(OrvekHandle client);
    void SetOnReceive(OrvekOnReceive fn);
    void SetOnClose(OrvekOnClose fn);
    void SetOnConnect(OrvekOnConnect fn);
    bool Start(OrvekHandle client, const std::string& host, int port, bool async);
    bool Stop(OrvekHandle client);
    bool Send(OrvekHandle client, const unsigned char* bytes, int count);
    bool IsConnected(OrvekHandle client);
    void CleanupSslContext(OrvekHandle client);
    void SetMaxPackSize(OrvekHandle client, unsigned int size);

private:
    OrvekHandle listenerHandle_ = 0;
};

class TcpClient : public MessageCodec {
public:
    // Largest pack accepted once the caller asks for it (maxPackSwitch 1).
    static constexpr unsigned int kMaxPackSize = 0x3FFFFF;

    bool Start(const std::string& host, int port, bool async, OrvekOnReceive onReceive,
               OrvekOnClose onClose, OrvekOnConnect onConnect, int maxPackSwitch);
    bool Stop();
    bool Destory();
    bool Send(const std::vector<unsigned char>& bytes);
    bool SendResponse(std::int32_t header, std::int32_t checkKey, std::string_view text, Bytes data,
                      std::int32_t lifetime, std::int32_t id, std::int32_t bc);
    std::string LastError() const;

private:
    // One client of the layer with its own listener. Every call that uses it holds it, so the
    // layer's client is freed (with its listener) only when the last of them lets go: a send on
    // another thread finishes on a live client even while Destory runs.
    struct Connection {
        Connection() = default;
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection();
        PackClientBinding binding;
        OrvekHandle clientHandle = 0;
    };

    void SetLastError(const char* text);

    // Start replaces the connection: one start at a time.
    std::mutex startMutex_;
    SharedSlot<Connection> connection_;
    mutable std::mutex errorMutex_;
    std::string lastError_;
};

}  // namespace orvek
