// How the process's allocator hands out large blocks.
#pragma once

namespace process_memory {

// Blocks of kLargeBlock bytes or more get mappings of their own, given back to the system
// when freed. glibc starts so, but raises that size to the size of each such block freed: after
// the start has freed its decoded pictures and the catalogues' file texts, every later block up
// to a few megabytes comes from the heaps, and once freed stays there as memory the process
// keeps. Call it first thing in main, before other threads run. A no-op where the allocator is
// not glibc's own (under a sanitizer, on another C library).
inline constexpr int kLargeBlock = 128 * 1024;
void KeepLargeBlocksApart();

}  // namespace process_memory
