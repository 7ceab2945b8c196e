/*
 * Checks HVAC component pricing through GoogleTest, mostly with tables of named cases run by
 * parameterised tests. Box texts in millimetres, coefficients and price rows go into
 * ComputeHvacPrices, and the expected texts are compared to the last digit. One table uses rows
 * and coefficients of the default price file, so an edit to that file's figures can break
 * expectations here; another builds single rows by hand to isolate parsing and rounding. The rest
 * covers the current row, box validation, captions, grid texts and the messages for an unreadable
 * file. The tests share no mutable state and can run in any order.
 */
#include "pricing/hvac_component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

using hvac_component::Coefficients;
using hvac_component::Prices;
using hvac_component::RowInputs;
using hvac_component::RowPrices;
using hvac_component::Shape;

// Narrows the default file's rows to the five texts the pricing takes, keeping file order. The row
// counts in CurrentCase rely on that order.
std::vector<RowInputs> DefaultRows() {
    std::vector<RowInputs> rows;
    for (const auto& r : hvac_price_file::DefaultPriceFile().rows) {
        // Positional initialisation: the order has to follow the members of RowInputs. All five
        // are passed as texts, so swapping two of them would still compile.
        rows.push_back({r.type, r.unitPrice, r.adjustment, r.formula, r.actuatorPrice});
    }
    return rows;
}

Coefficients DefaultCoefficients() {
    return hvac_component::CoefficientsOf(hvac_price_file::DefaultPriceFile().coefficients);
}

// The order is that of the boxes on screen; what each box means depends on the shape, see
// LabelsOf.
std::array<QString, 3> Boxes(const char* a, const char* b, const char* c) {
    return {QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c)};
}

// ---- worked prices on the default file --------------------------------------------------------

struct PriceCase {
    // Also becomes the GoogleTest case name through the lambda at the instantiation, so it must be
    // unique within the table and hold only letters, digits and underscores.
    const char* name;
    Shape shape;
    // Millimetres, while the unit prices apply to metres: "500" and "500" give 0.25 m2, hence 0.25
    // x 541 + 70 for the small damper.
    const char* first;
    // For Round this is the length: going from 1000 to 500 halves the silencer from 1927.64 to
    // 963.82. For the silencing bend, B enters twice, in the area and in a factor that is 1.4 at B
    // = 1 m and 2.4 at B = 2 m: (1 x 1 x 515 + 900) x 1.4 x 1.43 = 2832.83.
    const char* second;
    // Length for Rectangle, height for Box. Square and Round do not show this box, so their cases
    // leave it at 1000. A zero here still yields a price of 0.00, because refusing it is the job
    // of CheckDimensions and not of the computation.
    const char* third;
    // Must match a type in the default file character for character, including full-width
    // brackets. If two rows had the same type, the first would be tested.
    const char* type;  // the row, by its type in the default file
    // False when the row's formula belongs to another shape; the row then stays in the result with
    // empty texts, so results still line up with the input rows.
    bool priced;
    const char* price;
    // The count is the area divided by 1.2 m2, but at least 1, and is shown rounded to a whole
    // number: 2 m2 gives 1.6667 and shows "2", 1.21 m2 gives 1.0083 and shows "1".
    const char* count;         // "" when the row has no actuator
    // Computed with the unrounded count: 1820.16 + 1.6667 x 73 = 1941.83, where the shown count of
    // 2 would give 1966.16. A row with two actuator prices gives two totals joined by a slash, as
    // in 1143.92 + 673 for both models.
    const char* withActuator;  // ""
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of PriceCase. Without it, a failure would print the struct as raw bytes.
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << c.name;
}

class DefaultFilePrices : public testing::TestWithParam<PriceCase> {};

