// The wire form of a message (PackMessage), written apart from liborvek so that each checks the
// other: the tests' one encoder and decoder, used by both test servers. Fields as given; the
// check from the published table-driven CRC-32, computed here (no zlib, no liborvek).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct WireMessage {
    std::uint32_t magic = 0x3673A3FF;
    std::int32_t header = 0;
    std::int32_t check = 0;
    std::int32_t timestamp = 0;
    std::int32_t lifetime = -1;
    std::int32_t id = 0;
    std::int32_t bc = 0;
    std::string text;
    std::vector<unsigned char> data;
    // Written in place of the true lengths when set.
    std::optional<std::int32_t> textLengthField, dataLengthField;
};

// |CRC-32(LE32(key ^ timestamp) + text + data)| as a signed value; 0x80000000 stays.
std::int32_t CheckOf(std::int32_t key, std::int32_t timestamp, std::string_view text,
                     std::span<const unsigned char> data);
// The message signed with key (its check field computed).
WireMessage Signed(std::int32_t key, std::int32_t timestamp, std::int32_t lifetime,
                   std::string text, std::vector<unsigned char> data = {}, std::int32_t header = 0);
std::vector<unsigned char> Encode(const WireMessage& m);
// The fields of a received message; nullopt when it is not one or its lengths do not fit.
std::optional<WireMessage> Decode(std::span<const unsigned char> pack);
// The present as a timestamp on a clock pinned to UTC+8 (TZ=CST-8): the Unix time.
std::int32_t NowTimestampUtc8();
// The present as a timestamp on this process's own local clock: local wall-clock seconds since
// 1970-01-01 00:00, less the 8 hours of the epoch.
std::int32_t NowTimestampLocal();
// True when the message's check matches key.
bool CheckMatches(const WireMessage& m, std::int32_t key);
// Pins the process's time zone for a scope.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz);
    ~ScopedTimeZone();

private:
    std::optional<std::string> saved_;
};
