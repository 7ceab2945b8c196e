/*
 * Checks the calculation and the choice rules as plain functions, with no widgets involved.
 * Materials, arrangements and sections are passed as indexes into fixed lists, so the tests look
 * an index up from its visible text and compare the formatted strings that come back. Weight and
 * value cases run through one parameterized test; the list contents, labels, section rules, price
 * rules, upper limit and note each have their own.
 */
#include "pricing/cable_residual_value.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

namespace cr = cable_residual;

// The text must match a list entry exactly, since indexOf returns -1 for anything else and that
// would be passed on as an index.
int Section(const char* text) {
    return int(cr::Sections().indexOf(QString::fromUtf8(text)));
}
int Arrangement(const char* text) {
    return int(cr::Arrangements().indexOf(QString::fromUtf8(text)));
}

// One row of choices and the strings expected for them. The rows are filled by position, so a new
// field has to be added in the same place in every row.
struct ValueCase {
    const char* name;
    int material;
    const char* arrangement;
    const char* main;
    const char* extra;
    const char* price;
    const char* weight;
    const char* value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ValueCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

class ResidualValues : public testing::TestWithParam<ValueCase> {};

// The braces fill the inputs by position: material, arrangement, main section, extra section,
// price.
TEST_P(ResidualValues, WeightThenValueFromTheRoundedWeight) {
    const ValueCase& c = GetParam();
    const cr::Result r = cr::Compute({c.material, Arrangement(c.arrangement), Section(c.main),
                                      Section(c.extra), QString::fromUtf8(c.price)});
    EXPECT_EQ(r.weight, QString::fromUtf8(c.weight));
    EXPECT_EQ(r.value, QString::fromUtf8(c.value));
}

// Two rows sit on a rounding half and must go up: 5 x 10 x 8.9 / 1000 = 0.445 shows as 0.45, and
// 12.015 shows as 12.02. The names become part of the test names, so they must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Worked, ResidualValues,
    testing::Values(
        ValueCase{"initial_copper_3_plus_2", cr::kCopper, "3+2芯", "35mm2", "16mm2", "60.45",
                  "1.22", "73.75"},
        // 0.01335 kg/m shows as 0.01; 0.01 x 60.45 = 0.60 (not 0.81 from the exact weight).
        ValueCase{"value_from_the_rounded_weight", cr::kCopper, "1芯", "1.5mm2", "16mm2", "60.45",
                  "0.01", "0.60"},
        ValueCase{"aluminium_3_plus_2", cr::kAluminium, "3+2芯", "35mm2", "16mm2", "16", "0.37",
                  "5.92"},
        ValueCase{"copper_4_plus_1_largest", cr::kCopper, "4+1芯", "300mm2", "150mm2", "60.45",
                  "12.02", "726.61"},
        ValueCase{"plain_cores_ignore_the_extra_section", cr::kCopper, "5芯", "10mm2", "300mm2",
                  "10", "0.45", "4.50"},
        ValueCase{"letters_count_as_zero", cr::kCopper, "3+2芯", "35mm2", "16mm2", "abc", "1.22",
                  "0.00"},
        ValueCase{"empty_price", cr::kCopper, "3+2芯", "35mm2", "16mm2", "", "1.22", "0.00"},
        ValueCase{"huge_price_every_digit", cr::kCopper, "3+2芯", "35mm2", "16mm2", "99999999999",
                  "1.22", "121999999998.78"}),
    [](const auto& info) { return std::string(info.param.name); });

// The order matters as much as the contents, because choices are stored as positions in these
// lists.
TEST(ResidualLists, HoldTheirItems) {
    EXPECT_EQ(cr::Materials(), (QStringList{"铜芯", "铝芯"}));
    EXPECT_EQ(cr::Arrangements(),
              (QStringList{"1芯", "2芯", "3芯", "4芯", "5芯", "3+1芯", "3+2芯", "4+1芯"}));
    const QStringList sections = cr::Sections();
    // ASSERT ends the test here on a wrong size, before the fixed indexes below could read past
    // the end.
    ASSERT_EQ(sections.size(), 16);
    EXPECT_EQ(sections.first(), QStringLiteral("1.5mm2"));
    EXPECT_EQ(sections[13], QStringLiteral("185mm2"));
    EXPECT_EQ(sections.last(), QStringLiteral("300mm2"));
    EXPECT_EQ(sections[cr::kDefaultMainSection], QStringLiteral("35mm2"));
    EXPECT_EQ(sections[cr::kDefaultExtraSection], QStringLiteral("16mm2"));
}

// The labels use the multiplication sign ×, not the letter x, and the main label starts with a
// space.
TEST(ResidualArrangements, LabelTheCores) {
    struct Case {
        const char* arrangement;
        bool extra;
        const char16_t* main;
        const char16_t* extraLabel;
    };
    for (const Case& c :
         {Case{"1芯", false, u" 1×", u"+ 0×"}, Case{"5芯", false, u" 5×", u"+ 0×"},
          Case{"3+1芯", true, u" 3×", u"+ 1×"}, Case{"3+2芯", true, u" 3×", u"+ 2×"},
          Case{"4+1芯", true, u" 4×", u"+ 1×"}}) {
        SCOPED_TRACE(c.arrangement);
        const int a = Arrangement(c.arrangement);
        EXPECT_EQ(cr::HasExtraCores(a), c.extra);
        EXPECT_EQ(cr::MainCoresLabel(a), QString::fromUtf16(c.main));
        // The extra label is compared only where the arrangement has extra cores.
        if (c.extra) {
            EXPECT_EQ(cr::ExtraCoresLabel(a), QString::fromUtf16(c.extraLabel));
        }
    }
}

