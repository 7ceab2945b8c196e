#include "pipe_support.h"

#include <array>

#include "platform/number_text.h"

namespace pipe_support {

namespace {

using Row = std::array<double, kDiameterCount>;

// Per-diameter constants of the weight formulas, DN15 to DN300 (kg, or kg/m where a rod length
// multiplies them). A zero stands where the type has no such size.
//                 DN15    DN20    DN25   DN32   DN40    DN50    DN65    DN80   DN100   DN125 DN150
//                 DN200 DN250 DN300
constexpr Row kR1{0, 0, 0, 0, 0, 0, 0.8, 0.8, 0.8, 1.24, 1.24, 1.24, 1.78, 3.16};
constexpr Row kK1{0, 0, 0, 0, 0, 0, 0.6498, 0.694, 0.8066, 1.0492, 1.1676, 3.24, 5.46, 6.31};
constexpr Row kK3{0.29, 0.31, 0.33, 0.43, 0.45, 0.49, 0.76, 0.82, 0.92, 2.14, 2.34, 0, 0, 0};
constexpr Row kK5{0.6892, 0.7376, 0.796,  0.806,  0.8644, 0.9228, 1.1096,
                  1.178,  1.3632, 1.6784, 1.8452, 5.88,   9.61,   11.1};
constexpr Row kA6{0.43, 0.44, 0.45, 0.45, 0.46, 0.47, 0.49, 0.5, 0.53, 0.56, 0.58, 0.76, 0.82, 0.9};
// DN250 alone takes the heavier section; DN300 goes back to 5.72.
constexpr Row kM6{2.42, 2.42, 2.42, 2.42, 2.42, 2.42, 2.42,
                  2.42, 2.42, 2.42, 2.42, 5.72, 7.98, 5.72};
constexpr Row kB6{0.06, 0.06, 0.07, 0.08, 0.09, 0.1, 0.19, 0.21, 0.25, 0.42, 0.49, 0.6, 1.31, 1.52};
constexpr Row kK7{0.314, 0.334, 0.354,  0.454,  0.474, 0.514, 0.784,
                  0.844, 0.944, 2.1772, 2.3934, 0,     0,     0};
constexpr Row kK8{0.33, 0.35, 0.37, 0.47, 0.49, 0.53, 0.8, 0.86, 0.96, 2.202, 2.429, 0, 0, 0};

// Trapeze hangers (types 1, 2) are made from DN65 up; single-rod hangers and wall clamps
// (types 3, 4, 7, 8) up to DN150.
constexpr int kDN65 = 6;
constexpr int kDN150 = 10;

// kg per metre of the rod: angle steel and the heavier round bar, then the light round bar of
// the single-rod hanger.
constexpr double kAngleRod = 4.84;
constexpr double kSingleRod = 2.42;
constexpr double kRoundSingleRod = 0.4;
// Top piece length in metres by rod material; extra arm length of the wall cantilever (type 7).
constexpr float kRoundTopPiece = 0.1f;
constexpr float kAngleTopPiece = 0.15f;
constexpr double kCantileverExtra = 0.15;

const QString kQuotaNone = QStringLiteral("——");

}  // namespace

Texts PanelTexts() {
    return {QStringLiteral("管道支吊架设置"), QStringLiteral("按类型"), QStringLiteral("按定额"),
            support_rods::PanelTexts()};
}

QString TypeTableNote() {
    return QStringLiteral(
        "本表是根据施工经验及参考图集等编制的数据，属于估算数据，仅供参考，不做为规范的计算依据。");
}

QStringList TypeTableDiameters() {
    return {"DN15", "DN20",  "DN25",  "DN32",  "DN40",  "DN50",  "DN65",
            "DN80", "DN100", "DN125", "DN150", "DN200", "DN250", "DN300"};
}

std::optional<double> Weight(int type, int diameter, const Inputs& inputs) {
    if (diameter < 0 || diameter >= kDiameterCount) return std::nullopt;
    const bool round = inputs.material == RodMaterial::Round;
    // The boxes are held in single precision; the sums below are formed in double.
    const float L = num::SingleFromText(inputs.rodLength);
    const float W = num::Single(num::FromText(inputs.wallDistance) / 100.0);
    const float c = round ? kRoundTopPiece : kAngleTopPiece;
    const int d = diameter;
    const bool trapeze = d >= kDN65;
    const bool small = d <= kDN150;

    switch (type) {
        case 1:
            if (!trapeze) return std::nullopt;
            return round ? c * kAngleRod + L * kR1[d] + kK1[d]
                         : c * kAngleRod + L * kAngleRod + kK1[d];
        case 2:
            if (!trapeze || round) return std::nullopt;
            return L * kAngleRod + kK1[d];
        case 3:
            if (!small) return std::nullopt;
            return round ? c * kSingleRod + L * kRoundSingleRod + kK3[d]
                         : c * kSingleRod + L * kSingleRod + kK3[d];
        case 4:
            if (!small || round) return std::nullopt;
            return L * kSingleRod + kK3[d];
        case 5:
            return kK5[d];
        case 6:
            return (2 * double(W) + kA6[d]) * kM6[d] + kB6[d];
        case 7:
            if (!small) return std::nullopt;
            return (W + kCantileverExtra) * kSingleRod + kK7[d];
        case 8:
            if (!small) return std::nullopt;
            return kK8[d];
        default:
            return std::nullopt;
    }
}

QString WeightText(int type, int diameter, const Inputs& inputs) {
    return support_rods::WeightText(Weight(type, diameter, inputs));
}

QStringList QuotaSets() {
    return {QStringLiteral("深圳(2003)"), QStringLiteral("深圳(2020)"),
            QStringLiteral("广东(2018)")};
}

QuotaTable QuotaTableOf(QuotaSet set) {
    QuotaTable table;
    if (set == QuotaSet::Shenzhen2003) {
        table.rows = 4;
        table.columns = 15;
        table.note = QStringLiteral(
            "本表是根据2003深圳定额给出的参考数据，如所在地区定额参考数据不同，请联系制作者提交数据"
            "，"
            "后期进行更新");
        table.unit = QStringLiteral("(单位：\r\nkg/10m)");
        table.diameters = TypeTableDiameters();
        table.rowNames = {QStringLiteral("螺纹或其它连接方式"), QStringLiteral("沟槽连接")};
        table.values = {
            {"1.4", "1.4", "1.96", "2.45", "2.95", "3.4", "3.79", "4.1", "4.63", "7.01", "7.69",
             "9.53", "15.38", "18.17"},
            {"1.68", "1.68", "2.35", "2.94", "3.54", "4.08", "4.55", "4.92", "5.56", "8.41", "9.23",
             "11.44", "18.46", "21.8"},
        };
        return table;
    }

    // The 2020 Shenzhen and 2018 Guangdong quotas carry the same figures under their own names.
    const bool shenzhen = set == QuotaSet::Shenzhen2020;
    table.rows = 7;
    table.columns = 17;
    table.note = shenzhen ? QStringLiteral(
                                "本表是根据2020深圳定额给出的参考数据，如所在地区定额参考数据"
                                "不同，请联系制作者提交数据，后期进行更新")
                          : QStringLiteral(
                                "本表是根据2018广东定额给出的参考数据，如所在地区定额参考数据"
                                "不同，请联系制作者提交数据，后期进行更新");
    table.unit = QStringLiteral("(单位：\r\nkg/m)");
    table.diameters = TypeTableDiameters() << QStringLiteral("DN350") << QStringLiteral("DN400");
    if (!shenzhen) table.diameters[6] = QStringLiteral("DN70");
    table.rowNames =
        shenzhen
            ? QStringList{QStringLiteral("给水、空调水\r\n钢管(保温)"),
                          QStringLiteral("给水、空调水\r\n钢管(不保温)"),
                          QStringLiteral("燃气钢管"), QStringLiteral("给水、排水\r\n铸铁管"),
                          QStringLiteral("雨水铸铁管")}
            : QStringList{QStringLiteral("(给排水)钢管\r\n(保温)"),
                          QStringLiteral("(给排水)钢管\r\n(不保温)"), QStringLiteral("(燃气)钢管"),
                          QStringLiteral("铸铁排水管"), QStringLiteral("铸铁雨水管")};
    const QString& n = kQuotaNone;
    table.values = {
        {"0.58", "0.47", "0.5", "0.53", "0.47", "0.6", "0.59", "0.62", "0.75", "0.75", "1.06",
         "1.66", "1.76", "1.81", "2.96", "3.07"},
        {"0.34", "0.3", "0.27", "0.24", "0.22", "0.41", "0.42", "0.45", "0.54", "0.58", "0.64",
         "1.33", "1.42", "1.48", "2.22", "2.36"},
        {"0.34", "0.3", "0.27", "0.24", "0.22", "0.41", "0.42", "0.45", "0.5", "0.54", "0.59",
         "1.22", "1.3", "1.35", "2.03", "2.16"},
        {n, n, n, n, n, "0.47", n, "0.65", "0.81", n, "1.29", "1.41", "1.60", "2.03", "3.12",
         "3.15"},
        {n, n, n, n, n, n, n, "0.32", "0.62", n, "0.86", "0.97", "1.09", "1.20", n, n},
    };
    return table;
}

}  // namespace pipe_support
