// Painting, anticorrosion and insulation take-offs: results from the box texts under both rule
// sets, the formula note of each case, and the checks of every input box.
#include "quantity/paint_insulation.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using paint::AnticorrosionKind;
using paint::Box;
using paint::InsulationKind;
using paint::RuleSet;

// Turns the C string of a table row into the std::string that googletest expects from a name
// generator. The result becomes the last part of the test's full name, so a row name must be
// unique within its table and hold only letters, digits and underscores.
std::string Name(const char* name) {
    return name;
}

// ---- painting ----

struct PaintingCase {
    // Rows are filled by position and the three fields after the name are all strings, so swapping
    // two of them still compiles. The order is diameter in millimetres, length in metres, expected
    // area.
    const char* name;
    QString diameter;
    QString length;
    QString area;
};

// googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing row would be printed as raw bytes instead of by its name.
void PrintTo(const PaintingCase& row, std::ostream* os) {
    *os << row.name;
}

// The fixture holds no state, because the functions under test are free functions that take the
// box texts directly. Its name links the TEST_P body to the table that instantiates it.
class Painting : public testing::TestWithParam<PaintingCase> {};

TEST_P(Painting, AreaWithTwoDecimalsAndTheFormula) {
    const PaintingCase& c = GetParam();
    const paint::Computed computed = paint::ComputePaintingArea(c.diameter, c.length);
    // The comparison is between texts, not numbers, so the count of decimals is checked as well:
    // "0.00" and "0" would not match.
    EXPECT_EQ(computed.area, c.area);
    // Painting yields an area but no volume. Qt treats a null and an empty string as equal, so
    // this holds for either.
    EXPECT_EQ(computed.volume, QString());
    EXPECT_FALSE(computed.rejected.has_value());
    // Only the start of the note is pinned; text that follows the first formula may change without
    // breaking this test.
    EXPECT_TRUE(computed.formula.startsWith(
        QStringLiteral("\r\n说明：1，设备筒体、管道表面积计算公式：S=π×D×L；")));
}

// The area follows S=π×D×L with the diameter turned into metres. For the first row π×0.159×25 is
// 12.488, shown as 12.49; for 100 mm by 2.5 m, 0.785 is shown as 0.79. A length that is not a
// number counts as 0 and is not rejected, unlike an empty one, which has its own test below.
INSTANTIATE_TEST_SUITE_P(
    Paint, Painting,
    testing::Values(PaintingCase{"Pipe159By25m", "159", "25", "12.49"},
                    PaintingCase{"ZeroLengthGivesZero", "159", "0", "0.00"},
                    PaintingCase{"FractionalLength", "100", "2.5", "0.79"},
                    // 99999.99 held in single precision is 99999.9921875: 314159.24, not .23.
                    PaintingCase{"LengthHeldInSinglePrecision", "1000", "99999.99", "314159.24"},
                    PaintingCase{"NonNumericLengthReadsAsZero", "159", "abc", "0.00"}),
    [](const auto& info) { return Name(info.param.name); });

// An empty length is refused by the computation itself, while CheckInput accepts the same empty
// text for the painting length box (see the PaintingLengthEmpty row). The area then reads "0",
// without the two decimals of a computed zero.
TEST(PaintingEmptyLength, IsRejectedWithTheLengthResetAndAZeroArea) {
    const paint::Computed computed = paint::ComputePaintingArea(QStringLiteral("159"), QString());
    EXPECT_EQ(computed.area, QStringLiteral("0"));
    // This has to be an ASSERT: the lines below dereference the optional, which must not happen
    // when it is empty.
    ASSERT_TRUE(computed.rejected.has_value());
    EXPECT_EQ(computed.rejected->resetText, QStringLiteral("1"));
    EXPECT_EQ(computed.rejected->hint, QStringLiteral("\r\n请设置正确的长度或高度！"));
    EXPECT_EQ(computed.rejected->message, QStringLiteral("长度或高度不能为空！"));
    EXPECT_EQ(paint::kErrorTitle, QStringLiteral("错误"));
}

// ---- anticorrosion ----

