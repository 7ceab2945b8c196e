// Small helpers for GBK texts as the library receives and returns them.
#pragma once

#include <string>
#include <string_view>

namespace orvek {

// True when lead and trail form one GBK character (lead 81-FE, trail 40-FE except 7F).
inline bool IsGbkPair(unsigned char lead, unsigned char trail) {
    return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
}

// The text without its spaces: every ASCII space (0x20) and every full-width space (the GBK
// pair A1 A1). Walks by character, so a trail byte is never taken for a space.
std::string RemoveSpaces(std::string_view text);

// A text argument as the library's own copy; NULL is the empty text.
inline std::string TextArgument(const char* text) {
    return text ? std::string(text) : std::string();
}

// A text result: a block of length + 2 bytes (text, NUL, one spare byte, also 0) that the caller
// frees with Orvek_Mivo_LocalFree. NULL when memory runs out.
char* NewResultBlock(std::string_view text);

}  // namespace orvek
