/* libpacksocket: the TCP pack client and thread pool under liborvek.
 *
 * liborvek loads this library with dlopen and binds each of these twenty functions by name, so
 * the names and forms below are fixed. Types and callbacks are those of orvek_api.h.
 *
 * Pack framing on the wire: a 4-byte little-endian header word, body length in its low 22 bits
 * and the header flag (always 0) in its high 10 bits, then the body. Each HP_Client_Send
 * reaches the peer as one pack; each pack received is handed to OnReceive whole.
 *
 * Threads: a client runs one worker thread per start, which connects, reads and calls the
 * listener's callbacks. A pool runs its own threads. Every function may be called from any
 * thread unless its comment says otherwise; none may be called after the handle is destroyed.
 */
#ifndef ORVEK_PACKSOCKET_PACK_SOCKET_H
#define ORVEK_PACKSOCKET_PACK_SOCKET_H

#include "orvek/orvek_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Largest pack body a client accepts by default, and the largest the header can carry. */
#define PACKSOCKET_DEFAULT_MAX_PACK 0x40000u
#define PACKSOCKET_LIMIT_MAX_PACK 0x3FFFFFu

/* ---- Pack client ---- */

/* A listener holds the three callbacks; 0 = failure. */
ORVEK_EXPORT OrvekHandle Create_HP_TcpPackClientListener(void);
/* Set before HP_Client_Start: a start takes the callbacks the listener holds at that moment. */
ORVEK_EXPORT void HP_Set_FN_Client_OnReceive(OrvekHandle listener, OrvekOnReceive fn);
ORVEK_EXPORT void HP_Set_FN_Client_OnClose(OrvekHandle listener, OrvekOnClose fn);
ORVEK_EXPORT void HP_Set_FN_Client_OnConnect(OrvekHandle listener, OrvekOnConnect fn);
/* A client bound to listener (which must outlive its starts); 0 = failure. */
ORVEK_EXPORT OrvekHandle Create_HP_TcpPackClient(OrvekHandle listener);
/* Connects to host:port (name or address; empty host fails). async 1: connects on the worker
 * thread and reports OnConnect or OnClose(ORVEK_OP_CONNECT); async 0: connects before returning
 * (0 on failure or when a Stop from another thread ends the attempt, no callback), then the
 * worker calls OnConnect; other threads may use the client meanwhile. 0 when already running. */
ORVEK_EXPORT int HP_Client_Start(OrvekHandle client, const char* host, int port, int async);
/* Largest pack body accepted from the peer and sent to it; 0 or above the header's limit gives
 * that limit. Takes effect for the next pack header read. */
ORVEK_EXPORT void HP_TcpPackClient_SetMaxPackSize(OrvekHandle client, unsigned int size);
/* 1 while the connection is established. */
ORVEK_EXPORT int HP_Client_IsConnected(OrvekHandle client);
/* Sends bytes as one pack (one write; sends from several threads never interleave).
 * 1 = all bytes handed to the system; 0 = not connected, too large, or the write failed. */
ORVEK_EXPORT int HP_Client_Send(OrvekHandle client, const unsigned char* bytes, int count);
/* This layer carries no TLS: nothing to clean up. */
ORVEK_EXPORT void HP_SSLClient_CleanupSSLContext(OrvekHandle client);
/* Closes the connection without OnClose and waits for the worker thread (unless called on it,
 * from inside a callback: the worker then ends when the callback returns). Several threads may
 * stop at once: each returns only once the worker has ended, and a synchronous start still
 * connecting has given up. 1 = stopped. */
ORVEK_EXPORT int HP_Client_Stop(OrvekHandle client);
/* Stops the client and frees it. Called inside a callback, the worker frees it when done. */
ORVEK_EXPORT void Destroy_HP_TcpPackClient(OrvekHandle client);
ORVEK_EXPORT void Destroy_HP_TcpPackClientListener(OrvekHandle listener);

/* ---- Thread pool ---- */

ORVEK_EXPORT OrvekHandle Create_HP_ThreadPool(void);
/* See Orvek_TPool_Start. 0 when running already, threadCount < 1 or a thread cannot start. */
ORVEK_EXPORT int HP_ThreadPool_Start(OrvekHandle pool, int threadCount, int maxQueueSize,
                                     int rejectedPolicy, int stackSize);
/* No more submits; waiting tasks dropped (records freed); running tasks waited for at most
 * waitMs ms (-1 = no limit). 1 = every pool thread has ended. Never from a task. */
ORVEK_EXPORT int HP_ThreadPool_Stop(OrvekHandle pool, int waitMs);
/* Stops the pool (waiting for running tasks without limit) and frees it. Never from a task. */
ORVEK_EXPORT void Destroy_HP_ThreadPool(OrvekHandle pool);
/* A task record (see TSocketTask); bufType ORVEK_TASK_COPY copies the bytes now. NULL taskFn or
 * no memory: NULL. */
ORVEK_EXPORT TSocketTask* Create_HP_SocketTaskObj(OrvekTaskFn taskFn, OrvekHandle sender,
                                                  OrvekConnId connId, const unsigned char* buf,
                                                  int bufLength, int bufType, intptr_t wParam,
                                                  intptr_t lParam);
/* 1: the pool owns the task, runs it once and then frees it. 0: refused (pool not running, or
 * its queue full after waitMs); the record stays the caller's to free. */
ORVEK_EXPORT int HP_ThreadPool_Submit_Task(OrvekHandle pool, TSocketTask* task, int waitMs);
ORVEK_EXPORT void Destroy_HP_SocketTaskObj(TSocketTask* task);

#ifdef __cplusplus
}
#endif

#endif /* ORVEK_PACKSOCKET_PACK_SOCKET_H */
