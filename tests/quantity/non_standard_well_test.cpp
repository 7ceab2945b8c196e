#include "quantity/non_standard_well.h"

#include <gtest/gtest.h>

#include <QString>
#include <array>
#include <ostream>
#include <string>

namespace {

using non_standard_well::Inputs;
using non_standard_well::Kind;

struct WellCase {
    const char* name;
    Kind kind;
    int wall, cushion, cover;
    const char* length;
    const char* width;
    const char* height;
    // Results in the order of the results group; an empty first text: nothing is computed.
    std::array<const char*, non_standard_well::kResultCount> shown;
};

void PrintTo(const WellCase& c, std::ostream* os) {
    *os << c.name;
}

class WellQuantities : public testing::TestWithParam<WellCase> {};

TEST_P(WellQuantities, ShowTenResults) {
    const WellCase& c = GetParam();
    const Inputs inputs{c.kind,
                        c.wall,
                        c.cushion,
                        c.cover,
                        QString::fromUtf8(c.length),
                        QString::fromUtf8(c.width),
                        QString::fromUtf8(c.height)};
    const auto results = non_standard_well::Compute(inputs);
    if (c.shown[0] == nullptr) {
        EXPECT_FALSE(results.has_value());
        return;
    }
    ASSERT_TRUE(results.has_value());
    for (int i = 0; i < non_standard_well::kResultCount; ++i) {
        EXPECT_EQ((*results)[size_t(i)].toStdString(), std::string(c.shown[size_t(i)]))
            << "result " << i + 1;
    }
}

constexpr Kind kRoundBrick = Kind::RoundBrick;
constexpr Kind kRectBrick = Kind::RectangularBrick;
constexpr Kind kRoundConcrete = Kind::RoundConcrete;
constexpr Kind kRectConcrete = Kind::RectangularConcrete;
constexpr std::array<const char*, 10> kNone{};

// clang-format off
INSTANTIATE_TEST_SUITE_P(NonStandardWell, WellQuantities, testing::Values(
    // The worked examples.
    WellCase{"rectangular_1000_800_1000", kRectBrick, 240, 100, 100, "1000", "800", "1000",
             {"1.09", "0.25", "0.19", "3.60", "5.52", "5.69", "3.36", "2.33", "0.63", "0.55"}},
    WellCase{"round_1000_1000", kRoundBrick, 240, 100, 100, "", "1000", "1000",
             {"0.93", "0.22", "0.17", "3.14", "4.65", "4.90", "2.79", "2.11", "0.53", "0.46"}},
    // Concrete wells compute as brick wells of their shape.
    WellCase{"rectangular_concrete", kRectConcrete, 240, 100, 100, "1000", "800", "1000",
             {"1.09", "0.25", "0.19", "3.60", "5.52", "5.69", "3.36", "2.33", "0.63", "0.55"}},
    WellCase{"round_concrete", kRoundConcrete, 240, 100, 100, "", "1000", "1000",
             {"0.93", "0.22", "0.17", "3.14", "4.65", "4.90", "2.79", "2.11", "0.53", "0.46"}},
    // A round well ignores the length box.
    WellCase{"round_ignores_length", kRoundBrick, 240, 100, 100, "5000", "1000", "1000",
             {"0.93", "0.22", "0.17", "3.14", "4.65", "4.90", "2.79", "2.11", "0.53", "0.46"}},
    // Wall 200, cushion 150, cover 200: A = 1.4, B = 1.2, excavation 2.2 x 2.0 x 1.35.
    WellCase{"other_thicknesses", kRectBrick, 200, 150, 200, "1000", "800", "1000",
             {"0.88", "0.34", "0.34", "3.60", "5.20", "5.94", "3.58", "2.36", "0.90", "1.04"}},
    // The length is not tested: 0 or empty is computed as 0.
    WellCase{"empty_length", kRectBrick, 240, 100, 100, "", "800", "1000",
             {"0.61", "0.10", "0.06", "1.60", "3.52", "3.19", "2.42", "0.77", "0.43", "0.35"}},
    // Nothing is computed unless width and height are above 0.
    WellCase{"empty_height", kRectBrick, 240, 100, 100, "1000", "800", "", kNone},
    WellCase{"zero_width", kRectBrick, 240, 100, 100, "1000", "0", "1000", kNone},
    WellCase{"letters_width", kRectBrick, 240, 100, 100, "1000", "abc", "1000", kNone},
    WellCase{"zero_diameter", kRoundBrick, 240, 100, 100, "1000", "", "1000", kNone},
    // The smallest well: 1 mm wide and high.
    WellCase{"one_millimetre", kRectBrick, 240, 100, 100, "0", "1", "1",
             {"0.00", "0.05", "0.02", "0.00", "0.00", "0.33", "0.26", "0.07", "0.27", "0.19"}},
    // The dimensions are held in single precision: A + B + 0.4 = 4.3749999... for L 2215, so
    // the cushion formwork shows 0.87 where double precision would give 0.88.
    WellCase{"single_precision_cushion_formwork", kRectBrick, 240, 100, 100, "2215", "800", "1000",
             {"1.68", "0.43", "0.34", "6.03", "7.95", "8.72", "4.50", "4.22", "0.87", "0.79"}},
    // Cushion and cover are held in single precision too: 0.1f makes the cushion formwork
    // (4.875 x 0.1f x 2) 1.0950000139 and the cover formwork 1.0150000127, shown 1.10 and 1.02
    // (an optimised build that skipped the rounding showed 1.09 and 1.01).
    WellCase{"single_precision_cushion_and_cover", kRectConcrete, 240, 100, 100, "1763", "2352", "3074",
             {"6.78", "0.74", "0.64", "25.30", "31.20", "36.18", "15.27", "20.91", "1.10", "1.02"}},
    // The largest dimensions the boxes take.
    WellCase{"largest_rectangular", kRectBrick, 240, 100, 100, "9999", "9999", "9999",
             {"98.28", "11.40", "10.98", "399.92", "419.12", "1297.47", "177.11", "1120.36", "4.27", "4.19"}},
    WellCase{"largest_round", kRoundConcrete, 240, 100, 100, "", "9999", "9999",
             {"77.15", "8.95", "8.62", "313.94", "329.01", "1018.52", "139.03", "879.49", "3.35", "3.29"}}
),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(NonStandardWell, BackfillUsesTheShownVolumes) {
    // Round, diameter 1000, height 1000: excavation 4.8968928 shows 4.90, cushion 0.2215584
    // shows 0.22, cover 0.1719464 shows 0.17; the body 0.74^2 x 1 x 3.14 = 1.719464 is
    // deducted unrounded: 4.90 - 1.719464 - 0.22 - 0.17 = 2.790536.
    const Inputs inputs{Kind::RoundBrick, 240, 100, 100, "", "1000", "1000"};
    const auto results = non_standard_well::Compute(inputs);
    ASSERT_TRUE(results);
    EXPECT_EQ((*results)[6], QStringLiteral("2.79"));
    // The surplus is the shown excavation less the shown backfill, exactly.
    EXPECT_EQ((*results)[7], QStringLiteral("2.11"));
}

TEST(NonStandardWell, CaptionsFollowTheKind) {
    for (Kind kind : {Kind::RoundBrick, Kind::RoundConcrete}) {
        EXPECT_EQ(non_standard_well::WidthCaption(kind), QStringLiteral("内径："));
        EXPECT_TRUE(non_standard_well::IsRound(kind));
    }
    for (Kind kind : {Kind::RectangularBrick, Kind::RectangularConcrete}) {
        EXPECT_EQ(non_standard_well::WidthCaption(kind), QStringLiteral("内净宽："));
        EXPECT_FALSE(non_standard_well::IsRound(kind));
    }
    const QStringList brick = non_standard_well::ResultCaptions(Kind::RectangularBrick);
    const QStringList concrete = non_standard_well::ResultCaptions(Kind::RoundConcrete);
    ASSERT_EQ(brick.size(), non_standard_well::kResultCount);
    EXPECT_EQ(brick[3], QStringLiteral("内壁抹灰："));
    EXPECT_EQ(brick[4], QStringLiteral("外壁抹灰："));
    EXPECT_EQ(concrete[3], QStringLiteral("内壁模板："));
    EXPECT_EQ(concrete[4], QStringLiteral("外壁模板："));
    for (int i : {0, 1, 2, 5, 6, 7, 8, 9}) EXPECT_EQ(brick[i], concrete[i]);
    EXPECT_EQ(brick[9], QStringLiteral("盖板模板："));
    EXPECT_EQ(non_standard_well::ResultUnits(),
              (QStringList{"(m3)", "(m3)", "(m3)", "(m2)", "(m2)", "(m3)", "(m3)", "(m3)", "(m2)",
                           "(m2)"}));
}

TEST(NonStandardWell, ListsCarryTheirValues) {
    const auto walls = non_standard_well::WallThicknesses();
    ASSERT_EQ(walls.size(), 6u);
    EXPECT_EQ(walls[1].text, QStringLiteral("115（mm)"));
    EXPECT_EQ(walls[1].value, 115);
    EXPECT_EQ(walls[non_standard_well::kDefaultWallIndex].value, 240);
    const auto covers = non_standard_well::CoverThicknesses();
    ASSERT_EQ(covers.size(), 3u);
    EXPECT_EQ(covers[2].text, QStringLiteral("200（mm)"));
    EXPECT_EQ(non_standard_well::CushionThicknesses()[0].value, 100);
    EXPECT_EQ(non_standard_well::Kinds(),
              (QStringList{"圆形砖砌井", "矩形砖砌井", "圆形混凝土井", "矩形混凝土井"}));
    EXPECT_EQ(non_standard_well::Title(), QStringLiteral("砖砌小型电缆手孔井计算"));
}

}  // namespace
