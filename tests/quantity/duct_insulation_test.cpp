// Duct insulation: protective-layer area and insulation volume from the box texts.
#include "quantity/duct_insulation.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Inputs are the box texts and both results are texts as well, so a row also fixes the two
// decimals.
struct DuctCase {
    const char* name;
    QString sideA;
    QString sideB;
    QString length;
    QString thickness;
    QString area;
    QString volume;
};

void PrintTo(const DuctCase& row, std::ostream* os) {
    *os << row.name;
}

class DuctInsulation : public testing::TestWithParam<DuctCase> {};

// Worked for InitialValues: 2 x 1.033 x 0.03 = 0.06198 is added to both sides, giving 1.06198 and
// 0.56198 m. The area is their sum x 2 x 1 = 3.24792, shown 3.25; the volume is their product less
// 1 x 0.5, about 0.0968, shown 0.10.
TEST_P(DuctInsulation, AreaAndVolumeWithTwoDecimals) {
    const DuctCase& c = GetParam();
    const duct::Result result =
        duct::ComputeDuctInsulation(c.sideA, c.sideB, c.length, c.thickness);
    EXPECT_EQ(result.area, c.area);
    EXPECT_EQ(result.volume, c.volume);
}

INSTANTIATE_TEST_SUITE_P(
    Duct, DuctInsulation,
    testing::Values(
        DuctCase{"InitialValues", "1000", "500", "1", "30", "3.25", "0.10"},
        DuctCase{"Duct630x400By10mInsulated40", "630", "400", "10", "40", "23.91", "0.92"},
        DuctCase{"NoInsulationLeavesTheBareOutline", "1000", "500", "1", "0", "3.00", "0.00"},
        DuctCase{"EmptyLengthGivesZero", "1000", "500", "", "30", "0.00", "0.00"},
        DuctCase{"FractionalLength", "1000", "500", "2.5", "30", "8.12", "0.24"},
        // Sides and thickness are whole millimetres: the fractions are cut off.
        DuctCase{"SideFractionsAreCutOff", "1000.9", "500.9", "1", "30.9", "3.25", "0.10"},
        // 99999.98 m held in single precision is 99999.984375: 324791.92, not .94.
        DuctCase{"LengthHeldInSinglePrecision", "1000", "500", "99999.98", "30", "324791.92",
                 "9681.15"}),
    [](const auto& info) { return std::string(info.param.name); });

// Line ends are part of the compared text: a note with plain line feeds would fail. Only the
// opening and the two formulas are fixed, so the wording between them may change.
TEST(DuctInsulationNote, StatesBothFormulas) {
    const QString note = duct::FormulaNote();
    EXPECT_TRUE(note.startsWith(QStringLiteral("说明：风管绝热、防潮和保护层计算公式\r\n")));
    EXPECT_TRUE(note.contains(QStringLiteral("V=[(A+2×1.033δ)×(B+2×1.033δ)-A×B]×L\r\n")));
    EXPECT_TRUE(note.contains(QStringLiteral("S=[(A+2×1.033δ)+(B+2×1.033δ)]×2×L\r\n")));
}

}  // namespace