TEST_P(DefaultFilePrices, PriceTheRow) {
    const PriceCase& c = GetParam();
    const std::vector<RowInputs> rows = DefaultRows();
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const RowInputs& r) {
        return r.type == QString::fromUtf8(c.type);
    });
    // Fatal on purpose: with no match, the index taken from the iterator below would lie past the
    // end of the results.
    ASSERT_NE(it, rows.end()) << c.type;
    const Prices prices = hvac_component::ComputeHvacPrices(
        c.shape, Boxes(c.first, c.second, c.third), DefaultCoefficients(), rows);
    ASSERT_EQ(prices.rows.size(), rows.size());
    // Results come back in input order, one for each row, so the position found in the input also
    // selects the result.
    const RowPrices& p = prices.rows[it - rows.begin()];
    EXPECT_EQ(p.priced, c.priced);
    EXPECT_EQ(p.price.toStdString(), std::string(c.price));
    // The table has no column of its own for this flag; a non-empty expected count stands for a
    // row with an actuator.
    EXPECT_EQ(p.hasActuator, *c.count != '\0');
    EXPECT_EQ(p.actuatorCount.toStdString(), std::string(c.count));
    EXPECT_EQ(p.withActuator.toStdString(), std::string(c.withActuator));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(HvacComponent, DefaultFilePrices, testing::Values(
    // Square 1000 x 1000 mm: S = 1, N = 1.
    PriceCase{"square_aluminium_louvre", Shape::Square, "1000", "1000", "1000", "铝合金单层活动百叶风口", true, "274.68", "", ""},
    PriceCase{"square_fire_damper", Shape::Square, "1000", "1000", "1000", "钢制矩形防火阀", true, "965.38", "1", "1038.38"},
    PriceCase{"square_two_actuator_models", Shape::Square, "1000", "1000", "1000", "钢制矩形自动防烟防火调节阀", true, "1143.92", "1", "1816.92/1816.92"},
    PriceCase{"square_galvanised_louvre", Shape::Square, "1000", "1000", "1000", "镀锌钢板消声百叶窗", true, "1678.82", "", ""},
    PriceCase{"square_aluminium_face_on_steel", Shape::Square, "1000", "1000", "1000", "钢制带铝合金面板多叶排烟/送风口（卧式、立式）", true, "1330.56", "1", "1477.56"},
    PriceCase{"square_leaves_round_diffuser", Shape::Square, "1000", "1000", "1000", "铝合金圆形散流器", false, "", "", ""},
    PriceCase{"square_leaves_silencer", Shape::Square, "1000", "1000", "1000", "镀锌钢板矩形风管消声器", false, "", "", ""},
    // 2000 x 1000 mm: N = 1.6667 shows as 2, the price with actuator uses the fraction.
    PriceCase{"square_actuators_keep_fraction", Shape::Square, "2000", "1000", "1000", "钢制矩形防火阀", true, "1820.16", "2", "1941.83"},
    // 1100 x 1100 mm: N = 1.21 / 1.2 = 1.0083 shows as 1; 1.21 x 541 + 70 = 724.61, x 1.58.
    PriceCase{"square_one_actuator_and_a_bit", Shape::Square, "1100", "1100", "1000", "钢制矩形防火阀", true, "1144.88", "1", "1218.49"},
    // Below 1.2 m2 there is still one actuator: 0.25 x 541 + 70 = 205.25, x 1.58 = 324.295.
    PriceCase{"square_small_damper_one_actuator", Shape::Square, "500", "500", "1000", "钢制矩形防火阀", true, "324.30", "1", "397.30"},
    // Rectangle, A = B = L = 1000 mm.
    PriceCase{"rectangle_silencer", Shape::Rectangle, "1000", "1000", "1000", "镀锌钢板矩形风管消声器", true, "2069.21", "", ""},
    PriceCase{"rectangle_impedance_silencer", Shape::Rectangle, "1000", "1000", "1000", "镀锌钢板矩形阻抗复合式消声器", true, "3370.51", "", ""},
    PriceCase{"rectangle_silencing_bend", Shape::Rectangle, "1000", "1000", "1000", "镀锌钢板矩形阻性直角消声弯头", true, "2832.83", "", ""},
    PriceCase{"rectangle_leaves_square_formula", Shape::Rectangle, "1000", "1000", "1000", "铝合金单层活动百叶风口", false, "", "", ""},
    // L = 2 m doubles the first silencer. The bend follows B: 0.5 x 2 x 515 + 900, x 2.4 x 1.43.
    PriceCase{"rectangle_silencer_2m", Shape::Rectangle, "1000", "1000", "2000", "镀锌钢板矩形风管消声器", true, "4138.42", "", ""},
    PriceCase{"rectangle_bend_follows_b", Shape::Rectangle, "500", "2000", "1000", "镀锌钢板矩形阻性直角消声弯头", true, "4856.28", "", ""},
    PriceCase{"rectangle_length_zero", Shape::Rectangle, "1000", "1000", "0", "镀锌钢板矩形风管消声器", true, "0.00", "", ""},
    // Box, 1000 mm each: P = 3.
    PriceCase{"box_lined_plenum", Shape::Box, "1000", "1000", "1000", "镀锌钢板内衬单层孔板静压箱", true, "1904.76", "", ""},
    PriceCase{"box_plain_plenum", Shape::Box, "1000", "1000", "1000", "镀锌钢板不带孔板静压箱", true, "1021.02", "", ""},
    // 2 x 1 x 0.5 m: P = 2 + 0.5 + 1 = 3.5; 444 x 3.5 x 1.43.
    PriceCase{"box_uneven", Shape::Box, "2000", "1000", "500", "镀锌钢板内衬单层孔板静压箱", true, "2222.22", "", ""},
    // Round, D = L = 1000 mm: S = 0.785, N = 1.
    PriceCase{"round_diffuser", Shape::Round, "1000", "1000", "1000", "铝合金圆形散流器", true, "1239.95", "", ""},
    PriceCase{"round_fire_damper", Shape::Round, "1000", "1000", "1000", "钢制圆形防火阀", true, "1546.82", "1", "1619.82"},
    // (960 + 388) x L x 1.43 with L = 1 m and 0.5 m.
    PriceCase{"round_silencer", Shape::Round, "1000", "1000", "1000", "镀锌钢板圆形风管消声器", true, "1927.64", "", ""},
    PriceCase{"round_silencer_half_metre", Shape::Round, "1000", "500", "1000", "镀锌钢板圆形风管消声器", true, "963.82", "", ""},
    PriceCase{"round_leaves_square_formula", Shape::Round, "1000", "1000", "1000", "钢制矩形防火阀", false, "", "", ""}
), [](const testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.name); });
// clang-format on

