/* liborvek: the message link of 筑算伴 (message codec, TCP pack client, task pool,
 * parameter packet, machine identifier).
 *
 * This one header is shared by the program (which loads liborvek.so with dlopen and binds each
 * function with dlsym; it never links against it), by liborvek itself and by the pack-socket
 * layer that liborvek loads in turn. It needs nothing beyond the C standard headers.
 *
 * Conventions of every function below
 * - C linkage, the platform's normal calling convention. int results that mean yes/no are
 *   1 (success, true) or 0 (failure, false). No function raises an error or lets a C++
 *   exception out: failures (running out of memory included) come back as 0, as a NULL text
 *   result or as an empty text result.
 * - Handles, connection ids, task parameters and callbacks are pointer-width; counts, ports,
 *   flags and message fields are int (32-bit).
 * - Texts are NUL-terminated GBK (code page 936). A NULL text pointer means the empty text.
 *   Input buffers are only read during the call; the library keeps no pointer to them.
 * - Text results are blocks allocated by the library: the text's bytes, a NUL, one spare byte.
 *   The block belongs to the caller from the moment the function returns and must be freed
 *   exactly once with Orvek_Mivo_LocalFree. A NULL result (out of memory) reads as the empty
 *   text. An empty result is a valid 2-byte block and must be freed too.
 * - The library keeps one client, one pool and one parameter packet for the whole process.
 *   The client and the pool guard their own lifetime: a call that uses one of them holds it,
 *   so another thread's Destory or Start never frees it under that call. Which thread may call
 *   what is given per function.
 */
#ifndef ORVEK_ORVEK_API_H
#define ORVEK_ORVEK_API_H

#include <stdint.h>

#if defined(__GNUC__)
#define ORVEK_EXPORT __attribute__((visibility("default")))
#else
#define ORVEK_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Opaque pointer-width handle of the socket layer: a client, its listener or a pool. 0 = none. */
typedef uintptr_t OrvekHandle;
/* Number of one connection of a client; a new one for every start of the client. */
typedef uintptr_t OrvekConnId;

/* What a client was doing when its connection failed or ended (OnClose's operation). */
enum {
    ORVEK_OP_UNKNOWN = 0,
    ORVEK_OP_CONNECT = 1, /* the connection could not be made */
    ORVEK_OP_SEND = 2,    /* a send failed */
    ORVEK_OP_RECEIVE = 3, /* reading failed, or the peer broke the pack framing */
    ORVEK_OP_CLOSE = 4    /* the peer closed the connection */
};

/* Callbacks of the pack client. All three run on the client's own worker thread, one at a time
 * and in this order over one connection: OnConnect once, then OnReceive once per received pack,
 * then OnClose at most once (when the connection fails or the peer ends it; a Stop asked for by
 * the caller calls none). They may call Orvek_TcpClient_SendResponse. Results: 0 = handled; the
 * client does not otherwise act on them.
 *
 * OnReceive's data is the body of exactly one pack as the peer sent it; it is valid only during
 * the call (copy it, for example by submitting a task with bufType 0). */
typedef intptr_t (*OrvekOnConnect)(OrvekHandle sender, OrvekConnId connId);
typedef intptr_t (*OrvekOnReceive)(OrvekHandle sender, OrvekConnId connId,
                                   const unsigned char* data, int length);
typedef intptr_t (*OrvekOnClose)(OrvekHandle sender, OrvekConnId connId, int operation,
                                 int errorCode);

typedef struct TSocketTask TSocketTask;
/* A task function: runs on a pool thread with the address of its record, which (with its copy
 * of the bytes) belongs to the pool and lives until the function returns. */
typedef void (*OrvekTaskFn)(TSocketTask* task);

/* The record of one socket task: eight pointer-width words. Whoever copies it copies
 * sizeof(TSocketTask) bytes. */
struct TSocketTask {
    OrvekTaskFn taskFn;       /* the task function */
    OrvekHandle sender;       /* the client that received the bytes */
    OrvekConnId connId;       /* its connection */
    const unsigned char* buf; /* the task's bytes (NULL when there are none) */
    intptr_t bufLength;       /* their count */
    intptr_t bufType;         /* ORVEK_TASK_COPY: buf is the task's own copy */
    intptr_t wParam;          /* two values of the caller's */
    intptr_t lParam;
};

/* bufType of a task: 0 = the task holds its own copy of the bytes; any other value = the task
 * refers to the caller's bytes, which the caller keeps alive until the task has run. */
enum { ORVEK_TASK_COPY = 0 };

/* ---- The exports -------------------------------------------------------------------------
 * Every function of the library, written once in this list: X(name, result, (parameters)).
 * The declarations below, the library's version script, the program's binding and the tests
 * are all made from it, so a function is added or renamed here and nowhere else.
 *
 * Message client. Every message is one PackMessage (36-byte head, text, data) carried as one
 * pack:
 *   offset 0 magic 0x3673A3FF | 4 header | 8 check | 12 timestamp | 16 lifetime | 20 id | 24 bc
 *   | 28 textLength | 32 dataLength | 36 text bytes | data bytes   (32-bit little-endian fields)
 * check binds key, timestamp, text and data; the key never travels. timestamp counts seconds
 * from the local wall-clock time 1970-01-01 08:00:00; a negative lifetime never expires.
 *
 * Parameter packet: a compact JSON text built one parameter at a time: {"par":{}} after
 * Initialize, {"par":[{"value":"V1","type":T1},...]} after Add calls. Build and take one packet
 * on one thread at a time. */
