/*
 * Checks how amounts are written in Chinese capital numerals, from a number and from the text of
 * the amount box. Two tables of named cases feed two parameterized tests: one passes a double to
 * CapitalAmountText, the other a string to CapitalAmountOfText. The cases overlap on purpose at
 * zero, a negative amount and overflow, where both ways must give the same wording.
 */
#include "pricing/amount_in_words.h"

#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <limits>
#include <ostream>

namespace {

struct AmountCase {
    const char* name;
    double amount;
    const char16_t* text;
};

// Makes GoogleTest show the case name instead of the raw bytes of the struct; it is looked up
// through the argument's namespace.
void PrintTo(const AmountCase& c, std::ostream* os) {
    *os << c.name;
}

class CapitalAmount : public testing::TestWithParam<AmountCase> {};

// The rows fix several rules together. 整 closes the text when there is no fen digit, as in 0.1,
// but zero is 零 alone. A run of zeros between digits gives a single 零, so 100010 reads 壹拾万零壹拾元整.
// Rounding comes before the wording: 9.995 becomes ten yuan, and -0.004 becomes plain 零 without 负.
// From 1e13 in either direction, and for infinity and NaN, the result is 溢出 in place of an amount.
TEST_P(CapitalAmount, WritesTheInvoiceForm) {
    const AmountCase& c = GetParam();
    // The amount is added to the failure text because the case name alone doesn't show the number.
    EXPECT_EQ(amount_in_words::CapitalAmountText(c.amount), QString::fromUtf16(c.text)) << c.amount;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    AmountInWords, CapitalAmount,
    testing::Values(
        // The worked examples of the trade's own table.
        AmountCase{"zero",                       0,          u"零"},
        AmountCase{"five_fen",                   0.05,       u"伍分"},
        AmountCase{"one_jiao",                   0.1,        u"壹角整"},
        AmountCase{"one_yuan",                   1,          u"壹元整"},
        AmountCase{"ten",                        10,         u"壹拾元整"},
        AmountCase{"zero_between_hundreds",      101,        u"壹佰零壹元整"},
        AmountCase{"zero_yuan_digit_with_jiao",  100.5,      u"壹佰元零伍角整"},
        AmountCase{"all_places",                 123.45,     u"壹佰贰拾叁元肆角伍分"},
        AmountCase{"ten_thousand",               10000,      u"壹万元整"},
        AmountCase{"zeros_across_wan",           100010,     u"壹拾万零壹拾元整"},
        AmountCase{"million_and_one_fen",        1000000.01, u"壹佰万元零壹分"},
        AmountCase{"millions_with_fen",          1234567.89, u"壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分"},
        // Rounding to the fen: half up with the small nudge.
        AmountCase{"half_fen_rounds_up",         0.005,      u"壹分"},
        AmountCase{"under_half_fen_is_nothing",  0.004,      u"零"},
        AmountCase{"fen_rounding_carries_yuan",  9.995,      u"壹拾元整"},
        // Cents only, and zeros inside the yuan and cent places.
        AmountCase{"jiao_and_fen_only",          0.99,       u"玖角玖分"},
        AmountCase{"zero_jiao_between",          10.05,      u"壹拾元零伍分"},
        AmountCase{"yuan_digit_zero_and_fen",    20.3,       u"贰拾元零叁角整"},
        // Zeros inside and across the 万 and 亿 groups.
        AmountCase{"wan_digit_zero",             110000,     u"壹拾壹万元整"},
        AmountCase{"zero_inside_wan_group",      1010000,    u"壹佰零壹万元整"},
        AmountCase{"ten_million",                10000000,   u"壹仟万元整"},
        AmountCase{"ten_million_and_one",        10000001,   u"壹仟万零壹元整"},
        AmountCase{"yi",                         100000000,  u"壹亿元整"},
        AmountCase{"zeros_across_yi_and_wan",    100000001,  u"壹亿零壹元整"},
        AmountCase{"yi_and_wan",                 100010000,  u"壹亿零壹万元整"},
        AmountCase{"wan_group_empty_under_yi",   1200000034, u"壹拾贰亿零叁拾肆元整"},
        AmountCase{"yi_group_tens",              1000000000, u"壹拾亿元整"},
        AmountCase{"wan_yi",                     1e12,       u"壹万亿元整"},
        AmountCase{"largest",                    9999999999999.99,
                   u"玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
        // Beyond 万亿 the form has no unit left.
        AmountCase{"overflow_at_ten_trillion",   1e13,       u"溢出"},
        AmountCase{"overflow_huge",              1e300,      u"溢出"},
        AmountCase{"overflow_infinite",          std::numeric_limits<double>::infinity(), u"溢出"},
        AmountCase{"not_a_number",               std::nan(""), u"溢出"},
        // Negative amounts.
        AmountCase{"negative",                   -12.5,      u"负壹拾贰元伍角整"},
        AmountCase{"negative_rounding_to_zero",  -0.004,     u"零"},
        AmountCase{"negative_overflow",          -1e13,      u"溢出"}),
    [](const testing::TestParamInfo<AmountCase>& info) { return std::string(info.param.name); });
// clang-format on

struct TextCase {
    const char* name;
    // What the amount box holds, which may be no number at all.
    const char16_t* typed;
    const char16_t* text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class AmountBoxText : public testing::TestWithParam<TextCase> {};

// Text without a number, such as an empty box, a lone point or the prompt, has to read as zero and
// not as an overflow. Either side of the point may be missing: "100." is a hundred yuan and ".5"
// is five jiao.
TEST_P(AmountBoxText, ReadsTheLeadingNumber) {
    const TextCase& c = GetParam();
    EXPECT_EQ(amount_in_words::CapitalAmountOfText(QString::fromUtf16(c.typed)),
              QString::fromUtf16(c.text));
}

// The prompt_text row uses the same wording as the placeholder the panel test expects. The
// long_digits row has 14 nines, which is above the limit of 1e13, so it must give 溢出 and not a
// shortened number.
INSTANTIATE_TEST_SUITE_P(AmountInWords, AmountBoxText,
                         testing::Values(TextCase{"empty", u"", u"零"},
                                         TextCase{"prompt_text", u"请输入小数金额", u"零"},
                                         TextCase{"point_only", u".", u"零"},
                                         TextCase{"trailing_point", u"100.", u"壹佰元整"},
                                         TextCase{"leading_point", u".5", u"伍角整"},
                                         TextCase{"negative", u"-12.5", u"负壹拾贰元伍角整"},
                                         TextCase{"long_digits", u"99999999999999", u"溢出"}),
                         [](const testing::TestParamInfo<TextCase>& info) {
                             // These become part of the test names, so they must be unique within
                             // the table and use only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
