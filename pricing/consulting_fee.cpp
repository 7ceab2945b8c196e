/*
 * Computes a consulting fee for preliminary project work and writes out the calculation line by
 * line as it goes. Compute checks the investment and the complexity, has BandFeeOf interpolate and
 * adjust the fee, and passes the outcome to BandFeeLines for the report. It then adds the checked
 * staff in 元 and takes off the discount. Bad main inputs end it with a refusal before any line is
 * written, whereas a staff rate out of range ends it with a stop that keeps the lines so far. The
 * tables are constant, and all results travel in the returned Report.
 */
#include "consulting_fee.h"

#include "platform/number_text.h"

namespace consulting_fee {

namespace {

// Fee bands by estimated investment (万元): lower edge, upper edge, and for each project type
// the fee (万元) at the lower and at the upper edge. The last band's upper edge is the
// investment itself.
struct Band {
    // The first index of fees is the project type in the order of ProjectTypes(); the second is 0
    // for the lower edge and 1 for the upper.
    double lower;
    double upper;
    double fees[4][2];
};
// Each band starts with the edge and the fees its predecessor ends with, so the interpolated fee
// does not jump at 10000, 50000, 100000 or 500000. Keep both copies equal when changing a number.
// The 0 in the last band is never read, since BandFeeOf puts the investment in its place.
constexpr Band kBands[] = {
    {3000, 10000, {{6, 14}, {12, 28}, {4, 8}, {5, 10}}},
    {10000, 50000, {{14, 37}, {28, 75}, {8, 12}, {10, 15}}},
    {50000, 100000, {{37, 55}, {75, 110}, {12, 15}, {15, 20}}},
    {100000, 500000, {{55, 100}, {110, 200}, {15, 17}, {20, 25}}},
    {500000, 0, {{100, 125}, {200, 250}, {17, 20}, {25, 35}}},
};
constexpr int kBandCount = int(std::size(kBands));
// Equals the lower edge of the first band, so an investment that passes this check always has a
// band. The refusal text in Compute spells the number out and has to change with it.
constexpr double kLowestInvestment = 3000;
// Both limits are also written as plain text in the refusals of Compute and in InitialNote.
constexpr double kLowestComplexity = 0.8;
constexpr double kHighestComplexity = 1.2;

// Held in double precision, so that the printed product F x K x C is the one computed
// (1.3 in single precision would make 18.2000 x 10000 come out as 181999.99).
constexpr double kIndustryCoefficients[] = {1.3, 1.2, 1.0, 0.8, 0.7};

const QString kTitle = QStringLiteral("提示：");
// The line break is part of the bullet, so each item opens a new line when the report lines are
// put together.
const QString kBullet = QStringLiteral("\r\n●");

}  // namespace

// Staff start unchecked but with the usual days and rate filled in, so ticking a kind is enough to
// get a valid entry.
Inputs::Inputs() {
    for (int kind = 0; kind < kStaffKinds; ++kind) {
        const StaffKind k = StaffKindOf(kind);
        staff[kind] = {false, k.days, k.rate};
    }
}

QStringList ProjectTypes() {
    return {QStringLiteral("编制项目建议书"), QStringLiteral("编制可行性研究报告"),
            QStringLiteral("评估项目建议书"), QStringLiteral("评估可行性研究报告")};
}

QStringList Industries() {
    return {QStringLiteral("石化、化工、钢铁"),
            QStringLiteral("石油、天然气、水利、水电、交通（水运）、化纤"),
            QStringLiteral("有色、黄金、纺织、轻工、邮电、广播电视、医药、煤炭、火电（含核电）、机"
                           "械（含船舶、航空、航天、兵器）"),
            QStringLiteral("林业、商业、粮食、建筑"),
            QStringLiteral("建材、交通（公路）、铁道、市政公用工程")};
}

double IndustryCoefficient(int industry) {
    // The position must be 0 to 4, in the order of Industries(); it is not checked here.
    return kIndustryCoefficients[industry];
}

// The fields are name, default days, default rate, lowest rate and highest rate. Days and rate are
// texts because they prefill inputs, while the limits are numbers for the check in Compute. Each
// default rate lies within its own limits.
StaffKind StaffKindOf(int kind) {
    switch (kind) {
        case 0:
            return {QStringLiteral("中级专业技术职称的咨询人员"), QStringLiteral("1"),
                    QStringLiteral("700"), 600, 800};
        case 1:
            return {QStringLiteral("高级专业技术职称的咨询人员"), QStringLiteral("1"),
                    QStringLiteral("900"), 800, 1000};
        default:
            return {QStringLiteral("高级专家"), QStringLiteral("1"), QStringLiteral("1100"), 1000,
                    1200};
    }
}

namespace {

// The fee before the staff: the band's interpolated fee, adjusted by the industry and the
// complexity.
struct BandFee {
    // Keeps the edges and edge fees beside the result, so that BandFeeLines prints the very
    // numbers the fee was computed from.
    int band = 0;  // 0 to kBandCount - 1
    double lower = 0;
    double upper = 0;
    double lowerFee = 0;
    double upperFee = 0;
    double fee = 0;  // F
    double k = 0;    // the industry coefficient
    double adjusted = 0;
};

// Expects an investment of at least kLowestInvestment and a project type of 0 to 3; Compute sees
// to the first.
BandFee BandFeeOf(const Inputs& in, double investment, double complexity) {
    BandFee f;
    // The band: the first whose upper edge the investment does not reach; an investment on an
    // edge belongs to the band above it.
    while (f.band < kBandCount - 1 && !num::Less(investment, kBands[f.band].upper)) ++f.band;
    const Band& b = kBands[f.band];
    const bool last = f.band == kBandCount - 1;
    f.lower = b.lower;
    f.upper = last ? investment : b.upper;
    f.lowerFee = b.fees[in.projectType][0];
    f.upperFee = b.fees[in.projectType][1];
    // Straight-line interpolation between the edges. The last band ends at the investment
    // itself, so above its lower edge the fee is the band's upper fee; on the edge the band
    // has no width and the fee is its lower one.
    f.fee = f.lowerFee;
    // The last band is kept apart because its width is investment minus lower edge, which is 0 on
    // the edge and would make the general formula divide by zero.
    if (last) {
        if (num::Greater(investment, f.lower)) f.fee = f.upperFee;
    } else {
        // For 20000万元 and project type 1 the band is 10000 to 50000 with fees 28 and 75: 28 + (47
        // / 40000) x 10000 = 39.75.
        f.fee =
            f.lowerFee + ((f.upperFee - f.lowerFee) / (f.upper - f.lower)) * (investment - f.lower);
    }
    f.k = IndustryCoefficient(in.industry);
    // Continuing with 39.75, industry 3 (0.8) and a complexity of 1.1 give 34.98万元.
    f.adjusted = f.fee * f.k * complexity;
    return f;
}

// The report's header and the lines of the band fee, from the investment to F x K x C.
QStringList BandFeeLines(const Inputs& in, double investment, double complexity, const BandFee& f) {
    // With the investment as upper edge, the printed formula also holds in the last band: 800000万元
    // and project type 0 read 100+（125-100）/（800000-500000）×（800000-500000）=125.
    const bool last = f.band == kBandCount - 1;
    const QString investmentText = num::Plain(investment);
    const QString upperText = last ? investmentText : num::Plain(f.upper);
    const QString lowerText = num::Plain(f.lower);
    const QString lowerFeeText = num::Plain(f.lowerFee);
    const QString upperFeeText = num::Plain(f.upperFee);
    const QString feeText = num::Plain(f.fee);
    const QString kText = num::Plain(f.k);
    const QString cText = num::Plain(complexity);
    const QString adjustedText = num::Fixed(f.adjusted, 4);

    QStringList lines;
    lines << QStringLiteral(
        "根据《国家计委关于印发建设项目前期工作咨询收费暂行规定的通知》（计价格[1999]1283号）计"
        "算：");
    lines << kBullet + QStringLiteral("本次咨询评估项目类型为") +
                 ProjectTypes().at(in.projectType) + QStringLiteral("，估算投资额为") +
                 investmentText + QStringLiteral("万元；");
    lines << kBullet + QStringLiteral("经查附表一，本项目估算投资额处于") + lowerText +
                 QStringLiteral("万元与") + upperText +
                 QStringLiteral("万元区间；对应的收费标准分别为") + lowerFeeText +
                 QStringLiteral("万元与") + upperFeeText + QStringLiteral("万元；");
    lines << kBullet + QStringLiteral("采用直线内插法计算可得：收费标准=") + lowerFeeText +
                 QStringLiteral("+（") + upperFeeText + u'-' + lowerFeeText +
                 QStringLiteral("）/（") + upperText + u'-' + lowerText + QStringLiteral("）×（") +
                 investmentText + u'-' + lowerText + QStringLiteral("）=") + feeText +
                 QStringLiteral("万元；");
    lines << kBullet + QStringLiteral("本项目所属行业为") + Industries().at(in.industry) +
                 QStringLiteral("行业，经查附表二，行业调整系数为") + kText + u'；';
    lines << kBullet + QStringLiteral("本项目工程复杂程度调整系数为") + cText + u'；';
    lines << kBullet + QStringLiteral("根据以上系数调整后的咨询费为：") + feeText + u'×' + kText +
                 u'×' + cText + u'=' + adjustedText + QStringLiteral("万元；");

    return lines;
}

}  // namespace

Report Compute(const Inputs& in) {
    Report r;
    const double investment = num::FromText(in.investment);
    const double complexity = num::FromText(in.complexity);
    // This check comes first because the band search relies on it; below 3000 no band applies.
    if (num::Less(investment, kLowestInvestment)) {
        r.refusal = Message{
            QStringLiteral("建设项目投资额在3000万元以下的和除编制、评估项目建议书或者可行性研究报"
                           "告以外的其它建设项目前期工作咨询服务的收费标准，由各省、自治区、直辖"
                           "市价格主管部门会同同级计划部门制定。"),
            kTitle, msg::Icon::None};
        return r;
    }
    // The limits themselves are accepted: 0.8 and 1.2 both pass.
    if (num::Less(complexity, kLowestComplexity)) {
        r.refusal = Message{QStringLiteral("复杂系数不得小于0.8，请重新填写正确的复杂系数！"),
                            kTitle, msg::Icon::None};
        return r;
    }
    if (num::Greater(complexity, kHighestComplexity)) {
        r.refusal = Message{QStringLiteral("复杂系数不得大于1.2，请重新填写正确的复杂系数！"),
                            kTitle, msg::Icon::None};
        return r;
    }

    const BandFee f = BandFeeOf(in, investment, complexity);
    // Counted from 1 in the report, from 0 in kBands.
    r.band = f.band + 1;
    r.baseFee = f.fee;
    r.adjustedFee = f.adjusted;
    r.lines = BandFeeLines(in, investment, complexity, f);
    const QString adjustedText = num::Fixed(f.adjusted, 4);

    // Changes from 万元 to 元, the unit of the staff fees: 34.98 becomes 349800.
    double total = f.adjusted * 10000;
    // Collects the staff fees as text, such as +2100+900, for the final formula, in the same order
    // in which they are added to the total.
    QString staffTerms;
    for (int kind = 0; kind < kStaffKinds; ++kind) {
        const Staff& s = in.staff[kind];
        // An unchecked kind is passed over before its rate is read, so a rate out of range there
        // does not stop the report.
        if (!s.checked) continue;
        const StaffKind k = StaffKindOf(kind);
        const double rate = num::FromText(s.rate);
        QString refused;
        // Both limits are allowed. For kind 0 a rate of 550 is refused with 不小于600; the number
        // comes from StaffKindOf, so the message follows a change of the limits.
        if (num::Less(rate, k.lowestRate)) {
            refused = QStringLiteral("不小于") + num::Plain(k.lowestRate);
        } else if (num::Greater(rate, k.highestRate)) {
            refused = QStringLiteral("不大于") + num::Plain(k.highestRate);
        }
        if (!refused.isEmpty()) {
            r.stop = Message{k.name + QStringLiteral("工日费用一般") + refused +
                                 QStringLiteral("，请重新填写正确的工日费用！"),
                             kTitle, msg::Icon::None};
            // Tells which kind was refused. The return leaves out the remaining kinds, the
            // discount and the final fee, while the lines of the band fee and of earlier staff
            // stay in the report.
            r.stopStaff = kind;
            return r;
        }
        const double staffFee = num::FromText(s.days) * rate;
        // One fee that cannot be shown in full is enough: once false, the flag stays false for the
        // whole report.
        r.showable = r.showable && num::ShowablePlain(staffFee);
        const QString staffFeeText = num::Plain(staffFee);
        r.lines << kBullet + QStringLiteral("本项目") + k.name + QStringLiteral("费用为：") +
                       s.days + QStringLiteral("天×") + s.rate + QStringLiteral("元/天=") +
                       staffFeeText + QStringLiteral("元；");
        total += staffFee;
        staffTerms += u'+' + staffFeeText;
    }

    const double discount = num::FromText(in.discount);
    // The discount is a percentage of the total including staff. With 349800 and 3 days at 700,
    // the total is 351900, and 10 percent off leaves 316710.00. A discount of 0 or below changes
    // nothing.
    r.finalFee = num::Greater(discount, 0) ? total * (1 - discount / 100) : total;
    r.showable = r.showable && num::Showable(r.finalFee, 2);
    // Uses the same test as the computation above, so the formula shows a discount factor exactly
    // when one was applied.
    if (num::Greater(discount, 0)) {
        r.lines << kBullet + QStringLiteral("本项目下浮率为") + in.discount +
                       QStringLiteral("%，最终下浮后的咨询费=（") + adjustedText +
                       QStringLiteral("×10000") + staffTerms + QStringLiteral(")×(1-") +
                       in.discount + QStringLiteral("%)=") + num::Fixed(r.finalFee, 2) +
                       QStringLiteral("元。");
    } else {
        r.lines << kBullet + QStringLiteral("最终咨询费=") + adjustedText +
                       QStringLiteral("×10000") + staffTerms + u'=' + num::Fixed(r.finalFee, 2) +
                       QStringLiteral("元。");
    }
    return r;
}

QString InitialNote() {
    return QStringLiteral(
        "注：\r\n《国家计委关于印发建设项目前期工作咨询收费暂行规定的通知》（计价格[1999]1283号）"
        "\r\n①建设项目估算投资额是指项目建议书或者可行性研究报告的估算投资额。\r\n②建设项目的具体"
        "收费标准，根据估算投资额在相对应的区间内用插入法计算。\r\n③根据行业特点和各行业内部不同类"
        "别工程的复杂程序，计算咨询费用时可分别乘以行业调整系数和工程复杂程度调整系数。（工程复杂"
        "程度调整系数：0.8-1.2）");
}

Texts PanelTexts() {
    Texts t;
    t.group = QStringLiteral("设置");
    t.compute = QStringLiteral("计 算");
    t.computeHint = QStringLiteral("单击此按钮计算");
    t.investment = QStringLiteral("估算投资额\n：");
    t.investmentUnit = QStringLiteral("万元");
    t.projectType = QStringLiteral("项目类型\n：");
    t.complexity = QStringLiteral("复杂系数\n：");
    t.industry = QStringLiteral("所属行业\n：");
    t.daysUnit = QStringLiteral("天，");
    t.rateUnit = QStringLiteral("元/天");
    t.discount = QStringLiteral("下浮率：");
    t.discountUnit = QStringLiteral("%");
    return t;
}

}  // namespace consulting_fee
