/*
 * Builds and reads messages made of a 36-byte little-endian head, then text, then data. The
 * builder writes the fields at fixed offsets with a keyed CRC-32 as the check. The readers go
 * through Field and BodyFits, so a field outside the pack reads as 0 and a body that does not fit
 * reads as empty. Returned text and data are views into the pack and must not outlive its bytes.
 * Getwb joins the steps for a received message: check, expiry, then text.
 */
#include "orvek/message_codec.h"

#include <zlib.h>

#include <cstring>

namespace orvek {
namespace {

constexpr std::size_t kHeaderAt = 4, kCheckAt = 8, kTimestampAt = 12, kLifetimeAt = 16, kIdAt = 20,
                      kBcAt = 24, kTextLengthAt = 28, kDataLengthAt = 32;

// Joining bytes by shifts gives the same value on any host byte order and needs no alignment: 78
// 56 34 12 loads as 0x12345678.
std::int32_t Load(const unsigned char* p) {
    return static_cast<std::int32_t>(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                     std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
}

void Store(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

// A field of a message lying wholly inside the pack, else 0.
// Continues zlib's standard CRC-32 (reflected polynomial 0xEDB88320, initial value
// 0xFFFFFFFF, final inversion) over any number of bytes.
std::uint32_t Crc32(std::uint32_t crc, const unsigned char* bytes, std::size_t count) {
    while (count > 0) {
        // zlib takes the length as uInt, which can be narrower than size_t, so long input goes in
        // pieces of at most 1 GiB, each continuing the previous CRC.
        const auto chunk = static_cast<uInt>(count < (1u << 30) ? count : (1u << 30));
        crc = static_cast<std::uint32_t>(crc32(crc, bytes, chunk));
        bytes += chunk;
        count -= chunk;
    }
    return crc;
}

std::int32_t Field(Bytes pack, std::size_t offset) {
    // A result of 0 can mean a stored zero or an absent field; IsWhole is the call that tells a
    // complete message from a cut one.
    if (!MessageCodec::IsMessage(pack) || pack.size() < offset + 4) return 0;
    return Load(pack.data() + offset);
}

// Text and data lengths when both are non-negative and fit the pack. The sum is formed in 64
// bits: 36 + two lengths near 2^31 would wrap in 32.
bool BodyFits(Bytes pack, std::int64_t& textLength, std::int64_t& dataLength) {
    textLength = MessageCodec::ReadTextLength(pack);
    dataLength = MessageCodec::ReadDataLength(pack);
    // A pack without the magic has both lengths read as 0, so it passes here if it holds at least
    // 36 bytes. IsWhole therefore tests the magic itself, and ReadText and ReadData return empty
    // for a length of 0.
    if (textLength < 0 || dataLength < 0) return false;
    return static_cast<std::int64_t>(kMessageHeadSize) + textLength + dataLength <=
           static_cast<std::int64_t>(pack.size());
}

}  // namespace

std::int32_t MessageCodec::ComputeCheck(std::int32_t checkKey, std::int32_t timestamp,
                                        std::string_view text, Bytes data) {
    unsigned char keyBytes[4];
    // The key enters the sum only here, XORed with the timestamp and hashed as four bytes ahead of
    // text and data. Changing this order or byte layout would make existing messages fail
    // VerifyCheck.
    Store(keyBytes, static_cast<std::uint32_t>(checkKey ^ timestamp));
    std::uint32_t crc = Crc32(0, keyBytes, 4);
    crc = Crc32(crc, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    crc = Crc32(crc, data.data(), data.size());
    // A negative sum is flipped to positive: 0xFFFFFFFF is -1 as a signed value and is stored as
    // 1.
    const auto value = static_cast<std::int32_t>(crc);
    // INT32_MIN has no positive counterpart and is carried unchanged.
    return (value < 0 && value != INT32_MIN) ? -value : value;
}

std::int64_t MessageCodec::TimestampAt(std::time_t unixTime) {
    std::tm local{};
    localtime_r(&unixTime, &local);
    // tm_gmtoff is the local offset east of UTC at that moment, daylight saving included, so the
    // count follows the local wall clock: in UTC+8 it adds 28800 seconds.
    const std::int64_t wallSeconds = static_cast<std::int64_t>(unixTime) + local.tm_gmtoff;
    return wallSeconds - kTimestampEpochOffset;
}

std::int64_t MessageCodec::CurrentTimestamp() {
    return TimestampAt(std::time(nullptr));
}

std::vector<unsigned char> MessageCodec::BuildMessage(std::int32_t header, std::int32_t checkKey,
                                                      std::string_view text, Bytes data,
                                                      std::int32_t lifetime, std::int32_t id,
                                                      std::int32_t bc) {
    // The field is 32 bits wide: past 2038 the count wraps exactly as the peer's does.
    const auto now = static_cast<std::int32_t>(CurrentTimestamp());
    return BuildMessageAt(now, header, checkKey, text, data, lifetime, id, bc);
}

std::vector<unsigned char> MessageCodec::BuildMessageAt(std::int32_t timestamp, std::int32_t header,
                                                        std::int32_t checkKey,
                                                        std::string_view text, Bytes data,
                                                        std::int32_t lifetime, std::int32_t id,
                                                        std::int32_t bc) {
    // One buffer of the final size; the head is written, text and data are appended without
    // first being zero-filled.
    std::vector<unsigned char> out;
    out.reserve(kMessageHeadSize + text.size() + data.size());
    out.resize(kMessageHeadSize);
    // This pointer is used only before the inserts below, while the buffer still holds just the
    // head.
    unsigned char* p = out.data();
    Store(p, kMessageMagic);
    Store(p + kHeaderAt, static_cast<std::uint32_t>(header));
    Store(p + kCheckAt, static_cast<std::uint32_t>(ComputeCheck(checkKey, timestamp, text, data)));
    Store(p + kTimestampAt, static_cast<std::uint32_t>(timestamp));
    // A lifetime of 0 is replaced before storing, because IsUnexpiredAt would take a stored 0 as
    // valid only up to the message's own timestamp.
    Store(p + kLifetimeAt, static_cast<std::uint32_t>(lifetime == 0 ? kNeverExpires : lifetime));
    Store(p + kIdAt, static_cast<std::uint32_t>(id));
    Store(p + kBcAt, static_cast<std::uint32_t>(bc));
    // Text and data must each stay below 2^31 bytes: the readers load these lengths as signed and
    // refuse a negative one.
    Store(p + kTextLengthAt, static_cast<std::uint32_t>(text.size()));
    Store(p + kDataLengthAt, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), text.begin(), text.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

bool MessageCodec::IsMessage(Bytes pack) {
    return pack.size() >= 4 && static_cast<std::uint32_t>(Load(pack.data())) == kMessageMagic;
}

bool MessageCodec::IsWhole(Bytes pack) {
    std::int64_t textLength = 0, dataLength = 0;
    // Bytes after the declared data are allowed, since BodyFits asks only that head, text and data
    // fit into the pack.
    return IsMessage(pack) && pack.size() >= kMessageHeadSize &&
           BodyFits(pack, textLength, dataLength);
}

std::int32_t MessageCodec::GetHeader(Bytes pack) {
    return Field(pack, kHeaderAt);
}
std::int32_t MessageCodec::ReadCheck(Bytes pack) {
    return Field(pack, kCheckAt);
}
std::int32_t MessageCodec::ReadTimestamp(Bytes pack) {
    return Field(pack, kTimestampAt);
}
std::int32_t MessageCodec::ReadLifetime(Bytes pack) {
    return Field(pack, kLifetimeAt);
}
std::int32_t MessageCodec::ReadTextLength(Bytes pack) {
    return Field(pack, kTextLengthAt);
}
std::int32_t MessageCodec::ReadDataLength(Bytes pack) {
    return Field(pack, kDataLengthAt);
}

std::string_view MessageCodec::ReadText(Bytes pack) {
    std::int64_t textLength = 0, dataLength = 0;
    if (!BodyFits(pack, textLength, dataLength) || textLength == 0) return {};
    const char* text = reinterpret_cast<const char*>(pack.data() + kMessageHeadSize);
    const auto length = static_cast<std::size_t>(textLength);
    // The text ends at its first NUL, or at the declared length when there is none: six bytes
    // holding abc and three NULs give "abc".
    const void* nul = std::memchr(text, '\0', length);
    return {text, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : length};
}

Bytes MessageCodec::ReadData(Bytes pack) {
    std::int64_t textLength = 0, dataLength = 0;
    if (!BodyFits(pack, textLength, dataLength) || dataLength == 0) return {};
    // The offset uses the declared text length, not the shorter view ReadText may return: with a
    // text length of 6, data starts at byte 42.
    return pack.subspan(kMessageHeadSize + static_cast<std::size_t>(textLength),
                        static_cast<std::size_t>(dataLength));
}

bool MessageCodec::VerifyCheck(Bytes pack, std::int32_t checkKey) {
    return ComputeCheck(checkKey, ReadTimestamp(pack), ReadText(pack), ReadData(pack)) ==
           ReadCheck(pack);
}

bool MessageCodec::IsUnexpiredAt(Bytes pack, std::int64_t nowTimestamp) {
    const std::int64_t lifetime = ReadLifetime(pack);
    // Any negative lifetime means no limit. Otherwise the last second still counts: timestamp 1000
    // with lifetime 60 passes at 1060 and fails at 1061.
    if (lifetime < 0) return true;
    // In 64 bits: a timestamp near 2^31 plus a long lifetime would wrap in 32.
    return nowTimestamp <= std::int64_t{ReadTimestamp(pack)} + lifetime;
}

bool MessageCodec::IsUnexpired(Bytes pack) {
    return IsUnexpiredAt(pack, CurrentTimestamp());
}

std::string_view MessageCodec::Getwb(Bytes pack, std::int32_t checkKey) {
    // An empty result can mean a failed check, an expired message or a message without text; a
    // caller that must tell these apart has to call VerifyCheck and IsUnexpired itself.
    if (!VerifyCheck(pack, checkKey) || !IsUnexpired(pack)) return {};
    return ReadText(pack);
}

}  // namespace orvek
