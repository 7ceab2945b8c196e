// The message codec: layout and check against an independent writer (its own table CRC-32),
// readers' bounds, expiry and the local-clock timestamps.
#include <gtest/gtest.h>
#include <zlib.h>

#include "orvek/message_codec.h"
#include "wire_message.h"

namespace {

using orvek::MessageCodec;

std::vector<unsigned char> V(std::string_view s) {
    return {s.begin(), s.end()};
}

TEST(MessageCodec, LayoutMatchesTheServersWriter) {
    const std::vector<unsigned char> data = {0, 1, 2, 0xFF};
    const std::string text = "\xD6\xFE\xCB\xE3\xB0\xE9 ok";  // 筑算伴 ok in GBK
    // A fixed timestamp makes the message reproducible, so it can be compared byte for byte.
    const auto built =
        MessageCodec::BuildMessageAt(1700000000, 123061, 0x1234567, text, data, 300, 9, 35);
    // Signed computes the check from key, timestamp, text and data. Setting id and bc afterwards
    // leaves it valid, because the check does not cover them.
    WireMessage expected = Signed(0x1234567, 1700000000, 300, text, data, 123061);
    expected.id = 9;
    expected.bc = 35;
    EXPECT_EQ(built, Encode(expected));
    // Three characters of two bytes each and the three bytes of " ok" make 9.
    EXPECT_EQ(MessageCodec::ReadTextLength(built), 9) << "textLength counts GBK bytes";
}

TEST(MessageCodec, EmptyMessageIsHeadOnlyWithCheckOfKeyAndTimestamp) {
    const auto built = MessageCodec::BuildMessageAt(5000, 1, 77, "", {}, 0, 0, 0);
    ASSERT_EQ(built.size(), 36u);
    // Without text and data the check still depends on the key and the timestamp, here 77 and
    // 5000.
    EXPECT_EQ(MessageCodec::ReadCheck(built), CheckOf(77, 5000, "", {}));
}

TEST(MessageCodec, LifetimeZeroIsWrittenAsNeverExpiring) {
    // Of these values 0 alone is rewritten, to -1. Other negative lifetimes keep their value on
    // the wire, and the readers treat them as never expiring too.
    for (std::int32_t lifetime : {0, -1, -5, 1, 60, INT32_MAX}) {
        const auto built = MessageCodec::BuildMessageAt(1, 1, 1, "a", {}, lifetime, 0, 0);
        EXPECT_EQ(MessageCodec::ReadLifetime(built), lifetime == 0 ? -1 : lifetime);
    }
}

TEST(MessageCodec, CheckIsAbsoluteValueExceptMostNegative) {
    // key ^ timestamp = 0x36EC854E makes the CRC-32 of the four bytes exactly 0x80000000.
    EXPECT_EQ(MessageCodec::ComputeCheck(0x36EC854E, 0, "", {}), INT32_MIN);
    // The timestamp is 0, so key ^ timestamp is the key itself.
    const auto built = MessageCodec::BuildMessageAt(0, 1, 0x36EC854E, "", {}, 0, 0, 0);
    // INT32_MIN has no positive counterpart in 32 bits, so it is stored as it is: 0x80000000 at
    // offset 8, low byte first.
    EXPECT_EQ(std::vector<unsigned char>(built.begin() + 8, built.begin() + 12),
              (std::vector<unsigned char>{0, 0, 0, 0x80}));
    EXPECT_TRUE(MessageCodec::VerifyCheck(built, 0x36EC854E));
    // Some other input whose CRC is negative as a signed value is carried as its magnitude.
    for (std::int32_t key = 0;; ++key) {
        // With a timestamp of 0 the checked bytes are the key's own four, low byte first.
        unsigned char le[4] = {
            static_cast<unsigned char>(key), static_cast<unsigned char>(key >> 8),
            static_cast<unsigned char>(key >> 16), static_cast<unsigned char>(key >> 24)};
        const auto crc = static_cast<std::int32_t>(crc32(0, le, 4));
        // Skips keys whose CRC is not negative; the loop ends at the first one with the top bit
        // set.
        if (crc >= 0) continue;
        EXPECT_EQ(MessageCodec::ComputeCheck(key, 0, "", {}), -crc);
        break;
    }
}

TEST(MessageCodec, ExpiryAtFiftyNineAndSixtyOneSeconds) {
    const auto built = MessageCodec::BuildMessageAt(1000, 1, 1, "x", {}, 60, 0, 0);
    // The message expires at 1000 + 60 = 1060, and that second still counts as valid.
    EXPECT_TRUE(MessageCodec::IsUnexpiredAt(built, 1059));
    EXPECT_TRUE(MessageCodec::IsUnexpiredAt(built, 1060));
    EXPECT_FALSE(MessageCodec::IsUnexpiredAt(built, 1061));
    const auto forever = MessageCodec::BuildMessageAt(1000, 1, 1, "x", {}, -5, 0, 0);
    // The LL is needed: 100 years are 3153600000 seconds, which is more than a 32-bit int holds.
    EXPECT_TRUE(MessageCodec::IsUnexpiredAt(forever, 1000 + 100LL * 365 * 86400));
}

TEST(MessageCodec, TimestampPlusLifetimeDoesNotWrap) {
    // 2^31 - 10 + 2^31 - 1 wraps to a negative 32-bit value, which would read as long expired.
    const auto built = MessageCodec::BuildMessageAt(INT32_MAX - 10, 1, 1, "x", {}, INT32_MAX, 0, 0);
    EXPECT_TRUE(MessageCodec::IsUnexpiredAt(built, INT32_MAX));
}

struct ZoneCase {
    const char* name;
    const char* tz;
    std::int64_t offsetFromUnix;  // timestamp - Unix time
};

void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.name;
}

