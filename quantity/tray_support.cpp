#include "tray_support.h"

#include <array>
#include <cmath>

#include "platform/number_text.h"

namespace tray_support {

namespace {

using Row = std::array<double, kWidthCount>;

// Per-width constants, widths 50 to 1200 mm (kg, or metres of steel where a weight per metre
// multiplies them), in the order 50, 75, 100, 150, 200, 250, 300, 400, 450, 500, 600, 800, 1000
// and 1200 mm. A zero stands where the type has no size of that width.
// P: cross-arm and fittings of the round-steel trapeze; Q: the same in angle steel.
constexpr Row kP{0.363, 0.4356, 0.484, 0.605, 0.726, 0.847, 0.968,
                 1.21,  1.331,  1.452, 1.694, 2.178, 2.662, 3.146};
constexpr Row kQ{0.4598, 0.5324, 0.5808, 0.7018, 0.8228, 0.9438, 1.0648,
                 1.3068, 1.4278, 1.5488, 1.7908, 2.2748, 2.7588, 3.2428};
// S: arm of the single-rod hanger, made up to 200 mm.
constexpr Row kS{0.2178, 0.2904, 0.3388, 0.4598, 0.5808, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// X, Y: legs of the braced wall bracket's diagonal (m); Z: its arm and upright (m); 150-400 mm.
constexpr Row kX{0, 0, 0, 0.1, 0.15, 0.2, 0.25, 0.35, 0, 0, 0, 0, 0, 0};
constexpr Row kY{0, 0, 0, 0.05, 1.0 / 12, 7.0 / 60, 0.15, 13.0 / 60, 0, 0, 0, 0, 0, 0};
constexpr Row kZ{0, 0, 0, 0.25, 1.0 / 3, 5.0 / 12, 0.5, 2.0 / 3, 0, 0, 0, 0, 0, 0};
// U: the plain wall bracket, up to 200 mm; V: the pair of bars, every width.
constexpr Row kU{0.242, 0.3025, 2.42 / 6, 0.605, 2.42 / 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr Row kV{0.242, 0.363, 0.484, 0.726, 0.968, 1.21, 1.452,
                 1.936, 2.178, 2.42,  2.904, 3.872, 4.84, 5.808};
// T: web and arms of the riser's C bracket less its two stand-offs (m).
constexpr Row kT{0.38, 0.38, 0.4, 0.45, 0.5, 0.55, 0.6, 0.7, 0.75, 0.8, 0.9, 1.1, 1.3, 1.5};

// Widths 50-200 mm are columns 0-4; the braced bracket serves 150-400 mm (columns 3-7).
constexpr int kLast200 = 4;
constexpr int kFirst150 = 3;
constexpr int kLast400 = 7;

// kg per metre: the angle steel of trapeze rods and arms, and the lighter angle of single-rod
// hangers and brackets; the round rod of the trapeze.
constexpr double kHeavyAngle = 4.84;
constexpr double kLightAngle = 2.42;
constexpr double kRoundRod = 1.24;
// Length of the anchor plate at a rod's top (m), held in single precision like the inputs.
constexpr float kRoundAnchor = 0.1f;
constexpr float kAngleAnchor = 0.15f;

}  // namespace

Texts PanelTexts() {
    return {QStringLiteral("桥架支吊架设置"), support_rods::PanelTexts()};
}

QString TableNote() {
    return QStringLiteral(
        "该表是编者根据施工经验及参考图集等编制的数据，属于估算数据，仅供参考，不做为规范的计算依据"
        "。");
}

QStringList WidthCaptions() {
    return {"宽50mm",  "宽75mm",  "宽100mm", "宽150mm", "宽200mm", "宽250mm",  "宽300mm",
            "宽400mm", "宽450mm", "宽500mm", "宽600mm", "宽800mm", "宽1000mm", "宽1200mm"};
}

std::optional<double> Weight(int type, int width, const Inputs& inputs) {
    if (width < 0 || width >= kWidthCount) return std::nullopt;
    const bool round = inputs.material == RodMaterial::Round;
    // The boxes are held in single precision; the sums below are formed in double.
    const double R = num::SingleFromText(inputs.rodLength);
    const double W = num::Single(num::FromText(inputs.wallDistance) / 100.0);
    const int c = width;
    const bool upTo200 = c <= kLast200;

    switch (type) {
        case 1:  // trapeze with anchor plates
            return round ? double(kRoundAnchor) * kHeavyAngle + R * kRoundRod + kP[c]
                         : double(kAngleAnchor) * kHeavyAngle + R * kHeavyAngle + kQ[c];
        case 2:  // trapeze on threaded rods
            if (round) return std::nullopt;
            return R * kHeavyAngle + kQ[c];
        case 3:  // single rod with anchor plate
            if (round || !upTo200) return std::nullopt;
            return double(kAngleAnchor) * kLightAngle + R * kLightAngle + kS[c];
        case 4:  // single rod
            if (round || !upTo200) return std::nullopt;
            return R * kLightAngle + kS[c];
        case 5:  // braced wall bracket
            if (round || c < kFirst150 || c > kLast400) return std::nullopt;
            return (std::sqrt(kX[c] * kX[c] + kY[c] * kY[c]) + kZ[c]) * kLightAngle;
        case 6:  // plain wall bracket
            if (round || !upTo200) return std::nullopt;
            return kU[c];
        case 7:  // pair of bars
            return kV[c];
        case 8:  // riser bracket off the wall
            return (2 * W + kT[c]) * kLightAngle;
        default:
            return std::nullopt;
    }
}

QString WeightText(int type, int width, const Inputs& inputs) {
    return support_rods::WeightText(Weight(type, width, inputs));
}

}  // namespace tray_support
