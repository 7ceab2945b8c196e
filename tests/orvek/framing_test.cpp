// Reassembly of packs from reads of any size, and the framing errors that end a connection.
#include <gtest/gtest.h>

#include "loopback_server.h"
#include "orvek/packsocket/pack_framing.h"

namespace {

using packsocket::PackReassembler;
using Packs = std::vector<std::vector<unsigned char>>;

// The bytes start at seed and step by 7, so Body(3, 0) is 0, 7, 14. Packs with different seeds
// differ from their first byte on, which makes a swapped or misplaced pack show up in a
// comparison.
std::vector<unsigned char> Body(std::size_t length, unsigned char seed) {
    std::vector<unsigned char> body(length);
    for (std::size_t i = 0; i < length; ++i) body[i] = static_cast<unsigned char>(seed + i * 7);
    return body;
}

// Feeds the stream in reads of the given sizes (the last size repeats); collects the packs.
bool FeedInReads(const std::vector<unsigned char>& stream, const std::vector<std::size_t>& reads,
                 std::uint32_t maxPack, Packs& packs, PackReassembler& r) {
    // reads needs at least one size and must not end in zero: the index is held at the last entry,
    // and a zero there would never move pos. With {7, 13, 4093} the reads take 7, 13 and then 4093
    // bytes each, the final one cut to what the stream still has.
    std::size_t pos = 0, i = 0;
    while (pos < stream.size()) {
        const std::size_t size =
            std::min(reads[std::min(i++, reads.size() - 1)], stream.size() - pos);
        const bool ok =
            r.Feed(stream.data() + pos, size, maxPack, [&](const unsigned char* b, std::size_t n) {
                // Copies the bytes, so packs owns its data after the callback returns. An empty
                // body arrives with n equal to 0 and adds an empty vector.
                packs.emplace_back(b, b + n);
                return true;
            });
        // Packs delivered before the refused read stay in packs.
        if (!ok) return false;
        pos += size;
    }
    return true;
}

struct SplitCase {
    const char* name;
    std::vector<std::size_t> reads;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class Reassembly : public testing::TestWithParam<SplitCase> {};

TEST_P(Reassembly, EveryPackArrivesWholeAndInOrder) {
    // Five bodies of 73011 bytes and five headers make 73031 bytes, so a read size of 1 << 20
    // takes all that is left. The empty body checks that a header alone completes a pack, and each
    // length is under the 0x40000 limit used below.
    const Packs sent = {Body(10, 1), Body(0, 2), Body(3000, 3), Body(1, 4), Body(70000, 5)};
    std::vector<unsigned char> stream;
    for (const auto& body : sent) {
        const auto framed = Framed(body);
        stream.insert(stream.end(), framed.begin(), framed.end());
    }
    Packs received;
    PackReassembler r;
    ASSERT_TRUE(FeedInReads(stream, GetParam().reads, 0x40000, received, r));
    EXPECT_EQ(received, sent);
    // The stream ends on a pack boundary, so a byte still held would mean that a length was
    // counted wrongly.
    EXPECT_EQ(r.Pending(), 0u);
}

// In BodySplit the first read takes the 4 header bytes and 5 of the 10 body bytes. The second read
// brings the other 5 and ends exactly on the pack boundary.
INSTANTIATE_TEST_SUITE_P(Reads, Reassembly,
                         testing::Values(SplitCase{"AllInOneRead", {1u << 20}},
                                         SplitCase{"OneByteReads", {1}},
                                         SplitCase{"HeaderSplitAfterOne", {1, 1u << 20}},
                                         SplitCase{"HeaderSplitAfterTwo", {2, 1u << 20}},
                                         SplitCase{"HeaderSplitAfterThree", {3, 1u << 20}},
                                         SplitCase{"BodySplit", {9, 5, 1u << 20}},
                                         SplitCase{"OddReads", {7, 13, 4093}}),
                         [](const auto& info) { return info.param.name; });

struct LimitCase {
    const char* name;
    std::uint32_t maxPack;
    std::vector<unsigned char> header;
    bool accepted;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class Limits : public testing::TestWithParam<LimitCase> {};

TEST_P(Limits, HeaderIsCheckedBeforeAnythingIsKept) {
    const auto& c = GetParam();
    PackReassembler r;
    int delivered = 0;
    // Only the header is fed, never a body, so delivered must stay 0 for accepted headers too. The
    // comma expression counts a call and still returns true to go on.
    const bool ok = r.Feed(c.header.data(), c.header.size(), c.maxPack,
                           [&](const unsigned char*, std::size_t) { return ++delivered, true; });
    EXPECT_EQ(ok, c.accepted);
    EXPECT_EQ(r.Failed(), !c.accepted);
    EXPECT_EQ(delivered, 0);
    // A refused header leaves nothing held for its declared length.
    if (!c.accepted) {
        EXPECT_LE(r.Pending(), 4u);
    }
}

// A length equal to the limit passes and one more byte fails. 0x3FFFFF is the largest length 22
// bits can hold. Flag 1 sets bit 22, the lowest flag bit, and flag 0x200 sets bit 31, the highest,
// so a check that misses either end of the flag field fails here.
INSTANTIATE_TEST_SUITE_P(
    Headers, Limits,
    testing::Values(LimitCase{"DefaultLimitExactly", 0x40000, PackHeader(0x40000), true},
                    LimitCase{"DefaultLimitPlusOne", 0x40000, PackHeader(0x40001), false},
                    LimitCase{"RaisedLimitTakesLargest", 0x3FFFFF, PackHeader(0x3FFFFF), true},
                    LimitCase{"FlagOne", 0x3FFFFF, PackHeader(5, 1), false},
                    LimitCase{"FlagHighBit", 0x3FFFFF, PackHeader(5, 0x200), false}),
    [](const auto& info) { return info.param.name; });

TEST(Reassembly, AfterAFramingErrorNothingMoreIsDelivered) {
    // This header declares 3 bytes but has a non-zero flag, and a well-formed pack follows it in
    // the same read.
    auto stream = PackHeader(3, 1);
    const auto good = Framed(Body(3, 0));
    stream.insert(stream.end(), good.begin(), good.end());
    PackReassembler r;
    int delivered = 0;
    EXPECT_FALSE(r.Feed(stream.data(), stream.size(), 0x40000,
                        [&](const unsigned char*, std::size_t) { return ++delivered, true; }));
    // The same reassembler now gets a valid pack on its own and must still refuse it: the failure
    // lasts beyond the read that caused it.
    EXPECT_FALSE(r.Feed(good.data(), good.size(), 0x40000,
                        [&](const unsigned char*, std::size_t) { return ++delivered, true; }));
    EXPECT_EQ(delivered, 0);
}

TEST(Reassembly, DeliveryStopsWhenTheReceiverAsks) {
    std::vector<unsigned char> stream;
    for (int i = 0; i < 3; ++i) {
        const auto framed = Framed(Body(4, static_cast<unsigned char>(i)));
        stream.insert(stream.end(), framed.begin(), framed.end());
    }
    PackReassembler r;
    int delivered = 0;
    // All three packs come in one read. The callback returns false on its first call, since 1 < 1
    // does not hold, so the other two stay undelivered. Feed still returns true, because a
    // receiver's stop is not a framing error.
    EXPECT_TRUE(r.Feed(stream.data(), stream.size(), 0x40000,
                       [&](const unsigned char*, std::size_t) { return ++delivered < 1; }));
    EXPECT_EQ(delivered, 1);
}

TEST(PackHeaderWord, LengthInLowBitsFlagZero) {
    unsigned char out[4];
    packsocket::WritePackHeader(0x3FFFFF, out);
    EXPECT_EQ(std::vector<unsigned char>(out, out + 4),
              (std::vector<unsigned char>{0xFF, 0xFF, 0x3F, 0}));
    // The low two bytes of 0x102 differ, so a swapped byte order would show.
    packsocket::WritePackHeader(0x102, out);
    EXPECT_EQ(std::vector<unsigned char>(out, out + 4),
              (std::vector<unsigned char>{0x02, 0x01, 0, 0}));
}

}  // namespace
