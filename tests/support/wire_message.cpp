/*
 * Builds and parses the little-endian wire form of a message and computes its check. Signed fills
 * the fields and takes the check from CheckOf; Encode writes nine 32-bit words, then text and
 * data. Decode reverses that but judges only the magic and the lengths, so CheckMatches has to be
 * called separately to test the key. NowTimestampLocal depends on the process's time zone, which
 * ScopedTimeZone sets and later restores.
 */
#include "wire_message.h"

#include <array>
#include <cstdlib>
#include <ctime>

namespace {
void Put(std::vector<unsigned char>& out, std::uint32_t v) {
    // Shifting gives the same bytes on any host: 0x3673A3FF goes out as FF A3 73 36.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// CRC-32 with the reflected polynomial 0xEDB88320, initial value 0xFFFFFFFF and final
// inversion, one byte at a time from the 256-entry table.
std::uint32_t Crc32(std::span<const unsigned char> bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}
std::int32_t Get(const unsigned char* p) {
    // The top byte is widened to unsigned first, since as an int a value of 0x80 or more would not
    // fit after the shift by 24.
    return static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t{p[3]} << 24);
}
}  // namespace

std::int32_t CheckOf(std::int32_t key, std::int32_t timestamp, std::string_view text,
                     std::span<const unsigned char> data) {
    std::vector<unsigned char> input;
    Put(input, static_cast<std::uint32_t>(key ^ timestamp));
    input.insert(input.end(), text.begin(), text.end());
    input.insert(input.end(), data.begin(), data.end());
    const auto crc = static_cast<std::int32_t>(Crc32(input));
    // INT32_MIN has no positive counterpart in 32 bits, so negating it would overflow. Otherwise
    // the sign is dropped: 0xFFFFFFFE is -2 and becomes 2.
    return crc < 0 && crc != INT32_MIN ? -crc : crc;
}

WireMessage Signed(std::int32_t key, std::int32_t timestamp, std::int32_t lifetime,
                   std::string text, std::vector<unsigned char> data, std::int32_t header) {
    WireMessage m;
    m.header = header;
    m.timestamp = timestamp;
    m.lifetime = lifetime;
    m.text = std::move(text);
    m.data = std::move(data);
    // The check covers the text up to its first NUL, while m.text keeps all of it; with no NUL,
    // find gives npos and substr takes the whole. It reads m.text because the parameter has been
    // moved from.
    m.check = CheckOf(key, timestamp, m.text.substr(0, m.text.find('\0')), m.data);
    return m;
}

std::vector<unsigned char> Encode(const WireMessage& m) {
    std::vector<unsigned char> out;
    Put(out, m.magic);
    for (std::int32_t v : {m.header, m.check, m.timestamp, m.lifetime, m.id, m.bc})
        Put(out, static_cast<std::uint32_t>(v));
    // A set length field changes only the number written; the text and data bytes still follow in
    // full.
    Put(out, static_cast<std::uint32_t>(
                 m.textLengthField.value_or(static_cast<std::int32_t>(m.text.size()))));
    Put(out, static_cast<std::uint32_t>(
                 m.dataLengthField.value_or(static_cast<std::int32_t>(m.data.size()))));
    out.insert(out.end(), m.text.begin(), m.text.end());
    out.insert(out.end(), m.data.begin(), m.data.end());
    return out;
}

std::optional<WireMessage> Decode(std::span<const unsigned char> pack) {
    // Nine words of 4 bytes; the reads below rely on them being there.
    if (pack.size() < 36) return std::nullopt;
    WireMessage m;
    m.magic = static_cast<std::uint32_t>(Get(pack.data()));
    m.header = Get(pack.data() + 4);
    m.check = Get(pack.data() + 8);
    m.timestamp = Get(pack.data() + 12);
    m.lifetime = Get(pack.data() + 16);
    m.id = Get(pack.data() + 20);
    m.bc = Get(pack.data() + 24);
    // Held in 64 bits so that 36 plus two lengths near 2^31 cannot overflow. The size must match
    // exactly: text of 5 and data of 3 need 44 bytes, and a trailing byte is refused like a
    // missing one.
    const std::int64_t textLength = Get(pack.data() + 28), dataLength = Get(pack.data() + 32);
    if (m.magic != 0x3673A3FF || textLength < 0 || dataLength < 0 ||
        36 + textLength + dataLength != static_cast<std::int64_t>(pack.size()))
        return std::nullopt;
    m.text.assign(reinterpret_cast<const char*>(pack.data()) + 36,
                  static_cast<std::size_t>(textLength));
    m.data.assign(pack.begin() + 36 + textLength, pack.end());
    return m;
}

std::int32_t NowTimestampUtc8() {
    return static_cast<std::int32_t>(std::time(nullptr));
}

std::int32_t NowTimestampLocal() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is seconds east of UTC: at UTC+8 the terms cancel and this equals
    // NowTimestampUtc8, at UTC it is 28800 less.
    return static_cast<std::int32_t>(std::int64_t(now) + local.tm_gmtoff - 8 * 3600);
}

bool CheckMatches(const WireMessage& m, std::int32_t key) {
    return CheckOf(key, m.timestamp, m.text, m.data) == m.check;
}

ScopedTimeZone::ScopedTimeZone(const char* tz) {
    // Copied before setenv, which may invalidate the pointer. saved_ stays empty when TZ was
    // unset, so the destructor can tell that from an empty value.
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", tz, 1);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
    if (saved_)
        setenv("TZ", saved_->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