class TimestampZones : public testing::TestWithParam<ZoneCase> {};

TEST_P(TimestampZones, CountsFromLocalWallClockEpoch) {
    ScopedTimeZone zone(GetParam().tz);
    const std::time_t unix = 1700000000;
    // Under UTC0 the wall clock is 28800 s behind UTC+8, so 1700000000 gives 1699971200. At
    // UTC+5:30 the gap is 9000 s, which gives 1699991000.
    EXPECT_EQ(MessageCodec::TimestampAt(unix), unix + GetParam().offsetFromUnix);
    // Taken before the call, so it is a lower bound for the result; the 2 seconds allow for the
    // clock moving on.
    const std::int64_t before = std::time(nullptr) + GetParam().offsetFromUnix;
    const std::int64_t now = MessageCodec::CurrentTimestamp();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, TimestampZones,
    testing::Values(ZoneCase{"Utc8", "CST-8", 0}, ZoneCase{"Utc", "UTC0", -8 * 3600},
                    ZoneCase{"Utc530", "IST-5:30", -8 * 3600 + 5 * 3600 + 1800}),
    [](const auto& info) { return info.param.name; });

// The readers over packs that are not what they claim. Each row: a pack, the header read and
// the text Getwb gives with the key.
struct ReaderCase {
    const char* name;
    std::vector<unsigned char> pack;
    std::int32_t header;
    std::string text;
    std::vector<unsigned char> data;
};

void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr std::int32_t kKey = 0x2468ACE;

