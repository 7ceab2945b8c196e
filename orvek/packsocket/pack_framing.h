// Pack framing of the socket layer: a 4-byte little-endian header word (body length in the low
// 22 bits, header flag 0 in the high 10 bits) followed by the body, and the reassembly of packs
// from the byte stream as it arrives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace packsocket {

inline constexpr std::size_t kPackHeaderSize = 4;
inline constexpr std::uint32_t kPackLengthMask = 0x3FFFFF;
inline constexpr int kPackFlagShift = 22;

// The header word of a body of `length` bytes (length <= kPackLengthMask), little-endian.
void WritePackHeader(std::uint32_t length, unsigned char out[kPackHeaderSize]);

// Rebuilds whole packs from reads of any size: a header or body split over reads, several packs
// in one read. A header with a flag other than 0 or a length above the limit is a framing error:
// nothing is allocated for the declared length and no further pack is delivered.
class PackReassembler {
public:
    // onPack(const unsigned char* body, std::size_t length) -> bool: false stops delivery for
    // this read (the caller is shutting down); the rest of the read is dropped.
    // Returns false on a framing error, which is final.
    template <typename OnPack>
    bool Feed(const unsigned char* bytes, std::size_t count, std::uint32_t maxPack,
              OnPack&& onPack);

    bool Failed() const { return failed_; }
    // Bytes of an incomplete pack held back (header bytes included).
    std::size_t Pending() const { return headerHave_ + body_.size(); }

private:
    // Reads the header word once complete; false on a framing error.
    bool TakeHeader(std::uint32_t maxPack);

    unsigned char header_[kPackHeaderSize] = {};
    std::size_t headerHave_ = 0;
    bool inBody_ = false;
    std::uint32_t bodyLength_ = 0;
    std::vector<unsigned char> body_;
    bool failed_ = false;
};

template <typename OnPack>
bool PackReassembler::Feed(const unsigned char* bytes, std::size_t count, std::uint32_t maxPack,
                           OnPack&& onPack) {
    std::size_t pos = 0;
    while (!failed_ && pos < count) {
        if (!inBody_) {
            while (headerHave_ < kPackHeaderSize && pos < count)
                header_[headerHave_++] = bytes[pos++];
            if (headerHave_ < kPackHeaderSize) break;
            if (!TakeHeader(maxPack)) return false;
        }
        const std::size_t missing = bodyLength_ - body_.size();
        const std::size_t available = count - pos;
        if (body_.empty() && available >= missing) {
            // The whole body is in this read: hand it over without copying.
            const unsigned char* body = bytes + pos;
            pos += missing;
            inBody_ = false;
            headerHave_ = 0;
            if (!onPack(body, std::size_t{bodyLength_})) return true;
            continue;
        }
        const std::size_t take = available < missing ? available : missing;
        body_.insert(body_.end(), bytes + pos, bytes + pos + take);
        pos += take;
        if (body_.size() == bodyLength_) {
            std::vector<unsigned char> whole;
            whole.swap(body_);
            inBody_ = false;
            headerHave_ = 0;
            if (!onPack(whole.data(), whole.size())) return true;
        }
    }
    return !failed_;
}

}  // namespace packsocket
