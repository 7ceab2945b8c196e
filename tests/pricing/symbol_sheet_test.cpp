#include "pricing/symbol_sheet.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/gbk.h"

namespace {

QStringList SymbolLines() {
    QStringList lines = symbol_sheet::Sheet().split(QStringLiteral("\r\n"));
    QStringList symbols;
    for (const QString& line : lines) {
        if (!line.isEmpty()) symbols << line;
    }
    return symbols;
}

// Every line of symbols stands between blank lines; the sheet starts with one and ends with
// the capital digits.
TEST(SpecialSymbols, LinesOfSymbolsBetweenBlankLines) {
    const QString sheet = symbol_sheet::Sheet();
    EXPECT_TRUE(sheet.startsWith(QStringLiteral("\r\n ± × ÷")));
    EXPECT_TRUE(sheet.endsWith(QStringLiteral(" 拾 佰 仟")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("\r\n\r\n\r\n")));
    EXPECT_EQ(sheet.count(u'\n'), sheet.count(QStringLiteral("\r\n")));
    const QStringList lines = sheet.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 24);
    for (int i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].isEmpty(), i % 2 == 0) << i;
}

// The two lines from the user-defined area hold the GBK codes in their sheet order (AADF
// before AADE), each after a blank, and go back to those very bytes.
TEST(SpecialSymbols, UserDefinedLinesKeepTheirCodes) {
    const QStringList lines = SymbolLines();
    ASSERT_EQ(lines.size(), 12);
    const QString line1 = lines[6];
    const QString line2 = lines[7];

    QString expected1;
    for (char16_t c = 0xE030; c <= 0xE038; ++c) expected1 += QStringLiteral(" ") + QChar(c);
    EXPECT_EQ(line1, expected1);
    QString expected2;
    for (char16_t c : {0xE039, 0xE03A, 0xE03B, 0xE03C, 0xE03E, 0xE03D, 0xE03F, 0xE040}) {
        expected2 += QStringLiteral(" ") + QChar(c);
    }
    EXPECT_EQ(line2, expected2);

    EXPECT_EQ(gbk::Encode(line2),
              QByteArray::fromHex("20AADA20AADB20AADC20AADD20AADF20AADE20AAE020AAE1"));
    EXPECT_EQ(gbk::Encode(line1).toHex().toUpper(),
              QByteArray("20AAD120AAD220AAD320AAD420AAD520AAD620AAD720AAD820AAD9"));
}

// Every symbol is one GBK character, so the sheet can be stored and pasted in the code page
// the program's files use.
TEST(SpecialSymbols, WholeSheetIsGbk) {
    const QString sheet = symbol_sheet::Sheet();
    EXPECT_EQ(gbk::Decode(gbk::Encode(sheet)), sheet);
    EXPECT_FALSE(gbk::Encode(sheet).contains('?'));
}

struct LineCase {
    const char* name;
    int line;
    int symbols;
    const char16_t* first;
    const char16_t* last;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class SymbolLine : public testing::TestWithParam<LineCase> {};

TEST_P(SymbolLine, HoldsItsSymbols) {
    const LineCase& c = GetParam();
    const QStringList symbols = SymbolLines().at(c.line).split(u' ', Qt::SkipEmptyParts);
    EXPECT_EQ(symbols.size(), c.symbols);
    EXPECT_EQ(symbols.first(), QString::fromUtf16(c.first));
    EXPECT_EQ(symbols.last(), QString::fromUtf16(c.last));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    SpecialSymbols, SymbolLine,
    testing::Values(LineCase{"arithmetic",        0, 10, u"±", u"∨"},
                    LineCase{"sets_and_signs",    1, 11, u"∑", u"Ω"},
                    LineCase{"brackets",          2,  8, u"「", u"〗"},
                    LineCase{"greek_first_half",  3, 13, u"α", u"ν"},
                    LineCase{"greek_and_primes",  4, 14, u"ξ", u"″"},
                    LineCase{"currency_and_units", 5, 10, u"＄", u"○"},
                    LineCase{"roman_numerals",    8, 12, u"Ⅰ", u"Ⅻ"},
                    LineCase{"circled_numerals",  9, 10, u"①", u"⑩"},
                    // ㈤ is not on the sheet: nine parenthesised numerals.
                    LineCase{"parenthesised",    10,  9, u"㈠", u"㈩"},
                    LineCase{"capital_digits",   11, 13, u"零", u"仟"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(SpecialSymbols, ParenthesisedNumeralsSkipFive) {
    EXPECT_FALSE(symbol_sheet::Sheet().contains(QStringLiteral("㈤")));
    EXPECT_TRUE(symbol_sheet::Sheet().contains(QStringLiteral("㈣ ㈥")));
}

}  // namespace
