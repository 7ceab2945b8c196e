// Throughput of the message codec beside a plain CRC-32 pass over the same bytes (zlib), the
// bound it is held to: building and reading a message must each reach at least half of it.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdlib>
#include <string>

#include "orvek/gbk_text.h"
#include "orvek/message_codec.h"

namespace {

constexpr std::int32_t kKey = 0x5A5A1234;

std::string Text(std::size_t size) {
    return std::string(size, 'k');
}

void BM_ZlibCrc32(benchmark::State& state) {
    const std::string bytes = Text(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()),
                                       static_cast<uInt>(bytes.size())));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_BuildMessage(benchmark::State& state) {
    const std::string text = Text(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto message = orvek::MessageCodec::BuildMessage(1, kKey, text, {}, 0, 0, 0);
        benchmark::DoNotOptimize(message.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// As the Getwb export runs: verify, check the age, hand the text back in a caller-freed block.
void BM_Getwb(benchmark::State& state) {
    const auto message = orvek::MessageCodec::BuildMessage(
        1, kKey, Text(static_cast<std::size_t>(state.range(0))), {}, 0, 0, 0);
    for (auto _ : state) {
        char* block = orvek::NewResultBlock(orvek::MessageCodec::Getwb(message, kKey));
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ZlibCrc32)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(BM_BuildMessage)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(BM_Getwb)->Arg(1 << 10)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
