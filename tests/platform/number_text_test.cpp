/*
 * Checks how numbers become text and text becomes numbers in namespace num, and what the
 * conversions do at the limits of int, float and double. Tables of named rows feed parameterised
 * tests, in which one body runs once per row and compares the result with text or values written
 * out by hand. Two random tests then compare results with a second calculation: the rounding rule
 * written out with pow, and the text of FixedByPrinting. The later tests tie the directions
 * together, since a shown text read back must give the value that further steps use. The tests
 * share constants but no changing state, so they can run in any order.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>

namespace {

// One row for both fixed-decimals suites. An empty text is the expected result for a value that
// cannot be shown, such as infinity.
struct FixedCase {
    const char* name;
    double value;
    int decimals;
    const char* text;
};

// GoogleTest finds this overload through the namespace of the row type and prints the name in its
// messages. Without it a failing row would be shown as raw bytes.
void PrintTo(const FixedCase& row, std::ostream* os) {
    *os << row.name;
}

class FixedTest : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedTest, RoundsHalfAwayFromZeroWithExactDecimals) {
    const FixedCase& c = GetParam();
    // The left side is a std::string, so the characters of the text are compared and not the
    // pointers.
    EXPECT_EQ(num::Fixed(c.value, c.decimals).toStdString(), c.text);
}

// 0.605 is 0.60499999999999998 in binary: printf gives 0.60, the 1e-12 nudge gives 0.61.
INSTANTIATE_TEST_SUITE_P(Numbers, FixedTest,
                         testing::Values(FixedCase{"BinaryBelowHalf", 0.605, 2, "0.61"},
                                         FixedCase{"PadsZeros", 1.5, 2, "1.50"},
                                         FixedCase{"HalfAwayFromZeroNegative", -2.345, 2, "-2.35"},
                                         FixedCase{"NegativeRoundingToZeroHasNoSign", -0.004, 2,
                                                   "0.00"},
                                         FixedCase{"ZeroDecimals", 2.5, 0, "3"},
                                         FixedCase{"ZeroDecimalsNegative", -2.5, 0, "-3"},
                                         FixedCase{"ThreeDecimals", 1.0005, 3, "1.001"},
                                         FixedCase{"FourDecimals", 0.00005, 4, "0.0001"},
                                         FixedCase{"LeadingZeroKept", 0.05, 2, "0.05"},
                                         FixedCase{"Zero", 0.0, 2, "0.00"},
                                         FixedCase{"NoGrouping", 1234567.891, 2, "1234567.89"},
                                         FixedCase{"Large", 1e15, 2, "1000000000000000.00"},
                                         FixedCase{"CarryIntoNewDigit", 9.995, 2, "10.00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fixed writes the digits of the usual results itself; the rows are where it could part from
// the general double printer: the rounding's halfway and tolerance cases, signs, the point's
// place, and the ends of the integer route. The negated value must give the printer's text too.
class FixedSameAsPrinted : public testing::TestWithParam<FixedCase> {};

// The table holds only the text of the value as given. For the negated value the two functions are
// compared with each other, which covers the sign: 0.004 negated must not give a minus sign in one
// and none in the other.
TEST_P(FixedSameAsPrinted, GivesThePrintedText) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(num::Fixed(c.value, c.decimals).toStdString(), c.text);
    EXPECT_EQ(num::FixedByPrinting(c.value, c.decimals).toStdString(), c.text);
    EXPECT_EQ(num::Fixed(-c.value, c.decimals), num::FixedByPrinting(-c.value, c.decimals));
}

// Up to 2^53 every whole number has a double of its own; above it neighbouring doubles are 2
// apart, then 4, and so on.
constexpr double kTwoTo53 = 9007199254740992.0;
// 2^64 is the first whole number that no longer fits an unsigned 64-bit integer. The double just
// below it is 2048 less, which is why the row for that side uses nextafter and not a subtraction
// of 1.
constexpr double kTwoTo64 = 18446744073709551616.0;

// Two rows sit on either side of the nudge. 0.0049999999999999 scaled by 100 is 0.49999999999999;
// adding 1e-12 and 0.5 passes 1, so the text is 0.01. 0.00499999 scales to 0.499999, which the
// nudge cannot lift to a half, so it stays 0.00. 1.7e308 is finite but becomes infinite when
// scaled by 100, and so has no text. Row names become part of the test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, FixedSameAsPrinted,
    testing::Values(
        FixedCase{"Zero", 0.0, 2, "0.00"}, FixedCase{"NegativeZero", -0.0, 2, "0.00"},
        FixedCase{"HalfCent", 0.005, 2, "0.01"}, FixedCase{"HalfAtThirdDecimal", 1.125, 2, "1.13"},
        FixedCase{"BinaryBelowHalf", 2.675, 2, "2.68"},
        FixedCase{"JustBelowHalfPastTolerance", 0.00499999, 2, "0.00"},
        FixedCase{"WithinTheNudge", 0.0049999999999999, 2, "0.01"},
        FixedCase{"ToleranceItself", 1e-7, 7, "0.0000001"},
        FixedCase{"BelowTolerance", 4.9e-8, 7, "0.0000000"},
        FixedCase{"RoundsToZero", 0.004, 2, "0.00"}, FixedCase{"Carry", 99.995, 2, "100.00"},
        FixedCase{"CarryToNewDigit", 999999.995, 2, "1000000.00"},
        FixedCase{"WholeDecimalsZero", 7, 0, "7"}, FixedCase{"HalfDecimalsZero", 0.5, 0, "1"},
        FixedCase{"BelowOneDecimalsZero", 0.49, 0, "0"},
        FixedCase{"ManyLeadingZeros", 1e-9, 12, "0.000000001000"},
        FixedCase{"NegativeDecimals", 2.5, -1, "3"},
        FixedCase{"LargestShowable", 90071992547409.92, 2, "90071992547409.92"},
        FixedCase{"TwoTo53Units", kTwoTo53 / 100, 2, "90071992547409.92"},
        FixedCase{"PastTwoTo53", kTwoTo53 * 3, 2, "27021597764222976.00"},
        FixedCase{"JustBelowTwoTo64Units", std::nextafter(kTwoTo64, 0) / 100, 2,
                  "184467440737095495.68"},
        FixedCase{"TwoTo64Units", kTwoTo64, 0, "18446744073709551616"},
        FixedCase{"PastTwoTo64Units", kTwoTo64 * 2, 0, "36893488147419103232"},
        FixedCase{"Huge", 1e22, 2, "9999999999999999832227.84"},
        FixedCase{"OverflowsOnceScaled", 1.7e308, 2, ""},
        FixedCase{"Infinity", std::numeric_limits<double>::infinity(), 2, ""},
        FixedCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 2, ""},
        FixedCase{"Smallest", std::numeric_limits<double>::denorm_min(), 2, "0.00"},
        FixedCase{"NineteenDecimals", 1.2345, 19, "1.2345000000000000000"},
        FixedCase{"TwentyDecimals", 1.2345, 20, "1.23450000000000000000"},
        FixedCase{"ThirtyDecimals", 0.1, 30, "0.100000000000000009025336901632"}),
    [](const auto& info) { return std::string(info.param.name); });

// The rounding as its comment states it, with the power of ten from pow, for any count of
// decimals: the powers Fixed takes from a table must be the very ones pow gives.
TEST(RoundedUnits, AreThoseOfTheStatedRule) {
    // A fixed seed makes the engine give the same sequence on each run, so a failure can be
    // repeated.
    std::mt19937_64 random(18122026);
    // A mantissa times a power of ten spreads the values evenly over the magnitudes. A uniform
    // draw over the whole range would put nearly all of them in the top one or two powers of ten.
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::uniform_int_distribution<int> exponent(-12, 12);
    // Negative counts are covered too: they scale down, so -2 decimals counts in hundreds.
    for (int decimals = -5; decimals <= 30; ++decimals) {
        for (int i = 0; i < 2000; ++i) {
            const double x = mantissa(random) * std::pow(10.0, exponent(random));
            // The comparison is exact, with no tolerance, so a power of ten that differs in its
            // last bit can show up here. Example: 0.605 with 2 decimals scales to about 60.5, and
            // with the nudge and the half added the floor is 61.
            EXPECT_EQ(num::RoundedUnits(x, decimals),
                      std::floor(std::fabs(x) * std::pow(10.0, decimals) + 1e-12 + 0.5))
                << x << " with " << decimals << " decimals";
        }
        // With x = 1 the scaled value is the power of ten itself, so a wrong power is not hidden
        // by the multiplication. From 0 decimals up the result is that power; below 0 it is 0, as
        // 0.1 + 0.5 stays under 1. The nudge is left out because it changes none of these results.
        EXPECT_EQ(num::RoundedUnits(1, decimals), std::floor(std::pow(10.0, decimals) + 0.5));
    }
}

// Millions of values of the kinds the calculators show: prices and quantities, cents and their
// halves, values near the nudge, and doubles of any magnitude, with 0 to 22 decimals.
TEST(FixedSameAsPrintedRandom, MillionsOfValues) {
    // Seeded with a constant for the same reason as above: the engine repeats its sequence, and a
    // reported value can be met again.
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> price(0, 1e8);
    // The draw is wide, but the loop takes it modulo 10000000000, so the amounts made from it end
    // at 99999999.99.
    std::uniform_int_distribution<std::int64_t> cents(0, std::int64_t(1) << 52);
    std::uniform_int_distribution<int> decimals(0, 22);
    // The upper end takes values far past 2^64 units, where the digits cannot come from a 64-bit
    // integer. Even 1e71 with 22 decimals stays finite when scaled.
    std::uniform_int_distribution<int> exponent(-30, 70);
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::uniform_int_distribution<int> sign(0, 1);
    int compared = 0;
    int parted = 0;
    // Counts each comparison, and reports a difference without stopping the run.
    auto compare = [&](double x, int d) {
        ++compared;
        // The second operand runs only when the texts differ, so parted counts differences and not
        // calls. It goes on counting after the fifth, but only the first five are printed, which
        // keeps a broad failure readable.
        if (num::Fixed(x, d) != num::FixedByPrinting(x, d) && ++parted <= 5) {
            // Hexfloat prints the double exactly. A rounded decimal could name a neighbouring
            // value that does not fail.
            ADD_FAILURE() << std::hexfloat << x << " with " << d << " decimals";
        }
    };
    // Six comparisons in each round make 3,000,000 in all. One sign is drawn per round and shared
    // by the five price and cent comparisons and the one of any magnitude.
    for (int i = 0; i < 500000; ++i) {
        const double s = sign(random) ? -1 : 1;
        compare(s * price(random), 2);
        // Cents and exact halves of a cent, and a hair either side of them.
        const double c = double(cents(random) % 10000000000) / 100;
        compare(s * c, 2);
        compare(s * (c + 0.005), 2);
        // The nearest double below the half: the smallest step that can be taken towards zero.
        compare(s * std::nextafter(c + 0.005, 0.0), 2);
        compare(s * (c + 0.005 - 1e-13), 2);
        // Any magnitude, any count of decimals.
        compare(s * mantissa(random) * std::pow(10.0, exponent(random)), decimals(random));
    }
    // The differences beyond the five printed ones are still in this count, shown against the
    // total.
    EXPECT_EQ(parted, 0) << "of " << compared;
}

// Plain keeps 13 significant digits and PlainSingle 6, which the two thirds show. Six digits are
// few enough to hide the error of a float: 0.1f widened to double is about 0.10000000149, yet it
// shows as 0.1.
TEST(PlainText, SignificantDigitsWithoutTrailingZeros) {
    EXPECT_EQ(num::Plain(2.5).toStdString(), "2.5");
    EXPECT_EQ(num::Plain(100).toStdString(), "100");
    EXPECT_EQ(num::Plain(0).toStdString(), "0");
    EXPECT_EQ(num::Plain(-0.125).toStdString(), "-0.125");
    EXPECT_EQ(num::Plain(0.1 + 0.2).toStdString(), "0.3");  // 13 digits hide the binary tail
    EXPECT_EQ(num::Plain(1.0 / 3).toStdString(), "0.3333333333333");
    EXPECT_EQ(num::PlainSingle(0.1f).toStdString(), "0.1");
    EXPECT_EQ(num::PlainSingle(1.0f / 3).toStdString(), "0.333333");
    EXPECT_EQ(num::PlainSingle(3.7f).toStdString(), "3.7");
}

// A penalty of 3.6499927e+25 once showed with its exponent; a tiny rate as 1e-05.
TEST(PlainText, NeverAnExponent) {
    EXPECT_EQ(num::Plain(3.6499927e25).toStdString(), "36499927000000000000000000");
    // Digits past the thirteenth become zeros, so the text keeps its magnitude: 1234567890123456
    // gives 1234567890123 followed by 000.
    EXPECT_EQ(num::Plain(-1234567890123456.0).toStdString(), "-1234567890123000");
    EXPECT_EQ(num::Plain(1e13).toStdString(), "10000000000000");
    EXPECT_EQ(num::Plain(0.00001).toStdString(), "0.00001");
    EXPECT_EQ(num::Plain(-0.000123456789).toStdString(), "-0.000123456789");
    // Rounding to 13 digits carries through all the nines and leaves a whole number, which must
    // come out without a point.
    EXPECT_EQ(num::Plain(99999.99999999999).toStdString(), "100000");
    EXPECT_EQ(num::PlainSingle(1e-7f).toStdString(), "0.0000001");
    // Six digits of 16777216 are 167772, and two zeros fill the remaining places.
    EXPECT_EQ(num::PlainSingle(16777216.0f).toStdString(), "16777200");
}

// The limit is 2^53 units of the last decimal, and the minus sign makes the text one character
// wider. For 2 decimals that is 9007199254740992 / 100.
TEST(ResultText, LongestShowableIsTheWidestResultText) {
    EXPECT_EQ(num::LongestShowable(2).toStdString(), "-90071992547409.92");
    EXPECT_EQ(num::LongestShowable(0).toStdString(), "-9007199254740992");
    // The limit belongs to the showable values: the longest text, read back as a number, must
    // still pass.
    EXPECT_TRUE(num::Showable(num::FromText(num::LongestShowable(3)), 3));
}

// Plain has 13 significant digits, so the magnitude must stay below 1e13. 9999999999999.5 has 13
// whole digits and passes with either sign; 1e13 has 14 and fails.
TEST(ResultText, APlainFigureShowsEveryWholeDigit) {
    EXPECT_TRUE(num::ShowablePlain(3649999999635.0));
    EXPECT_TRUE(num::ShowablePlain(-9999999999999.5));
    EXPECT_FALSE(num::ShowablePlain(1e13));
    EXPECT_FALSE(num::ShowablePlain(3.6499927e25));
    EXPECT_FALSE(num::ShowablePlain(std::numeric_limits<double>::quiet_NaN()));
}

struct ShowCase {
    const char* name;
    double value;
    int decimals;
    bool shown;
};

class ShowTest : public testing::TestWithParam<ShowCase> {};

// The value scaled to its decimals must not exceed 2^53 in magnitude, as beyond that the last
// digits shown would not be held by the double.
TEST_P(ShowTest, AResultShowsOnlyDigitsTheDoubleHolds) {
    const ShowCase& c = GetParam();
    EXPECT_EQ(num::Showable(c.value, c.decimals), c.shown);
}

// 90071992547409.92 with 2 decimals is exactly 2^53 units and still shows. 90071992547410.0 is
// 9007199254741000 units, 8 past the limit, and does not.
INSTANTIATE_TEST_SUITE_P(
    Results, ShowTest,
    testing::Values(ShowCase{"Ordinary", 73.75, 2, true}, ShowCase{"Negative", -1e13, 2, true},
                    ShowCase{"LargestWithTwoDecimals", 90071992547409.92, 2, true},
                    ShowCase{"PastItWithTwoDecimals", 90071992547410.0, 2, false},
                    ShowCase{"LargestWhole", 9007199254740992.0, 0, true},
                    ShowCase{"ThreeHundredSixDigits", 1.22e305, 2, false},
                    ShowCase{"OverflowsWhenScaled", 2e306 * 1.22, 2, false},
                    ShowCase{"Infinity", std::numeric_limits<double>::infinity(), 0, false},
                    ShowCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// One text with both of its readings, as a double and as an int. The text is UTF-16 so that a row
// can hold a Chinese character.
struct ReadCase {
    const char* name;
    const char16_t* text;
    double number;
    int whole;
};

void PrintTo(const ReadCase& row, std::ostream* os) {
    *os << row.name;
}

class ReadTest : public testing::TestWithParam<ReadCase> {};

// Both readers take the same leading number; the whole one drops the fraction towards zero, so
// -2.25 gives -2 and .5 gives 0. Text without a number gives 0 and not an error.
TEST_P(ReadTest, LongestLeadingNumber) {
    const ReadCase& c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    EXPECT_DOUBLE_EQ(num::FromText(text), c.number);
    EXPECT_EQ(num::WholeFromText(text), c.whole);
}

// Reading stops at the first character that cannot continue the number. So 1.2.3 gives 1.2, and
// 1e3 gives 1 and not 1000.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadTest,
    testing::Values(ReadCase{"Empty", u"", 0, 0}, ReadCase{"Junk", u"abc", 0, 0},
                    ReadCase{"Decimal", u"1.5", 1.5, 1},
                    ReadCase{"TrailingJunk", u"12.5mm", 12.5, 12},
                    ReadCase{"LeadingPoint", u".5", 0.5, 0}, ReadCase{"TrailingPoint", u"3.", 3, 3},
                    ReadCase{"Negative", u"-2.25", -2.25, -2}, ReadCase{"Plus", u"+4", 4, 4},
                    ReadCase{"LoneSign", u"-", 0, 0}, ReadCase{"TwoPoints", u"1.2.3", 1.2, 1},
                    ReadCase{"LeadingBlanks", u"  7", 7, 7}, ReadCase{"ChineseAfter", u"5米", 5, 5},
                    ReadCase{"NoExponent", u"1e3", 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The float nearest 0.1 is not the double nearest 0.1. The last check widens the result to double
// to show that it really has single precision.
TEST(ReadText, SinglePrecisionIsRoundedOnceFromTheText) {
    EXPECT_EQ(num::SingleFromText(QStringLiteral("0.1")), 0.1f);
    EXPECT_EQ(double(num::SingleFromText(QStringLiteral("0.1"))), double(0.1f));
    EXPECT_NE(double(num::SingleFromText(QStringLiteral("0.1"))), 0.1);
}

// A number outside the range of int gives the nearest end of that range and does not wrap round.
TEST(ReadText, WholeNumberSaturates) {
    EXPECT_EQ(num::WholeFromText(QStringLiteral("99999999999")), std::numeric_limits<int>::max());
    EXPECT_EQ(num::WholeFromText(QStringLiteral("-99999999999")), std::numeric_limits<int>::min());
}

// The expected result is an empty text, for both signs of infinity and for both widths.
TEST(ResultText, ValuesThatAreNotNumbersNeverShowAsInfOrNan) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double x : {inf, -inf, nan}) {
        EXPECT_EQ(num::Fixed(x, 2), QString());
        EXPECT_EQ(num::Fixed(x, 0), QString());
        EXPECT_EQ(num::Plain(x), QString());
        EXPECT_EQ(num::PlainSingle(float(x)), QString());
    }
    // Finite, but infinite once scaled to its decimals: it once showed as "i.nf".
    EXPECT_EQ(num::Fixed(2e306 * 1.22, 2), QString());
    // One decimal is enough here: 1.7e308 times 10 is already past the largest double.
    EXPECT_EQ(num::Fixed(-1.7e308, 1), QString());
}

// The row keeps only a pointer to its text, so the characters must outlive the test run.
struct HoldCase {
    const char* name;
    const char* text;
    num::Holder holder;
    bool held;
};

void PrintTo(const HoldCase& row, std::ostream* os) {
    *os << row.name;
}

class HoldTest : public testing::TestWithParam<HoldCase> {};

// The question is asked of the text and not of a number already read from it, since reading could
// round the digit that decides.
TEST_P(HoldTest, ABoxHoldsOnlyWhatItsTypeKeepsExactly) {
    const HoldCase& c = GetParam();
    EXPECT_EQ(num::Holds(QString::fromLatin1(c.text), c.holder), c.held);
}

// Strings at namespace scope live as long as the tests do, which the pointers in the rows rely on.
// 400 nines are past the largest double, which has 309 digits.
const std::string kFourHundredDigits(400, '9');
const std::string kTenThousandDigits(10000, '7');
// 400 zeros and a 5 are the number 5: the length of a text alone must not refuse it.
const std::string kFourHundredZeros = std::string(400, '0') + "5";

// Whole numbers are held up to 2147483647 in an int, 2^24 = 16777216 in a float and 2^53 in a
// double. A fraction does not refuse a text: 16777215.5 is held as a Single although floats of
// that size are 1 apart.
INSTANTIATE_TEST_SUITE_P(
    Texts, HoldTest,
    testing::Values(
        HoldCase{"EmptyIsZero", "", num::Holder::Int, true},
        HoldCase{"LonePointIsZero", ".", num::Holder::Single, true},
        HoldCase{"LargestInt", "2147483647", num::Holder::Int, true},
        HoldCase{"PastTheLargestInt", "2147483648", num::Holder::Int, false},
        HoldCase{"ElevenNines", "99999999999", num::Holder::Int, false},
        HoldCase{"LargestExactSingle", "16777216", num::Holder::Single, true},
        HoldCase{"FirstInexactSingle", "16777217", num::Holder::Single, false},
        HoldCase{"SingleFraction", "16777215.5", num::Holder::Single, true},
        HoldCase{"PastTheSingleRange", "340282350000000000000000000000000000001",
                 num::Holder::Single, false},
        HoldCase{"LargestExactDouble", "9007199254740992", num::Holder::Double, true},
        HoldCase{"FirstInexactDouble", "9007199254740993", num::Holder::Double, false},
        HoldCase{"LargeDouble", "1000000000000000000000000000000", num::Holder::Double, false},
        HoldCase{"FourHundredDigitsInDouble", kFourHundredDigits.c_str(), num::Holder::Double,
                 false},
        HoldCase{"TenThousandDigitsInDouble", kTenThousandDigits.c_str(), num::Holder::Double,
                 false},
        HoldCase{"LeadingZerosDoNotCount", kFourHundredZeros.c_str(), num::Holder::Int, true},
        HoldCase{"TinyFraction", "0.0000000000000000000000000000000000000000001",
                 num::Holder::Single, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Values closer than 1e-7 count as equal, so the strict comparisons need a larger gap and
// GreaterOrEqual forgives a smaller one. 1.00000005 is 5e-8 above 1 and not greater; 1.0000002 is
// 2e-7 above and is.
TEST(Tolerance, ComparisonsAllowOneTenMillionth) {
    EXPECT_FALSE(num::Greater(1.00000005, 1.0));
    EXPECT_TRUE(num::Greater(1.0000002, 1.0));
    EXPECT_TRUE(num::GreaterOrEqual(0.99999995, 1.0));
    EXPECT_FALSE(num::GreaterOrEqual(0.9999998, 1.0));
    EXPECT_TRUE(num::Less(1.0, 1.0000002));
    EXPECT_FALSE(num::Less(1.0, 1.00000005));
    EXPECT_TRUE(num::Equal(0.1 + 0.2, 0.3));
}

// The second date has a one-digit month and day, where padding would show. The C locale keeps the
// last check independent of the machine's language.
TEST(DateText, NoLeadingZeros) {
    EXPECT_EQ(num::DateText(QDate(2023, 5, 30)), QStringLiteral("2023年5月30日"));
    EXPECT_EQ(num::DateText(QDate(2024, 1, 2)), QStringLiteral("2024年1月2日"));
    // A date box with the program's format shows the same text.
    EXPECT_EQ(QLocale::c().toString(QDate(2024, 1, 2), num::kDateFormat),
              QStringLiteral("2024年1月2日"));
}

// The value a later step works from is the shown text read back, not the unrounded value:
// 0.605 shows as 0.61 and is then 0.61, and in single precision the float nearest 0.61.
TEST(AsShown, IsTheShownTextReadBack) {
    // Equality is exact here: the result must be the very double that the literal 0.61 gives, not
    // merely one close to it.
    EXPECT_EQ(num::AsShown(0.605, 2), 0.61);
    EXPECT_EQ(num::AsShown(-2.345, 2), -2.35);
    EXPECT_EQ(num::AsShown(9.995, 2), 10.0);
    EXPECT_EQ(num::AsShown(2.5, 0), 3.0);
    EXPECT_EQ(num::AsShownSingle(0.605, 2), 0.61f);
    EXPECT_EQ(num::AsShownSingle(1234567.891, 2), 1234567.89f);
    // RoundedUnits gives the count of units without the sign: -2.345 gives 235, while AsShown
    // keeps the minus and gives -2.35.
    EXPECT_EQ(num::RoundedUnits(0.605, 2), 61.0);
    EXPECT_EQ(num::RoundedUnits(-2.345, 2), 235.0);
}

// Metres takes a thousandth of its argument, and the result must equal the literal exactly. The
// second call passes a widened float; 1.5 is exact in both widths, so no error comes in with it.
TEST(Units, SinglePrecisionAndMetres) {
    EXPECT_EQ(num::Single(0.1), 0.1f);
    EXPECT_NE(double(num::Single(0.1)), 0.1);
    EXPECT_EQ(num::Metres(240), 0.24);
    EXPECT_EQ(num::Metres(double(1.5f)), 0.0015);
}

}  // namespace