struct AnticorrosionCase {
    const char* name;
    AnticorrosionKind kind;
    QString diameter;
    // The number of pieces, except for FlangeTurnUp, where the same argument carries the turn-up
    // width in millimetres.
    QString count;
    QString bill2013;      // area under the 2013 bill
    QString shenzhen2003;  // area under the Shenzhen 2003 quota
    // Looked up with contains, so a row may quote a piece from anywhere in the note.
    QString formula2013;   // a piece of the formula note under each rule set
    QString formulaShenzhen;
};

void PrintTo(const AnticorrosionCase& row, std::ostream* os) {
    *os << row.name;
}

class Anticorrosion : public testing::TestWithParam<AnticorrosionCase> {};

// Each row is computed twice from the same texts, once per rule set, so a row also documents
// whether the two rule sets agree for that kind.
TEST_P(Anticorrosion, AreaUnderBothRuleSets) {
    const AnticorrosionCase& c = GetParam();
    const paint::Computed bill =
        paint::ComputeAnticorrosionArea(c.kind, RuleSet::Bill2013, c.diameter, c.count);
    const paint::Computed quota =
        paint::ComputeAnticorrosionArea(c.kind, RuleSet::Shenzhen2003, c.diameter, c.count);
    EXPECT_EQ(bill.area, c.bill2013);
    EXPECT_EQ(quota.area, c.shenzhen2003);
    EXPECT_TRUE(bill.formula.startsWith(QStringLiteral("\r\n说明：")))
        << bill.formula.toStdString();
    EXPECT_TRUE(bill.formula.contains(c.formula2013)) << bill.formula.toStdString();
    EXPECT_TRUE(quota.formula.contains(c.formulaShenzhen)) << quota.formula.toStdString();
    EXPECT_FALSE(bill.rejected.has_value());
}

// The two elbow notes differ by the factor K of 1.05, which only the quota applies. For two 90°
// elbows of 150 mm, with B=4, π×0.15×0.225×2π×2/4 is 0.333 under the bill, and times 1.05 it is
// 0.350 under the quota.
const QString kElbowBill = QStringLiteral("S=π×D×1.5D×2π×N/B；\r\n式中 D--直径；N--弯头个数；");
const QString kElbowQuota = QStringLiteral("S=π×D×1.5D×K×2π×N/B；\r\n式中 D--直径；K--1.05；");

// Two valves of 150 mm give π×0.15×0.375×1.05×2 = 0.371 under both rule sets. A count of "2.9"
// must give that same 0.371; keeping the fraction would give 0.538 and rounding up to 3 would give
// 0.557. The turn-up row shows the opposite: π×(1+0.2505)×0.2505 is 0.984, while a width cut to
// 250 would give 0.982.
INSTANTIATE_TEST_SUITE_P(
    Paint, Anticorrosion,
    testing::Values(
        AnticorrosionCase{"Valves150Times2", AnticorrosionKind::Valve, "150", "2", "0.371", "0.371",
                          "S=π×D×2.5D×K×N；", "S=π×D×2.5D×K×N；"},
        AnticorrosionCase{"Elbows90Deg150Times2", AnticorrosionKind::Elbow90, "150", "2", "0.333",
                          "0.350", kElbowBill, kElbowQuota},
        AnticorrosionCase{"Elbows45Deg150Times2", AnticorrosionKind::Elbow45, "150", "2", "0.167",
                          "0.175", kElbowBill, kElbowQuota},
        AnticorrosionCase{"Flanges150Times2", AnticorrosionKind::Flange, "150", "2", "0.223",
                          "0.223", "S=π×D×1.5D×K×N；", "N--法兰个数。"},
        AnticorrosionCase{"FlangeTurnUp30mm", AnticorrosionKind::FlangeTurnUp, "150", "30", "0.017",
                          "0.017", "S=π×（D+A）×A；", "A--法兰翻边宽。"},
        // The turn-up width is a decimal number of millimetres, the count a whole one.
        AnticorrosionCase{"TurnUpWidthKeepsItsFraction", AnticorrosionKind::FlangeTurnUp, "1000",
                          "250.5", "0.984", "0.984", "S=π×（D+A）×A；", "S=π×（D+A）×A；"},
        AnticorrosionCase{"CountFractionIsCutOff", AnticorrosionKind::Valve, "150", "2.9", "0.371",
                          "0.371", "N--阀门个数。", "N--阀门个数。"},
        // 16777217 mm is 16777216 in single precision; read in double it would be 2321234539.031.
        AnticorrosionCase{"DiameterHeldInSinglePrecision", AnticorrosionKind::Valve, "16777217",
                          "1", "2321234262.318", "2321234262.318", "K--1.05", "K--1.05"}),
    [](const auto& info) { return Name(info.param.name); });

