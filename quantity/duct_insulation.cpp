#include "duct_insulation.h"

#include "platform/number_text.h"
#include "quantity/box_millimetres.h"

namespace duct {

namespace {

// The layer thickness taken as 1.033δ on each of the two faces of a side: 2 x 1.033 = 2.066.
constexpr double kBothFaces = 2.066;
constexpr int kDecimals = 2;

}  // namespace

Texts PanelTexts() {
    Texts t;
    t.title = QStringLiteral("风管保温计算");
    t.group = QStringLiteral("风管保温计算区");
    t.sideA = QStringLiteral("边长A：");
    t.sideB = QStringLiteral("边长B：");
    t.millimetres = QStringLiteral("（mm）");
    t.length = QStringLiteral("风管长度L：");
    t.metres = QStringLiteral("（m）");
    t.thickness = QStringLiteral("绝热层厚度δ：");
    t.area = QStringLiteral("保护层面积S：");
    t.squareMetres = QStringLiteral("（m2）");
    t.volume = QStringLiteral("绝热体积V：");
    t.cubicMetres = QStringLiteral("（m3）");
    t.compute = QStringLiteral("计   算");
    t.computeHint = QStringLiteral("单击此按钮计算");
    return t;
}

QString FormulaNote() {
    return QStringLiteral(
        "说明：风管绝热、防潮和保护层计算公式\r\n"
        "      V=[(A+2×1.033δ)×(B+2×1.033δ)-A×B]×L\r\n"
        "      S=[(A+2×1.033δ)+(B+2×1.033δ)]×2×L\r\n"
        "式中 A、B--风管边长；1.033--调整系数；δ--绝热层厚度；L--风管长度；");
}

// Worked example, the initial values: A 1000, B 500, L 1, δ 30 give the insulated sides
// a' = 1.06198 and b' = 0.56198 m, so S = (a' + b') x 1 x 2 = 3.24792 -> 3.25 and
// V = (a' x b' - 1 x 0.5) x 1 = 0.0968 -> 0.10.
Result ComputeDuctInsulation(const QString& sideA, const QString& sideB, const QString& length,
                             const QString& thickness) {
    const double a = box_mm::WholeMetres(sideA);
    const double b = box_mm::WholeMetres(sideB);
    const double t = box_mm::WholeMetres(thickness);
    const double l = static_cast<double>(num::SingleFromText(length));
    const double outerA = a + kBothFaces * t;
    const double outerB = b + kBothFaces * t;
    return {num::Fixed((outerA + outerB) * l * 2, kDecimals),
            num::Fixed((outerA * outerB - a * b) * l, kDecimals)};
}

}  // namespace duct
