// The message readers over arbitrary bytes: none may read outside the pack, and what they
// report must agree with each other.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "orvek/message_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using orvek::MessageCodec;
    // An exact-size copy, so that the sanitizer sees a read one byte past the end.
    auto* pack = static_cast<unsigned char*>(std::malloc(size ? size : 1));
    if (size) std::memcpy(pack, data, size);
    const orvek::Bytes bytes(pack, size);

    const std::int32_t key =
        size >= 4 ? static_cast<std::int32_t>(data[size - 1] * 0x01010101u) : 0;
    MessageCodec::GetHeader(bytes);
    const auto text = MessageCodec::ReadText(bytes);
    const auto body = MessageCodec::ReadData(bytes);
    const auto verified = MessageCodec::Getwb(bytes, key);
    MessageCodec::IsUnexpired(bytes);
    if (!text.empty() || !body.empty()) {
        // Both lie inside the pack, after the head.
        const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
        if (!text.empty() && (begin < pack + 36 || begin + text.size() > pack + size)) std::abort();
        if (!body.empty() && (body.data() < pack + 36 || body.data() + body.size() > pack + size))
            std::abort();
    }
    if (!verified.empty() && verified != text) std::abort();
    // A message rebuilt from what was read verifies with the key it was built with.
    const auto rebuilt = MessageCodec::BuildMessageAt(MessageCodec::ReadTimestamp(bytes), 1, key,
                                                      text, body, -1, 0, 0);
    if (!MessageCodec::VerifyCheck(rebuilt, key) || MessageCodec::ReadText(rebuilt) != text)
        std::abort();
    std::free(pack);
    return 0;
}
