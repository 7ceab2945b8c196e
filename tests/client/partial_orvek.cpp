// A stand-in for liborvek that lacks one export, to show how the program reacts.
#include "orvek/orvek_api.h"

extern "C" {
// C linkage keeps the symbol names exactly as written. The bodies do no work, as the presence of
// the names is what counts.
int Orvek_Mivo_NumberOfCPU(void) {
    return 1;
}
int Orvek_Mivo_LocalFree(void*) {
    return 1;
}
// Nothing is allocated here, so Orvek_Mivo_LocalFree can ignore its argument.
char* Orvek_Mivo_GetHardId(void) {
    return nullptr;
}
int Orvek_TPool_Start(int, int, int, int) {
    return 1;
}
int Orvek_TPool_Close(int) {
    return 1;
}
int Orvek_TPool_SubTSocketTask(OrvekTaskFn, OrvekHandle, OrvekConnId, const unsigned char*, int,
                               int, intptr_t, intptr_t, int) {
    return 0;
}
// The three callbacks are neither kept nor called, so no connect, receive or close event ever
// comes from this library.
int Orvek_TcpClient_Start(const char*, int, int, OrvekOnReceive, OrvekOnClose, OrvekOnConnect,
                          int) {
    return 0;
}
int Orvek_TcpClient_Stop(void) {
    return 1;
}
int Orvek_TcpClient_Destory(void) {
    return 1;
}
int Orvek_TcpClient_SendResponse(int, int, const char*, const unsigned char*, int, int, int, int) {
    return 0;
}
int Orvek_TcpClient_GetHeader(const unsigned char*, int) {
    return 0;
}
// Orvek_TcpClient_Getwb is missing.
int Orvek_Par_Initialize(void) {
    return 0;
}
int Orvek_Par_Add(const char*, int) {
    return 0;
}
char* Orvek_Par_GetCode(void) {
    return nullptr;
}
}
