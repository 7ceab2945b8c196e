#include "brick_handhole.h"

#include "platform/number_text.h"
#include "quantity/box_millimetres.h"

namespace brick_handhole {

namespace {

// Drain hole through the floor and the cover's opening, as the atlas gives them.
constexpr double kDrainHole = 0.00628;     // m3
constexpr double kCoverOpening = 0.38465;  // m2
constexpr double kFloor = 0.2;             // floor slab, m
constexpr double kCoverSlab = 0.12;        // cover slab, m
// The floor reaches 0.2 m beyond the wall each side; the pit 0.5 m; the pit runs 0.7 m below
// the clear height, and the backfill leaves the well's 0.32 m of floor and cover.
constexpr double kFloorOverhang = 0.2;
constexpr double kPitReach = 1.0;
constexpr double kPitBelow = 0.7;
constexpr double kBodyBelow = 0.32;
// The bars of the cover lie 15 mm in from each edge.
constexpr double kBarCover = 0.03;

// A cover's reinforcement: kg of bars per metre of the cover's width (b) and length (a) in its
// two layers, and the ring round the opening (kg).
struct CoverBars {
    double firstWidth;
    double firstLength;
    double secondWidth;
    double secondLength;
    double ring;
};
constexpr CoverBars kPavementCover = {3.95, 3.16, 3.552, 3.552, 3.02};  // JB-0912
constexpr CoverBars kRoadCover = {5.553, 3.16, 4.84, 3.552, 3.02};      // JB-0912a

// The box's whole millimetres in metres, held in single precision.
float Metres(const QString& millimetres) {
    return num::Single(box_mm::WholeMetres(millimetres));
}

// Every result shows 2 decimals.
constexpr int kDecimals = 2;

}  // namespace

QStringList WallThicknesses() {
    return {QStringLiteral("115（mm)"), QStringLiteral("180（mm)"), QStringLiteral("240（mm)")};
}

float WallThickness(int index) {
    switch (index) {
        case 0:
            return 0.115f;
        case 1:
            return 0.18f;
        default:
            return 0.24f;
    }
}

QStringList CoverTypes() {
    return {QStringLiteral("JB-0912"), QStringLiteral("JB-0912a")};
}

QString Title() {
    return QStringLiteral("砖砌小型电缆手孔井计算");
}

QString Hint() {
    return QStringLiteral(
        "以下工程量计算参照《电力电缆井图集（07SD101-8)》第120页和第122页进行设置：");
}

Texts PanelTexts() {
    Texts t;
    t.settings = QStringLiteral("设置");
    t.quantities = QStringLiteral("工程量");
    t.length = QStringLiteral("内净长：");
    t.width = QStringLiteral("内净宽：");
    t.height = QStringLiteral("净高：");
    t.dimensionUnit = QStringLiteral("(mm)");
    t.wall = QStringLiteral("壁厚：");
    t.cover = QStringLiteral("盖板类型：");
    return t;
}

QStringList ResultCaptions() {
    return {QStringLiteral("井壁砌筑："), QStringLiteral("底板浇筑："),
            QStringLiteral("盖板："),     QStringLiteral("内壁抹灰："),
            QStringLiteral("外壁抹灰："), QStringLiteral("渗水材料："),
            QStringLiteral("挖土方："),   QStringLiteral("填方："),
            QStringLiteral("底板模板："), QStringLiteral("盖板配筋：")};
}

QStringList ResultUnits() {
    const QString m3 = QStringLiteral("(m3)");
    const QString m2 = QStringLiteral("(m2)");
    return {m3, m3, m3, m2, m2, m3, m3, m3, m2, QStringLiteral("(kg)")};
}

Results Compute(const Inputs& in) {
    // Dimensions, wall, outer sizes, reinforcement and the read-back excavation are held in
    // single precision; the rest runs in double.
    const float L = Metres(in.length);
    const float W = Metres(in.width);
    const float H = Metres(in.height);
    const float t = WallThickness(in.wallIndex);
    const float A = num::Single(L + 2 * t);
    const float B = num::Single(W + 2 * t);

    // Reinforcement of the cover (kg): bars both ways over the cover's span less the cover
    // of the bars, plus the ring round the opening.
    const double a = double(L) + t - kBarCover;
    const double b = double(W) + t - kBarCover;
    const CoverBars& bars = in.coverIndex == 0 ? kPavementCover : kRoadCover;
    const float steel = num::Single(b * bars.firstWidth + a * bars.firstLength +
                                    b * bars.secondWidth + a * bars.secondLength + bars.ring);

    const double dA = A, dB = B, dL = L, dW = W, dH = H, dt = t;
    std::array<double, kResultCount> v{};
    v[0] = (dA * dB - dL * dW) * dH;
    // The floor's outline, and the formwork of its four edges.
    const double floorA = dA + 2 * kFloorOverhang, floorB = dB + 2 * kFloorOverhang;
    v[1] = floorA * floorB * kFloor - kDrainHole;
    v[2] = ((dL + dt) * (dW + dt) - kCoverOpening) * kCoverSlab;
    v[3] = dL * dH * 2 + dW * dH * 2;
    v[4] = (dA * dH * 2 + dB * dH * 2 + dA * dB) - dL * dW;
    v[5] = kDrainHole;
    v[6] = (dA + kPitReach) * (dB + kPitReach) * (dH + kPitBelow);
    const float excavation = num::AsShownSingle(v[6], kDecimals);
    v[7] = excavation - dA * dB * (dH + kBodyBelow);
    v[8] = floorA * (2 * kFloor) + floorB * (2 * kFloor);
    v[9] = steel;
    Results shown;
    for (size_t i = 0; i < v.size(); ++i) shown[i] = num::Fixed(v[i], kDecimals);
    // A cover too small for its opening has no volume.
    if (num::Less(num::AsShown(v[2], kDecimals), 0)) shown[2] = QStringLiteral("0");
    return shown;
}

bool IsNegative(const QString& text) {
    return num::WholeFromText(text) < 0;
}

Message NegativeMessage() {
    return {QStringLiteral("请设置正确的数值！"), QStringLiteral("错误"), msg::Icon::Error};
}

GroupHeights GroupHeightsFor(int panelHeight) {
    if (panelHeight <= 550) return {80, 140};
    return {int(panelHeight * 0.16), int(panelHeight * 0.28)};
}

}  // namespace brick_handhole
