/*
 * Checks the GBK conversion functions against byte values written out by hand, then against each
 * other. Fixed pairs of text and bytes pin down the code page itself, so that an encoder and
 * decoder wrong in the same way can't pass on round trips alone. The later tests compare a reused
 * decoder with one-off decoding, and the search for an unencodable character with what a round
 * trip really loses.
 */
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
    // Stops the test here on a wrong size, since at(0) below needs a character to read.
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(text.at(0).unicode(), 0xE000);
    EXPECT_EQ(gbk::Encode(text), pua);
}

// One decoder for many texts gives each what a decoder of its own gives, whatever came before:
// a lead byte cut off at the end of one text never joins the next.
TEST(Gbk, OneDecoderDecodesEachTextAsAlone) {
    const struct {
        const char* name;
        QByteArray bytes;
    } texts[] = {
        {"empty", QByteArray()},
        {"ascii", QByteArray("[s]=1")},
        {"chinese", QByteArray("\xc9\xe8\xd6\xc3")},
        {"user-defined area", QByteArray("\xaa\xa1")},
        {"lead byte at the end", QByteArray("a\xc9")},
        {"lone lead byte", QByteArray("\xd6")},
        {"trail byte first", QByteArray("\xe8\xd6\xc3")},
        {"invalid pair", QByteArray("\x81\x7f"
                                    "b")},
        {"single byte 0x80", QByteArray("\x80x")},
        {"four-byte form", QByteArray("\x81\x30\x81\x30")},
        {"four-byte form cut", QByteArray("\x81\x30")},
        {"euro", QByteArray("\x80")},
    };
    // Declared outside both loops, so its state would also carry from one pair to the next. In
    // "lead byte at the end" then "trail byte first", a kept C9 would join E8 and yield 设置.
    gbk::Decoder decode;
    for (const auto& first : texts) {
        for (const auto& second : texts) {
            SCOPED_TRACE(std::string(first.name) + " then " + second.name);
            EXPECT_EQ(decode(first.bytes), gbk::Decode(first.bytes));
            EXPECT_EQ(decode(second.bytes), gbk::Decode(second.bytes));
        }
    }
}

TEST(Gbk, DecodeStopsAtNul) {
    // The explicit length 5 keeps the NUL and "cd" in the array; without it the constructor itself
    // would stop at "ab".
    EXPECT_EQ(gbk::DecodeUntilNul(QByteArray("ab\0cd", 5)), QStringLiteral("ab"));
}

struct MissingCase {
    const char* name;
    QString text;
    QString missing;  // null: every character fits
};

TEST(Gbk, FirstMissingCharacterNamesWhatEncodeWouldTurnIntoAQuestionMark) {
    const MissingCase cases[] = {
        {"ChineseAndAscii", QStringLiteral("铝合金 A*B 1.26"), QString()},
        {"QuestionMarkOfItsOwn", QStringLiteral("型号?"), QString()},
        {"Empty", QString(), QString()},
        {"UserDefinedArea", QString(QChar(0xE000)), QString()},
        {"Emoji", QStringLiteral("价格😀表"), QStringLiteral("😀")},
        {"Korean", QStringLiteral("电缆한국"), QStringLiteral("한")},
        {"LoneSurrogate", QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"),
         QString(QChar(0xD800))},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString missing = gbk::FirstMissingCharacter(c.text);
        // Compared apart from the text because QString's == treats null and empty as equal.
        EXPECT_EQ(missing.isNull(), c.missing.isNull());
        EXPECT_EQ(missing, c.missing);
        EXPECT_EQ(gbk::Decode(gbk::Encode(c.text)) == c.text, c.missing.isNull());
    }
    // One code point held as two UTF-16 units, yet reported as a single number.
    EXPECT_EQ(gbk::CharacterForMessage(QStringLiteral("😀")), QStringLiteral("“😀”(U+1F600)"));
    EXPECT_EQ(gbk::CharacterForMessage(QStringLiteral("한")), QStringLiteral("“한”(U+D55C)"));
}

}  // namespace
