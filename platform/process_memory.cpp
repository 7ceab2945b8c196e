#include "platform/process_memory.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace process_memory {

void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
    // Setting the size also stops glibc from raising it (and the heap trim threshold) later.
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

}  // namespace process_memory
