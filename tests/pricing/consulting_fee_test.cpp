/*
 * Feeds consulting_fee::Compute with Inputs and compares the returned Report with exact texts,
 * with no panel or timer involved. Tests start from default Inputs, which alone yield a full
 * report, and change the few fields they are about. The lines have fixed places: header at 0, band
 * at 2, interpolation at 3, adjusted fee at 6, then a line for each ticked kind of staff and the
 * final fee last. A refusal leaves no lines at all, while a stop keeps those written before the
 * refused staff rate, so tests that index lines assert their count first.
 */
#include "pricing/consulting_fee.h"

#include <gtest/gtest.h>

#include <QString>
#include <ostream>

namespace {

using namespace consulting_fee;

const QString kHeader = QStringLiteral(
    "根据《国家计委关于印发建设项目前期工作咨询收费暂行规定的通知》（计价格[1999]1283号）计算：");

// Joined with nothing between, since every line but the header starts with its own CR LF.
QString Whole(const Report& r) {
    return r.lines.join(QString());
}

// The first computation a new panel makes.
TEST(ConsultingFee, InitialInputsGiveTheWholeReport) {
    // 3000 is the lower edge of band 1, so interpolation adds nothing: 6+8/7000×0=6, then
    // 6×1.3×1=7.8 and 7.8×10000=78000.00.
    const Report r = Compute(Inputs());
    ASSERT_FALSE(r.refusal);
    ASSERT_FALSE(r.stop);
    EXPECT_EQ(r.band, 1);
    EXPECT_EQ(r.lines.size(), 8);
    EXPECT_EQ(
        Whole(r),
        kHeader +
            QStringLiteral(
                "\r\n●本次咨询评估项目类型为编制项目建议书，估算投资额为3000万元；"
                "\r\n●经查附表一，本项目估算投资额处于3000万元与10000万元区间；对应的收费标准"
                "分别为6万元与14万元；"
                "\r\n●采用直线内插法计算可得：收费标准=6+（14-6）/（10000-3000）×（3000-3000）"
                "=6万元；"
                "\r\n●本项目所属行业为石化、化工、钢铁行业，经查附表二，行业调整系数为1.3；"
                "\r\n●本项目工程复杂程度调整系数为1；"
                "\r\n●根据以上系数调整后的咨询费为：6×1.3×1=7.8000万元；"
                "\r\n●最终咨询费=7.8000×10000=78000.00元。"));
}

// In the band from 10000 to 50000 type 1 runs from 28 to 75, where the default type 0 runs from 14
// to 37, so a mix-up of the fee columns shows.
Inputs FeasibilityOf20000() {
    Inputs in;
    in.investment = QStringLiteral("20000");
    in.projectType = 1;
    return in;
}

// The coefficients are held as the decimals the table gives, so the printed product adds up:
// 51.6750 x 10000 is 516750.00.
TEST(ConsultingFee, InterpolatedFeeWithStaffAndDiscount) {
    Inputs in = FeasibilityOf20000();
    Report r = Compute(in);
    EXPECT_EQ(r.band, 2);
    // 28+(75-28)/(50000-10000)×(20000-10000)=28+11.75.
    EXPECT_DOUBLE_EQ(r.baseFee, 39.75);
    // These seven lines depend on neither staff nor discount, so the variants below add their own
    // endings to them.
    const QString opening =
        kHeader +
        QStringLiteral(
            "\r\n●本次咨询评估项目类型为编制可行性研究报告，估算投资额为20000万元；"
            "\r\n●经查附表一，本项目估算投资额处于10000万元与50000万元区间；对应的收费标准分别为"
            "28万元与75万元；"
            "\r\n●采用直线内插法计算可得：收费标准=28+（75-28）/（50000-10000）×（20000-10000）="
            "39.75万元；"
            "\r\n●本项目所属行业为石化、化工、钢铁行业，经查附表二，行业调整系数为1.3；"
            "\r\n●本项目工程复杂程度调整系数为1；"
            "\r\n●根据以上系数调整后的咨询费为：39.75×1.3×1=51.6750万元；");
    EXPECT_EQ(Whole(r), opening + QStringLiteral("\r\n●最终咨询费=51.6750×10000=516750.00元。"));

    // Ticking alone is enough, because days and rate default to 1 and 700: 516750+700=517450.
    in.staff[0].checked = true;
    r = Compute(in);
    EXPECT_EQ(
        Whole(r),
        opening + QStringLiteral("\r\n●本项目中级专业技术职称的咨询人员费用为：1天×700元/天=700元；"
                                 "\r\n●最终咨询费=51.6750×10000+700=517450.00元。"));

    // The discount is taken after the staff fee is added, 517450×0.95=491577.50, and its line
    // replaces the plain final line instead of joining it.
    in.discount = QStringLiteral("5");
    r = Compute(in);
    EXPECT_EQ(
        Whole(r),
        opening + QStringLiteral("\r\n●本项目中级专业技术职称的咨询人员费用为：1天×700元/天=700元；"
                                 "\r\n●本项目下浮率为5%，最终下浮后的咨询费=（51.6750×10000+700)×(1"
                                 "-5%)=491577.50元。"));

    // All three kinds of staff, in report order, with the texts as typed.
    in.staff[1] = {true, QStringLiteral("2"), QStringLiteral("1000")};
    in.staff[2] = {true, QStringLiteral("0.5"), QStringLiteral("1000")};
    in.discount = QStringLiteral("0");
    r = Compute(in);
    // Seven opening lines, three staff lines at 7 to 9 and the final one. The sum is
    // 516750+700+2000+500=519950.
    ASSERT_EQ(r.lines.size(), 11);
    EXPECT_EQ(r.lines[8],
              QStringLiteral("\r\n●本项目高级专业技术职称的咨询人员费用为：2天×1000元/天="
                             "2000元；"));
    EXPECT_EQ(r.lines[9], QStringLiteral("\r\n●本项目高级专家费用为：0.5天×1000元/天=500元；"));
    EXPECT_EQ(r.lines[10],
              QStringLiteral("\r\n●最终咨询费=51.6750×10000+700+2000+500=519950.00元。"));
}

TEST(ConsultingFee, BandEdgeFeeAddsUpInTheReport) {
    Inputs in;
    // The edge value takes the lower fee of the band that starts there, so 14×1.3=18.2.
    in.investment = QStringLiteral("10000");
    const Report r = Compute(in);
    EXPECT_TRUE(Whole(r).contains(QStringLiteral("14×1.3×1=18.2000万元；")));
    EXPECT_TRUE(Whole(r).endsWith(QStringLiteral("=18.2000×10000=182000.00元。")));
}

struct BandCase {
    const char* name;
    const char16_t* investment;
    int type;
    int band;
    // Base fee before the coefficients, for example 15+(17-15)/400000×200000=16 for 300000 under
    // type 2.
    double fee;
    const char16_t* bandLine;
};

// gtest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// BandCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const BandCase& c, std::ostream* os) {
    *os << c.name;
}

