// The fifteen functions liborvek exports, over its process-wide objects. Each converts its C
// arguments (NULL text = empty; NULL data or a length <= 0 = no bytes), runs the operation and
// hands a text result back as a caller-freed block.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "orvek/gbk_text.h"
#include "orvek/machine_id.h"
#include "orvek/message_codec.h"
#include "orvek/orvek_api.h"
#include "orvek/par_packet.h"
#include "orvek/task_pool.h"
#include "orvek/tcp_client.h"

static_assert(sizeof(TSocketTask) == 8 * sizeof(void*), "eight pointer-width words");

namespace {

// Made while the library loads, before any export can run; freed when it is unloaded.
orvek::TcpClient gClient;
orvek::Par gPacket;
orvek::TPool gPool;

// Runs one export's body. No C++ exception may cross into a C caller: one that escapes (memory
// running out while texts are copied, a file-system error of the disk walk) gives the
// export's documented failure value instead.
template <typename Result, typename Body>
Result Guarded(Result failure, Body body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

// Bytes handed in by pointer and length, read in place.
orvek::Bytes InputBytes(const unsigned char* bytes, int length) {
    if (!bytes || length <= 0) return {};
    return {bytes, static_cast<std::size_t>(length)};
}

}  // namespace

extern "C" {

int Orvek_TcpClient_Start(const char* host, int port, int async, OrvekOnReceive onReceive,
                          OrvekOnClose onClose, OrvekOnConnect onConnect, int maxPackSwitch) {
    return Guarded(0, [&] {
        return gClient.Start(orvek::TextArgument(host), port, async != 0, onReceive, onClose,
                             onConnect, maxPackSwitch)
                   ? 1
                   : 0;
    });
}

int Orvek_TcpClient_Stop(void) {
    return Guarded(0, [&] { return gClient.Stop() ? 1 : 0; });
}

int Orvek_TcpClient_Destory(void) {
    return Guarded(1, [&] { return gClient.Destory() ? 1 : 0; });
}

int Orvek_TcpClient_SendResponse(int header, int checkKey, const char* text,
                                 const unsigned char* data, int dataLength, int lifetime, int id,
                                 int bc) {
    return Guarded(0, [&] {
        const std::string ownText = orvek::TextArgument(text);
        const orvek::Bytes bytes = InputBytes(data, dataLength);
        const std::vector<unsigned char> ownData(bytes.begin(), bytes.end());
        return gClient.SendResponse(header, checkKey, ownText, ownData, lifetime, id, bc) ? 1 : 0;
    });
}

int Orvek_TcpClient_GetHeader(const unsigned char* pack, int packLength) {
    return Guarded(0, [&] { return orvek::MessageCodec::GetHeader(InputBytes(pack, packLength)); });
}

char* Orvek_TcpClient_Getwb(const unsigned char* pack, int packLength, int checkKey) {
    return Guarded(static_cast<char*>(nullptr), [&] {
        return orvek::NewResultBlock(
            orvek::MessageCodec::Getwb(InputBytes(pack, packLength), checkKey));
    });
}

int Orvek_TPool_Start(int threadCount, int maxQueueSize, int rejectedPolicy, int stackSize) {
    return Guarded(0, [&] {
        return gPool.Start(threadCount, maxQueueSize, rejectedPolicy, stackSize) ? 1 : 0;
    });
}

int Orvek_TPool_Close(int waitMs) {
    return Guarded(0, [&] { return gPool.Close(waitMs) ? 1 : 0; });
}

int Orvek_TPool_SubTSocketTask(OrvekTaskFn taskFn, OrvekHandle sender, OrvekConnId connId,
                               const unsigned char* buf, int bufLength, int bufType,
                               intptr_t wParam, intptr_t lParam, int waitMs) {
    return Guarded(0, [&] {
        return gPool.SubTSocketTask(taskFn, sender, connId, buf, bufLength, bufType, wParam, lParam,
                                    waitMs)
                   ? 1
                   : 0;
    });
}

int Orvek_Par_Initialize(void) {
    return Guarded(0, [&] {
        gPacket.Initialize();
        return 1;
    });
}

int Orvek_Par_Add(const char* value, int type) {
    return Guarded(0, [&] {
        gPacket.Add(orvek::TextArgument(value), type);
        return 1;
    });
}

char* Orvek_Par_GetCode(void) {
    return Guarded(static_cast<char*>(nullptr),
                   [&] { return orvek::NewResultBlock(gPacket.GetCode()); });
}

char* Orvek_Mivo_GetHardId(void) {
    return Guarded(static_cast<char*>(nullptr),
                   [&] { return orvek::NewResultBlock(orvek::ReadHardId(orvek::MachineRoots{})); });
}

int Orvek_Mivo_LocalFree(void* block) {
    std::free(block);
    return 1;
}

int Orvek_Mivo_NumberOfCPU(void) {
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count < 1 ? 1 : static_cast<int>(count);
}

}  // extern "C"
