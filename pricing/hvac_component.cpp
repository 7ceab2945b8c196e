#include "hvac_component.h"

#include <QDir>
#include <QFileInfo>

#include "platform/number_text.h"

namespace hvac_component {

namespace {

// The formulas by name, as the price files spell them. A, B, L, W, H and D are the boxes'
// dimensions in metres; S the cross-section in m2 (3.14 D/2 D/2 for round shapes); P the surface
// LW + WH + LH of a box; u the unit price per m2; a the adjustment amount.
enum class Formula {
    SquareSection,       // (S u + a)
    RectangleTimesL,     // (S u + a) L
    RectangleLInside,    // (S u L + a)
    RectangleTimesBend,  // (S u + a) (B + 0.4): a silencing bend is B + 400 mm long
    BoxSurface,          // P u, no adjustment
    RoundSection,        // (S u + a)
    RoundSquareD,        // (D D u + a)
    RoundSquareDTimesL,  // (D D u + a) L
};

struct FormulaRow {
    Shape shape;
    const char16_t* name;
    Formula formula;
};

// clang-format off
constexpr FormulaRow kFormulas[] = {
    {Shape::Square,    u"A*B*单价+调整金额",              Formula::SquareSection},
    {Shape::Rectangle, u"(A*B*单价+调整金额)*L",          Formula::RectangleTimesL},
    {Shape::Rectangle, u"A*B*单价*L+调整金额",            Formula::RectangleLInside},
    {Shape::Rectangle, u"(A*B*单价+调整金额)*(B+0.4)",    Formula::RectangleTimesBend},
    {Shape::Box,       u"(LW+WH+LH)*单价",                Formula::BoxSurface},
    {Shape::Round,     u"D/2*D/2*3.14*单价+调整金额",     Formula::RoundSection},
    {Shape::Round,     u"D*D*单价+调整金额",              Formula::RoundSquareD},
    {Shape::Round,     u"(D*D*单价+调整金额)*L",          Formula::RoundSquareDTimesL},
};
// clang-format on

// The formula of that name under that shape; names are compared exactly.
std::optional<Formula> FormulaOf(Shape shape, const QString& name) {
    for (const FormulaRow& row : kFormulas) {
        if (row.shape == shape && name == QStringView(row.name)) return row.formula;
    }
    return std::nullopt;
}

// The quantities of one computation. The boxes are read in single precision; S, P, N and the
// third dimension are held in single precision; everything else is double.
struct Quantities {
    double d1 = 0;  // A, L or D, in m
    double d2 = 0;  // B, W or L, in m
    float d3 = 0;   // L or H, in m
    float s = 0;    // cross-section, m2
    float p = 0;    // surface of a box, m2
    float n = 0;    // actuators: one per 1.2 m2 of cross-section, at least one, fraction kept
};

Quantities QuantitiesOf(Shape shape, const std::array<QString, 3>& texts) {
    const float first = num::SingleFromText(texts[0]);
    const float second = num::SingleFromText(texts[1]);
    const float third = num::SingleFromText(texts[2]);
    Quantities q;
    q.d1 = num::Metres(first);
    q.d2 = num::Metres(second);
    q.d3 = num::Single(num::Metres(third));
    const double radius = num::Metres(first) / 2;
    q.s = shape == Shape::Round ? num::Single(3.14 * radius * radius) : num::Single(q.d1 * q.d2);
    q.p = num::Single(q.d1 * q.d2 + q.d2 * q.d3 + q.d1 * q.d3);
    q.n = num::Single(q.s / 1.2);
    if (num::Less(q.n, 1)) q.n = 1;
    return q;
}

double PriceOf(Formula f, const Quantities& q, double u, double a, double k) {
    switch (f) {
        case Formula::SquareSection:
        case Formula::RoundSection:
            return (q.s * u + a) * k;
        case Formula::RectangleTimesL:
            return (q.s * u + a) * q.d3 * k;
        case Formula::RectangleLInside:
            return (q.s * u * q.d3 + a) * k;
        case Formula::RectangleTimesBend:
            return (q.s * u + a) * (q.d2 + 0.4) * k;
        case Formula::BoxSurface:
            return q.p * u * k;
        case Formula::RoundSquareD:
            return (q.d1 * q.d1 * u + a) * k;
        case Formula::RoundSquareDTimesL:
            return (q.d1 * q.d1 * u + a) * q.d2 * k;
    }
    return 0;
}

// The type names the material: aluminium is looked for first, so a steel damper with an
// aluminium face takes the aluminium coefficient; what names neither is galvanised sheet.
float CoefficientFor(const QString& type, const Coefficients& c) {
    if (type.contains(QStringLiteral("铝合金"))) return c.aluminium;
    if (type.contains(QStringLiteral("钢制"))) return c.steel;
    return c.galvanised;
}

RowPrices PriceRow(Shape shape, const Quantities& q, const Coefficients& c, const RowInputs& in) {
    RowPrices out;
    const auto formula = FormulaOf(shape, in.formula);
    if (!formula) return out;
    const double k = CoefficientFor(in.type, c);
    const double u = num::SingleFromText(in.unitPrice);
    const double a = num::SingleFromText(in.adjustment);
    out.priced = true;
    const double price = PriceOf(*formula, q, u, a, k);
    out.price = num::Fixed(price, 2);
    if (in.actuatorPrice.isEmpty()) return out;

    // The price with actuators starts from the price as shown, not from its unrounded value.
    out.hasActuator = true;
    out.actuatorCount = num::Fixed(q.n, 0);
    const double shown = num::AsShown(price, 2);
    auto withActuators = [&](const QString& actuatorPrice) {
        return num::Fixed(shown + double(num::SingleFromText(actuatorPrice)) * q.n, 2);
    };
    if (!in.actuatorPrice.contains(u'/')) {
        out.withActuator = withActuators(in.actuatorPrice);
    } else {
        // Two actuator models, two prices; a missing second part counts as 0.
        const QStringList parts = in.actuatorPrice.split(u'/');
        out.withActuator = withActuators(parts.value(0)) + u'/' + withActuators(parts.value(1));
    }
    return out;
}

QString InvalidBoxText(const QString& label) {
    return QStringLiteral("您设置的数据有误，请重新设置！\r\n\r\n") + label +
           QStringLiteral("不能为空且必须设置为大于0的数值！");
}

}  // namespace

QStringList ShapeNames() {
    return {QStringLiteral("方形"), QStringLiteral("矩形"), QStringLiteral("箱体"),
            QStringLiteral("圆形")};
}

Texts PanelTexts() {
    Texts t;
    t.group = QStringLiteral("通风空调部件设置");
    t.choose = QStringLiteral("选价");
    t.chooseHint = QStringLiteral("选择基价文件");
    t.download = QStringLiteral("下载");
    t.downloadHint = QStringLiteral("前往下载基价文件");
    t.settings = QStringLiteral("设置");
    t.settingsHint = QStringLiteral("自定义基价设置");
    t.notes = QStringLiteral("说明");
    t.compute = QStringLiteral("计 算");
    t.computeHint = QStringLiteral("单击此按钮计算");
    t.shape = QStringLiteral("类型：");
    t.unit = QStringLiteral("(mm)");
    t.notesTitle = QStringLiteral("说明：");
    t.chooseTitle = QStringLiteral("请选择价格文件");
    t.chooseFilter = QStringLiteral("通风价格文件 (*.txt *.json)");
    return t;
}

QString FileLabel(const QString& fileName) {
    // A full-width opening bracket and an ASCII closing one, as the label has always read.
    return QStringLiteral("（当前选用价格文件：") + fileName + u')';
}

QStringList GridHeaders() {
    return {QStringLiteral("序号"),         QStringLiteral("类型"),
            QStringLiteral("单价(元/m2)"),  QStringLiteral("调整金额(元)"),
            QStringLiteral("计算公式"),     QStringLiteral("价格(元)"),
            QStringLiteral("风阀执行机构"), QStringLiteral("机构价格"),
            QStringLiteral("机构数量(个)"), QStringLiteral("带执行机构价格（元）")};
}

std::array<QString, kGridColumns> GridRowCells(int r, const hvac_price_file::Row& row) {
    std::array<QString, kGridColumns> cells;
    cells[kNumber] = QString::number(r);
    cells[kType] = row.type;
    cells[kUnitPrice] = row.unitPrice;
    cells[kAdjustment] = row.adjustment;
    cells[kFormula] = row.formula;
    cells[kActuator] = row.actuator;
    cells[kActuatorPrice] = row.actuatorPrice;
    return cells;
}

DimensionLabels LabelsOf(Shape shape) {
    switch (shape) {
        case Shape::Square:
            return {QStringLiteral("边长A："), QStringLiteral("边长B："), std::nullopt, false};
        case Shape::Rectangle:
            return {QStringLiteral("边长A："), QStringLiteral("边长B："), QStringLiteral("长度L："),
                    true};
        case Shape::Box:
            return {QStringLiteral("长度L："), QStringLiteral("宽度W："), QStringLiteral("高度H："),
                    true};
        case Shape::Round:
            return {QStringLiteral("直径D："), QStringLiteral("长度L："), std::nullopt, false};
    }
    return {};
}

QString InitialThirdLabel() {
    return QStringLiteral("直径D：");
}

std::optional<InvalidBox> CheckDimensions(const Dimensions& d) {
    for (int box = 0; box < 3; ++box) {
        if (num::Greater(num::SingleFromText(d.texts[box]), 0)) continue;
        return InvalidBox{box, InvalidBoxText(d.labels[box]), QStringLiteral("错误："), box < 2};
    }
    return std::nullopt;
}

Coefficients CoefficientsOf(const hvac_price_file::Coefficients& texts) {
    return {num::SingleFromText(texts.aluminium), num::SingleFromText(texts.steel),
            num::SingleFromText(texts.galvanised)};
}

Prices ComputeHvacPrices(Shape shape, const std::array<QString, 3>& dimensions,
                         const Coefficients& coefficients, const std::vector<RowInputs>& rows) {
    const Quantities q = QuantitiesOf(shape, dimensions);
    Prices out;
    out.rows.reserve(rows.size());
    bool anyPriced = false;
    for (const RowInputs& row : rows) {
        out.rows.push_back(PriceRow(shape, q, coefficients, row));
        anyPriced = anyPriced || out.rows.back().priced;
    }
    // Where the grid's current cell lands: the last row's price for rectangles (and for boxes
    // once a row was priced), row 13's price for round shapes; nowhere for squares.
    const int lastRow = int(rows.size());
    constexpr int kRoundRow = 13;
    if (!rows.empty()) {
        if (shape == Shape::Rectangle || (shape == Shape::Box && anyPriced)) {
            out.currentRow = lastRow;
        } else if (shape == Shape::Round && lastRow >= kRoundRow) {
            out.currentRow = kRoundRow;
        }
    }
    return out;
}

QString UnreadableFileLabel(const QString& path) {
    return QStringLiteral("（当前价格文件无法读取：") + QFileInfo(path).fileName() + u')';
}

QString UnreadableFileText(const QString& path, const QString& problem) {
    return QStringLiteral("价格文件无法读取：\r\n") + QDir::toNativeSeparators(path) +
           QStringLiteral("\r\n\r\n") + problem + QStringLiteral("。");
}

}  // namespace hvac_component