class Bands : public testing::TestWithParam<BandCase> {};

// In band 5 the investment itself serves as the upper edge: 600000 gives 100+25/100000×100000=125.
// At exactly 500000 that band has zero width, and the expected fee is the lower one, 100, where
// the plain formula would divide by zero.
TEST_P(Bands, EdgeBelongsToTheBandAbove) {
    const BandCase& c = GetParam();
    Inputs in;
    in.investment = QString::fromUtf16(c.investment);
    in.projectType = c.type;
    const Report r = Compute(in);
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.band, c.band);
    // Interpolated fees such as 6+8/7000×6999 have no exact binary form, so they are compared
    // within a tolerance.
    EXPECT_NEAR(r.baseFee, c.fee, 1e-9);
    ASSERT_EQ(r.lines.size(), 8);
    EXPECT_EQ(r.lines.at(2), QStringLiteral("\r\n●经查附表一，本项目估算投资额处于") +
                                 QString::fromUtf16(c.bandLine));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    ConsultingFee, Bands,
    testing::Values(
        BandCase{"lowest",          u"3000",   0, 1, 6,    u"3000万元与10000万元区间；对应的收费标准分别为6万元与14万元；"},
        BandCase{"below_10000",     u"9999",   0, 1, 6 + 8.0 / 7000 * 6999, u"3000万元与10000万元区间；对应的收费标准分别为6万元与14万元；"},
        BandCase{"at_10000",        u"10000",  0, 2, 14,   u"10000万元与50000万元区间；对应的收费标准分别为14万元与37万元；"},
        BandCase{"at_50000",        u"50000",  0, 3, 37,   u"50000万元与100000万元区间；对应的收费标准分别为37万元与55万元；"},
        BandCase{"at_100000",       u"100000", 0, 4, 55,   u"100000万元与500000万元区间；对应的收费标准分别为55万元与100万元；"},
        BandCase{"mid_band_4",      u"300000", 2, 4, 16,   u"100000万元与500000万元区间；对应的收费标准分别为15万元与17万元；"},
        BandCase{"at_500000",       u"500000", 0, 5, 100,  u"500000万元与500000万元区间；对应的收费标准分别为100万元与125万元；"},
        BandCase{"above_500000",    u"600000", 0, 5, 125,  u"500000万元与600000万元区间；对应的收费标准分别为100万元与125万元；"},
        BandCase{"band_5_assessment", u"750000.5", 3, 5, 35, u"500000万元与750000.5万元区间；对应的收费标准分别为25万元与35万元；"}),
    [](const testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(ConsultingFee, LastBandInterpolationLine) {
    Inputs in;
    in.investment = QStringLiteral("600000");
    const Report r = Compute(in);
    ASSERT_EQ(r.lines.size(), 8);
    EXPECT_EQ(
        r.lines.at(3),
        QStringLiteral("\r\n●采用直线内插法计算可得：收费标准=100+（125-100）/（600000-500000）×"
                       "（600000-500000）=125万元；"));
}

// Pairs the two texts that can refuse a whole report. Both limits of the complexity belong to the
// accepted range: 0.8 and 1.2 pass, 0.79 and 1.21 do not.
struct RefusalCase {
    const char* name;
    const char16_t* investment;
    const char16_t* complexity;
    const char16_t* text;  // nullptr: accepted
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class Checks : public testing::TestWithParam<RefusalCase> {};

// Investment is judged before complexity: 0 with 9 breaks both limits and gives the investment
// message. An empty text counts as too low in either field.
TEST_P(Checks, InvestmentAndComplexity) {
    const RefusalCase& c = GetParam();
    Inputs in;
    in.investment = QString::fromUtf16(c.investment);
    in.complexity = QString::fromUtf16(c.complexity);
    const Report r = Compute(in);
    // A null text marks an accepted row, which ends here because there is no refusal to read.
    if (!c.text) {
        EXPECT_FALSE(r.refusal);
        EXPECT_EQ(r.lines.size(), 8);
        return;
    }
    // Has to be fatal, since the next line dereferences the refusal.
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->text, QString::fromUtf16(c.text));
    EXPECT_EQ(r.refusal->title, QStringLiteral("提示："));
    // Not even the header is returned, which is how the panel can keep its old report.
    EXPECT_TRUE(r.lines.isEmpty());
}

const char16_t* const kInvestmentMessage =
    u"建设项目投资额在3000万元以下的和除编制、评估项目建议书或者可行性研究报告以外的其它建设项目前"
    u"期工作咨询服务的收费标准，由各省、自治区、直辖市价格主管部门会同同级计划部门制定。";
const char16_t* const kLowMessage = u"复杂系数不得小于0.8，请重新填写正确的复杂系数！";
const char16_t* const kHighMessage = u"复杂系数不得大于1.2，请重新填写正确的复杂系数！";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    ConsultingFee, Checks,
    testing::Values(RefusalCase{"investment_just_below", u"2999.99", u"1.0", kInvestmentMessage},
                    RefusalCase{"investment_empty",      u"",        u"1.0", kInvestmentMessage},
                    RefusalCase{"investment_first",      u"0",       u"9",   kInvestmentMessage},
                    RefusalCase{"complexity_low_edge",   u"3000",    u"0.8", nullptr},
                    RefusalCase{"complexity_high_edge",  u"3000",    u"1.2", nullptr},
                    RefusalCase{"complexity_too_low",    u"3000",    u"0.79", kLowMessage},
                    RefusalCase{"complexity_empty",      u"3000",    u"",    kLowMessage},
                    RefusalCase{"complexity_too_high",   u"3000",    u"1.21", kHighMessage}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });
