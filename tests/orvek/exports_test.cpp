// The exports that need no connection, called through dlopen/dlsym as the program calls them:
// the codec readers, text result blocks and the parameter packet.
#include <gtest/gtest.h>

#include "orvek_library.h"
#include "wire_message.h"

namespace {

constexpr std::int32_t kKey = 0x5A5A1234;

// Take turns the returned block into a string, so these tests compare text and leave the block
// itself to the ResultBlocks tests.
std::string Getwb(const std::vector<unsigned char>& pack, std::int32_t key = kKey) {
    const auto& lib = OrvekLibrary::Get();
    return lib.Take(lib.Orvek_TcpClient_Getwb(pack.data(), static_cast<int>(pack.size()), key));
}

// Messages stamped against the present on a UTC+8 clock; each row: lifetime, age, text kept.
struct AgeCase {
    const char* name;
    std::int32_t lifetime;
    // A negative age puts the stamp in the future.
    std::int32_t ageSeconds;
    bool current;
};

void PrintTo(const AgeCase& c, std::ostream* os) {
    *os << c.name;
}

class Expiry : public testing::TestWithParam<AgeCase> {};

TEST_P(Expiry, GetwbGivesTextOnlyWhileCurrent) {
    // The library compares the stamp with the local clock, so the zone must be set before Getwb is
    // called.
    ScopedTimeZone zone("CST-8");
    const auto& c = GetParam();
    const auto pack =
        Encode(Signed(kKey, NowTimestampUtc8() - c.ageSeconds, c.lifetime, "catalogue"));
    EXPECT_EQ(Getwb(pack), c.current ? "catalogue" : "");
}

// The ages 59 and 61 lie on either side of the 60-second lifetime, and a message exactly 60 s old
// still counts, so one clock tick during the test does no harm. 400000000 s is more than twelve
// years. The last row is stamped an hour ahead: a stamp in the future is not refused.
INSTANTIATE_TEST_SUITE_P(Ages, Expiry,
                         testing::Values(AgeCase{"Built59sAgo", 60, 59, true},
                                         AgeCase{"Built61sAgo", 60, 61, false},
                                         AgeCase{"NeverExpiresMinusOne", -1, 400000000, true},
                                         AgeCase{"NeverExpiresMinusFive", -5, 400000000, true},
                                         AgeCase{"FromTheFuture", 10, -3600, true}),
                         [](const auto& info) { return info.param.name; });

TEST(ExpiryZones, TheSenderCountsFromItsOwnLocalClock) {
    // On a UTC+8 clock, a message stamped by a UTC clock now is eight hours old.
    ScopedTimeZone zone("CST-8");
    // The message is 28800 s old by this clock, well past its lifetime of 3600.
    const auto stampedAtUtc = Encode(Signed(kKey, NowTimestampUtc8() - 8 * 3600, 3600, "x"));
    EXPECT_EQ(Getwb(stampedAtUtc), "");
    const auto stampedHere = Encode(Signed(kKey, NowTimestampUtc8(), 3600, "x"));
    EXPECT_EQ(Getwb(stampedHere), "x");
}

TEST(CodecExports, HeaderAndTextOfAGenuineMessage) {
    const auto& lib = OrvekLibrary::Get();
    // The stamp of 100 is decades old; the lifetime of -1 keeps the text readable all the same.
    const auto pack = Encode(Signed(kKey, 100, -1, "\xD6\xFE\xCB\xE3\xB0\xE9", {1, 2}, 1230601));
    EXPECT_EQ(lib.Orvek_TcpClient_GetHeader(pack.data(), static_cast<int>(pack.size())), 1230601);
    EXPECT_EQ(Getwb(pack), "\xD6\xFE\xCB\xE3\xB0\xE9");
    // A key that differs in one bit is enough to make the check fail.
    EXPECT_EQ(Getwb(pack, kKey ^ 1), "");
}

TEST(CodecExports, NullPackOrNegativeLengthIsNoBytes) {
    const auto& lib = OrvekLibrary::Get();
    // The claimed length of 100 must not lead to a read through the null pointer.
    EXPECT_EQ(lib.Orvek_TcpClient_GetHeader(nullptr, 100), 0);
    EXPECT_EQ(lib.Take(lib.Orvek_TcpClient_Getwb(nullptr, 100, kKey)), "");
    const auto pack = Encode(Signed(kKey, 100, -1, "abc", {}, 5));
    // Here the pointer is good and the length is not; the result is the same as for no bytes at
    // all.
    EXPECT_EQ(lib.Orvek_TcpClient_GetHeader(pack.data(), -1), 0);
    EXPECT_EQ(lib.Take(lib.Orvek_TcpClient_Getwb(pack.data(), -1, kKey)), "");
}

TEST(ResultBlocks, EmptyResultIsATwoByteBlockThatIsFreed) {
    const auto& lib = OrvekLibrary::Get();
    const std::vector<unsigned char> notAMessage = {1, 2, 3};
    // Called without the Getwb helper, because the test needs the raw block and then has to free
    // it itself.
    char* block = lib.Orvek_TcpClient_Getwb(notAMessage.data(), 3, kKey);
    ASSERT_NE(block, nullptr);
    // Both bytes are read: under ASan a block shorter than 2 bytes fails here.
    EXPECT_EQ(block[0], '\0');
    EXPECT_EQ(block[1], '\0');
    EXPECT_EQ(lib.Orvek_Mivo_LocalFree(block), 1);
}

TEST(ResultBlocks, TextBlockHoldsTextNulAndSpareByte) {
    const auto& lib = OrvekLibrary::Get();
    const auto pack = Encode(Signed(kKey, 100, -1, "abc"));
    char* block = lib.Orvek_TcpClient_Getwb(pack.data(), static_cast<int>(pack.size()), kKey);
    ASSERT_NE(block, nullptr);
    // Three bytes of text, the NUL and one spare zero byte make the 5 that are compared. They are
    // read before the block is freed.
    EXPECT_EQ(std::string(block, 5), std::string("abc\0\0", 5));
    EXPECT_EQ(lib.Orvek_Mivo_LocalFree(block), 1);
}

TEST(ResultBlocks, FreeingNullSucceeds) {
    // A caller can pass on a null result without testing it first.
    EXPECT_EQ(OrvekLibrary::Get().Orvek_Mivo_LocalFree(nullptr), 1);
}

TEST(ProcessorCount, AtLeastOneAndTheOnlineCount) {
    const int count = OrvekLibrary::Get().Orvek_Mivo_NumberOfCPU();
    EXPECT_GE(count, 1);
    // Compares with the processors online now, which can be fewer than those configured.
    EXPECT_EQ(count, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
}

// The parameter packet: each row is a sequence of calls and the packet text that follows.
struct ParStep {
    // When this is true, the step resets the packet and the two fields below are ignored.
    bool initialize;
    const char* value;  // Add(value, type) when not initialize
    int type;
};

struct ParCase {
    const char* name;
    std::vector<ParStep> steps;
    std::string expected;
};

void PrintTo(const ParCase& c, std::ostream* os) {
    *os << c.name;
}

class ParameterPacket : public testing::TestWithParam<ParCase> {};

TEST_P(ParameterPacket, CompactJsonInCallOrder) {
    const auto& lib = OrvekLibrary::Get();
    for (const auto& step : GetParam().steps) {
        if (step.initialize)
            lib.Orvek_Par_Initialize();
        else
            lib.Orvek_Par_Add(step.value, step.type);
    }
    // The packet is kept inside the library between calls, so the text depends on the whole
    // sequence of steps and on what was there before them.
    EXPECT_EQ(lib.Take(lib.Orvek_Par_GetCode()), GetParam().expected);
    // Leaves an empty packet for the next row. AddBeforeInitialize relies on it, since it adds
    // without a reset of its own.
    lib.Orvek_Par_Initialize();
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ParameterPacket,
    testing::Values(
        ParCase{"InitializeOnly", {{true, nullptr, 0}}, R"({"par":{}})"},
        ParCase{"ProductHello",
                {{true, nullptr, 0}, {false, "\xD6\xFE\xCB\xE3\xB0\xE9", 1}},
                "{\"par\":[{\"value\":\"\xD6\xFE\xCB\xE3\xB0\xE9\",\"type\":1}]}"},
        ParCase{"TwoAddsInOrder",
                {{true, nullptr, 0}, {false, "a", 1}, {false, "b", -2}},
                R"({"par":[{"value":"a","type":1},{"value":"b","type":-2}]})"},
        ParCase{"SecondInitializeDiscards",
                {{true, nullptr, 0}, {false, "a", 1}, {true, nullptr, 0}, {false, "c", 3}},
                R"({"par":[{"value":"c","type":3}]})"},
        ParCase{"EmptyAndNullValues",
                {{true, nullptr, 0}, {false, "", 0}, {false, nullptr, 0}},
                R"({"par":[{"value":"","type":0},{"value":"","type":0}]})"},
        ParCase{"Escapes",
                {{true, nullptr, 0}, {false, "q\"b\\\b\f\n\r\t\x01\x1f\x7f/", 1}},
                R"({"par":[{"value":"q\"b\\\b\f\n\r\t\u0001\u001f)"
                "\x7f"
                R"(/","type":1}]})"},
        // 乗 is 81 5C in GBK: its trail byte is the code of a backslash and must stay as it is.
        ParCase{"GbkTrailBackslashKept",
                {{true, nullptr, 0}, {false, "\x81\x5C", 1}},
                "{\"par\":[{\"value\":\"\x81\x5C\",\"type\":1}]}"},
        ParCase{"AddBeforeInitialize", {{false, "x", 2}}, R"({"par":[{"value":"x","type":2}]})"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
