// TcpClient: the library's one client connection, a pack client of the socket layer whose
// listener callbacks are the caller's own functions. It builds the messages it sends with
// MessageCodec; received packs go straight to the caller's receive callback.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "orvek/message_codec.h"
#include "orvek/orvek_api.h"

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
    void SetLastError(const char* text);

    PackClientBinding binding_;
    // Read by SendResponse on the layer's worker thread while the controlling thread may start
    // or destroy the client.
    std::atomic<OrvekHandle> clientHandle_{0};
    mutable std::mutex errorMutex_;
    std::string lastError_;
};

}  // namespace orvek