// The extra section sits two list places below the main one, as 185mm2 at index 13 does below
// 300mm2 at 15. The two smallest sizes have nothing two places down and map to themselves; 4mm2 is
// the first that can step down, to 1.5mm2.
TEST(ResidualSections, ExtraFollowsMainAndMainFollowsALargerExtra) {
    EXPECT_EQ(cr::ExtraSectionFor(Section("35mm2")), Section("16mm2"));
    EXPECT_EQ(cr::ExtraSectionFor(Section("2.5mm2")), Section("2.5mm2"));
    EXPECT_EQ(cr::ExtraSectionFor(Section("1.5mm2")), Section("1.5mm2"));
    EXPECT_EQ(cr::ExtraSectionFor(Section("4mm2")), Section("1.5mm2"));
    struct Case {
        const char* extra;
        const char* main;
    };
    // Main section 35mm2 before the extra one is chosen.
    for (const Case& c :
         {Case{"70mm2", "120mm2"}, Case{"185mm2", "300mm2"}, Case{"240mm2", "35mm2"},
          Case{"300mm2", "35mm2"}, Case{"10mm2", "35mm2"}, Case{"35mm2", "35mm2"}}) {
        SCOPED_TRACE(c.extra);
        // Only a larger extra section moves the main one, to two places above the extra: 70mm2
        // gives 120mm2. From 240mm2 that step would leave the list, so 35mm2 stays, as it does for
        // an equal extra section.
        EXPECT_EQ(cr::MainSectionFor(Section("35mm2"), Section(c.extra)), Section(c.main));
    }
}

// The second argument is the material being switched to. A price is replaced only if it is the
// default of the other material.
TEST(ResidualPrices, DefaultsSwapWithTheMaterialTypedPricesStay) {
    EXPECT_EQ(cr::PriceLabel(cr::kCopper), QStringLiteral("铜回收价："));
    EXPECT_EQ(cr::PriceLabel(cr::kAluminium), QStringLiteral("铝回收价："));
    EXPECT_EQ(cr::PriceAfterMaterialChange("60.45", cr::kAluminium), QStringLiteral("16"));
    EXPECT_EQ(cr::PriceAfterMaterialChange("16", cr::kCopper), QStringLiteral("60.45"));
    EXPECT_EQ(cr::PriceAfterMaterialChange("50", cr::kAluminium), QStringLiteral("50"));
    // The default is recognised by its text, not its number, so 16.0 counts as typed and stays.
    EXPECT_EQ(cr::PriceAfterMaterialChange("16.0", cr::kCopper), QStringLiteral("16.0"));
    EXPECT_EQ(cr::PriceAfterMaterialChange("60.45", cr::kCopper), QStringLiteral("60.45"));
}

// 2e306 once showed "i.nf" (the product overflowed after the check for infinity) and 1e305 a
// 306-digit value: such prices are flagged, so the price box refuses them.
TEST(ResidualValue, ValuesPastWhatCanBeShownAreFlagged) {
    struct Row {
        const char* name;
        QString price;
        bool showable;
    };
    // The limit is narrow: at a weight of 1.22 the second price gives 90071992547408.80 and the
    // third 90071992547410.02. Between them lies 2^53 hundredths, 90071992547409.92, up to which a
    // double holds every whole number.
    const Row rows[] = {
        {"a real price", QStringLiteral("60.4567890123"), true},
        {"the largest that shows", QStringLiteral("73829502088040"), true},
        {"one more", QStringLiteral("73829502088041"), false},
        {"1e305", QStringLiteral("1") + QString(305, u'0'), false},
        {"2e306", QStringLiteral("2") + QString(306, u'0'), false},
    };
    for (const Row& row : rows) {
        cr::Inputs in;
        in.price = row.price;
        const cr::Result r = cr::Compute(in);
        EXPECT_EQ(r.showable, row.showable) << row.name << ": " << r.value.toStdString();
        EXPECT_FALSE(r.value.contains(u'n')) << row.name;  // never "inf" nor "i.nf"
        // The length is bounded for flagged prices too, so even those cannot yield hundreds of
        // digits. The largest value that shows takes 17 characters.
        EXPECT_LE(r.value.size(), 18) << row.name;
    }
}

// The note is split on \r\n, so the line breaks are part of what is checked. The count is asserted
// first because the indexes below rely on it.
TEST(ResidualNote, NamesTheSiteOnItsOwnLine) {
    const QStringList lines = cr::Note("www.example.cn").split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[3], QStringLiteral("（默认价格来源网站：www.example.cn）"));
    EXPECT_TRUE(lines[4].isEmpty());
    EXPECT_TRUE(lines[7].isEmpty());
}

}  // namespace
