// Pack reassembly over arbitrary streams cut at arbitrary points: the packs delivered, and the
// framing error, never depend on how the stream was split into reads.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "orvek/packsocket/pack_framing.h"

namespace {

struct Outcome {
    std::vector<std::vector<unsigned char>> packs;
    bool ok = true;
};

Outcome Feed(const std::uint8_t* stream, std::size_t size, const std::uint8_t* cuts,
             std::size_t cutCount, std::uint32_t maxPack) {
    packsocket::PackReassembler r;
    Outcome out;
    std::size_t pos = 0, i = 0;
    while (pos < size && out.ok) {
        std::size_t read = cutCount ? 1 + cuts[i++ % cutCount] : size;
        if (read > size - pos) read = size - pos;
        out.ok = r.Feed(stream + pos, read, maxPack, [&](const unsigned char* b, std::size_t n) {
            out.packs.emplace_back(b, b + n);
            return true;
        });
        pos += read;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // First byte: how many of the following bytes give read sizes; a small limit keeps the
    // declared lengths reachable.
    const std::size_t cutCount = data[0] % 16;
    if (size < 1 + cutCount) return 0;
    const std::uint8_t* cuts = data + 1;
    const std::uint8_t* stream = data + 1 + cutCount;
    const std::size_t streamSize = size - 1 - cutCount;
    constexpr std::uint32_t kMaxPack = 4096;
    const Outcome whole = Feed(stream, streamSize, nullptr, 0, kMaxPack);
    const Outcome pieces = Feed(stream, streamSize, cuts, cutCount, kMaxPack);
    if (whole.ok != pieces.ok || whole.packs != pieces.packs) std::abort();
    for (const auto& p : whole.packs)
        if (p.size() > kMaxPack) std::abort();
    return 0;
}
