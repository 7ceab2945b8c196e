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
    return float(millimetres / 1000.0);
}

QString Shown(double value) {
    return num::Fixed(value, 2);
}

// The value of a result as its box shows it.
double ReadBack(const QString& shown) {
    return num::FromText(shown);
}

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

    Results shown;
    // The body of the well over its clear height, deducted from the backfill unrounded.
    double body = 0;
    if (IsRound(in.kind)) {
        const double r = W / 2;  // W is the inner diameter
        const double R = W / 2 + t;
        shown[0] = Shown((R * R * kPi - r * r * kPi) * H);
        shown[1] = Shown((R + kCushionReach) * (R + kCushionReach) * s * kPi);
        shown[2] = Shown(R * R * c * kPi);
        shown[3] = Shown(W * H * kPi);
        shown[4] = Shown((2 * t + W) * H * kPi);
        const double reach = R + kCushionReach + kWorkingFace;
        shown[5] = Shown(reach * reach * depth * kPi);
        body = R * R * H * kPi;
        shown[8] = Shown((2 * t + W + 2 * kCushionReach) * s * kPi);
        shown[9] = Shown((2 * t + W) * c * kPi);
    } else {
        const double A = L + 2 * t;  // outer length and width
        const double B = W + 2 * t;
        const double cushion = 2 * kCushionReach;
        const double pit = 2 * (kCushionReach + kWorkingFace);
        shown[0] = Shown((A * B - L * W) * H);
        shown[1] = Shown((A + cushion) * (B + cushion) * s);
        shown[2] = Shown(A * B * c);
        shown[3] = Shown((L + W) * H * 2);
        shown[4] = Shown((A + B) * H * 2);
        shown[5] = Shown((A + pit) * (B + pit) * depth);
        body = A * B * H;
        shown[8] = Shown((A + B + 2 * cushion) * s * 2);
        shown[9] = Shown((A + B) * c * 2);
    }
    // Backfill and surplus are worked from the volumes as shown, so that the three boxes add up.
    const double excavation = ReadBack(shown[5]);
    shown[6] = Shown(excavation - body - ReadBack(shown[1]) - ReadBack(shown[2]));
    shown[7] = Shown(excavation - ReadBack(shown[6]));
    return shown;
}

}  // namespace non_standard_well