// ---- single precision and odd cells -----------------------------------------------------------

struct RowCase {
    const char* name;
    // Cell texts as a user could have typed them. A number is read from the start of the text, so
    // "12.5元" counts as 12.5, while an empty cell or "abc" counts as 0 and the row is still
    // priced.
    RowInputs row;
    // Order is aluminium, steel, galvanised. With {2, 3, 5} and a unit price of 100 the result
    // shows which one was picked: 铝合金 wins over 钢制 (200.00), 钢制 alone gives 300.00, and 不锈钢阀,
    // which has neither, falls through to galvanised (500.00).
    Coefficients coefficients;
    // The formula text is compared exactly: the same formula with spaces around the plus sign
    // leaves the row unpriced, and its actuator texts empty too.
    bool priced;
    // Inputs are rounded to single precision before the arithmetic. 99999999999 becomes
    // 99999997952, the nearest float, and times 1000 gives 99999997952000.00, written out in full
    // without an exponent.
    const char* price;
    // Depends on the actuator cell having text, not on that text being a number: "abc" and "/"
    // both give a count of 1, an empty cell gives none.
    const char* count;
    // The actuator cell is split at the slash and each part is read on its own, a missing or
    // unreadable part adding 0: "73/" on a price of 100 gives 173.00/100.00. Parts after the
    // second are dropped, so "1/2/3" gives 101.00/102.00.
    const char* withActuator;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class OneRow : public testing::TestWithParam<RowCase> {};

// One metre each way makes the area and the actuator count both 1, so an expected price is simply
// (unit price + adjustment) x coefficient, plus the actuator price where there is one.
TEST_P(OneRow, PricesAtOneSquareMetre) {
    const RowCase& c = GetParam();
    const Prices prices = hvac_component::ComputeHvacPrices(
        Shape::Square, Boxes("1000", "1000", "1000"), c.coefficients, {c.row});
    ASSERT_EQ(prices.rows.size(), 1u);
    const RowPrices& p = prices.rows[0];
    EXPECT_EQ(p.priced, c.priced);
    EXPECT_EQ(p.price.toStdString(), std::string(c.price));
    EXPECT_EQ(p.actuatorCount.toStdString(), std::string(c.count));
    EXPECT_EQ(p.withActuator.toStdString(), std::string(c.withActuator));
}

// Fixes the formula to the exact text that the Square shape prices. The case about spacing has to
// build its RowInputs by hand for that reason.
RowInputs SquareRow(const char* type, const char* u, const char* a, const char* m) {
    return {QString::fromUtf8(type), QString::fromUtf8(u), QString::fromUtf8(a),
            QStringLiteral("A*B*单价+调整金额"), QString::fromUtf8(m)};
}

// Neutral coefficients, so that the expected price shows the parsing and rounding of the cells
// alone.
constexpr Coefficients kOnes{1, 1, 1};

// clang-format off
INSTANTIATE_TEST_SUITE_P(HvacComponent, OneRow, testing::Values(
    // 100.005 held in single precision is 100.00499725...: it rounds down, where the double
    // 100.005 would round up to 100.01.
    RowCase{"unit_price_in_single_precision", SquareRow("钢制阀", "100.005", "0", ""), kOnes, true, "100.00", "", ""},
    RowCase{"coefficient_in_single_precision", SquareRow("钢制阀", "1", "0", ""), {1, 100.005f, 1}, true, "100.00", "", ""},
    RowCase{"steel_coefficient", SquareRow("钢制阀", "100", "0", ""), {2, 3, 5}, true, "300.00", "", ""},
    RowCase{"aluminium_before_steel", SquareRow("钢制铝合金阀", "100", "0", ""), {2, 3, 5}, true, "200.00", "", ""},
    RowCase{"neither_is_galvanised", SquareRow("不锈钢阀", "100", "0", ""), {2, 3, 5}, true, "500.00", "", ""},
    RowCase{"empty_cells_count_as_zero", SquareRow("钢制阀", "", "abc", ""), kOnes, true, "0.00", "", ""},
    RowCase{"number_followed_by_text", SquareRow("钢制阀", "12.5元", "1", ""), kOnes, true, "13.50", "", ""},
    RowCase{"actuator_price_not_a_number", SquareRow("钢制阀", "100", "0", "abc"), kOnes, true, "100.00", "1", "100.00"},
    RowCase{"second_actuator_price_missing", SquareRow("钢制阀", "100", "0", "73/"), kOnes, true, "100.00", "1", "173.00/100.00"},
    RowCase{"only_a_slash", SquareRow("钢制阀", "100", "0", "/"), kOnes, true, "100.00", "1", "100.00/100.00"},
    RowCase{"third_actuator_price_ignored", SquareRow("钢制阀", "100", "0", "1/2/3"), kOnes, true, "100.00", "1", "101.00/102.00"},
    RowCase{"formula_with_other_spacing", RowInputs{QStringLiteral("钢制阀"), QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("A*B*单价 + 调整金额"), QStringLiteral("73")}, kOnes, false, "", "", ""},
    RowCase{"huge_price_keeps_every_digit", SquareRow("钢制阀", "99999999999", "0", "99999999999"), {1, 1000, 1}, true, "99999997952000.00", "1", "100099997949952.00"}
), [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });
// clang-format on

// ---- where the current cell lands -------------------------------------------------------------

struct CurrentCase {
    const char* name;
    Shape shape;
    // Cutting the list shows which shapes depend on particular rows: Box loses its current row
    // when only 40 remain, whereas Rectangle takes the last row whatever it holds.
    int defaultRows;  // the first rows of the default file
    // Counted from 1, so 48 is the last of 48 rows. Round always asks for row 13: a grid of 13
    // rows has it, one of 12 gives nullopt. Square gives nullopt even with every row present.
    std::optional<int> currentRow;
};

void PrintTo(const CurrentCase& c, std::ostream* os) {
    *os << c.name;
}

class CurrentCell : public testing::TestWithParam<CurrentCase> {};

TEST_P(CurrentCell, LandsOnTheShapesRow) {
    const CurrentCase& c = GetParam();
    std::vector<RowInputs> rows = DefaultRows();
    // Keeps the first rows only. A number above the length of the default file would append blank
    // rows instead of failing.
    rows.resize(c.defaultRows);
    const Prices prices = hvac_component::ComputeHvacPrices(c.shape, Boxes("1000", "1000", "1000"),
                                                            DefaultCoefficients(), rows);
    EXPECT_EQ(prices.currentRow, c.currentRow);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(HvacComponent, CurrentCell, testing::Values(
    CurrentCase{"square_never_moves", Shape::Square, 48, std::nullopt},
    CurrentCase{"rectangle_last_row", Shape::Rectangle, 48, 48},
    CurrentCase{"rectangle_even_without_its_rows", Shape::Rectangle, 10, 10},
    CurrentCase{"box_last_row", Shape::Box, 48, 48},
    CurrentCase{"box_without_box_rows", Shape::Box, 40, std::nullopt},
    CurrentCase{"round_row_13", Shape::Round, 48, 13},
    CurrentCase{"round_grid_with_row_13", Shape::Round, 13, 13},
    CurrentCase{"round_grid_without_row_13", Shape::Round, 12, std::nullopt},
    CurrentCase{"rectangle_no_rows", Shape::Rectangle, 0, std::nullopt}
), [](const testing::TestParamInfo<CurrentCase>& info) { return std::string(info.param.name); });
// clang-format on

// ---- checks of the boxes ----------------------------------------------------------------------

struct CheckCase {
    const char* name;
    std::array<const char*, 3> texts;
    // Index of the first bad box from the left; later ones are not reported. {"1000", "abc", "0"}
    // blames box 1 although box 2 is bad as well.
    int box;  // -1: all valid
    // Caption of the blamed box, which is placed in the middle of the message. Not looked at when
    // box is -1.
    const char* label;
    // True when the first or second box is blamed, false for the third. Since only the first bad
    // box counts, {"0", "1000", "0"} still gives true.
    bool computeAfter;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class Check : public testing::TestWithParam<CheckCase> {};

TEST_P(Check, BlamesTheFirstBadBox) {
    const CheckCase& c = GetParam();
    const hvac_component::Dimensions d{
        Boxes(c.texts[0], c.texts[1], c.texts[2]),
        {QStringLiteral("边长A："), QStringLiteral("边长B："), QStringLiteral("长度L：")}};
    const auto invalid = hvac_component::CheckDimensions(d);
    // A valid case ends here, as there is no result whose fields could be compared.
    if (c.box < 0) {
        EXPECT_FALSE(invalid.has_value());
        return;
    }
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(invalid.has_value());
    EXPECT_EQ(invalid->box, c.box);
    EXPECT_EQ(invalid->computeAfter, c.computeAfter);
    EXPECT_EQ(invalid->title, QStringLiteral("错误："));
    EXPECT_EQ(invalid->text, QStringLiteral("您设置的数据有误，请重新设置！\r\n\r\n") +
                                 QString::fromUtf8(c.label) +
                                 QStringLiteral("不能为空且必须设置为大于0的数值！"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(HvacComponent, Check, testing::Values(
    CheckCase{"all_valid", {"1000", "1000", "1000"}, -1, "", false},
    CheckCase{"small_but_positive", {"0.001", "0.001", "0.001"}, -1, "", false},
    CheckCase{"first_zero_then_compute", {"0", "1000", "1000"}, 0, "边长A：", true},
    CheckCase{"first_blamed_before_third", {"0", "1000", "0"}, 0, "边长A：", true},
    CheckCase{"first_empty", {"", "1000", "1000"}, 0, "边长A：", true},
    CheckCase{"first_within_tolerance_of_zero", {"0.00000005", "1000", "1000"}, 0, "边长A：", true},
    CheckCase{"second_letters", {"1000", "abc", "0"}, 1, "边长B：", true},
    CheckCase{"second_negative", {"1000", "-5", "1000"}, 1, "边长B：", true},
    CheckCase{"third_zero_computes_nothing", {"1000", "1000", "0"}, 2, "长度L：", false}
), [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });
// clang-format on

// ---- shapes, grid texts -----------------------------------------------------------------------

TEST(HvacComponent, ShapeLabelsAndTheThirdBox) {
    // List equality covers the order and the number of names, not just their presence.
    EXPECT_EQ(hvac_component::ShapeNames(),
              (QStringList{QStringLiteral("方形"), QStringLiteral("矩形"), QStringLiteral("箱体"),
                           QStringLiteral("圆形")}));
    struct Expected {
        Shape shape;
        const char* first;
        const char* second;
        // An absent third caption means that the old text stays. This goes unseen, since the same
        // two shapes, Square and Round, also hide the box.
        const char* third;  // nullptr: unchanged
        bool shown;
    };
    const Expected table[] = {
        {Shape::Square, "边长A：", "边长B：", nullptr, false},
        {Shape::Rectangle, "边长A：", "边长B：", "长度L：", true},
        {Shape::Box, "长度L：", "宽度W：", "高度H：", true},
        {Shape::Round, "直径D：", "长度L：", nullptr, false},
    };
    for (const Expected& e : table) {
        const auto labels = hvac_component::LabelsOf(e.shape);
        EXPECT_EQ(labels.first, QString::fromUtf8(e.first));
        EXPECT_EQ(labels.second, QString::fromUtf8(e.second));
        EXPECT_EQ(labels.third.has_value(), e.third != nullptr);
        // Reads the optional only where a caption is expected; the presence check above does not
        // stop the test when it fails.
        if (e.third) {
            EXPECT_EQ(*labels.third, QString::fromUtf8(e.third));
        }
        EXPECT_EQ(labels.thirdShown, e.shown);
    }
    EXPECT_EQ(hvac_component::InitialThirdLabel(), QStringLiteral("直径D："));
}

TEST(HvacComponent, GridRowsAndFileLabel) {
    const QStringList headers = hvac_component::GridHeaders();
    // Fatal, so that the fixed indexes below are not used on a shorter list.
    ASSERT_EQ(headers.size(), hvac_component::kGridColumns);
    EXPECT_EQ(headers[5], QStringLiteral("价格(元)"));
    EXPECT_EQ(headers[9], QStringLiteral("带执行机构价格（元）"));
    const auto cells =
        hvac_component::GridRowCells(21, hvac_price_file::DefaultPriceFile().rows[20]);
    EXPECT_EQ(cells[0], QStringLiteral("21"));
    EXPECT_EQ(cells[1], QStringLiteral("钢制矩形自动防烟防火调节阀"));
    EXPECT_EQ(cells[4], QStringLiteral("A*B*单价+调整金额"));
    // Price, and further down cells 8 and 9, start blank: GridRowCells fills in only what the file
    // holds, and the computed columns come from ComputeHvacPrices.
    EXPECT_TRUE(cells[5].isEmpty());
    EXPECT_EQ(cells[6], QStringLiteral("WSDj-K/WSDj-FK"));
    // Two prices for the two models in the cell before, in the same order. This is the row behind
    // the 1816.92/1816.92 case above.
    EXPECT_EQ(cells[7], QStringLiteral("673/673"));
    EXPECT_TRUE(cells[8].isEmpty() && cells[9].isEmpty());
    EXPECT_EQ(hvac_component::FileLabel(QStringLiteral("深圳2023")),
              QStringLiteral("（当前选用价格文件：深圳2023)"));
}

// Follows the same reading rule as the row cells: "1.43x" counts as 1.43 and "abc" as 0, which
// would bring every price using that coefficient to 0.00.
TEST(HvacComponent, CoefficientsAreSinglePrecisionNumbers) {
    const Coefficients c = hvac_component::CoefficientsOf(
        {QStringLiteral("1.26"), QStringLiteral("abc"), QStringLiteral("1.43x")});
    // Exact comparison works because both sides are the same decimal rounded to float; against the
    // double 1.26 it would fail.
    EXPECT_EQ(c.aluminium, 1.26f);
    EXPECT_EQ(c.steel, 0.0f);
    EXPECT_EQ(c.galvanised, 1.43f);
}

// ---- files that cannot be used ------------------------------------------------------------------

TEST(HvacComponent, AnUnreadableFileIsNamedAsSuch) {
    const QString path = QStringLiteral("/home/u/kelvo/tfjg/自定义价格.json");
    // The label carries the file name only, while the message text gives the whole path.
    EXPECT_EQ(hvac_component::UnreadableFileLabel(path),
              QStringLiteral("（当前价格文件无法读取：自定义价格.json)"));
    // The reason is passed without closing punctuation, as UnreadableFileText adds the full stop
    // itself.
    EXPECT_EQ(hvac_component::UnreadableFileText(path, QStringLiteral("文件过大")),
              QStringLiteral("价格文件无法读取：\r\n/home/u/kelvo/tfjg/自定义价格.json\r\n\r\n"
                             "文件过大。"));
}

}  // namespace
