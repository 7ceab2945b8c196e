#include "platform/gbk.h"

#include <gtest/gtest.h>

namespace {

TEST(Gbk, ConverterIsAvailable) {
    ASSERT_TRUE(gbk::Available());
}

TEST(Gbk, KnownBytes) {
    // 筑算伴 in code page 936.
    EXPECT_EQ(gbk::Encode(QStringLiteral("筑算伴")), QByteArray("\xd6\xfe\xcb\xe3\xb0\xe9"));
    EXPECT_EQ(gbk::Encode(QStringLiteral("abc")), QByteArray("abc"));
    EXPECT_EQ(gbk::Decode(QByteArray("\xc9\xe8\xd6\xc3")), QStringLiteral("设置"));
}

TEST(Gbk, UserDefinedAreaRoundTrips) {
    // 0xAAA1 lies in GBK's user-defined area (mapped to U+E000); glibc's iconv refuses it.
    const QByteArray pua("\xaa\xa1");
    const QString text = gbk::Decode(pua);
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(text.at(0).unicode(), 0xE000);
    EXPECT_EQ(gbk::Encode(text), pua);
}

TEST(Gbk, DecodeStopsAtNul) {
    EXPECT_EQ(gbk::DecodeUntilNul(QByteArray("ab\0cd", 5)), QStringLiteral("ab"));
}

}  // namespace