/* clang-format off */
#define ORVEK_EXPORT_LIST(X)                                                                      \
    /* Starts the client towards host:port (every ASCII and full-width space is removed from   \
     * host). A client that exists already is stopped and destroyed first. async 1: returns as \
     * soon as the connection is under way; its outcome arrives as onConnect or onClose.       \
     * async 0: returns after the connection is made (1) or has failed (0, no callback); a     \
     * Stop from another thread meanwhile ends the attempt. maxPackSwitch 1 raises the largest \
     * pack accepted from 256 KiB to 0x3FFFFF bytes. Call from one controlling thread (the     \
     * GUI), not from a callback. Result: 1 when the start succeeded. */                       \
    X(Orvek_TcpClient_Start, int,                                                                 \
      (const char* host, int port, int async, OrvekOnReceive onReceive, OrvekOnClose onClose,     \
       OrvekOnConnect onConnect, int maxPackSwitch))                                              \
    /* Closes the connection and waits for the worker thread to finish its callback (unless    \
     * called from inside a callback). The client stays for Destory. 1 = stopped; 1 without a  \
     * client. Any thread; several at once each return once the worker has ended. */           \
    X(Orvek_TcpClient_Stop, int, (void))                                                          \
    /* Stops (as Stop) and frees the client. Always 1. (The name is spelled so.) A send that   \
     * another thread has under way finishes first (it fails, the connection being closed);    \
     * the client is freed when the last such call has returned. Any thread. */                \
    X(Orvek_TcpClient_Destory, int, (void))                                                       \
    /* Builds one PackMessage (timestamp now; lifetime 0 is written as -1, never expiring) and \
     * sends it as one pack. text may be NULL (empty); data may be NULL or dataLength <= 0 (no \
     * bytes). Safe from inside the callbacks and from other threads: sends never interleave,  \
     * and a Stop or Destory meanwhile only makes the send fail. 1 = sent; 0 = no client, not  \
     * connected, or the send failed. */                                                       \
    X(Orvek_TcpClient_SendResponse, int,                                                          \
      (int header, int checkKey, const char* text, const unsigned char* data, int dataLength,    \
       int lifetime, int id, int bc))                                                             \
    /* The message kind of a received pack, or 0 when it is not a message. Not covered by      \
     * check: act only on a text that Getwb verified. Reads the pack in place; any thread. */  \
    X(Orvek_TcpClient_GetHeader, int, (const unsigned char* pack, int packLength))               \
    /* The text of a received message when its check matches checkKey and it has not expired, \
     * else the empty text. Text result (free with Orvek_Mivo_LocalFree). Reads the pack in    \
     * place; any thread. */                                                                   \
    X(Orvek_TcpClient_Getwb, char*, (const unsigned char* pack, int packLength, int checkKey))   \
    /* Starts the pool with threadCount threads (at least 1). maxQueueSize 0 = no limit on     \
     * waiting tasks; rejectedPolicy 1 = a submit to a full queue waits for room, any other    \
     * value refuses it; stackSize 0 = the default stack, else bytes. A pool that exists       \
     * already is stopped (its waiting tasks dropped, its running tasks waited for, submits    \
     * under way refused) and replaced. Call from the controlling thread, never from a task.   \
     * 1 = started. */                                                                         \
    X(Orvek_TPool_Start, int, (int threadCount, int maxQueueSize, int rejectedPolicy,            \
                               int stackSize))                                                    \
    /* Stops the pool: no more submits, waiting tasks dropped, running tasks waited for at     \
     * most waitMs ms (-1 = no limit). 0 without a pool or when a task outlived the wait,      \
     * else 1. */                                                                              \
    X(Orvek_TPool_Close, int, (int waitMs))                                                       \
    /* Pauses 5 ms, then queues taskFn for a pool thread with a record of these values.        \
     * bufType ORVEK_TASK_COPY copies bufLength bytes of buf now, so buf may go right after    \
     * the call (a NULL buf or a length <= 0 gives no bytes). waitMs bounds the wait for room  \
     * (-1 = no limit). 1 = queued; 0 = no pool, pool stopped, replaced meanwhile or full (the \
     * task will not run). Any thread. */                                                      \
    X(Orvek_TPool_SubTSocketTask, int,                                                            \
      (OrvekTaskFn taskFn, OrvekHandle sender, OrvekConnId connId, const unsigned char* buf,      \
       int bufLength, int bufType, intptr_t wParam, intptr_t lParam, int waitMs))                 \
    /* Starts a new, empty packet. The result carries no meaning. */                           \
    X(Orvek_Par_Initialize, int, (void))                                                          \
    /* Appends one parameter (value NULL = ""). The result carries no meaning. */              \
    X(Orvek_Par_Add, int, (const char* value, int type))                                          \
    /* The packet as text ({} before any Initialize or Add). Text result. */                   \
    X(Orvek_Par_GetCode, char*, (void))                                                           \
    /* The serial number of the machine's first disk, spaces removed; empty when none is       \
     * found. Text result. Any thread. */                                                      \
    X(Orvek_Mivo_GetHardId, char*, (void))                                                        \
    /* Frees a text result of this library. NULL is accepted. Returns 1. Any thread. */        \
    X(Orvek_Mivo_LocalFree, int, (void* block))                                                   \
    /* The number of online processors, at least 1. */                                        \
    X(Orvek_Mivo_NumberOfCPU, int, (void))
/* clang-format on */

#define ORVEK_DECLARE_EXPORT(name, result, parameters) ORVEK_EXPORT result name parameters;
ORVEK_EXPORT_LIST(ORVEK_DECLARE_EXPORT)
#undef ORVEK_DECLARE_EXPORT

#ifdef __cplusplus
}
#endif

#endif /* ORVEK_ORVEK_API_H */
