// A socket layer that lacks most of its functions, for the binding's failure path.
#include "orvek/packsocket/pack_socket.h"

extern "C" OrvekHandle Create_HP_ThreadPool(void) {
    return 1;
}