// ---- insulation ----

struct InsulationCase {
    const char* name;
    InsulationKind kind;
    QString diameter;
    // Metres of length for Pipe and Cylinder, a number of pieces for the other kinds.
    QString lengthOrCount;
    QString thickness;
    QStringList bill2013;      // {area, volume} under the 2013 bill
    QStringList shenzhen2003;  // the same under the Shenzhen 2003 quota
    QString formulaStart;      // how the note begins (the kind it names)
};

void PrintTo(const InsulationCase& row, std::ostream* os) {
    *os << row.name;
}

class Insulation : public testing::TestWithParam<InsulationCase> {};

TEST_P(Insulation, AreaAndVolumeUnderBothRuleSets) {
    const InsulationCase& c = GetParam();
    const paint::Computed bill = paint::ComputeInsulationQuantities(
        c.kind, RuleSet::Bill2013, c.diameter, c.lengthOrCount, c.thickness);
    const paint::Computed quota = paint::ComputeInsulationQuantities(
        c.kind, RuleSet::Shenzhen2003, c.diameter, c.lengthOrCount, c.thickness);
    // Both lists are read at fixed positions, so a row must supply two entries in each, area
    // first. The helper Both guarantees that.
    EXPECT_EQ(bill.area, c.bill2013[0]);
    EXPECT_EQ(bill.volume, c.bill2013[1]);
    EXPECT_EQ(quota.area, c.shenzhen2003[0]);
    EXPECT_EQ(quota.volume, c.shenzhen2003[1]);
    // One expected start serves both rule sets, because the opening words name the kind of part
    // and not the rules.
    EXPECT_TRUE(bill.formula.startsWith(c.formulaStart)) << bill.formula.toStdString();
    EXPECT_TRUE(quota.formula.startsWith(c.formulaStart)) << quota.formula.toStdString();
    EXPECT_FALSE(bill.rejected.has_value());
}

// Latin-1 decoding is enough because the arguments are plain digits and a decimal point. Text with
// Chinese characters or π must not go through here; it would be decoded wrongly.
QStringList Both(const char* area, const char* volume) {
    return {QString::fromLatin1(area), QString::fromLatin1(volume)};
}

// Valves are the one kind in this table whose results depend on the rule set. A length keeps its
// fraction, so 12.5 m gives 1.25 times the 10 m area: 10.436 becomes 13.045. Four 45° elbows give
// half of what four 90° ones do, 0.523 against 1.045 after rounding.
INSTANTIATE_TEST_SUITE_P(
    Paint, Insulation,
    testing::Values(
        InsulationCase{"Pipe219Insulated50By10m", InsulationKind::Pipe, "219", "10", "50",
                       Both("10.436", "0.439"), Both("10.436", "0.439"),
                       QStringLiteral("\r\n说明：管道绝热、防潮和保护层计算公式：")},
        InsulationCase{"Cylinder219Insulated50By10m", InsulationKind::Cylinder, "219", "10", "50",
                       Both("10.436", "0.439"), Both("10.436", "0.439"),
                       QStringLiteral("\r\n说明：设备筒体绝热、防潮和保护层计算公式：")},
        InsulationCase{"CylinderFractionalHeight", InsulationKind::Cylinder, "219", "12.5", "50",
                       Both("13.045", "0.549"), Both("13.045", "0.549"),
                       QStringLiteral("\r\n说明：设备筒体")},
        // Only the head volume carries 4 decimals (3 would give 0.512).
        InsulationCase{"TwoHeads2000Insulated50", InsulationKind::Head, "2000", "2", "50",
                       Both("10.440", "0.5123"), Both("10.440", "0.5123"),
                       QStringLiteral("\r\n说明：设备封头绝热、防潮和保护层计算公式：")},
        InsulationCase{"ThreeValves200Insulated40", InsulationKind::Valve, "200", "3", "40",
                       Both("1.405", "0.049"), Both("2.007", "0.070"),
                       QStringLiteral("\r\n说明：阀门绝热、防潮和保护层计算公式：")},
        InsulationCase{"ThreeFlanges200Insulated40", InsulationKind::Flange, "200", "3", "40",
                       Both("0.843", "0.030"), Both("0.843", "0.030"),
                       QStringLiteral("\r\n说明：法兰绝热、防潮和保护层计算公式：")},
        InsulationCase{"FourElbows90Deg159Insulated30", InsulationKind::Elbow90, "159", "4", "30",
                       Both("1.045", "0.028"), Both("1.045", "0.028"),
                       QStringLiteral("\r\n说明：90°弯头绝热、防潮和保护层计算公式：")},
        InsulationCase{"FourElbows45Deg159Insulated30", InsulationKind::Elbow45, "159", "4", "30",
                       Both("0.523", "0.014"), Both("0.523", "0.014"),
                       QStringLiteral("\r\n说明：45°弯头绝热、防潮和保护层计算公式：")},
        // Diameter and thickness are whole millimetres: "219.9" reads as 219.
        InsulationCase{"DiameterFractionIsCutOff", InsulationKind::Pipe, "219.9", "10", "50.7",
                       Both("10.436", "0.439"), Both("10.436", "0.439"),
                       QStringLiteral("\r\n说明：管道")},
        // 99999.99 m held in single precision is 99999.9921875: 349722.067, not .059.
        InsulationCase{"PipeLengthHeldInSinglePrecision", InsulationKind::Pipe, "1000", "99999.99",
                       "50", Both("349722.067", "17064.414"), Both("349722.067", "17064.414"),
                       QStringLiteral("\r\n说明：管道")}),
    [](const auto& info) { return Name(info.param.name); });

