/*
 * Checks the pipe weight and price calculation with tables of inputs and exact expected strings. A
 * PipeCase goes as text into Compute, whose result carries the weight, the price per metre, a note
 * and a showable flag; a BandCase goes as a number straight to GalvanisingFactor. The formulas
 * share one shape, (diameter - wall) * wall * a constant, and galvanised pipe takes a further
 * factor chosen by its wall. The tests share nothing but the two constant note texts, so they can
 * run in any order.
 */
#include "pricing/pipe_weight_price.h"

#include <gtest/gtest.h>

#include <QString>
#include <ostream>

namespace {

using pipe_weight_price::Material;

// Tail of the note for galvanised, welded and seamless pipe. It is compared character for
// character, so the leading blank line and the CRLF breaks count. The text expected from
// InitialNote is cut from it as well.
const QString kShenzhen = QStringLiteral(
    "\r\n\r\n默认的管材价根据深圳市2023年第1期信息价设置，计算时请自行按照要计算的当期信息价或市场"
    "价修改。\r\n\r\n提示：以上管道重量计算经网上搜集的公式设置，计算结果仅供参考，数据请自行验证，"
    "如发现有所偏差，请及时联系修正。");
// Tail of the 304 stainless note, which names another price source; its closing paragraph has the
// same words as the one in kShenzhen.
const QString kZhaoqing = QStringLiteral(
    "\r\n\r\n默认的管材价根据广东省肇庆市2023年1月份信息价设置，计算时请自行按照要计算的当期信息价"
    "或市场价修改。\r\n\r\n提示：以上管道重量计算经网上搜集的公式设置，计算结果仅供参考，数据请自行"
    "验证，如发现有所偏差，请及时联系修正。");

// Sizes and price stay text because Compute reads them as typed: "108mm" counts as 108, while
// "abc" and an empty text count as 0.
struct PipeCase {
    const char* name;
    Material material;
    const char16_t* diameter;
    const char16_t* wall;
    const char16_t* price;
    // Rounded to two decimals: welded 108 x 4 gives (108 - 4) * 4 * 0.02466 = 10.25856, shown as
    // 10.26.
    const char16_t* weight;
    // Unit price times the rounded weight: the seamless row gives 10.26 * 5.95 = 61.047, shown as
    // 61.05, where the unrounded weight would give 61.04. With a negative weight and a price of 0
    // the text must still be 0.00, without a minus sign.
    const char16_t* total;
};

// googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of PipeCase; without it a failure would print the struct as raw bytes.
void PrintTo(const PipeCase& c, std::ostream* os) {
    *os << c.name;
}

class PipeWeight : public testing::TestWithParam<PipeCase> {};

TEST_P(PipeWeight, WeightAndPricePerMetre) {
    const PipeCase& c = GetParam();
    const auto r =
        pipe_weight_price::Compute({c.material, QString::fromUtf16(c.diameter),
                                    QString::fromUtf16(c.wall), QString::fromUtf16(c.price)});
    EXPECT_EQ(r.weight, QString::fromUtf16(c.weight));
    // r.price is the amount for one metre of pipe, not the unit price that was passed in.
    EXPECT_EQ(r.price, QString::fromUtf16(c.total));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    PipeWeightPrice, PipeWeight,
    testing::Values(
        PipeCase{"galvanised_initial",      Material::Galvanised,   u"108", u"4.0", u"6.17",  u"10.59", u"65.34"},
        PipeCase{"welded",                  Material::Welded,       u"108", u"4",   u"5.16",  u"10.26", u"52.94"},
        PipeCase{"seamless",                Material::Seamless,     u"108", u"4",   u"5.95",  u"10.26", u"61.05"},
        PipeCase{"stainless_304",           Material::Stainless304, u"108", u"4",   u"31.31", u"10.36", u"324.37"},
        PipeCase{"galvanised_wall_2",       Material::Galvanised,   u"25",  u"2",   u"6.17",  u"1.21",  u"7.47"},
        PipeCase{"galvanised_wall_3_5",     Material::Galvanised,   u"57",  u"3.5", u"6.17",  u"4.78",  u"29.49"},
        // 10.59 x 100 is 1059.00; the exact weight 10.58681... would give 1058.68.
        PipeCase{"price_from_shown_weight", Material::Galvanised,   u"108", u"4.0", u"100",   u"10.59", u"1059.00"},
        PipeCase{"empty_boxes",             Material::Welded,       u"",    u"",    u"",      u"0.00",  u"0.00"},
        PipeCase{"letters_count_as_zero",   Material::Welded,       u"abc", u"4",   u"x",     u"-0.39", u"0.00"},
        PipeCase{"leading_number_read",     Material::Welded,       u"108mm", u"4", u"5.16元", u"10.26", u"52.94"},
        // A wall thicker than half the diameter is computed as it stands.
        PipeCase{"wall_thicker_than_pipe",  Material::Welded,       u"10",  u"20",  u"5",     u"-4.93", u"-24.65"}),
    [](const testing::TestParamInfo<PipeCase>& info) { return std::string(info.param.name); });
// clang-format on

struct BandCase {
    const char* name;
    // A double, so that a row can sit just beside a limit: 2.00000005 still counts as 2, 2.0000002
    // no longer does.
    double wall;
    // Kept as float because EXPECT_EQ has no tolerance, and the double 1.064 is a different number
    // from 1.064f.
    float factor;
};

void PrintTo(const BandCase& c, std::ostream* os) {
    *os << c.name;
}

class Galvanising : public testing::TestWithParam<BandCase> {};

// A band includes its upper limit: 4.0 still gives 1.032, 4.01 already 1.028. The outer bands are
// open, so a wall of 1.0 gets the same factor as 2.0, and 12.0 the same as 4.01.
TEST_P(Galvanising, FactorByWallThickness) {
    EXPECT_EQ(pipe_weight_price::GalvanisingFactor(GetParam().wall), GetParam().factor);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    PipeWeightPrice, Galvanising,
    testing::Values(BandCase{"thin",                 1.0,          1.064f},
                    BandCase{"at_2",                 2.0,          1.064f},
                    BandCase{"within_tolerance_of_2", 2.00000005,  1.064f},
                    BandCase{"just_past_2",          2.0000002,    1.051f},
                    BandCase{"at_2_5",               2.5,          1.051f},
                    BandCase{"at_2_8",               2.8,          1.045f},
                    BandCase{"at_3",                 3.0,          1.04f},
                    BandCase{"at_3_2",               3.2,          1.04f},
                    BandCase{"at_3_5",               3.5,          1.036f},
                    BandCase{"at_3_8",               3.8,          1.034f},
                    BandCase{"at_4",                 4.0,          1.032f},
                    BandCase{"past_4",               4.01,         1.028f},
                    BandCase{"thick",                12.0,         1.028f}),
    [](const testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(PipeWeightPrice, NotesNameTheFormulaAndThePriceSource) {
    const auto galvanised =
        pipe_weight_price::Compute({Material::Galvanised, "108", "4.0", "6.17"});
    EXPECT_EQ(
        galvanised.note,
        QStringLiteral("当前镀锌钢管重量计算公式：（外径-壁厚）*壁厚*0.02466*1.032 = 每米重量。") +
            kShenzhen);
    // A wall of 6 lies past the last limit, so the formula in the note has to show 1.028 instead
    // of the 1.032 above: the text follows the wall.
    const auto thick = pipe_weight_price::Compute({Material::Galvanised, "219", "6", "6.17"});
    EXPECT_TRUE(thick.note.startsWith(
        QStringLiteral("当前镀锌钢管重量计算公式：（外径-壁厚）*壁厚*0.02466*1.028 = 每米重量。")));
    EXPECT_EQ(pipe_weight_price::Compute({Material::Welded, "108", "4", "5.16"}).note,
              QStringLiteral("焊接钢管重量计算公式：（外径-壁厚）*壁厚*0.02466 = 每米重量。") +
                  kShenzhen);
    EXPECT_EQ(pipe_weight_price::Compute({Material::Seamless, "108", "4", "5.95"}).note,
              QStringLiteral("无缝钢管重量计算公式：（外径-壁厚）*壁厚*0.02466 = 每米重量。") +
                  kShenzhen);
    EXPECT_EQ(pipe_weight_price::Compute({Material::Stainless304, "108", "4", "31.31"}).note,
              QStringLiteral("304不锈钢管重量计算公式：（外径-壁厚）*壁厚*0.02491 = 每米重量。") +
                  kZhaoqing);
    // Cutting after the last line feed leaves just the closing paragraph, with no blank lines and
    // no price source.
    EXPECT_EQ(pipe_weight_price::InitialNote(), kShenzhen.mid(kShenzhen.lastIndexOf(u'\n') + 1));
}

TEST(PipeWeightPrice, MaterialsAndDefaultPrices) {
    const QStringList materials = pipe_weight_price::Materials();
    // ASSERT stops the test on a short list, before materials[3] would read past its end.
    ASSERT_EQ(materials.size(), 4);
    EXPECT_EQ(materials[0], QStringLiteral("镀锌钢管"));
    EXPECT_EQ(materials[3], QStringLiteral("304不锈钢管"));
    EXPECT_EQ(pipe_weight_price::DefaultPrice(Material::Galvanised), QStringLiteral("6.17"));
    EXPECT_EQ(pipe_weight_price::DefaultPrice(Material::Welded), QStringLiteral("5.16"));
    EXPECT_EQ(pipe_weight_price::DefaultPrice(Material::Seamless), QStringLiteral("5.95"));
    EXPECT_EQ(pipe_weight_price::DefaultPrice(Material::Stainless304), QStringLiteral("31.31"));
}

// Inputs whose weight or price has more digits than a double holds are flagged, so that the
// boxes refuse them; the largest that still show keep every digit.
TEST(PipeWeightPrice, ResultsPastWhatCanBeShownAreFlagged) {
    struct Row {
        const char* name;
        Material material;
        const char* diameter;
        const char* wall;
        const char* price;
        bool showable;
    };
    // The last three rows bracket the limit: a weight of about -8.88e13 still shows, a price of
    // 10.26 * 9e12 = 9.23e13 does not, nor does a weight of about -1.21e14. Size counts without
    // regard to sign, and the 16-digit diameter has a price of 0, so its weight alone has to clear
    // the flag.
    const Row rows[] = {
        {"a large pipe at a high price", Material::Stainless304, "3000", "100", "99999.99", true},
        {"a 16-digit diameter", Material::Welded, "9007199254740992", "1", "0", false},
        {"a price past the largest showable", Material::Welded, "108", "4", "9000000000000", false},
        {"a wall thicker than the pipe", Material::Seamless, "0", "60000000", "1", true},
        {"a wall past it", Material::Seamless, "0", "70000000", "1", false},
    };
    for (const Row& row : rows) {
        const auto r = pipe_weight_price::Compute({row.material, QString::fromLatin1(row.diameter),
                                                   QString::fromLatin1(row.wall),
                                                   QString::fromLatin1(row.price)});
        EXPECT_EQ(r.showable, row.showable) << row.name << ": " << r.weight.toStdString();
    }
}

}  // namespace
