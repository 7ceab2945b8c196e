// Standard CRC-32 (reflected polynomial 0xEDB88320, initial value 0xFFFFFFFF, final inversion),
// the integrity sum under every message's check.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvek {

// Continues a CRC-32 over `count` more bytes; start with crc = 0. Crc32(Crc32(0, a), b) equals
// the CRC of a followed by b. Sixteen bytes per step through sixteen derived tables, so a
// 4 MiB message costs about as much as copying it twice.
std::uint32_t Crc32(std::uint32_t crc, const unsigned char* bytes, std::size_t count);

}  // namespace orvek