// clang-format on

struct RateCase {
    const char* name;
    // Index into Inputs::staff, and also the value stopStaff must have after a refused rate.
    int kind;
    const char16_t* rate;
    const char16_t* text;  // nullptr: accepted
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.name;
}

class Rates : public testing::TestWithParam<RateCase> {};

// A rate outside its limits sets stop and not refusal. The limits themselves pass, as 600 and 800
// do for kind 0, and an empty rate counts as too low.
TEST_P(Rates, StaffRateLimits) {
    const RateCase& c = GetParam();
    Inputs in;
    in.staff[c.kind].checked = true;
    in.staff[c.kind].rate = QString::fromUtf16(c.rate);
    const Report r = Compute(in);
    ASSERT_FALSE(r.refusal);
    if (!c.text) {
        EXPECT_FALSE(r.stop);
        EXPECT_EQ(r.lines.size(), 9);
        return;
    }
    ASSERT_TRUE(r.stop);
    EXPECT_EQ(r.stop->text, QString::fromUtf16(c.text));
    EXPECT_EQ(r.stop->title, QStringLiteral("提示："));
    EXPECT_EQ(r.stopStaff, c.kind);
    EXPECT_EQ(r.lines.size(), 7);  // the header and the first six lines stay
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    ConsultingFee, Rates,
    testing::Values(RateCase{"mid_lowest",      0, u"600",  nullptr},
                    RateCase{"mid_highest",     0, u"800",  nullptr},
                    RateCase{"mid_below",       0, u"599",  u"中级专业技术职称的咨询人员工日费用一般不小于600，请重新填写正确的工日费用！"},
                    RateCase{"mid_above",       0, u"801",  u"中级专业技术职称的咨询人员工日费用一般不大于800，请重新填写正确的工日费用！"},
                    RateCase{"senior_below",    1, u"799",  u"高级专业技术职称的咨询人员工日费用一般不小于800，请重新填写正确的工日费用！"},
                    RateCase{"senior_above",    1, u"1000.5", u"高级专业技术职称的咨询人员工日费用一般不大于1000，请重新填写正确的工日费用！"},
                    RateCase{"expert_below",    2, u"",     u"高级专家工日费用一般不小于1000，请重新填写正确的工日费用！"},
                    RateCase{"expert_above",    2, u"1201", u"高级专家工日费用一般不大于1200，请重新填写正确的工日费用！"},
                    RateCase{"expert_highest",  2, u"1200", nullptr}),
    [](const testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });
