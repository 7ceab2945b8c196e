/*
 * Pins down the numbers and texts that the brick_handhole functions return, with no window
 * involved. A table row passes its box texts and list positions to Compute and compares the
 * returned texts one by one, so rounding and the number of decimals are checked along with the
 * value. Three tables of cases drive three parameterised suites; the remaining texts, lists and
 * thicknesses are checked by plain tests. The cases share no state, so they can run in any order.
 */
#include "quantity/brick_handhole.h"

#include <gtest/gtest.h>

#include <QString>
#include <array>
#include <ostream>
#include <string>

namespace {

using brick_handhole::Inputs;

// The values are list positions, not millimetres: 0, 1 and 2 are the arguments that WallThickness
// turns into 0.115, 0.18 and 0.24. Reordering the names would feed the rows the wrong wall.
enum Wall { k115, k180, k240 };
// Going from 0 to 1 changes one result in the first two rows, the tenth, from 18.72 to 21.64.
enum Cover { kNoVehicles, kVehicles };

struct HandholeCase {
    // Becomes the suffix of the test name through the lambda below the table, so GoogleTest needs
    // it unique and made of letters, digits and underscores.
    const char* name;
    const char* length;
    const char* width;
    const char* height;
    int wall;
    int cover;
    // A row must give a text for each result: entries left out of the braces become null pointers,
    // and a std::string cannot be built from null.
    std::array<const char*, brick_handhole::kResultCount> shown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HandholeCase. Without it a failure prints the raw bytes of the struct.
void PrintTo(const HandholeCase& c, std::ostream* os) {
    *os << c.name;
}

class HandholeQuantities : public testing::TestWithParam<HandholeCase> {};

TEST_P(HandholeQuantities, ShowTenResults) {
    const HandholeCase& c = GetParam();
    const Inputs inputs{QString::fromUtf8(c.length), QString::fromUtf8(c.width),
                        QString::fromUtf8(c.height), c.wall, c.cover};
    const brick_handhole::Results results = brick_handhole::Compute(inputs);
    for (int i = 0; i < brick_handhole::kResultCount; ++i) {
        // Texts are compared, so "0" and "0.00" differ, as the all_zero row needs. EXPECT lets the
        // loop go on after a mismatch, and the failure names the result counted from 1.
        EXPECT_EQ(results[size_t(i)].toStdString(), std::string(c.shown[size_t(i)]))
            << "result " << i + 1;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(BrickHandhole, HandholeQuantities, testing::Values(
    // The worked examples.
    HandholeCase{"atlas_1000_800_1000", "1000", "800", "1000", k240, kNoVehicles,
                 {"1.09", "0.63", "0.11", "3.60", "6.61", "0.01", "9.61", "7.11", "1.42", "18.72"}},
    HandholeCase{"vehicle_cover", "1000", "800", "1000", k240, kVehicles,
                 {"1.09", "0.63", "0.11", "3.60", "6.61", "0.01", "9.61", "7.11", "1.42", "21.64"}},
    // Zero dimensions compute; the cover would be -0.04 and shows "0".
    HandholeCase{"all_zero", "0", "0", "0", k240, kNoVehicles,
                 {"0.00", "0.15", "0", "0.00", "0.23", "0.01", "1.53", "1.46", "0.70", "6.00"}},
    HandholeCase{"all_empty_115", "", "", "", k115, kNoVehicles,
                 {"0.00", "0.07", "0", "0.00", "0.05", "0.01", "1.06", "1.04", "0.50", "4.23"}},
    HandholeCase{"letters_read_zero", "abc", "x", "-", k240, kNoVehicles,
                 {"0.00", "0.15", "0", "0.00", "0.23", "0.01", "1.53", "1.46", "0.70", "6.00"}},
    HandholeCase{"small_cover_180_vehicles", "300", "200", "500", k180, kVehicles,
                 {"0.15", "0.20", "0", "0.50", "1.53", "0.01", "3.11", "2.81", "0.81", "9.68"}},
    HandholeCase{"wall_115", "600", "500", "800", k115, kNoVehicles,
                 {"0.24", "0.27", "0.01", "1.76", "2.80", "0.01", "4.75", "4.07", "0.94", "12.01"}},
    // Whole millimetres: "1000.9" reads as 1000.
    HandholeCase{"whole_millimetres", "1000.9", "800", "1000", k240, kNoVehicles,
                 {"1.09", "0.63", "0.11", "3.60", "6.61", "0.01", "9.61", "7.11", "1.42", "18.72"}},
    // Single precision: the outer sizes of L 225 give a floor of 0.3649999..., shown 0.36
    // where double precision would show 0.37; at L 2270 the excavation 14.535 shows 14.53.
    HandholeCase{"single_precision_floor", "225", "800", "1000", k240, kNoVehicles,
                 {"0.72", "0.36", "0.01", "2.05", "4.69", "0.01", "6.61", "5.42", "1.11", "13.52"}},
    HandholeCase{"single_precision_excavation", "2270", "800", "1000", k240, kNoVehicles,
                 {"1.70", "1.05", "0.27", "6.14", "9.76", "0.01", "14.53", "9.88", "1.93", "27.24"}},
    // The largest dimensions the boxes take.
    HandholeCase{"largest", "9999", "9999", "9999", k240, kVehicles,
                 {"98.28", "23.66", "12.53", "399.92", "428.95", "0.01", "1409.78", "276.66", "8.70", "177.64"}}
),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(BrickHandhole, WallThicknessByIndex) {
    EXPECT_FLOAT_EQ(brick_handhole::WallThickness(0), 0.115f);
    EXPECT_FLOAT_EQ(brick_handhole::WallThickness(1), 0.18f);
    EXPECT_FLOAT_EQ(brick_handhole::WallThickness(2), 0.24f);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(brick_handhole::WallThicknesses(), (QStringList{"115（mm)", "180（mm)", "240（mm)"}));
    EXPECT_EQ(brick_handhole::CoverTypes(), (QStringList{"JB-0912", "JB-0912a"}));
}

// The flag is what IsNegative must say for the text. An empty text and a lone minus sign count as
// not negative.
struct NegativeCase {
    const char* name;
    const char* text;
    bool negative;
};

void PrintTo(const NegativeCase& c, std::ostream* os) {
    *os << c.name;
}

class NegativeDimension : public testing::TestWithParam<NegativeCase> {};

TEST_P(NegativeDimension, IsAWholeNumberBelowZero) {
    EXPECT_EQ(brick_handhole::IsNegative(QString::fromUtf8(GetParam().text)), GetParam().negative);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(BrickHandhole, NegativeDimension, testing::Values(
    NegativeCase{"minus_five",      "-5",   true},
    NegativeCase{"minus_one",       "-1",   true},
    NegativeCase{"minus_a_half",    "-0.5", false},  // its whole part is 0
    NegativeCase{"zero",            "0",    false},
    NegativeCase{"empty",           "",     false},
    NegativeCase{"minus_sign_only", "-",    false},
    NegativeCase{"positive",        "800",  false}
),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(BrickHandhole, NegativeMessage) {
    const auto message = brick_handhole::NegativeMessage();
    EXPECT_EQ(message.text, QStringLiteral("请设置正确的数值！"));
    EXPECT_EQ(message.title, QStringLiteral("错误"));
}

struct HeightCase {
    const char* name;
    int panelHeight;
    int settings;
    int results;
};

void PrintTo(const HeightCase& c, std::ostream* os) {
    *os << c.name;
}

class GroupHeights : public testing::TestWithParam<HeightCase> {};

// Rows above 550 fit 0.16 and 0.28 of the panel height as whole numbers: 551 x 0.16 = 88.16 gives
// 88 and 551 x 0.28 = 154.28 gives 154. At 550 the fixed 80 and 140 still hold, so the heights
// jump by 8 and 14 there, and the two rows on either side catch a limit that moves.
TEST_P(GroupHeights, FixedUpTo550ThenProportional) {
    const auto heights = brick_handhole::GroupHeightsFor(GetParam().panelHeight);
    EXPECT_EQ(heights.settings, GetParam().settings);
    EXPECT_EQ(heights.results, GetParam().results);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(BrickHandhole, GroupHeights, testing::Values(
    HeightCase{"small_435",  435, 80, 140},
    HeightCase{"exactly_550", 550, 80, 140},
    HeightCase{"first_proportional_551", 551, 88, 154},
    HeightCase{"tall_700", 700, 112, 196}
),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(BrickHandhole, Texts) {
    EXPECT_EQ(brick_handhole::Title(), QStringLiteral("砖砌小型电缆手孔井计算"));
    EXPECT_EQ(brick_handhole::Hint(),
              QStringLiteral(
                  "以下工程量计算参照《电力电缆井图集（07SD101-8)》第120页和第122页进行设置："));
    const QStringList captions = brick_handhole::ResultCaptions();
    // Stops the test here if the count is off, since the lines below index up to 9.
    ASSERT_EQ(captions.size(), brick_handhole::kResultCount);
    EXPECT_EQ(captions[0], QStringLiteral("井壁砌筑："));
    EXPECT_EQ(captions[5], QStringLiteral("渗水材料："));
    EXPECT_EQ(captions[9], QStringLiteral("盖板配筋："));
    EXPECT_EQ(brick_handhole::ResultUnits().last(), QStringLiteral("(kg)"));
}

}  // namespace
