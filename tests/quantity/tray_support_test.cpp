/*
 * Checks the weight table cell by cell, as the text a user reads, together with the wall distance
 * check and the captions around the table. Each parameterised suite hands plain structs of typed
 * texts and expected output to one test body, so a new case is a new line in a Values list. Both
 * weight suites go through WeightText: one takes a whole row of widths, the other a single cell
 * with odd input or a column off the table. The expected numbers are written out and not computed,
 * so a change in a coefficient, in rounding or in float precision shows up here.
 */
#include "quantity/tray_support.h"

#include <gtest/gtest.h>

#include <QString>
#include <array>
#include <ostream>
#include <string>

namespace {

using tray_support::Inputs;
using tray_support::RodMaterial;

constexpr RodMaterial kRound = RodMaterial::Round;
constexpr RodMaterial kAngle = RodMaterial::Angle;
const std::string kDash = tray_support::kNoSize.toStdString();

// A whole table row as shown: 14 cell texts, widths 50 to 1200 mm.
struct RowCase {
    const char* name;
    // Types count from 1, in the order of the cases: trapeze, threaded trapeze, single rod, plain
    // rod, braced bracket, plain bracket, bars, riser bracket.
    int type;
    // Types 2 to 6 have no size in round steel and show dashes in every column; bars and the riser
    // bracket show the same weights for both materials.
    RodMaterial material;
    // Metres, as typed. In angle steel both trapezes gain 4.84 kg per metre: at 50 mm the plain
    // one goes from 6.03 at 1 m to 8.45 at 1.5 m.
    const char* rodLength;
    // Centimetres, as typed. The rows use 1 cm, which CheckWallDistance refuses, so WeightText
    // calculates without enforcing that limit.
    const char* wallDistance;
    // A row with too few texts still compiles: std::array fills the rest with null, which the test
    // then expects as dashes.
    std::array<const char*, tray_support::kWidthCount> shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RowCase; without it a failure prints the struct as raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class WeightRows : public testing::TestWithParam<RowCase> {};

// One test per table row. The bars row shows the scale: 4.84 kg per metre times the width, so 1200
// mm gives 1.2 x 4.84 = 5.808, shown as 5.81.
TEST_P(WeightRows, ShowEveryWidth) {
    const RowCase& c = GetParam();
    // Both texts are QStrings, so swapping them would compile and show up only as wrong weights.
    const Inputs inputs{QString::fromUtf8(c.rodLength), QString::fromUtf8(c.wallDistance),
                        c.material};
    for (int w = 0; w < tray_support::kWidthCount; ++w) {
        // A null cell has to be swapped for the dash first, because building a std::string from a
        // null pointer is undefined.
        const std::string want = c.shown[w] ? std::string(c.shown[w]) : kDash;
        // EXPECT lets the loop run on after a mismatch, so one run reports every wrong column of
        // the row.
        EXPECT_EQ(tray_support::WeightText(c.type, w, inputs).toStdString(), want)
            << "width column " << w;
    }
}

constexpr const char* _ = nullptr;  // "─": the type has no size there

// clang-format off
INSTANTIATE_TEST_SUITE_P(TraySupport, WeightRows, testing::Values(
    // A new panel: rod 1 m, wall 1 cm, round steel.
    RowCase{"new_panel_trapeze", 1, kRound, "1", "1",
            {"2.09", "2.16", "2.21", "2.33", "2.45", "2.57", "2.69", "2.93", "3.06", "3.18",
             "3.42", "3.90", "4.39", "4.87"}},
    RowCase{"new_panel_threaded_trapeze_none", 2, kRound, "1", "1", {_, _, _, _, _, _, _, _, _, _, _, _, _, _}},
    RowCase{"new_panel_single_rod_none",       3, kRound, "1", "1", {_, _, _, _, _, _, _, _, _, _, _, _, _, _}},
    RowCase{"new_panel_plain_rod_none",        4, kRound, "1", "1", {_, _, _, _, _, _, _, _, _, _, _, _, _, _}},
    RowCase{"new_panel_braced_bracket_none",   5, kRound, "1", "1", {_, _, _, _, _, _, _, _, _, _, _, _, _, _}},
    RowCase{"new_panel_plain_bracket_none",    6, kRound, "1", "1", {_, _, _, _, _, _, _, _, _, _, _, _, _, _}},
    RowCase{"new_panel_bars", 7, kRound, "1", "1",
            {"0.24", "0.36", "0.48", "0.73", "0.97", "1.21", "1.45", "1.94", "2.18", "2.42",
             "2.90", "3.87", "4.84", "5.81"}},
    RowCase{"new_panel_riser_bracket", 8, kRound, "1", "1",
            {"0.97", "0.97", "1.02", "1.14", "1.26", "1.38", "1.50", "1.74", "1.86", "1.98",
             "2.23", "2.71", "3.19", "3.68"}},
    // Angle steel, same settings.
    RowCase{"angle_trapeze", 1, kAngle, "1", "1",
            {"6.03", "6.10", "6.15", "6.27", "6.39", "6.51", "6.63", "6.87", "6.99", "7.11",
             "7.36", "7.84", "8.32", "8.81"}},
    RowCase{"angle_threaded_trapeze", 2, kAngle, "1", "1",
            {"5.30", "5.37", "5.42", "5.54", "5.66", "5.78", "5.90", "6.15", "6.27", "6.39",
             "6.63", "7.11", "7.60", "8.08"}},
    RowCase{"angle_single_rod_up_to_200", 3, kAngle, "1", "1",
            {"3.00", "3.07", "3.12", "3.24", "3.36", _, _, _, _, _, _, _, _, _}},
    RowCase{"angle_plain_rod_up_to_200", 4, kAngle, "1", "1",
            {"2.64", "2.71", "2.76", "2.88", "3.00", _, _, _, _, _, _, _, _, _}},
    RowCase{"angle_braced_bracket_150_to_400", 5, kAngle, "1", "1",
            {_, _, _, "0.88", "1.22", "1.57", "1.92", "2.61", _, _, _, _, _, _}},
    // 0.605 shows as 0.61: half away from zero.
    RowCase{"angle_plain_bracket_fixed", 6, kAngle, "1", "1",
            {"0.24", "0.30", "0.40", "0.61", "0.81", _, _, _, _, _, _, _, _, _}},
    RowCase{"angle_bars_as_round", 7, kAngle, "1", "1",
            {"0.24", "0.36", "0.48", "0.73", "0.97", "1.21", "1.45", "1.94", "2.18", "2.42",
             "2.90", "3.87", "4.84", "5.81"}},
    RowCase{"angle_riser_bracket_as_round", 8, kAngle, "1", "1",
            {"0.97", "0.97", "1.02", "1.14", "1.26", "1.38", "1.50", "1.74", "1.86", "1.98",
             "2.23", "2.71", "3.19", "3.68"}},
    // Fixed weights: no setting moves them.
    RowCase{"plain_bracket_ignores_rod_and_wall", 6, kAngle, "7", "9",
            {"0.24", "0.30", "0.40", "0.61", "0.81", _, _, _, _, _, _, _, _, _}},
    RowCase{"braced_bracket_ignores_rod_and_wall", 5, kAngle, "7", "9",
            {_, _, _, "0.88", "1.22", "1.57", "1.92", "2.61", _, _, _, _, _, _}}
),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct CellCase {
    // Becomes part of the test's name, so it has to be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    int type;
    // May lie off the table: -1 and 14 are expected to give the dash, as is the unknown type 9.
    int width;  // column 0 = 50 mm ... 13 = 1200 mm
    RodMaterial material;
    // A leading number counts and the rest is dropped. "2m" therefore gives a plain angle rod at
    // 200 mm 3.00 + 2.42 = 5.42, and "-1" gives the threaded trapeze at 50 mm -4.84 + 0.4598 =
    // -4.38.
    const char* rodLength;
    // Adds about 0.0484 kg per centimetre to the riser bracket: at 50 mm, 0.92 for an empty text
    // and 1.31 for 8 cm.
    const char* wallDistance;
    const char* shown;
};

void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.name;
}

class WeightCells : public testing::TestWithParam<CellCase> {};

TEST_P(WeightCells, ShowTheWeightOfOneSupport) {
    const CellCase& c = GetParam();
    const Inputs inputs{QString::fromUtf8(c.rodLength), QString::fromUtf8(c.wallDistance),
                        c.material};
    EXPECT_EQ(tray_support::WeightText(c.type, c.width, inputs).toStdString(),
              std::string(c.shown));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(TraySupport, WeightCells, testing::Values(
    // Angle steel, rod 1.5 m, wall 8 cm.
    CellCase{"angle_rod_1_5_trapeze_50",   1, 0,  kAngle, "1.5", "8", "8.45"},
    CellCase{"wall_8_riser_50",            8, 0,  kAngle, "1.5", "8", "1.31"},
    CellCase{"wall_8_riser_1200",          8, 13, kAngle, "1.5", "8", "4.02"},
    CellCase{"wall_10_riser_1200",         8, 13, kRound, "1",   "10", "4.11"},
    // The rod length is read as it stands: empty, letters, negative, a number with a unit.
    CellCase{"empty_rod_is_zero",          1, 0,  kRound, "",    "5", "0.85"},
    CellCase{"letters_rod_is_zero",        2, 0,  kAngle, "abc", "5", "0.46"},
    CellCase{"negative_rod_goes_in",       2, 0,  kAngle, "-1",  "5", "-4.38"},
    CellCase{"rod_text_2m_reads_2",        4, 4,  kAngle, "2m",  "5", "5.42"},
    CellCase{"rod_ignored_by_riser",       8, 0,  kAngle, "99",  "5", "1.16"},
    // Empty wall distance reads as 0 m.
    CellCase{"empty_wall_distance",        8, 0,  kRound, "1",   "",  "0.92"},
    // The rod length is held in single precision: 0.03f x 4.84 + 0.4598 = 0.6049999...
    // where double precision would give 0.605 and show 0.61.
    CellCase{"single_precision_rod_0_03",  2, 0,  kAngle, "0.03", "5", "0.60"},
    // So is the 0.1 m anchor plate of the round trapeze: 1.40, not 1.41.
    CellCase{"single_precision_rod_0_45",  1, 0,  kRound, "0.45", "5", "1.40"},
    // Huge rods keep every digit.
    CellCase{"huge_rod",                   2, 13, kAngle, "1000000000", "5", "4840000003.24"},
    // Columns outside the table.
    CellCase{"before_first_width",         1, -1, kRound, "1", "5", "\u2500"},
    CellCase{"after_last_width",           1, 14, kRound, "1", "5", "\u2500"},
    CellCase{"unknown_type",               9, 0,  kRound, "1", "5", "\u2500"}
),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct WallCase {
    const char* name;
    // Centimetres, as typed. The limits have a tolerance: 0.00000005 outside still passes,
    // 0.0000002 outside fails. Single precision would round 4.9999998 to 5 and 10.0000002 to 10,
    // so these cases also need the text read as a double.
    const char* text;
    bool passes;
};

void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.name;
}

class WallDistance : public testing::TestWithParam<WallCase> {};

TEST_P(WallDistance, PassesFiveToTenCentimetres) {
    const WallCase& c = GetParam();
    const auto message = tray_support::CheckWallDistance(QString::fromUtf8(c.text));
    EXPECT_EQ(!message.has_value(), c.passes);
    // An empty optional must not be read, so the texts are compared only when a message came back;
    // the line above has already recorded a wrong verdict.
    if (message) {
        EXPECT_EQ(message->text, QStringLiteral("输入的数值不能小于5或大于10\r\n"));
        EXPECT_EQ(message->title, QStringLiteral("提示："));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(TraySupport, WallDistance, testing::Values(
    WallCase{"five",                 "5",          true},
    WallCase{"ten",                  "10",         true},
    WallCase{"seven_and_a_half",     "7.5",        true},
    WallCase{"within_tolerance_low", "4.99999995", true},
    WallCase{"within_tolerance_high","10.00000005",true},
    WallCase{"just_below",           "4.9999998",  false},
    WallCase{"just_above",           "10.0000002", false},
    WallCase{"one",                  "1",          false},
    WallCase{"twelve",               "12",         false},
    WallCase{"empty_reads_zero",     "",           false},
    WallCase{"letters_read_zero",    "x",          false}
),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(TraySupportTexts, CaptionsMatchTheTable) {
    const QStringList widths = tray_support::WidthCaptions();
    // Stops here on a wrong count, since front, back and index 7 below need a list long enough.
    ASSERT_EQ(widths.size(), tray_support::kWidthCount);
    EXPECT_EQ(widths.front(), QStringLiteral("宽50mm"));
    // The widths are not evenly spaced, so a column index does not convert to millimetres by a
    // simple factor.
    EXPECT_EQ(widths[7], QStringLiteral("宽400mm"));
    EXPECT_EQ(widths.back(), QStringLiteral("宽1200mm"));
    // List equality depends on order: round steel has to come before angle steel.
    EXPECT_EQ(tray_support::RodMaterials(), (QStringList{"圆钢", "角钢"}));
    EXPECT_EQ(tray_support::TableUnit(), QStringLiteral("(单位：kg/个)"));
    EXPECT_EQ(tray_support::NoteCaption(), QStringLiteral("说明："));
    // Only the two ends of the note are pinned; its middle can change without failing here.
    EXPECT_TRUE(tray_support::TableNote().startsWith(QStringLiteral("该表是编者")));
    EXPECT_TRUE(tray_support::TableNote().endsWith(QStringLiteral("不做为规范的计算依据。")));
}

}  // namespace
