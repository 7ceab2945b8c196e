#include "non_standard_well.h"

#include "platform/number_text.h"

namespace non_standard_well {

namespace {

constexpr double kPi = 3.14;
// The cushion's reach beyond the wall, and the working face beyond the cushion (m, per side).
constexpr double kCushionReach = 0.1;
constexpr double kWorkingFace = 0.3;

// A box's millimetres as the computation takes them: metres in single precision.
float Metres(double millimetres) {
    return num::Single(num::Metres(millimetres));
}

// Every result shows 2 decimals.
constexpr int kDecimals = 2;

std::vector<ListItem> Thicknesses(std::initializer_list<int> millimetres) {
    std::vector<ListItem> items;
    // Full-width opening and ASCII closing parenthesis, as the lists have always shown them.
    for (int mm : millimetres) items.push_back({QStringLiteral("%1（mm)").arg(mm), mm});
    return items;
}

}  // namespace

QStringList Kinds() {
    return {QStringLiteral("圆形砖砌井"), QStringLiteral("矩形砖砌井"),
            QStringLiteral("圆形混凝土井"), QStringLiteral("矩形混凝土井")};
}

bool IsRound(Kind kind) {
    return kind == Kind::RoundBrick || kind == Kind::RoundConcrete;
}

bool IsConcrete(Kind kind) {
    return kind == Kind::RoundConcrete || kind == Kind::RectangularConcrete;
}

std::vector<ListItem> WallThicknesses() {
    return Thicknesses({100, 115, 150, 180, 200, 240});
}

std::vector<ListItem> CushionThicknesses() {
    return Thicknesses({100, 150, 200});
}

std::vector<ListItem> CoverThicknesses() {
    return Thicknesses({100, 150, 200});
}

QString Hint() {
    return QStringLiteral("垫层按井外边长两边各加0.1米，挖土方按垫层外边长两边各加工作面0.3米：");
}

Texts PanelTexts() {
    Texts t;
    t.settings = QStringLiteral("设置");
    t.quantities = QStringLiteral("工程量");
    t.kind = QStringLiteral("井类型：");
    t.wall = QStringLiteral("壁厚：");
    t.cushion = QStringLiteral("垫层厚：");
    t.cover = QStringLiteral("井盖厚：");
    t.length = QStringLiteral("内净长：");
    t.height = QStringLiteral("净高：");
    t.dimensionUnit = QStringLiteral("(mm)");
    return t;
}

QString WidthCaption(Kind kind) {
    return IsRound(kind) ? QStringLiteral("内径：") : QStringLiteral("内净宽：");
}

QStringList ResultCaptions(Kind kind) {
    const bool concrete = IsConcrete(kind);
    return {QStringLiteral("井壁体积："),
            QStringLiteral("垫层体积："),
            QStringLiteral("盖板体积："),
            concrete ? QStringLiteral("内壁模板：") : QStringLiteral("内壁抹灰："),
            concrete ? QStringLiteral("外壁模板：") : QStringLiteral("外壁抹灰："),
            QStringLiteral("挖土方："),
            QStringLiteral("填方："),
            QStringLiteral("余方："),
            QStringLiteral("垫层模板："),
            QStringLiteral("盖板模板：")};
}

QStringList ResultUnits() {
    const QString m3 = QStringLiteral("(m3)");
    const QString m2 = QStringLiteral("(m2)");
    return {m3, m3, m3, m2, m2, m3, m3, m3, m2, m2};
}

std::optional<Results> Compute(const Inputs& in) {
    const double widthMm = num::FromText(in.width);
    const double heightMm = num::FromText(in.height);
    if (!num::Greater(widthMm, 0) || !num::Greater(heightMm, 0)) return std::nullopt;

    // Every dimension is held in single precision; the arithmetic below runs in double.
    const double t = Metres(in.wall);
    const double s = Metres(in.cushion);
    const double c = Metres(in.cover);
    const double L = Metres(num::FromText(in.length));
    const double W = Metres(widthMm);
    const double H = Metres(heightMm);
    const double depth = c + H + s;

    std::array<double, kResultCount> v{};
    // The body of the well over its clear height, deducted from the backfill unrounded.
    double body = 0;
    if (IsRound(in.kind)) {
        const double r = W / 2;  // W is the inner diameter
        const double R = W / 2 + t;
        v[0] = (R * R * kPi - r * r * kPi) * H;
        v[1] = (R + kCushionReach) * (R + kCushionReach) * s * kPi;
        v[2] = R * R * c * kPi;
        v[3] = W * H * kPi;
        v[4] = (2 * t + W) * H * kPi;
        const double reach = R + kCushionReach + kWorkingFace;
        v[5] = reach * reach * depth * kPi;
        body = R * R * H * kPi;
        v[8] = (2 * t + W + 2 * kCushionReach) * s * kPi;
        v[9] = (2 * t + W) * c * kPi;
    } else {
        const double A = L + 2 * t;  // outer length and width
        const double B = W + 2 * t;
        const double cushion = 2 * kCushionReach;
        const double pit = 2 * (kCushionReach + kWorkingFace);
        v[0] = (A * B - L * W) * H;
        v[1] = (A + cushion) * (B + cushion) * s;
        v[2] = A * B * c;
        v[3] = (L + W) * H * 2;
        v[4] = (A + B) * H * 2;
        v[5] = (A + pit) * (B + pit) * depth;
        body = A * B * H;
        v[8] = (A + B + 2 * cushion) * s * 2;
        v[9] = (A + B) * c * 2;
    }
    // Backfill and surplus are worked from the volumes as shown, so that the three boxes add up.
    const double excavation = num::AsShown(v[5], kDecimals);
    v[6] = excavation - body - num::AsShown(v[1], kDecimals) - num::AsShown(v[2], kDecimals);
    v[7] = excavation - num::AsShown(v[6], kDecimals);
    Results shown;
    for (size_t i = 0; i < v.size(); ++i) shown[i] = num::Fixed(v[i], kDecimals);
    return shown;
}

}  // namespace non_standard_well
