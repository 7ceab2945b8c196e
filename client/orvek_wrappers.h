// The program's wrappers over liborvek: the task pool, the message client and the parameter
// packet. They keep no state of their own (the library holds one pool, one client and one
// packet for the process), so every object of a class reaches the same library object and any
// thread may use them as the library's own rules allow (orvek/orvek_api.h).
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "orvek/orvek_api.h"

// Copies a text result of the library into a program text and frees the block exactly once.
// NULL reads as the empty text.
QString TakeDllText(char* block);
// The same, keeping the text's GBK bytes as they came (up to the NUL).
QByteArray TakeDllTextBytes(char* block);
// The machine identifier (empty when none is found).
QString GetHardIdText();

class OrvekTPool {
public:
    // The server's first burst is the most the program ever has in hand at once: the hello's
    // reply, the launcher data and four catalogues. More threads than that would only wait.
    static constexpr int kMostThreads = 6;
    // threadCount defaults to 2 x the processor count + 2, at most kMostThreads.
    bool Start(std::optional<int> threadCount = std::nullopt, int maxQueueSize = 0,
               int rejectedPolicy = 1, int stackSize = 0) const;
    bool Close(int waitMs = 1000) const;
    // bufType 0: the task gets its own copy of buf, so buf may go once this returns.
    bool SubTSocketTask(OrvekTaskFn taskFn, OrvekHandle sender, OrvekConnId connId,
                        const unsigned char* buf, int bufLength, int bufType = 0,
                        intptr_t wParam = 0, intptr_t lParam = 0, int waitMs = -1) const;
    // A copy of the record at `task` (all zero for NULL), owned by the caller.
    static TSocketTask GetTSocketTask(const TSocketTask* task);
};

class OrvekTcpClient {
public:
    // The outcome of an asynchronous start arrives as onConnect or onClose.
    bool Start(const QString& host, int port, bool async, OrvekOnReceive onReceive,
               OrvekOnClose onClose, OrvekOnConnect onConnect, int maxPackSwitch = 1) const;
    bool Stop() const;
    bool Destory() const;
    // One message: the text travels as GBK; lifetime 0 never expires.
    bool SendResponse(int header, int checkKey, const QString& text = QString(),
                      const QByteArray& data = QByteArray(), int lifetime = 0, int id = 0,
                      int bc = 0) const;
    // The kind of a received pack; 0 when it is not a message. Only a hint until the text is
    // verified.
    int GetHeader(const unsigned char* pack, int length) const;
    // The verified, current text of a received pack as its GBK bytes; empty otherwise.
    QByteArray Getwb(const unsigned char* pack, int length, int checkKey) const;
};

// A parameter packet; a new object starts a new packet.
class OrvekPar {
public:
    OrvekPar();
    void Initialize() const;
    void Add(const QString& value, int type) const;
    QString GetCode() const;
};

// The program-wide wrappers, alive from CreateLinkObjects to DestroyLinkObjects (link_callbacks.h).
extern OrvekTPool* gThreadPool;
extern OrvekTcpClient* gTcpClient;
