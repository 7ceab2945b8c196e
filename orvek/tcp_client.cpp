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

TcpClient::Connection::~Connection() {
    if (clientHandle != 0) {
        binding.CleanupSslContext(clientHandle);
        // The layer stops the client and waits for its worker before freeing it (or, when this
        // runs inside a callback, leaves the freeing to the worker), so no callback still uses it.
        binding.DestroyClient(clientHandle);
    }
    binding.DestroyListener();
}

bool TcpClient::Start(const std::string& host, int port, bool async, OrvekOnReceive onReceive,
                      OrvekOnClose onClose, OrvekOnConnect onConnect, int maxPackSwitch) {
    std::lock_guard lock(startMutex_);
    const std::string bareHost = RemoveSpaces(host);
    Destory();
    const auto connection = std::make_shared<Connection>();
    const OrvekHandle client = connection->binding.CreateClient();
    if (client == 0) {
        SetLastError(kStartFailed);
        return false;
    }
    connection->clientHandle = client;
    connection->binding.SetOnReceive(onReceive);
    connection->binding.SetOnClose(onClose);
    connection->binding.SetOnConnect(onConnect);
    // The limit must be in force before the connection starts: the server may answer at once,
    // and a reply read under the default limit would close the link.
    if (maxPackSwitch == 1) connection->binding.SetMaxPackSize(client, kMaxPackSize);
    // In the slot before it starts, so that the connect callback can already send; this call
    // keeps its own hold, so a Destory from another thread meanwhile frees nothing under it.
    connection_.Put(connection);
    const bool ok = connection->binding.Start(client, bareHost, port, async);
    if (!ok) {
        SetLastError(kStartFailed);
        Stop();
        Destory();
    }
    return ok;
}

bool TcpClient::Stop() {
    const std::shared_ptr<Connection> connection = connection_.Get();
    if (!connection) return true;
    connection->binding.CleanupSslContext(connection->clientHandle);
    return connection->binding.Stop(connection->clientHandle);
}

bool TcpClient::Destory() {
    std::shared_ptr<Connection> connection = connection_.Take();
    if (!connection) return true;
    // Stopping first makes the other holders let go soon: a send under way fails at once, and
    // the worker ends (unless this runs inside one of its callbacks).
    connection->binding.CleanupSslContext(connection->clientHandle);
    connection->binding.Stop(connection->clientHandle);
    connection.reset();
    return true;
}

bool TcpClient::Send(const std::vector<unsigned char>& bytes) {
    const std::shared_ptr<Connection> connection = connection_.Get();
    if (!connection) {
        SetLastError(kSendNoClient);
        return false;
    }
    const OrvekHandle client = connection->clientHandle;
    if (!connection->binding.IsConnected(client)) {
        SetLastError(kSendDisconnected);
        return false;
    }
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX) ||
        !connection->binding.Send(client, bytes.data(), static_cast<int>(bytes.size()))) {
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
