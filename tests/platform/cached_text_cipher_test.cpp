#include "platform/cached_text_cipher.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

const QString kPassword = QStringLiteral("km507");

struct KnownAnswer {
    const char* name;
    const char16_t* plain;
    const char* cached;
};

void PrintTo(const KnownAnswer& row, std::ostream* os) {
    *os << row.name;
}

class CipherKnownAnswers : public testing::TestWithParam<KnownAnswer> {};

TEST_P(CipherKnownAnswers, EnciphersAndDeciphers) {
    const KnownAnswer& c = GetParam();
    const QString plain = QString::fromUtf16(c.plain);
    EXPECT_EQ(EncipherCachedText(plain, kPassword).toStdString(), c.cached);
    EXPECT_EQ(DecipherCachedText(QString::fromLatin1(c.cached), kPassword), plain);
    // Kept as its bytes, the cached text deciphers the same.
    const QByteArray bytes = CachedTextBytes(QByteArrayView(c.cached));
    EXPECT_EQ(bytes, QByteArray::fromBase64(c.cached));
    EXPECT_EQ(DecipherCachedBytes(bytes, kPassword), plain);
}

INSTANTIATE_TEST_SUITE_P(Texts, CipherKnownAnswers,
                         testing::Values(KnownAnswer{"Ascii", u"abc", "499z"},
                                         KnownAnswer{"ChineseGbkBytes", u"筑算伴", "VEPb5dIZ"},
                                         KnownAnswer{"EmptyCatalogue", u"{\"data\":[]}",
                                                     "+Z90ZxaRLG5xXwU="}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Cipher, EmptyInvalidAndForeignInputs) {
    EXPECT_EQ(EncipherCachedText(QString(), kPassword), QString());
    EXPECT_EQ(DecipherCachedText(QString(), kPassword), QString());
    EXPECT_EQ(DecipherCachedText(QStringLiteral("not*base64!"), kPassword), QString());
    EXPECT_EQ(DecipherCachedText(QStringLiteral("筑算伴"), kPassword), QString());
    for (const char* foreign : {"", "not*base64!", "筑算伴",
                                "\xef\xbb\xbf"
                                "499z"}) {
        SCOPED_TRACE(foreign);
        EXPECT_TRUE(CachedTextBytes(QByteArrayView(foreign)).isEmpty());
    }
    EXPECT_EQ(DecipherCachedBytes(QByteArray(), kPassword), QString());
    // Another password gives other bytes, never the plain text.
    EXPECT_NE(DecipherCachedText(QStringLiteral("499z"), QStringLiteral("other")),
              QStringLiteral("abc"));
}

TEST(Cipher, LongTextsHaveNoLineBreaksAndRoundTrip) {
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("图集下载 https://example.org/a?b=%1 ").arg(i);
    const QString cached = EncipherCachedText(text, kPassword);
    EXPECT_FALSE(cached.contains(u'\n'));
    EXPECT_FALSE(cached.contains(u'\r'));
    EXPECT_EQ(cached, EncipherCachedText(text, kPassword));  // no state between calls
    EXPECT_EQ(DecipherCachedText(cached, kPassword), text);
}

TEST(Cipher, DecipheringStopsAtAZeroByte) {
    const QString cached = EncipherCachedText(QStringLiteral("ab") + QChar(0) + "cd", kPassword);
    EXPECT_EQ(DecipherCachedText(cached, kPassword), QStringLiteral("ab"));
}

}  // namespace