// clang-format on

// A refused senior rate keeps the mid-level line already written.
TEST(ConsultingFee, RefusedRateKeepsEarlierStaffLines) {
    // 2000 lies above the 1000 allowed for kind 1. The seven lines before the staff and the
    // mid-level line make eight, the same count as a complete report without staff, so the last
    // line is checked too.
    Inputs in;
    in.staff[0].checked = true;
    in.staff[1] = {true, QStringLiteral("1"), QStringLiteral("2000")};
    const Report r = Compute(in);
    ASSERT_TRUE(r.stop);
    EXPECT_EQ(r.stopStaff, 1);
    ASSERT_EQ(r.lines.size(), 8);
    EXPECT_TRUE(r.lines.last().contains(QStringLiteral("中级专业技术职称的咨询人员费用为")));
}

struct DiscountCase {
    const char* name;
    const char16_t* discount;
    const char16_t* finalLine;
};

void PrintTo(const DiscountCase& c, std::ostream* os) {
    *os << c.name;
}

class Discounts : public testing::TestWithParam<DiscountCase> {};

// Zero, empty and negative discounts all give the plain final line. 12.50 keeps its trailing zero
// in the text, and the fee is 78000×0.875=68250.00.
TEST_P(Discounts, FinalLine) {
    Inputs in;
    in.discount = QString::fromUtf16(GetParam().discount);
    const Report r = Compute(in);
    ASSERT_EQ(r.lines.size(), 8);
    EXPECT_EQ(r.lines.last(), QString::fromUtf16(GetParam().finalLine));
}

INSTANTIATE_TEST_SUITE_P(
    ConsultingFee, Discounts,
    testing::Values(DiscountCase{"zero", u"0", u"\r\n●最终咨询费=7.8000×10000=78000.00元。"},
                    DiscountCase{"empty", u"", u"\r\n●最终咨询费=7.8000×10000=78000.00元。"},
                    DiscountCase{"negative", u"-5", u"\r\n●最终咨询费=7.8000×10000=78000.00元。"},
                    DiscountCase{
                        "as_typed", u"12.50",
                        u"\r\n●本项目下浮率为12.50%，最终下浮后的咨询费=（7.8000×10000)×(1-12.50%)="
                        u"68250.00元。"}),
    [](const testing::TestParamInfo<DiscountCase>& info) { return std::string(info.param.name); });

