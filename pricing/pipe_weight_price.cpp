/*
 * Computes a steel pipe's weight and price per metre from the texts of the input boxes and
 * composes the note that explains the formula. Compute turns the texts into numbers, picks
 * constant and note by material, adds the zinc factor for galvanised pipe, and derives the price
 * from the rounded weight. Material names and default prices are lists indexed by the Material
 * enum, so their order must follow it.
 */
#include "pipe_weight_price.h"

#include <algorithm>

#include "platform/number_text.h"

namespace pipe_weight_price {

namespace {

// kg per metre of pipe per mm² of (D - t) x t: carbon steel 0.02466 (π x 7.85 g/cm³ / 1000),
// 304 stainless 0.02491 (7.93 g/cm³).
constexpr double kCarbonSteel = 0.02466;
constexpr double kStainless304 = 0.02491;

const QString kTip = QStringLiteral(
    "提示：以上管道重量计算经网上搜集的公式设置，计算结果仅供参考，数据请自行验证，如发现有所偏"
    "差，请及时联系修正。");
const QString kShenzhenSource = QStringLiteral(
    "默认的管材价根据深圳市2023年第1期信息价设置，计算时请自行按照要计算的当期信息价或市场价修"
    "改。");
// Used for 304 stainless alone; the other three materials cite kShenzhenSource. These texts say
// where the figures in DefaultPrice come from, so a new default price needs its source text
// changed too.
const QString kZhaoqingSource = QStringLiteral(
    "默认的管材价根据广东省肇庆市2023年1月份信息价设置，计算时请自行按照要计算的当期信息价或市场"
    "价修改。");
const QString kBreak = QStringLiteral("\r\n\r\n");

// The note's weight formula with the material's constant.
QString Formula(double perSquareMillimetre) {
    return QStringLiteral("重量计算公式：（外径-壁厚）*壁厚*") + num::Plain(perSquareMillimetre);
}

// The bands must stay in rising order of upTo, because GalvanisingFactor takes the first one that
// fits.
struct Band {
    double upTo;  // mm, inclusive within the tolerance
    float factor;
};
constexpr Band kGalvanisingBands[] = {
    {2, 1.064f},   {2.5, 1.051f}, {2.8, 1.045f}, {3.2, 1.04f},
    {3.5, 1.036f}, {3.8, 1.034f}, {4, 1.032f},
};
constexpr float kGalvanisingAbove4 = 1.028f;

}  // namespace

QStringList Materials() {
    return {QStringLiteral("镀锌钢管"), QStringLiteral("焊接钢管"), QStringLiteral("无缝钢管"),
            QStringLiteral("304不锈钢管")};
}

// By material, in the order of Materials().
QString DefaultPrice(Material material) {
    // An index outside the list gives an empty text, which Compute counts as a price of 0.
    return QStringList{QStringLiteral("6.17"), QStringLiteral("5.16"), QStringLiteral("5.95"),
                       QStringLiteral("31.31")}
        .value(int(material));
}

// A wall of 3 mm passes the limits 2, 2.5 and 2.8 and stops at 3.2, giving 1.04; exactly 4 gives
// 1.032 and 4.5 the factor after the loop. A wall of 0, as from an empty box, takes the first
// band.
float GalvanisingFactor(double wallThickness) {
    for (const Band& band : kGalvanisingBands) {
        if (!num::Greater(wallThickness, band.upTo)) return band.factor;
    }
    return kGalvanisingAbove4;
}

Result Compute(const Inputs& inputs) {
    const double d = num::FromText(inputs.diameter);
    const double t = num::FromText(inputs.wall);
    const QString material = Materials().at(int(inputs.material));
    double weight = 0;
    Result result;
    switch (inputs.material) {
        case Material::Galvanised: {
            const float g = GalvanisingFactor(t);
            // For 108 x 4: (108 - 4) * 4 = 416, times 1.032 and 0.02466 gives 10.587 kg/m. The
            // note below shows the same two factors, so it changes with the wall thickness.
            weight = (d - t) * t * double(g) * kCarbonSteel;
            result.note = QStringLiteral("当前") + material + Formula(kCarbonSteel) + u'*' +
                          num::PlainSingle(g) + QStringLiteral(" = 每米重量。") + kBreak +
                          kShenzhenSource + kBreak + kTip;
            break;
        }
        case Material::Welded:
        case Material::Seamless:
            weight = (d - t) * t * kCarbonSteel;
            result.note = material + Formula(kCarbonSteel) + QStringLiteral(" = 每米重量。") +
                          kBreak + kShenzhenSource + kBreak + kTip;
            break;
        case Material::Stainless304:
            weight = (d - t) * t * kStainless304;
            result.note = material + Formula(kStainless304) + QStringLiteral(" = 每米重量。") +
                          kBreak + kZhaoqingSource + kBreak + kTip;
            break;
    }
    // The text is rounded here while `weight` keeps its full precision for the showable test.
    result.weight = num::Fixed(weight, 2);
    // The price follows the weight as the user reads it, rounded.
    const double price = num::AsShown(weight, 2) * num::FromText(inputs.price);
    result.price = num::Fixed(price, 2);
    // Both are tested because a large material price can make the price too long to show while the
    // weight still fits.
    result.showable = num::Showable(weight, 2) && num::Showable(price, 2);
    return result;
}

QString InitialNote() {
    return kTip;
}

Captions CaptionTexts() {
    // Filled by position in the member order of Captions. All members are strings, so a swapped
    // pair compiles and only shows up as a wrong label.
    return {QStringLiteral("钢管换算区"), QStringLiteral("材质："),     QStringLiteral("外径："),
            QStringLiteral("（mm）"),     QStringLiteral("壁厚："),     QStringLiteral("（mm）"),
            QStringLiteral("重量："),     QStringLiteral("（kg/m）"),   QStringLiteral("管材价："),
            QStringLiteral("（元/kg）"),  QStringLiteral("管道价格："), QStringLiteral("（元/m）")};
}

}  // namespace pipe_weight_price