// Most rows change one thing in the same genuine message. A damaged length still leaves the header
// readable, as GetHeader needs no more than the magic and the field after it.
std::vector<ReaderCase> ReaderCases() {
    const auto good = Encode(Signed(kKey, 1000, -1, "hello", V("dd"), 42));
    std::vector<ReaderCase> cases;
    cases.push_back({"Genuine", good, 42, "hello", V("dd")});
    cases.push_back({"ShortPack", {0xFF, 0xA3, 0x73}, 0, "", {}});
    // The magic is whole, but the header field ends at byte 8 and there are 7.
    cases.push_back({"MagicOnly", {0xFF, 0xA3, 0x73, 0x36, 1, 0, 0}, 0, "", {}});
    auto otherMagic = good;
    otherMagic[0] = 0xFE;
    cases.push_back({"OtherMagic", otherMagic, 0, "", {}});
    // The length fields now claim one byte more than the pack has, so neither text nor data is
    // given, not even the part that is there.
    cases.push_back({"TruncatedByOne", {good.begin(), good.end() - 1}, 42, "", {}});
    auto trailing = good;
    trailing.insert(trailing.end(), {9, 9, 9});
    cases.push_back({"TrailingBytesIgnored", trailing, 42, "hello", V("dd")});
    WireMessage huge = Signed(kKey, 1000, -1, "hello", V("dd"), 42);
    // 36 plus twice 0x7FFFFFF0 is 0x100000004, which wraps to 4 in 32 bits and would look as if it
    // fitted.
    huge.textLengthField = 0x7FFFFFF0;
    huge.dataLengthField = 0x7FFFFFF0;
    cases.push_back({"LengthsOverflow32Bits", Encode(huge), 42, "", {}});
    WireMessage wrapsToFit = Signed(kKey, 1000, -1, "hello", V("dd"), 42);
    // 36 + 5 + 0xFFFFFFDF wraps to 8 in 32 bits: an unsigned 32-bit bounds test would pass it.
    wrapsToFit.dataLengthField = static_cast<std::int32_t>(0xFFFFFFDFu);
    cases.push_back({"NegativeDataLength", Encode(wrapsToFit), 42, "", {}});
    WireMessage negativeText = Signed(kKey, 1000, -1, "hello", {}, 42);
    // 36 - 3 is less than the pack's size, so an upper bound alone would let this length through.
    negativeText.textLengthField = -3;
    cases.push_back({"NegativeTextLength", Encode(negativeText), 42, "", {}});
    // The explicit length of 5 keeps the NUL and what follows it in the message. The check covers
    // all five bytes, but Getwb stops at the NUL.
    WireMessage nul = Signed(kKey, 1000, -1, std::string("ab\0cd", 5), {}, 7);
    cases.push_back({"TextEndsAtNul", Encode(nul), 7, "ab", {}});
    return cases;
}

class Readers : public testing::TestWithParam<ReaderCase> {};

TEST_P(Readers, ReadWithinThePackOnly) {
    const auto& c = GetParam();
    // A copy of exactly the pack's size, so that ASan sees any read past its end.
    const std::vector<unsigned char> pack(c.pack);
    EXPECT_EQ(MessageCodec::GetHeader(pack), c.header);
    EXPECT_EQ(std::string(MessageCodec::Getwb(pack, kKey)), c.text);
    // ReadData takes no key: it looks at the bounds and does not verify the check.
    const auto data = MessageCodec::ReadData(pack);
    EXPECT_EQ(std::vector<unsigned char>(data.begin(), data.end()), c.data);
}

INSTANTIATE_TEST_SUITE_P(Packs, Readers, testing::ValuesIn(ReaderCases()),
                         [](const auto& info) { return info.param.name; });

// What the check covers: the key, timestamp, text and data, and nothing else.
struct TamperCase {
    const char* name;
    std::size_t offset;  // byte changed
    bool stillVerifies;
};

void PrintTo(const TamperCase& c, std::ostream* os) {
    *os << c.name;
}

class Tampering : public testing::TestWithParam<TamperCase> {};

TEST_P(Tampering, OnlyCoveredFieldsBreakTheCheck) {
    // The text fills bytes 36 to 39 and the data 40 to 43, so offsets 37 and 41 in the table fall
    // inside them.
    auto pack = Encode(Signed(kKey, 1000, -1, "text", V("data"), 5));
    // Flips a single bit, the smallest change that the check has to notice.
    pack[GetParam().offset] ^= 0x01;
    EXPECT_EQ(MessageCodec::VerifyCheck(pack, kKey), GetParam().stillVerifies);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, Tampering,
    testing::Values(TamperCase{"Header", 4, true}, TamperCase{"Check", 8, false},
                    TamperCase{"Timestamp", 12, false}, TamperCase{"Lifetime", 16, true},
                    TamperCase{"Id", 20, true}, TamperCase{"Bc", 24, true},
                    TamperCase{"Text", 37, false}, TamperCase{"Data", 41, false}),
    [](const auto& info) { return info.param.name; });

TEST(MessageCodec, OtherKeyFailsVerification) {
    const auto pack = MessageCodec::BuildMessageAt(1000, 1, kKey, "text", {}, 0, 0, 0);
    EXPECT_TRUE(MessageCodec::VerifyCheck(pack, kKey));
    EXPECT_FALSE(MessageCodec::VerifyCheck(pack, kKey + 1));
    // When the check fails, Getwb gives an empty text and no separate error.
    EXPECT_EQ(MessageCodec::Getwb(pack, kKey + 1), "");
}

}  // namespace
