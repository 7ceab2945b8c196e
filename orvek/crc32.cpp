#include "orvek/crc32.h"

#include <array>
#include <cstring>

namespace orvek {
namespace {

using Tables = std::array<std::array<std::uint32_t, 256>, 16>;

// tables[0] is the published byte-at-a-time table; tables[k][b] is the CRC state after byte b
// followed by k zero bytes, so sixteen lookups advance the state by sixteen bytes at once.
constexpr Tables MakeTables() {
    Tables t{};
    for (std::uint32_t b = 0; b < 256; ++b) {
        std::uint32_t c = b;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][b] = c;
    }
    for (std::size_t k = 1; k < 16; ++k)
        for (std::size_t b = 0; b < 256; ++b)
            t[k][b] = (t[k - 1][b] >> 8) ^ t[0][t[k - 1][b] & 0xFF];
    return t;
}

constexpr Tables kTables = MakeTables();

inline std::uint32_t Load32(const unsigned char* p) {
    // Little-endian word; x86-64 loads it in one instruction.
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

}  // namespace

std::uint32_t Crc32(std::uint32_t crc, const unsigned char* bytes, std::size_t count) {
    const auto& t = kTables;
    std::uint32_t c = ~crc;
    while (count >= 16) {
        const std::uint32_t a = Load32(bytes) ^ c;
        const std::uint32_t b = Load32(bytes + 4);
        const std::uint32_t d = Load32(bytes + 8);
        const std::uint32_t e = Load32(bytes + 12);
        c = t[15][a & 0xFF] ^ t[14][(a >> 8) & 0xFF] ^ t[13][(a >> 16) & 0xFF] ^ t[12][a >> 24] ^
            t[11][b & 0xFF] ^ t[10][(b >> 8) & 0xFF] ^ t[9][(b >> 16) & 0xFF] ^ t[8][b >> 24] ^
            t[7][d & 0xFF] ^ t[6][(d >> 8) & 0xFF] ^ t[5][(d >> 16) & 0xFF] ^ t[4][d >> 24] ^
            t[3][e & 0xFF] ^ t[2][(e >> 8) & 0xFF] ^ t[1][(e >> 16) & 0xFF] ^ t[0][e >> 24];
        bytes += 16;
        count -= 16;
    }
    while (count-- > 0) c = t[0][(c ^ *bytes++) & 0xFF] ^ (c >> 8);
    return ~c;
}

}  // namespace orvek
