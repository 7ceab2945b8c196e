/*
 * Turns the texts typed into a take-off panel's boxes into result texts, formula notes and
 * refusals. While a box is edited, CheckInput looks up that box's row in one constant table and
 * accepts or refuses the text. On request a Compute function parses the texts again, converts
 * millimetres to metres, picks the formula for the kind and rule set, and rounds once at the end.
 * Nothing but that table outlives a call. Lists, labels and formulas are tied by position: a list
 * item's index must equal the enum value that the switches test.
 */
#include "paint_insulation.h"

#include "platform/number_text.h"
#include "quantity/box_millimetres.h"

namespace paint {

namespace {

// π to ten decimals, the value every result of this calculator is rounded from.
constexpr double kPi = 3.1415926535;
constexpr double kTwoPi = 2 * kPi;  // 6.283185307, one full turn of an elbow's centre line
// Surface allowance for valve bodies and flange faces (and elbows under the Shenzhen rules).
constexpr double kAllowance = 1.05;
// Valve insulation allowance: 1.05 under the 2013 bill, 1.5 under the Shenzhen 2003 quota.
constexpr double kValveK2013 = 1.05;
constexpr double kValveKShenzhen = 1.5;
// Insulation adjustment coefficients: 1.033 on the layer for the volume, 2.1 on it for the
// protective layer's diameter.
constexpr double kVolumeCoefficient = 1.033;
constexpr double kCoverCoefficient = 2.1;
// Diameter of the binding wire or thickness of the steel strap round a pipe's cover, m.
constexpr double kBinding = 0.0082;
// A head's surface taken as 1.5 times its projected disc.
constexpr double kHeadFactor = 1.5;
// Share of a full turn, B: a 90° elbow is a quarter of a ring, a 45° elbow an eighth.
constexpr double kElbow90Share = 4;
constexpr double kElbow45Share = 8;

// Places after the decimal point in the result texts. They are applied when the finished product
// is turned into text, so the factors are multiplied unrounded.
constexpr int kPaintingDecimals = 2;
constexpr int kAnticorrosionDecimals = 3;
constexpr int kInsulationDecimals = 3;
constexpr int kHeadVolumeDecimals = 4;

// Millimetres typed into a box, read in single precision, in metres.
double SingleMetres(const QString& millimetres) {
    // A text of 100 gives about 0.1. The painting and anticorrosion formulas read their millimetre
    // boxes this way; the insulation formulas take whole millimetres through box_mm::WholeMetres
    // instead.
    return num::Metres(num::SingleFromText(millimetres));
}

}  // namespace

// Each call returns a fresh copy, filled by member name, so reordering the members of Texts cannot
// swap two captions.
Texts PanelTexts() {
    Texts t;
    t.title = QStringLiteral("刷油、防腐蚀、绝热计算");
    t.bill2013 = QStringLiteral("按13清单");
    t.shenzhen2003 = QStringLiteral("按深圳定额（2003）");
    t.ductInsulation = QStringLiteral("○风管保温");
    t.painting = QStringLiteral("除锈刷油计算区");
    t.anticorrosion = QStringLiteral("防腐蚀计算区");
    t.insulation = QStringLiteral("绝热计算区");
    t.kind = QStringLiteral("类型：");
    t.diameter = QStringLiteral("直径：");
    t.area = QStringLiteral("表面积：");
    t.protectiveArea = QStringLiteral("保护层面积：");
    t.thickness = QStringLiteral("绝热层厚度：");
    t.volume = QStringLiteral("绝热体积：");
    t.millimetres = QStringLiteral("（mm）");
    t.squareMetres = QStringLiteral("（m2）");
    t.cubicMetres = QStringLiteral("（m3）");
    t.compute = QStringLiteral("计   算");
    t.computeHint = QStringLiteral("单击此按钮计算");
    return t;
}

QString RuleSetSentence(RuleSet rules) {
    return rules == RuleSet::Bill2013
               ? QStringLiteral("当前选择的是按《2013清单规范》计算规则进行计算。")
               : QStringLiteral("当前选择的是按《深圳2003定额》计算规则进行计算。");
}

// The order is part of the contract: the panel casts the chosen row straight to PaintingKind, so
// row 1 has to be the cylinder.
QStringList PaintingKinds() {
    return {QStringLiteral("管道"), QStringLiteral("设备筒体")};
}

// Row numbers become AnticorrosionKind values by a cast, so a new kind must take the same place
// here and in the enum. The last row, 4, is the flange turn-up, which is entered as a width rather
// than a count.
QStringList AnticorrosionKinds() {
    return {QStringLiteral("阀门"), QStringLiteral("90°弯头"), QStringLiteral("45°弯头"),
            QStringLiteral("法兰"), QStringLiteral("法兰翻边")};
}

// Same contract with InsulationKind: the rows run from 0, the pipe, to 6, the 45° elbow. Swapping
// two rows would compute one kind under the other's name without any error.
QStringList InsulationKinds() {
    return {QStringLiteral("管道"),   QStringLiteral("设备筒体"), QStringLiteral("设备封头"),
            QStringLiteral("阀门"),   QStringLiteral("法兰"),     QStringLiteral("90°弯头"),
            QStringLiteral("45°弯头")};
}

// Both kinds are measured in metres and take decimals, so the caption is all that differs.
FieldLabel PaintingLengthLabel(PaintingKind kind) {
    return {kind == PaintingKind::Pipe ? QStringLiteral("管道延长米：")
                                       : QStringLiteral("设备筒体高："),
            QStringLiteral("（m）"), true};
}

// The unit follows the kind as well as the caption: four kinds are counted in pieces, the turn-up
// is measured in millimetres.
FieldLabel AnticorrosionCountLabel(AnticorrosionKind kind) {
    const QString pieces = QStringLiteral("（个）");
    switch (kind) {
        case AnticorrosionKind::Valve:
            return {QStringLiteral("阀门个数："), pieces};
        case AnticorrosionKind::Elbow90:
        case AnticorrosionKind::Elbow45:
            return {QStringLiteral("弯头个数："), pieces};
        case AnticorrosionKind::Flange:
            return {QStringLiteral("法兰个数："), pieces};
        case AnticorrosionKind::FlangeTurnUp:
            return {QStringLiteral("法兰翻边宽："), QStringLiteral("（mm）"), true};
    }
    // Reached only by a value outside the enumerators, such as a cast of an index of -1; the label
    // and unit are then empty.
    return {};
}

// Besides the texts, the decimal flag matters here: the panel switches the box between decimal and
// whole input by it. Pipe and cylinder set it because they are lengths; the other kinds leave it
// at its default, false.
FieldLabel InsulationLengthLabel(InsulationKind kind) {
    const QString pieces = QStringLiteral("（个）");
    switch (kind) {
        case InsulationKind::Pipe:
            return {QStringLiteral("管道延长米："), QStringLiteral("（m）"), true};
        case InsulationKind::Cylinder:
            return {QStringLiteral("设备筒体高："), QStringLiteral("（m）"), true};
        case InsulationKind::Head:
            return {QStringLiteral("设备封头个数："), pieces};
        case InsulationKind::Valve:
            return {QStringLiteral("阀门个数："), pieces};
        case InsulationKind::Flange:
            return {QStringLiteral("法兰个数："), pieces};
        case InsulationKind::Elbow90:
        case InsulationKind::Elbow45:
            return {QStringLiteral("弯头个数："), pieces};
    }
    return {};
}

namespace {

// What each box accepts, and what a refused text gets instead.
enum class Accepts {
    PositiveWhole,    // whole-number reading > 0
    NotNegative,      // decimal reading >= 0 (within the tolerance): 0 and "" pass
    PositiveDecimal,  // decimal reading > 0 (beyond the tolerance)
};

// One box's complete check: the test, and the three texts that make up the Rejection when the test
// fails.
struct CheckRow {
    Box box;
    Accepts accepts;
    QString resetText;
    QString hint;
    QString message;
};

// The table is a function-local static: it is built once, on the first call, with initialisation
// the language makes thread-safe, and the returned reference stays valid until the program ends.
// Rows are found by their box value, so their order is free apart from the first one, which is the
// fallback.
const CheckRow& CheckOf(Box box) {
    static const CheckRow rows[] = {
        {Box::Diameter, Accepts::PositiveWhole, kDiameterDefault,
         QStringLiteral("\r\n请设置正确的直径！"), QStringLiteral("直径只能设置为>0的数值！")},
        // The painting length lets 0 and an empty text through; the computation refuses "".
        {Box::PaintingLength, Accepts::NotNegative, kLengthDefault,
         QStringLiteral("\r\n请设置正确的长度或高度！"),
         QStringLiteral("长度或高度只能设置为>0的数值！")},
        {Box::AnticorrosionCount, Accepts::PositiveWhole, kCountDefault,
         QStringLiteral("\r\n请设置正确的数值！"), QStringLiteral("只能设置为>0的数值！")},
        {Box::InsulationLength, Accepts::PositiveDecimal, kLengthDefault,
         QStringLiteral("\r\n请设置正确的数值！"), QStringLiteral("只能设置为>0的数值！")},
        {Box::Thickness, Accepts::PositiveWhole, kThicknessDefault,
         QStringLiteral("\r\n请设置正确的厚度！"), QStringLiteral("厚度只能设置为>0的数值！")},
    };
    for (const CheckRow& row : rows) {
        if (row.box == box) return row;
    }
    // Each Box value has a row above, so this line only gives the function a result for a value
    // outside the enum; it would be checked as a diameter.
    return rows[0];
}

// Whole readings are compared exactly with 0, decimal readings through num's tolerant comparisons.
// A decimal value too close to 0 for num::Greater is therefore refused as a length although it is
// not exactly 0.
bool Takes(Accepts accepts, const QString& text) {
    switch (accepts) {
        case Accepts::PositiveWhole:
            return num::WholeFromText(text) > 0;
        case Accepts::NotNegative:
            return num::GreaterOrEqual(num::FromText(text), 0);
        case Accepts::PositiveDecimal:
            return num::Greater(num::FromText(text), 0);
    }
    return false;
}

}  // namespace

// For a diameter of "0" the whole reading is not above 0, so the caller gets "100" as the
// replacement text together with the hint and message. Each row's resetText must itself pass the
// row's test: the panel writes it back into the box, which runs this check again.
std::optional<Rejection> CheckInput(Box box, const QString& text) {
    const CheckRow& row = CheckOf(box);
    if (Takes(row.accepts, text)) return std::nullopt;
    return Rejection{row.resetText, row.hint, row.message};
}

// With the default texts, 100 mm and 1 m, the area is π × 0.1 × 1 = 0.314, shown as 0.31. The
// diameter is not tested again here; only the empty length is refused, with the hint of the length
// check but a message of its own. The refusal carries the area text "0" and no formula.
Computed ComputePaintingArea(const QString& diameter, const QString& length) {
    if (length.isEmpty()) {
        return {kNoResult,
                {},
                {},
                Rejection{kLengthDefault, CheckOf(Box::PaintingLength).hint,
                          QStringLiteral("长度或高度不能为空！")}};
    }
    const double d = SingleMetres(diameter);
    const double l = static_cast<double>(num::SingleFromText(length));
    return {num::Fixed(kPi * d * l, kPaintingDecimals),
            {},
            QStringLiteral("\r\n说明：1，设备筒体、管道表面积计算公式：S=π×D×L；\r\n"
                           "式中π--圆周率；D--设备或管道直径；L--设备筒体高或管道延长米。\r\n"
                           "2，计算设备筒体、管道表面积时已包括各种管件、阀门、人孔、管口凹凸部分，"
                           "不再另外计算。"),
            std::nullopt};
}

// Evaluates one formula per kind in metres and pairs it with the note that spells it out; a change
// to a formula has to be made in its note too. The rule set matters for the elbows alone. The
// inputs are not checked again, so the result never carries a rejection.
Computed ComputeAnticorrosionArea(AnticorrosionKind kind, RuleSet rules, const QString& diameter,
                                  const QString& count) {
    const double d = SingleMetres(diameter);
    // Read for each kind, though the turn-up case ignores it and reads the same text as a width.
    const double n = num::WholeFromText(count);
    double s = 0;
    QString formula;
    switch (kind) {
        case AnticorrosionKind::Valve:
            // Girth πD times a length of 2.5D, with the allowance on top. One valve of 100 mm
            // gives π × 0.1 × 0.25 × 1.05 = 0.0825, shown as 0.082.
            s = kPi * d * 2.5 * d * kAllowance * n;
            formula = QStringLiteral(
                "\r\n说明：阀门表面积计算公式：S=π×D×2.5D×K×N；\r\n"
                "式中 D--直径；K--1.05；N--阀门个数。");
            break;
        case AnticorrosionKind::Elbow90:
        case AnticorrosionKind::Elbow45: {
            // B divides the full ring, so the larger value belongs to the smaller elbow. The ring
            // is the girth πD swept along a centre line of radius 1.5D. For 100 mm under the 2013
            // rules a full ring is 0.2961 m²; a 90° elbow takes a quarter, 0.074, and a 45° elbow
            // an eighth, 0.037.
            const double b = kind == AnticorrosionKind::Elbow90 ? kElbow90Share : kElbow45Share;
            if (rules == RuleSet::Bill2013) {
                s = kPi * d * 1.5 * d * kTwoPi * n / b;
                formula = QStringLiteral(
                    "\r\n说明：弯头表面积计算公式：S=π×D×1.5D×2π×N/B；\r\n"
                    "式中 D--直径；N--弯头个数；B值取定为：90°弯头 B=4；45°弯头 B=8。");
            } else {
                // Same ring share, raised by the allowance of 1.05: the 100 mm 90° elbow comes to
                // 0.0777, shown as 0.078 instead of 0.074.
                s = kPi * d * 1.5 * d * kAllowance * kTwoPi * n / b;
                formula = QStringLiteral(
                    "\r\n说明：弯头表面积计算公式：S=π×D×1.5D×K×2π×N/B；\r\n"
                    "式中 D--直径；K--1.05；N--弯头个数；B值取定为：90°弯头 B=4；45°弯头 B=8。");
            }
            break;
        }
        case AnticorrosionKind::Flange:
            // As for the valve, but with a length of 1.5D: one flange of 100 mm gives 0.0495,
            // shown as 0.049. Both rule sets include the allowance.
            s = kPi * d * 1.5 * d * kAllowance * n;
            formula = QStringLiteral(
                "\r\n说明：法兰表面积计算公式：S=π×D×1.5D×K×N；\r\n"
                "式中 D--直径；K--1.05；N--法兰个数。");
            break;
        case AnticorrosionKind::FlangeTurnUp: {
            // The count box holds the turn-up width A in millimetres here.
            const double a = SingleMetres(count);
            // The area of a flat ring with inner diameter D and width A: the mean diameter D + A
            // times π gives its middle girth. D = 100 and A = 20 give π × 0.12 × 0.02 = 0.00754,
            // shown as 0.008. No count enters, so this is the area of one turn-up.
            s = kPi * (d + a) * a;
            formula = QStringLiteral(
                "\r\n说明：法兰翻边表面积计算公式：S=π×（D+A）×A；\r\n"
                "式中 D--直径；A--法兰翻边宽。");
            break;
        }
    }
    return {num::Fixed(s, kAnticorrosionDecimals), {}, formula, std::nullopt};
}

// The insulated outside diameters: d + 2.1t carries the protective layer, d + 1.033t is the
// mean diameter of the insulation layer whose thickness is taken as 1.033t.
Computed ComputeInsulationQuantities(InsulationKind kind, RuleSet rules, const QString& diameter,
                                     const QString& lengthOrCount, const QString& thickness) {
    // Both sizes are in metres from here on, like the constant 0.0082 that is added to them for
    // pipes and cylinders.
    const double d = box_mm::WholeMetres(diameter);
    const double t = box_mm::WholeMetres(thickness);
    // With the defaults, D = 100 and a thickness of 20, cover is 0.1 + 2.1 × 0.02 = 0.142, layer
    // is 0.02066 and mean is 0.12066. Areas are built on cover, volumes on mean and layer; mixing
    // them up would still give plausible numbers.
    const double cover = d + kCoverCoefficient * t;
    const double layer = kVolumeCoefficient * t;
    const double mean = d + layer;
    // The count for the kinds sold by the piece. Pipes and cylinders read the same text again as a
    // decimal length and leave this value unused.
    const double n = num::WholeFromText(lengthOrCount);
    double s = 0;
    double v = 0;
    int volumeDecimals = kInsulationDecimals;
    QString formula;
    switch (kind) {
        case InsulationKind::Pipe:
        case InsulationKind::Cylinder: {
            const double l = static_cast<double>(num::SingleFromText(lengthOrCount));
            // The binding is added to the cover diameter in this case only, and only for the area.
            // For the default sizes and 1 m, S is π × 0.1502 = 0.472 and V is π × 0.12066 ×
            // 0.02066 = 0.00783, shown as 0.008.
            s = kPi * (cover + kBinding) * l;
            v = kPi * mean * layer * l;
            formula =
                kind == InsulationKind::Pipe
                    ? QStringLiteral(
                          "\r\n说明：管道绝热、防潮和保护层计算公式：V=π×（D+1.033δ）×1.033δ×L,"
                          "S=π×（D+2.1δ+0.0082）×L；\r\n式中 D--直径；1.033、2.1--调整系数；"
                          "δ--绝热层厚度；L--设备筒体或管道长；0.0082--捆扎线直径或钢带厚。")
                    : QStringLiteral(
                          "\r\n说明：设备筒体绝热、防潮和保护层计算公式：V=π×（D+1.033δ）×1.033δ×L,"
                          "S=π×（D+2.1δ+0.0082）×L；\r\n式中 D--直径；1.033、2.1--调整系数；"
                          "δ--绝热层厚度；L--设备筒体或管道长；0.0082--捆扎线直径或钢带厚。");
            break;
        }
        case InsulationKind::Head:
            // Disc area from the half diameter, times 1.5 for the curvature. One head with the
            // default sizes has S = π × 0.071² × 1.5 = 0.0238, shown as 0.024.
            s = (cover / 2) * (cover / 2) * kPi * kHeadFactor * n;
            v = (mean / 2) * (mean / 2) * kPi * layer * kHeadFactor * n;
            // The extra place keeps small heads visible: with the default sizes V is 0.000354,
            // which shows as 0.0004 but would be 0.000 with three places.
            volumeDecimals = kHeadVolumeDecimals;
            formula = QStringLiteral(
                "\r\n说明：设备封头绝热、防潮和保护层计算公式："
                "V=[（D+1.033δ）/2]×[（D+1.033δ）/2]×π×1.033δ×1.5×N,\r\n"
                "S=[（D+2.1δ）/2]×[（D+2.1δ）/2]×π×1.5×N；\r\n"
                "式中 D--直径；1.033、2.1--调整系数；δ--绝热层厚度；N--设备封头个数。");
            break;
        case InsulationKind::Valve:
            if (rules == RuleSet::Bill2013) {
                // The girth uses the insulated diameter, but the length of 2.5D is taken from the
                // bare diameter. One valve with the default sizes gives S = π × 0.142 × 0.25 ×
                // 1.05 = 0.117 and V = 0.002.
                s = kPi * cover * 2.5 * d * kValveK2013 * n;
                v = kPi * mean * 2.5 * d * layer * kValveK2013 * n;
                formula = QStringLiteral(
                    "\r\n说明：阀门绝热、防潮和保护层计算公式：V=π（D+1.033δ）×2.5D×1.033δ×1.05×N,"
                    "S=π（D+2.1δ）×2.5D×1.05×N；\r\n"
                    "式中 D--直径；1.033、2.1--调整系数；δ--绝热层厚度；N--阀门个数。");
            } else {
                // Only the factor changes, from 1.05 to 1.5, for area and volume alike: the same
                // valve now gives S = 0.167 and V = 0.003.
                s = kPi * cover * 2.5 * d * kValveKShenzhen * n;
                v = kPi * mean * 2.5 * d * layer * kValveKShenzhen * n;
                formula = QStringLiteral(
                    "\r\n说明：阀门绝热、防潮和保护层计算公式：V=π（D+1.033δ）×2.5D×1.033δ×1.5×N,"
                    "S=π（D+2.1δ）×2.5D×1.5×N；\r\n"
                    "式中 D--直径；1.033、2.1--调整系数；δ--绝热层厚度；N--阀门个数。");
            }
            break;
        case InsulationKind::Flange:
            // A length of 1.5D and the allowance of 1.05 under either rule set; kValveKShenzhen
            // applies to valves alone. One flange with the default sizes gives S = 0.070 and V =
            // 0.001.
            s = kPi * cover * 1.5 * d * kAllowance * n;
            v = kPi * mean * 1.5 * d * layer * kAllowance * n;
            formula = QStringLiteral(
                "\r\n说明：法兰绝热、防潮和保护层计算公式：V=π（D+1.033δ）×1.5D×1.033δ×1.05×N，\r\n"
                "S=π（D+2.1δ）×1.5D×1.05×N；\r\n"
                "式中 D--直径；1.033、2.1--调整系数；δ--绝热层厚度；N--法兰个数。");
            break;
        case InsulationKind::Elbow90:
        case InsulationKind::Elbow45: {
            const bool elbow90 = kind == InsulationKind::Elbow90;
            const double b = elbow90 ? kElbow90Share : kElbow45Share;
            // Unlike the anticorrosion elbows, these do not depend on the rule set and carry no
            // allowance. With the default sizes a 90° elbow gives S = 0.105 and a 45° elbow half
            // of that before rounding, 0.0526, shown as 0.053.
            s = kPi * cover * 1.5 * d * kTwoPi * n / b;
            v = kPi * mean * 1.5 * d * kTwoPi * layer * n / b;
            formula =
                elbow90
                    ? QStringLiteral(
                          "\r\n说明：90°弯头绝热、防潮和保护层计算公式："
                          "V=π（D+1.033δ）×1.5D×2π×1.033δ×N/B，\r\n"
                          "S=π（D+2.1δ）×1.5D×2π×N/B；\r\n"
                          "式中 D--直径；1.033、2.1--调整系数；δ--绝热层厚度；N--弯头个数；B=4。")
                    : QStringLiteral(
                          "\r\n说明：45°弯头绝热、防潮和保护层计算公式："
                          "V=π（D+1.033δ）×1.5D×2π×1.033δ×N/B，\r\n"
                          "S=π（D+2.1δ）×1.5D×2π×N/B；\r\n"
                          "式中 D--直径；1.033、2.1--调整系数；δ--绝热层厚度；N--弯头个数；B=8。");
            break;
        }
    }
    // The area has three places for every kind; only the volume's precision was varied above.
    return {num::Fixed(s, kInsulationDecimals), num::Fixed(v, volumeDecimals), formula,
            std::nullopt};
}

}  // namespace paint
