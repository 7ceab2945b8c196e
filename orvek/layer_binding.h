// The socket layer (libpacksocket.so), loaded at the first call of one of its functions and
// bound function by function. The library is looked for first in liborvek's own folder, then by
// the system's normal search. A missing library or function ends the process: liborvek has no
// window, so the message naming both goes to standard error.
#pragma once

#include <atomic>

#include "orvek/packsocket/pack_socket.h"

namespace orvek {

inline constexpr const char* kLayerFileName = "libpacksocket.so";

// The address of function `name` of the layer; never returns without one.
void* BindLayerFunction(const char* name);

namespace layer_slots {
// clang-format off
#define ORVEK_LAYER_FUNCTIONS(X)                                                             \
    X(Create_HP_TcpPackClientListener) X(HP_Set_FN_Client_OnReceive)                         \
    X(HP_Set_FN_Client_OnClose) X(HP_Set_FN_Client_OnConnect) X(Create_HP_TcpPackClient)     \
    X(HP_Client_Start) X(HP_TcpPackClient_SetMaxPackSize) X(HP_Client_IsConnected)           \
    X(HP_Client_Send) X(HP_SSLClient_CleanupSSLContext) X(HP_Client_Stop)                    \
    X(Destroy_HP_TcpPackClient) X(Destroy_HP_TcpPackClientListener) X(Create_HP_ThreadPool)  \
    X(HP_ThreadPool_Start) X(HP_ThreadPool_Stop) X(Destroy_HP_ThreadPool)                    \
    X(Create_HP_SocketTaskObj) X(HP_ThreadPool_Submit_Task) X(Destroy_HP_SocketTaskObj)
// clang-format on
#define ORVEK_LAYER_SLOT(fn) inline std::atomic<void*> fn{nullptr};
ORVEK_LAYER_FUNCTIONS(ORVEK_LAYER_SLOT)
#undef ORVEK_LAYER_SLOT
}  // namespace layer_slots

// Bound once; two threads binding at once store the same address.
template <typename Fn>
Fn Bound(std::atomic<void*>& slot, const char* name) {
    void* address = slot.load(std::memory_order_acquire);
    if (!address) {
        address = BindLayerFunction(name);
        slot.store(address, std::memory_order_release);
    }
    return reinterpret_cast<Fn>(address);
}

}  // namespace orvek

// The layer's function `fn`, bound at its first use: ORVEK_LAYER(HP_Client_Stop)(client).
#define ORVEK_LAYER(fn) ::orvek::Bound<decltype(&::fn)>(::orvek::layer_slots::fn, #fn)