// Ties the note to the numbers of the ThreeValves200Insulated40 row. With D=0.2, δ=0.04 and N=3,
// π×(0.2+0.084)×0.5×1.05×3 is 1.405 under the bill, and the factor 1.5 in place of 1.05 gives
// 2.007 under the quota.
TEST(InsulationFormula, ValveNoteNamesTheRuleSetsFactor) {
    const auto note = [](RuleSet rules) {
        return paint::ComputeInsulationQuantities(InsulationKind::Valve, rules, "200", "3", "40")
            .formula;
    };
    EXPECT_TRUE(note(RuleSet::Bill2013)
                    .contains(QStringLiteral("×1.033δ×1.05×N,S=π（D+2.1δ）×2.5D×1.05×N；")));
    EXPECT_TRUE(note(RuleSet::Shenzhen2003)
                    .contains(QStringLiteral("×1.033δ×1.5×N,S=π（D+2.1δ）×2.5D×1.5×N；")));
}

// B is the number of such elbows that make up a full turn: 360/90 = 4 and 360/45 = 8. Matching
// with endsWith also pins B as the last item of the note.
TEST(InsulationFormula, ElbowNotesGiveTheirShareOfATurn) {
    const auto note = [](InsulationKind kind) {
        return paint::ComputeInsulationQuantities(kind, RuleSet::Bill2013, "159", "4", "30")
            .formula;
    };
    EXPECT_TRUE(note(InsulationKind::Elbow90).endsWith(QStringLiteral("N--弯头个数；B=4。")));
    EXPECT_TRUE(note(InsulationKind::Elbow45).endsWith(QStringLiteral("N--弯头个数；B=8。")));
}

// ---- checks of the input boxes ----

struct CheckCase {
    const char* name;
    Box box;
    QString text;
    bool accepted;
    // This and the two texts below are compared only when the row expects a rejection.
    QString resetText;  // for a rejected text
    QString hint;
    QString message;
};

void PrintTo(const CheckCase& row, std::ostream* os) {
    *os << row.name;
}

class InputCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(InputCheck, AcceptsOrRejectsWithResetHintAndMessage) {
    const CheckCase& c = GetParam();
    const std::optional<paint::Rejection> rejection = paint::CheckInput(c.box, c.text);
    // Stops the test on a wrong verdict, since comparing texts would then mean nothing. Past this
    // line a rejection is present exactly when the row expects one.
    ASSERT_EQ(!rejection.has_value(), c.accepted);
    if (rejection) {
        EXPECT_EQ(rejection->resetText, c.resetText);
        EXPECT_EQ(rejection->hint, c.hint);
        EXPECT_EQ(rejection->message, c.message);
    }
}

