// PackMessage: the record of every message between the program and its server, one per pack.
//
//   offset  field        width
//   0       magic        u32  0x3673A3FF (bytes FF A3 73 36)
//   4       header       i32  message kind (outside the check)
//   8       check        i32  |CRC-32| of LE32(checkKey ^ timestamp) + text + data
//   12      timestamp    i32  seconds since the local wall-clock time 1970-01-01 08:00:00
//   16      lifetime     i32  seconds valid after timestamp; negative = never expires
//   20      id, 24 bc    i32  the caller's numbers
//   28      textLength   i32  bytes of text (GBK, no NUL)
//   32      dataLength   i32  bytes of data
//   36      text, then data
//
// Example: key 7, timestamp 100, text "ab", no data: check = |crc32(67 00 00 00 61 62)|, read as
// a signed value; -2147483648 (0x80000000) has no positive counterpart and stays as it is.
//
// The readers never trust the lengths in a pack: a pack too short, with another first word, or
// whose lengths run past its end reads as 0 and as empty text and data.
#pragma once

#include <cstdint>
#include <ctime>
#include <span>
#include <string_view>
#include <vector>

namespace orvek {

using Bytes = std::span<const unsigned char>;

inline constexpr std::uint32_t kMessageMagic = 0x3673A3FF;
inline constexpr std::int32_t kNeverExpires = -1;
inline constexpr std::size_t kMessageHeadSize = 36;
// kTimestampEpoch is the local wall-clock time 1970-01-01 08:00:00 (so a timestamp equals the
// Unix time on a clock running at UTC+8).
inline constexpr std::int64_t kTimestampEpochOffset = 8 * 3600;

class MessageCodec {
public:
    // One message stamped with the present local time; lifetime 0 is written as kNeverExpires.
    static std::vector<unsigned char> BuildMessage(std::int32_t header, std::int32_t checkKey,
                                                   std::string_view text, Bytes data,
                                                   std::int32_t lifetime, std::int32_t id,
                                                   std::int32_t bc);
    // The same with a given timestamp.
    static std::vector<unsigned char> BuildMessageAt(std::int32_t timestamp, std::int32_t header,
                                                     std::int32_t checkKey, std::string_view text,
                                                     Bytes data, std::int32_t lifetime,
                                                     std::int32_t id, std::int32_t bc);

    static bool IsMessage(Bytes pack);
    // A message whose head and declared text and data all lie within the pack.
    static bool IsWhole(Bytes pack);
    static std::int32_t GetHeader(Bytes pack);
    static std::int32_t ReadCheck(Bytes pack);
    static std::int32_t ReadTimestamp(Bytes pack);
    static std::int32_t ReadLifetime(Bytes pack);
    static std::int32_t ReadTextLength(Bytes pack);
    static std::int32_t ReadDataLength(Bytes pack);
    // The text up to its first NUL, viewed inside the pack; empty when the lengths do not fit.
    static std::string_view ReadText(Bytes pack);
    // The data viewed inside the pack; empty when the lengths do not fit.
    static Bytes ReadData(Bytes pack);

    static bool VerifyCheck(Bytes pack, std::int32_t checkKey);
    static bool IsUnexpired(Bytes pack);
    // The same against a given present time, as a timestamp (64-bit: no wrap near 2038).
    static bool IsUnexpiredAt(Bytes pack, std::int64_t nowTimestamp);
    // The verified, current text (a view inside the pack), else empty.
    static std::string_view Getwb(Bytes pack, std::int32_t checkKey);

    // check of a key, timestamp, text and data.
    static std::int32_t ComputeCheck(std::int32_t checkKey, std::int32_t timestamp,
                                     std::string_view text, Bytes data);
    // The present as a timestamp, and any Unix time as one (local clock, 64-bit).
    static std::int64_t CurrentTimestamp();
    static std::int64_t TimestampAt(std::time_t unixTime);
};

}  // namespace orvek
