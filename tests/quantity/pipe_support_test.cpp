/*
 * Checks the weight formulas, the wall distance test and the fixed table texts of pipe_support
 * without a panel. Inputs are passed as the text a user would type, so the reading of numbers is
 * covered together with the arithmetic. Weight gives an optional value and WeightText the shown
 * text, where a size that a type lacks becomes a dash. The range test stands apart from the
 * weights: CheckWallDistance returns a message or nothing, while WeightText uses a refused
 * distance all the same.
 */
#include "quantity/pipe_support.h"

#include <gtest/gtest.h>

#include <QString>
#include <ostream>

namespace {

using pipe_support::Inputs;
using pipe_support::RodMaterial;

constexpr RodMaterial kRound = RodMaterial::Round;
constexpr RodMaterial kAngle = RodMaterial::Angle;

// Diameter columns of the weight table.
enum Dn {
    DN15,
    DN20,
    DN25,
    DN32,
    DN40,
    DN50,
    DN65,
    DN80,
    DN100,
    DN125,
    DN150,
    DN200,
    DN250,
    DN300
};

struct WeightCase {
    // Becomes the end of the test's name, so it must be unique in the list and hold just letters,
    // digits and underscores.
    const char* name;
    // Counts from 1 to 8, unlike the diameter, which counts from 0.
    int type;
    int diameter;
    RodMaterial material;
    // In metres, as typed. "1.5m" is read as 1.5, an empty text as 0, and a minus sign is kept.
    const char* rodLength;
    // In centimetres. The weights take it without a range test, so 20 is a valid case here.
    const char* wallDistance;
    const char* shown;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of WeightCase.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const WeightCase& c, std::ostream* os) {
    *os << c.name;
}

// The cases trace by hand. For type 1 at DN65 in round steel the weight is 1.1338 + 0.8 x L: a rod
// of 1 gives 1.93, an empty one 1.13 and -1 gives 0.33. Weights need not grow with the diameter:
// type 6 drops from 8.65 at DN250 to 7.24 at DN300.
class WeightTable : public testing::TestWithParam<WeightCase> {};

TEST_P(WeightTable, ShowsTheWeightOfOneSupport) {
    const WeightCase& c = GetParam();
    // The rod length comes before the wall distance. Both are strings, so swapping them would
    // still compile.
    const Inputs inputs{QString::fromUtf8(c.rodLength), QString::fromUtf8(c.wallDistance),
                        c.material};
    // toStdString() gives UTF-8, so the dash matches when the compiler also stores narrow literals
    // as UTF-8.
    EXPECT_EQ(pipe_support::WeightText(c.type, c.diameter, inputs).toStdString(),
              std::string(c.shown));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(PipeSupport, WeightTable, testing::Values(
    // The worked examples: rod 1 m, wall 5 cm.
    WeightCase{"round_type1_DN65",   1, DN65,  kRound, "1", "5", "1.93"},
    WeightCase{"round_type1_DN300",  1, DN300, kRound, "1", "5", "9.95"},
    WeightCase{"round_type3_DN15",   3, DN15,  kRound, "1", "5", "0.93"},
    WeightCase{"round_type5_DN15",   5, DN15,  kRound, "1", "5", "0.69"},
    WeightCase{"round_type6_DN15",   6, DN15,  kRound, "1", "5", "1.34"},
    WeightCase{"round_type7_DN15",   7, DN15,  kRound, "1", "5", "0.80"},
    WeightCase{"angle_type1_DN65",   1, DN65,  kAngle, "1", "5", "6.22"},
    WeightCase{"angle_type2_DN65",   2, DN65,  kAngle, "1", "5", "5.49"},
    WeightCase{"angle_type4_DN15",   4, DN15,  kAngle, "1", "5", "2.71"},
    WeightCase{"empty_rod_is_zero",  1, DN65,  kRound, "",  "5", "1.13"},
    // Rod length and material.
    WeightCase{"angle_type1_DN125_rod_2_5",  1, DN125, kAngle, "2.5", "5", "13.88"},
    WeightCase{"round_type3_DN150_rod_2",    3, DN150, kRound, "2",   "5", "3.38"},
    WeightCase{"angle_type3_DN15",           3, DN15,  kAngle, "1",   "5", "3.07"},
    WeightCase{"angle_type4_DN125_rod_half", 4, DN125, kAngle, "0.5", "5", "3.35"},
    WeightCase{"angle_type2_DN80_text_1_5m", 2, DN80,  kAngle, "1.5m", "5", "7.95"},
    WeightCase{"negative_rod_goes_in",       1, DN65,  kRound, "-1",  "5", "0.33"},
    WeightCase{"rod_ignores_wall_distance",  1, DN65,  kRound, "1",   "20", "1.93"},
    // Wall distance (risers).
    WeightCase{"type6_DN200_wall_10",  6, DN200, kRound, "1", "10", "6.09"},
    WeightCase{"type6_DN250_heavy",    6, DN250, kRound, "1", "5",  "8.65"},
    WeightCase{"type6_DN300_back_572", 6, DN300, kRound, "1", "5",  "7.24"},
    WeightCase{"type7_DN150_wall_10",  7, DN150, kAngle, "1", "10", "3.00"},
    WeightCase{"type7_wall_out_of_range_still_used", 7, DN15, kRound, "1", "20", "1.16"},
    WeightCase{"type8_DN125",          8, DN125, kAngle, "9", "7",  "2.20"},
    WeightCase{"type5_DN300",          5, DN300, kRound, "9", "7",  "11.10"},
    // Sizes a type does not have.
    WeightCase{"round_type2_none",     2, DN65,  kRound, "1", "5", "\u2500"},
    WeightCase{"type1_below_DN65",     1, DN50,  kAngle, "1", "5", "\u2500"},
    WeightCase{"type3_above_DN150",    3, DN200, kRound, "1", "5", "\u2500"},
    WeightCase{"type7_above_DN150",    7, DN200, kRound, "1", "5", "\u2500"},
    WeightCase{"type8_above_DN150",    8, DN250, kRound, "1", "5", "\u2500"}
), [](const testing::TestParamInfo<WeightCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(PipeSupportWeights, RodMaterialDecidesTheLightRowsOverTheirRanges) {
    const Inputs round{"1", "5", kRound};
    const Inputs angle{"1", "5", kAngle};
    for (int d = 0; d < pipe_support::kDiameterCount; ++d) {
        SCOPED_TRACE(d);
        // Types 2 and 4 have no round steel weight at any diameter.
        EXPECT_FALSE(pipe_support::Weight(2, d, round));
        EXPECT_FALSE(pipe_support::Weight(4, d, round));
        // In angle steel the two types cover different ends of the table and overlap from DN65 to
        // DN150.
        EXPECT_EQ(pipe_support::Weight(2, d, angle).has_value(), d >= DN65);
        EXPECT_EQ(pipe_support::Weight(4, d, angle).has_value(), d <= DN150);
    }
}

TEST(PipeSupportWeights, RisersIgnoreTheRodAndTypes5And8EveryInput) {
    const Inputs base{"1", "5", kRound};
    // Length and material both change while the wall distance stays at 5, so a difference from
    // base could come from the rod alone.
    const Inputs otherRod{"3.7", "5", kAngle};
    // Differs from base in every input, which is what types 5 and 8 must ignore.
    const Inputs otherWall{"3.7", "9", kAngle};
    for (int d = 0; d < pipe_support::kDiameterCount; ++d) {
        SCOPED_TRACE(d);
        // Where a type has no weight, as type 7 at DN200, both texts are the dash and still agree.
        for (int type : {5, 6, 7, 8}) {
            EXPECT_EQ(pipe_support::WeightText(type, d, base),
                      pipe_support::WeightText(type, d, otherRod));
        }
        EXPECT_EQ(pipe_support::WeightText(5, d, base), pipe_support::WeightText(5, d, otherWall));
        EXPECT_EQ(pipe_support::WeightText(8, d, base), pipe_support::WeightText(8, d, otherWall));
        // Just type 6 is asked to differ: type 7 would show the same dash twice at DN200. At DN15,
        // going from 5 to 9 cm adds 2 x 0.04 x 2.42 = 0.19, enough to show in two decimals.
        EXPECT_NE(pipe_support::WeightText(6, d, base), pipe_support::WeightText(6, d, otherWall));
    }
}

struct WallCase {
    // Used as the end of the test's name, under the same limits as in WeightCase.
    const char* name;
    const char* text;
    // True when no message is expected. Both bounds belong to the range, and an overshoot as small
    // as 10.00000005 still passes.
    bool accepted;
};

void PrintTo(const WallCase& row, std::ostream* os) {
    *os << row.name;
}

class WallDistance : public testing::TestWithParam<WallCase> {};

// An empty text reads as 0 and is refused like any low number. So is "1", which is why typing 10
// raises a message on the way.
TEST_P(WallDistance, IsTakenFrom5To10Centimetres) {
    const WallCase& c = GetParam();
    const auto message = pipe_support::CheckWallDistance(QString::fromUtf8(c.text));
    EXPECT_EQ(!message.has_value(), c.accepted);
    if (message) {
        EXPECT_EQ(message->text, QStringLiteral("输入的数值不能小于5或大于10\r\n"));
        EXPECT_EQ(message->title, QStringLiteral("提示："));
    }
}

INSTANTIATE_TEST_SUITE_P(
    PipeSupport, WallDistance,
    testing::Values(WallCase{"lower_bound", "5", true}, WallCase{"upper_bound", "10", true},
                    WallCase{"inside", "7.5", true},
                    WallCase{"within_tolerance_above", "10.00000005", true},
                    WallCase{"below", "4.9", false}, WallCase{"above", "10.1", false},
                    WallCase{"first_digit_of_10", "1", false}, WallCase{"empty", "", false},
                    WallCase{"negative", "-6", false}),
    [](const testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

TEST(PipeSupportTables, TypeTableTexts) {
    EXPECT_EQ(pipe_support::TypeTableNote(),
              QStringLiteral("本表是根据施工经验及参考图集等编制的数据，属于估算数据，仅供参考，"
                             "不做为规范的计算依据。"));
    EXPECT_EQ(pipe_support::TypeTableUnit(), QStringLiteral("(单位：kg/个)"));
    const QStringList dn = pipe_support::TypeTableDiameters();
    // ASSERT stops here on a wrong size, because the indexed reads below need a full list.
    ASSERT_EQ(dn.size(), pipe_support::kDiameterCount);
    EXPECT_EQ(dn.first(), "DN15");
    EXPECT_EQ(dn[6], "DN65");
    EXPECT_EQ(dn.last(), "DN300");
    // The order is part of the contract: the panel test reaches angle steel as entry 1 and the
    // quota sets by position too.
    EXPECT_EQ(pipe_support::RodMaterials(), (QStringList{"圆钢", "角钢"}));
    EXPECT_EQ(pipe_support::QuotaSets(), (QStringList{"深圳(2003)", "深圳(2020)", "广东(2018)"}));
}

TEST(PipeSupportTables, QuotaTablesAreWholeAndTheirShapesAgree) {
    using pipe_support::QuotaSet;
    for (QuotaSet set : {QuotaSet::Shenzhen2003, QuotaSet::Shenzhen2020, QuotaSet::Guangdong2018}) {
        SCOPED_TRACE(int(set));
        const auto table = pipe_support::QuotaTableOf(set);
        // The columns include the one for row names, so 15 columns carry 14 diameters.
        EXPECT_EQ(table.diameters.size(), table.columns - 1);
        // Two rows go to the note and the diameters: 4 rows leave 2 names. ASSERT ends the whole
        // test, so sets later in the loop are not checked after a mismatch.
        ASSERT_EQ(table.rowNames.size(), table.rows - 2);
        ASSERT_EQ(int(table.values.size()), table.rows - 2);
        for (const QStringList& row : table.values) EXPECT_EQ(row.size(), table.columns - 1);
    }
}

TEST(PipeSupportTables, Shenzhen2003) {
    const auto t = pipe_support::QuotaTableOf(pipe_support::QuotaSet::Shenzhen2003);
    EXPECT_EQ(t.rows, 4);
    EXPECT_EQ(t.columns, 15);
    EXPECT_EQ(t.note, QStringLiteral("本表是根据2003深圳定额给出的参考数据，如所在地区定额参考数据"
                                     "不同，请联系制作者提交数据，后期进行更新"));
    EXPECT_EQ(t.unit, QStringLiteral("(单位：\r\nkg/10m)"));
    // Same diameters as the type table, so both grids are 15 columns wide.
    EXPECT_EQ(t.diameters, pipe_support::TypeTableDiameters());
    EXPECT_EQ(t.rowNames, (QStringList{"螺纹或其它连接方式", "沟槽连接"}));
    EXPECT_EQ(t.values[0].first(), "1.4");
    EXPECT_EQ(t.values[0].last(), "18.17");
    // Index 6 is DN65. In the grid this is row 3, column 7, as two rows and one column come before
    // the values.
    EXPECT_EQ(t.values[1][6], "4.55");
    EXPECT_EQ(t.values[1].last(), "21.8");
}

TEST(PipeSupportTables, Shenzhen2020AndGuangdong2018ShareFiguresUnderTheirOwnNames) {
    const auto sz = pipe_support::QuotaTableOf(pipe_support::QuotaSet::Shenzhen2020);
    const auto gd = pipe_support::QuotaTableOf(pipe_support::QuotaSet::Guangdong2018);
    EXPECT_EQ(sz.rows, 7);
    EXPECT_EQ(sz.columns, 17);
    EXPECT_EQ(gd.rows, 7);
    EXPECT_EQ(gd.columns, 17);
    EXPECT_EQ(sz.unit, QStringLiteral("(单位：\r\nkg/m)"));
    EXPECT_EQ(gd.unit, sz.unit);
    EXPECT_TRUE(sz.note.startsWith(QStringLiteral("本表是根据2020深圳定额")));
    EXPECT_TRUE(gd.note.startsWith(QStringLiteral("本表是根据2018广东定额")));
    // The seventh diameter is one place where the two sets differ in name but not in figures.
    EXPECT_EQ(sz.diameters[6], "DN65");
    EXPECT_EQ(gd.diameters[6], "DN70");
    EXPECT_EQ(sz.diameters.last(), "DN400");
    EXPECT_EQ(sz.rowNames,
              (QStringList{"给水、空调水\r\n钢管(保温)", "给水、空调水\r\n钢管(不保温)", "燃气钢管",
                           "给水、排水\r\n铸铁管", "雨水铸铁管"}));
    EXPECT_EQ(gd.rowNames, (QStringList{"(给排水)钢管\r\n(保温)", "(给排水)钢管\r\n(不保温)",
                                        "(燃气)钢管", "铸铁排水管", "铸铁雨水管"}));
    // Whole tables are compared, so the samples taken from sz below hold for gd as well.
    EXPECT_EQ(gd.values, sz.values);
    EXPECT_EQ(sz.values[0].first(), "0.58");
    EXPECT_EQ(sz.values[0].last(), "3.07");
    // Figures are kept as text and not brought to two decimals: "0.5" stays beside "1.60".
    EXPECT_EQ(sz.values[2][8], "0.5");
    EXPECT_EQ(sz.values[3][12], "1.60");  // the trailing zero is kept
    EXPECT_EQ(sz.values[4][13], "1.20");
    EXPECT_EQ(sz.values[3][6], "——");
    EXPECT_EQ(sz.values[4][14], "——");
    EXPECT_EQ(sz.values[4][7], "0.32");
}

}  // namespace
