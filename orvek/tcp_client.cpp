#include "orvek/tcp_client.h"

#include "orvek/gbk_text.h"
#include "orvek/layer_binding.h"

namespace orvek {
namespace {
constexpr const char* kStartFailed = "故障说明：客户端连接失败。";
constexpr const char* kSendNoClient = "故障说明：客户端连接失败，所以无法发送数据。";
constexpr const char* kSendDisconnected = "故障说明：已断开和服务器的连接，数据发送失败。";
constexpr const char* kSendFailed = "故障说明：客户端发送数据失败。";
}  // namespace

OrvekHandle PackClientBinding::EnsureListener() {
    if (listenerHandle_ == 0) listenerHandle_ = ORVEK_LAYER(Create_HP_TcpPackClientListener)();
    return listenerHandle_;
}

void PackClientBinding::DestroyListener() {
    if (listenerHandle_ != 0) ORVEK_LAYER(Destroy_HP_TcpPackClientListener)(listenerHandle_);
    listenerHandle_ = 0;
}

OrvekHandle PackClientBinding::CreateClient() {
    const OrvekHandle listener = EnsureListener();
    return listener == 0 ? 0 : ORVEK_LAYER(Create_HP_TcpPackClient)(listener);
}

void PackClientBinding::DestroyClient(OrvekHandle client) {
    if (client != 0) ORVEK_LAYER(Destroy_HP_TcpPackClient)(client);
}

void PackClientBinding::SetOnReceive(OrvekOnReceive fn) {
    if (listenerHandle_ != 0) ORVEK_LAYER(HP_Set_FN_Client_OnReceive)(listenerHandle_, fn);
}

void PackClientBinding::SetOnClose(OrvekOnClose fn) {
    if (listenerHandle_ != 0) ORVEK_LAYER(HP_Set_FN_Client_OnClose)(listenerHandle_, fn);
}

void PackClientBinding::SetOnConnect(OrvekOnConnect fn) {
    if (listenerHandle_ != 0) ORVEK_LAYER(HP_Set_FN_Client_OnConnect)(listenerHandle_, fn);
}

bool PackClientBinding::Start(OrvekHandle client, const std::string& host, int port, bool async) {
    return ORVEK_LAYER(HP_Client_Start)(client, host.c_str(), port, async ? 1 : 0) == 1;
}

bool PackClientBinding::Stop(OrvekHandle client) {
    return ORVEK_LAYER(HP_Client_Stop)(client) == 1;
}

bool PackClientBinding::Send(OrvekHandle client, const unsigned char* bytes, int count) {
    return ORVEK_LAYER(HP_Client_Send)(client, bytes, count) == 1;
}

bool PackClientBinding::IsConnected(OrvekHandle client) {
    return ORVEK_LAYER(HP_Client_IsConnected)(client) != 0;
}

void PackClientBinding::CleanupSslContext(OrvekHandle client) {
    ORVEK_LAYER(HP_SSLClient_CleanupSSLContext)(client);
}

void PackClientBinding::SetMaxPackSize(OrvekHandle client, unsigned int size) {
    ORVEK_LAYER(HP_TcpPackClient_SetMaxPackSize)(client, size);
}

bool TcpClient::Start(const std::string& host, int port, bool async, OrvekOnReceive onReceive,
                      OrvekOnClose onClose, OrvekOnConnect onConnect, int maxPackSwitch) {
    const std::string bareHost = RemoveSpaces(host);
    if (clientHandle_ != 0) {
        Stop();
        Destory();
    }
    const OrvekHandle client = binding_.CreateClient();
    clientHandle_ = client;
    if (client == 0) {
        SetLastError(kStartFailed);
        return false;
    }
    binding_.SetOnReceive(onReceive);
    binding_.SetOnClose(onClose);
    binding_.SetOnConnect(onConnect);
    // The limit must be in force before the connection starts: the server may answer at once,
    // and a reply read under the default limit would close the link.
    if (maxPackSwitch == 1) binding_.SetMaxPackSize(client, kMaxPackSize);
    const bool ok = binding_.Start(client, bareHost, port, async);
    if (!ok) {
        SetLastError(kStartFailed);
        Stop();
        Destory();
    }
    return ok;
}

bool TcpClient::Stop() {
    const OrvekHandle client = clientHandle_;
    if (client == 0) return true;
    binding_.CleanupSslContext(client);
    return binding_.Stop(client);
}

bool TcpClient::Destory() {
    const OrvekHandle client = clientHandle_;
    if (client == 0) return true;
    binding_.CleanupSslContext(client);
    // The layer stops the client and waits for its worker before freeing it, so no callback
    // is still using it.
    binding_.DestroyClient(client);
    binding_.DestroyListener();
    clientHandle_ = 0;
    return true;
}

bool TcpClient::Send(const std::vector<unsigned char>& bytes) {
    const OrvekHandle client = clientHandle_;
    if (client == 0) {
        SetLastError(kSendNoClient);
        return false;
    }
    if (!binding_.IsConnected(client)) {
        SetLastError(kSendDisconnected);
        return false;
    }
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX) ||
        !binding_.Send(client, bytes.data(), static_cast<int>(bytes.size()))) {
        SetLastError(kSendFailed);
        return false;
    }
    return true;
}

bool TcpClient::SendResponse(std::int32_t header, std::int32_t checkKey, std::string_view text,
                             Bytes data, std::int32_t lifetime, std::int32_t id, std::int32_t bc) {
    return Send(BuildMessage(header, checkKey, text, data, lifetime, id, bc));
}

std::string TcpClient::LastError() const {
    std::lock_guard lock(errorMutex_);
    return lastError_;
}

void TcpClient::SetLastError(const char* text) {
    std::lock_guard lock(errorMutex_);
    lastError_ = text;
}

}  // namespace orvek
