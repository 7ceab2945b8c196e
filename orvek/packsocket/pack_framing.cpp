/*
 * Converts between a body length and the four header bytes: Feed calls TakeHeader once header_ is
 * full, then collects body bytes until it has bodyLength_ of them.
 */
#include "orvek/packsocket/pack_framing.h"

namespace packsocket {

void WritePackHeader(std::uint32_t length, unsigned char out[kPackHeaderSize]) {
    const std::uint32_t word = length & kPackLengthMask;  // flag bits stay 0
    out[0] = static_cast<unsigned char>(word);
    out[1] = static_cast<unsigned char>(word >> 8);
    out[2] = static_cast<unsigned char>(word >> 16);
    out[3] = static_cast<unsigned char>(word >> 24);
}

bool PackReassembler::TakeHeader(std::uint32_t maxPack) {
    const std::uint32_t word = std::uint32_t{header_[0]} | std::uint32_t{header_[1]} << 8 |
                               std::uint32_t{header_[2]} << 16 | std::uint32_t{header_[3]} << 24;
    const std::uint32_t flag = word >> kPackFlagShift;
    const std::uint32_t length = word & kPackLengthMask;
    // A word of 0x00400003 splits into flag 1 and length 3, so it fails whatever maxPack is.
    if (flag != 0 || length > maxPack) {
        failed_ = true;
        return false;
    }
    bodyLength_ = length;
    inBody_ = true;
    return true;
}

}  // namespace packsocket
