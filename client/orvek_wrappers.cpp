/*
 * Turns the flat functions of the bound table into calls with Qt types. Outgoing text is encoded
 * to GBK in a buffer that lives until the library call returns, and incoming text blocks pass
 * through TakeDllTextBytes, which copies and then frees them. Results that report success become
 * bool by comparison with 1, so any other value reads as failure.
 */
#include "orvek_wrappers.h"

#include <algorithm>

#include "orvek_binding.h"
#include "platform/gbk.h"

using orvek::Api;

OrvekTPool* gThreadPool = nullptr;
OrvekTcpClient* gTcpClient = nullptr;

QByteArray TakeDllTextBytes(char* block) {
    if (!block) return QByteArray();
    QByteArray text(block);  // up to the NUL
    // The array holds its own deep copy by now; freeing the block any earlier would leave that
    // copy reading released memory.
    Api().Orvek_Mivo_LocalFree(block);
    return text;
}

QString TakeDllText(char* block) {
    return gbk::Decode(TakeDllTextBytes(block));
}

QString GetHardIdText() {
    return TakeDllText(Api().Orvek_Mivo_GetHardId());
}

bool OrvekTPool::Start(std::optional<int> threadCount, int maxQueueSize, int rejectedPolicy,
                       int stackSize) const {
    // One processor gives 4 threads and two give 6; eight would give 18 and are cut to 6. An
    // explicit threadCount is passed on without the cap.
    const int threads =
        threadCount ? *threadCount : std::min(2 * Api().Orvek_Mivo_NumberOfCPU() + 2, kMostThreads);
    return Api().Orvek_TPool_Start(threads, maxQueueSize, rejectedPolicy, stackSize) == 1;
}

bool OrvekTPool::Close(int waitMs) const {
    return Api().Orvek_TPool_Close(waitMs) == 1;
}

bool OrvekTPool::SubTSocketTask(OrvekTaskFn taskFn, OrvekHandle sender, OrvekConnId connId,
                                const unsigned char* buf, int bufLength, int bufType,
                                intptr_t wParam, intptr_t lParam, int waitMs) const {
    return Api().Orvek_TPool_SubTSocketTask(taskFn, sender, connId, buf, bufLength, bufType, wParam,
                                            lParam, waitMs) == 1;
}

TSocketTask OrvekTPool::GetTSocketTask(const TSocketTask* task) {
    TSocketTask copy{};
    if (task) copy = *task;
    return copy;
}

bool OrvekTcpClient::Start(const QString& host, int port, bool async, OrvekOnReceive onReceive,
                           OrvekOnClose onClose, OrvekOnConnect onConnect,
                           int maxPackSwitch) const {
    // A named local keeps the encoded host alive through the call; its pointer ends with this
    // function, also for an async start.
    const QByteArray hostBytes = gbk::Encode(host);
    return Api().Orvek_TcpClient_Start(hostBytes.constData(), port, async ? 1 : 0, onReceive,
                                       onClose, onConnect, maxPackSwitch) == 1;
}

bool OrvekTcpClient::Stop() const {
    return Api().Orvek_TcpClient_Stop() == 1;
}

bool OrvekTcpClient::Destory() const {
    return Api().Orvek_TcpClient_Destory() == 1;
}

bool OrvekTcpClient::SendResponse(int header, int checkKey, const QString& text,
                                  const QByteArray& data, int lifetime, int id, int bc) const {
    const QByteArray textBytes = gbk::Encode(text);
    // An empty QByteArray still has a non-null constData(), so "no data" is turned into a null
    // pointer with length 0 explicitly. The text goes without a length and therefore ends at its
    // first NUL.
    const auto* dataBytes =
        data.isEmpty() ? nullptr : reinterpret_cast<const unsigned char*>(data.constData());
    return Api().Orvek_TcpClient_SendResponse(header, checkKey, textBytes.constData(), dataBytes,
                                              int(data.size()), lifetime, id, bc) == 1;
}

int OrvekTcpClient::GetHeader(const unsigned char* pack, int length) const {
    return Api().Orvek_TcpClient_GetHeader(pack, length);
}

QByteArray OrvekTcpClient::Getwb(const unsigned char* pack, int length, int checkKey) const {
    // A null block and an empty text both come back as empty bytes; DeclaresEmptyText
    // (link_callbacks.h) tells the two cases apart.
    return TakeDllTextBytes(Api().Orvek_TcpClient_Getwb(pack, length, checkKey));
}

OrvekPar::OrvekPar() {
    // This resets the one packet all objects share, so read GetCode() before constructing another
    // OrvekPar.
    Initialize();
}

void OrvekPar::Initialize() const {
    Api().Orvek_Par_Initialize();
}

void OrvekPar::Add(const QString& value, int type) const {
    Api().Orvek_Par_Add(gbk::Encode(value).constData(), type);
}

QString OrvekPar::GetCode() const {
    return TakeDllText(Api().Orvek_Par_GetCode());
}