// Builds a row for a text that must pass. The three rejection texts stay empty because the test
// does not read them in that case.
CheckCase Accepted(const char* name, Box box, const char* text) {
    return {name, box, QString::fromLatin1(text), true, {}, {}, {}};
}

// Hint and message texts, paired by box. The general value pair serves both the anticorrosion
// count and the insulation length, whereas the painting length has a pair of its own.
const QString kDiameterHint = QStringLiteral("\r\n请设置正确的直径！");
const QString kDiameterMessage = QStringLiteral("直径只能设置为>0的数值！");
const QString kLengthHint = QStringLiteral("\r\n请设置正确的长度或高度！");
const QString kLengthMessage = QStringLiteral("长度或高度只能设置为>0的数值！");
const QString kValueHint = QStringLiteral("\r\n请设置正确的数值！");
const QString kValueMessage = QStringLiteral("只能设置为>0的数值！");
const QString kThicknessHint = QStringLiteral("\r\n请设置正确的厚度！");
const QString kThicknessMessage = QStringLiteral("厚度只能设置为>0的数值！");

// A refused text brings a reset value that depends on the box: 100 for the diameter, 20 for the
// thickness, 1 for the lengths and the count. The insulation length must exceed a small tolerance,
// so 0.0000002 passes and 0.0000001 does not. For the painting length the tolerance works below
// zero: -0.00000001 still passes, -0.5 is refused.
INSTANTIATE_TEST_SUITE_P(
    Paint, InputCheck,
    testing::Values(
        Accepted("DiameterOne", Box::Diameter, "1"),
        CheckCase{"DiameterZero", Box::Diameter, "0", false, "100", kDiameterHint,
                  kDiameterMessage},
        CheckCase{"DiameterEmpty", Box::Diameter, "", false, "100", kDiameterHint,
                  kDiameterMessage},
        // The painting length takes zero and an empty text; only a negative reading is refused.
        Accepted("PaintingLengthEmpty", Box::PaintingLength, ""),
        Accepted("PaintingLengthZero", Box::PaintingLength, "0"),
        Accepted("PaintingLengthWithinTolerance", Box::PaintingLength, "-0.00000001"),
        CheckCase{"PaintingLengthNegative", Box::PaintingLength, "-0.5", false, "1", kLengthHint,
                  kLengthMessage},
        Accepted("CountThree", Box::AnticorrosionCount, "3"),
        CheckCase{"CountZero", Box::AnticorrosionCount, "0", false, "1", kValueHint, kValueMessage},
        CheckCase{"CountEmpty", Box::AnticorrosionCount, "", false, "1", kValueHint, kValueMessage},
        Accepted("InsulationLengthHalfMetre", Box::InsulationLength, "0.5"),
        Accepted("InsulationLengthJustAboveTolerance", Box::InsulationLength, "0.0000002"),
        CheckCase{"InsulationLengthAtTolerance", Box::InsulationLength, "0.0000001", false, "1",
                  kValueHint, kValueMessage},
        CheckCase{"InsulationLengthZero", Box::InsulationLength, "0", false, "1", kValueHint,
                  kValueMessage},
        CheckCase{"InsulationLengthEmpty", Box::InsulationLength, "", false, "1", kValueHint,
                  kValueMessage},
        Accepted("ThicknessTwenty", Box::Thickness, "20"),
        CheckCase{"ThicknessZero", Box::Thickness, "0", false, "20", kThicknessHint,
                  kThicknessMessage},
        CheckCase{"ThicknessEmpty", Box::Thickness, "", false, "20", kThicknessHint,
                  kThicknessMessage}),
    [](const auto& info) { return Name(info.param.name); });

// The suite name is merely pasted into a generated class name, so it does not clash with the
// RuleSet enumeration used in the body.
TEST(RuleSet, SentenceNamesTheRules) {
    EXPECT_EQ(paint::RuleSetSentence(RuleSet::Bill2013),
              QStringLiteral("当前选择的是按《2013清单规范》计算规则进行计算。"));
    EXPECT_EQ(paint::RuleSetSentence(RuleSet::Shenzhen2003),
              QStringLiteral("当前选择的是按《深圳2003定额》计算规则进行计算。"));
}

}  // namespace
