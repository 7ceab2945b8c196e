/*
 * Checks the cipher of cached texts in both directions: against fixed known answers, on odd input
 * and on long texts. EncipherCachedText turns a plain text into Base64 letters, which come back
 * either straight through DecipherCachedText or in two steps, CachedTextBytes and then
 * DecipherCachedBytes; both ways must agree. CachedTextBytes is also held against Qt's own
 * decoder, on a table of spellings and on seeded random ones.
 */
#include "platform/cached_text_cipher.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

namespace {

// The known cached texts below hold for this password only, so another value here means working
// them out anew.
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

// Lengths can be checked by hand: three Chinese characters at two GBK bytes each are 6 bytes, so 8
// letters, where UTF-8 would need 9 bytes and 12 letters. The catalogue's 11 bytes leave two over
// after three groups of three, hence its one padding.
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
    // The last literal is split after the byte order mark because \xbf followed directly by 499
    // would be read as one longer hex escape.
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
    // Forty pieces come to 1,270 characters, far past the 76 letters at which MIME-style Base64
    // breaks its lines.
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("图集下载 https://example.org/a?b=%1 ").arg(i);
    const QString cached = EncipherCachedText(text, kPassword);
    EXPECT_FALSE(cached.contains(u'\n'));
    EXPECT_FALSE(cached.contains(u'\r'));
    EXPECT_EQ(cached, EncipherCachedText(text, kPassword));  // no state between calls
    EXPECT_EQ(DecipherCachedText(cached, kPassword), text);
}

// What a cached text's bytes are by Qt's own decoder, a letter at a time: ASCII only, Base64
// as the encoder writes it or as Qt accepts it, anything else none.
QByteArray PlainCachedTextBytes(const QByteArray& cached) {
    if (cached.isEmpty()) return QByteArray();
    for (const char c : cached) {
        // Where char is signed, 0xE9 is negative and would never exceed 0x7F without the cast.
        if (static_cast<unsigned char>(c) > 0x7F) return QByteArray();
    }
    // Without the abort flag Qt skips strange characters and decodes the rest, so not*base64!
    // would give bytes instead of none.
    auto decoded = QByteArray::fromBase64Encoding(
        cached, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? decoded.decoded : QByteArray();
}

// Texts as the encoder writes them are decoded four letters at a time; whatever else is held
// must still come out as Qt's decoder has it.
TEST(Cipher, CachedTextBytesAreWhatQtDecodes) {
    const QByteArray written = EncipherCachedText(QStringLiteral("筑算伴 2017-2019"), kPassword)
                                   .toLatin1();  // ends in padding
    struct Case {
        const char* name;
        QByteArray cached;
    };
    // No row states its result, as Qt's decoder decides it. The trailing_bits rows set bits that
    // no byte uses: B is 000001, so ZB== leaves 0001 over where ZA== leaves 0000. The zero_byte
    // row gives its length, 9, because the literal alone would end at the zero.
    const Case cases[] = {
        {"written", written},
        {"one_padding", "YWJjZA=="},
        {"two_letters_one_padding", "YWJjZGU="},
        {"no_padding", "YWJj"},
        {"padding_left_off", "YWJjZA"},
        {"three_paddings", "YWJjZ==="},
        {"padding_inside", "YW=jZA=="},
        {"padding_alone", "===="},
        {"padding_then_letter", "YWJjZA=a"},
        {"trailing_bits_set", "YWJjZB=="},
        {"trailing_bits_set_one_padding", "YWJjZGV="},
        {"url_letters", "YW-_ZA=="},
        {"line_break", "YWJj\nZA=="},
        {"space", "YWJj ZA=="},
        {"zero_byte", QByteArray("YWJj\0ZA==", 9)},
        {"latin1_byte", "YWJj\xe9ZA=="},
        {"utf8_bom", "\xef\xbb\xbfYWJj"},
        {"all_letters", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"},
        {"one_letter", "Y"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CachedTextBytes(c.cached), PlainCachedTextBytes(c.cached));
    }

    // Random texts near the written form: letters, paddings and strays in every place.
    std::mt19937 random(20261218);
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int round = 0; round < 4000; ++round) {
        // About two rounds in three start from the whole text, the others from its first 0 to 23
        // letters, so lengths not divisible by four come up too.
        QByteArray cached = QByteArray(random() % 3 ? written : written.left(int(random() % 24)));
        const int changes = int(random() % 4);
        // Removals can empty the text, and a remainder by size zero is undefined, hence the check
        // before each change.
        for (int k = 0; k < changes && !cached.isEmpty(); ++k) {
            const int at = int(random() % cached.size());
            switch (random() % 4) {
                case 0:
                    cached[at] = letters[random() % letters.size()];
                    break;
                case 1:
                    cached[at] = '=';
                    break;
                case 2:
                    // Seven strays, counting the zero at the front; the remainder by 7 leaves out
                    // the literal's closing zero.
                    cached[at] = "\0\n -_\x80\xff"[random() % 7];
                    break;
                default:
                    cached.remove(at, 1);
            }
        }
        SCOPED_TRACE(cached.toStdString());
        ASSERT_EQ(CachedTextBytes(cached), PlainCachedTextBytes(cached));
    }
}

TEST(Cipher, DecipheringStopsAtAZeroByte) {
    // Only ab returns, so a text with a zero character inside does not survive the round trip
    // whole.
    const QString cached = EncipherCachedText(QStringLiteral("ab") + QChar(0) + "cd", kPassword);
    EXPECT_EQ(DecipherCachedText(cached, kPassword), QStringLiteral("ab"));
}

}  // namespace