// The discount is a double: 0.1 in single precision (0.100000001...) takes off a little more,
// 192272.53499... instead of 192272.535, and the fee would end in .53.
TEST(ConsultingFee, DiscountIsHeldInDoublePrecision) {
    // 14+(37-14)/40000×1400=14.805, times 1.3 is 19.2465, and 192465×0.999=192272.535 sits right
    // on the rounding edge of the second decimal.
    Inputs in;
    in.investment = QStringLiteral("11400");
    in.discount = QStringLiteral("0.1");
    const Report r = Compute(in);
    ASSERT_EQ(r.lines.size(), 8);
    EXPECT_EQ(
        r.lines.last(),
        QStringLiteral("\r\n●本项目下浮率为0.1%，最终下浮后的咨询费=（19.2465×10000)×(1-0.1%)="
                       "192272.54元。"));
}

TEST(ConsultingFee, ListsAndNote) {
    EXPECT_EQ(ProjectTypes().size(), 4);
    ASSERT_EQ(Industries().size(), 5);
    const double k[] = {1.3, 1.2, 1.0, 0.8, 0.7};
    // Compared exactly: each coefficient must be the double nearest to its decimal, which a
    // single-precision value would not be for 1.3.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(IndustryCoefficient(i), k[i]);
    EXPECT_TRUE(InitialNote().startsWith(QStringLiteral("注：\r\n《国家计委")));
    EXPECT_TRUE(InitialNote().endsWith(QStringLiteral("（工程复杂程度调整系数：0.8-1.2）")));
    // The time bound in the panel test rests on this pause, as seven of them make up a full
    // report.
    EXPECT_EQ(kLinePause.count(), 300);
}

// The complexity as typed in decimals, and the adjusted fee to 4 decimals.
TEST(ConsultingFee, ComplexityAndIndustryInTheReport) {
    // Index 4 is the last industry, with coefficient 0.7: 6×0.7×1.15=4.83.
    Inputs in;
    in.complexity = QStringLiteral("1.15");
    in.industry = 4;
    const Report r = Compute(in);
    ASSERT_EQ(r.lines.size(), 8);
    EXPECT_EQ(r.lines.at(4),
              QStringLiteral("\r\n●本项目所属行业为建材、交通（公路）、铁道、市政公用工程"
                             "行业，经查附表二，行业调整系数为0.7；"));
    EXPECT_EQ(r.lines.at(5), QStringLiteral("\r\n●本项目工程复杂程度调整系数为1.15；"));
    EXPECT_EQ(r.lines.at(6),
              QStringLiteral("\r\n●根据以上系数调整后的咨询费为：6×0.7×1.15=4.8300万元；"));
    EXPECT_EQ(r.lines.at(7), QStringLiteral("\r\n●最终咨询费=4.8300×10000=48300.00元。"));
}

// Staff days or a discount whose figures would pass what shows whole are flagged, so that their
// boxes refuse them; the report then never holds an exponent.
TEST(ConsultingFee, FiguresPastWhatShowsAreFlagged) {
    struct Row {
        const char* name;
        const char* days;
        const char* discount;
        // Whether the figures are expected to fit. 3650.5 days at 1100 make 4015550, while
        // 10000000000 days make 1.1×10^13, which has fourteen digits.
        bool showable;
    };
    const Row rows[] = {
        {"a long engagement", "3650.5", "0", true},
        {"staff fee past 13 digits", "10000000000", "0", false},
        {"a discount that turns the fee past what shows", "1", "9000000000000", false},
        {"a discount of many decimals", "1", "12.3456789012345", true},
    };
    for (const Row& row : rows) {
        Inputs in;
        // 1100 is within the expert limits of 1000 to 1200, so no row ends in a stop before its
        // final figure.
        in.staff[2] = {true, QString::fromLatin1(row.days), QStringLiteral("1100")};
        in.discount = QString::fromLatin1(row.discount);
        const Report r = Compute(in);
        EXPECT_EQ(r.showable, row.showable) << row.name;
        if (row.showable) {
            // The report has no Latin letter of its own, so an e could come only from a figure in
            // exponent form such as 1.1e+13.
            EXPECT_FALSE(r.lines.join(QString()).contains(u'e')) << row.name;
        }
    }
}

}  // namespace
