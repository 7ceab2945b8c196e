/*
 * Strips spaces from GBK bytes one character at a time, and copies results into malloc blocks for
 * callers that free them.
 */
#include "orvek/gbk_text.h"

#include <cstdlib>
#include <cstring>

namespace orvek {

std::string RemoveSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A lead byte at the very end gets trail 0, which IsGbkPair rejects, so it is kept as a
        // single byte.
        const auto trail = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (IsGbkPair(c, trail)) {
            if (!(c == 0xA1 && trail == 0xA1)) out.append(text.substr(i, 2));
            i += 2;
            continue;
        }
        if (c != 0x20) out.push_back(static_cast<char>(c));
        ++i;
    }
    return out;
}

char* NewResultBlock(std::string_view text) {
    // Even an empty text gets a block, of two zero bytes, so NULL means only that malloc failed.
    auto* block = static_cast<char*>(std::malloc(text.size() + 2));
    if (!block) return nullptr;
    if (!text.empty()) std::memcpy(block, text.data(), text.size());
    block[text.size()] = '\0';
    block[text.size() + 1] = '\0';
    return block;
}

}  // namespace orvek
