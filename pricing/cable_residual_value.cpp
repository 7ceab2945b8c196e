/*
 * Turns positions in the material, arrangement and section lists into a conductor weight and a
 * scrap value, both as text. The lists shown to the user come from the same tables that Compute
 * reads, so a position leads straight to its number. Densities and sections are stored as whole
 * numbers ten times their size, which Compute scales back. The smaller functions tell what a
 * choice in one list does to another list, a label or the price. Nothing is kept between calls.
 */
#include "cable_residual_value.h"

#include <array>

#include "platform/number_text.h"

namespace cable_residual {

namespace {

// Text and number share an entry so that the two cannot shift against each other. Positions are
// also fixed by kCopper, kAluminium and the kDefault constants, which have to follow when items
// are inserted or moved.
struct Item {
    const char16_t* text;
    int value;
};

// Density in g/cm3 times 10.
constexpr std::array<Item, 2> kMaterials = {{{u"铜芯", 89}, {u"铝芯", 27}}};
// The number of main cores.
constexpr std::array<Item, 8> kArrangements = {{{u"1芯", 1},
                                                {u"2芯", 2},
                                                {u"3芯", 3},
                                                {u"4芯", 4},
                                                {u"5芯", 5},
                                                {u"3+1芯", 3},
                                                {u"3+2芯", 3},
                                                {u"4+1芯", 4}}};
// Runs parallel to kArrangements: entry 6 holds the 2 of 3+2芯, whose 3 main cores stand at
// position 6 there. A new arrangement needs an entry in both.
constexpr std::array<int, 8> kExtraCores = {0, 0, 0, 0, 0, 1, 2, 1};
// Sections in mm2 times 10.
constexpr std::array<Item, 16> kSections = {{{u"1.5mm2", 15},
                                             {u"2.5mm2", 25},
                                             {u"4mm2", 40},
                                             {u"6mm2", 60},
                                             {u"10mm2", 100},
                                             {u"16mm2", 160},
                                             {u"25mm2", 250},
                                             {u"35mm2", 350},
                                             {u"50mm2", 500},
                                             {u"70mm2", 700},
                                             {u"95mm2", 950},
                                             {u"120mm2", 1200},
                                             {u"150mm2", 1500},
                                             {u"185mm2", 1850},
                                             {u"240mm2", 2400},
                                             {u"300mm2", 3000}}};
// Two positions above this one is 15, the last section; a higher limit would let MainSectionFor
// return a position past the end of the list.
constexpr int kLargestExtraThatMovesMain = 13;  // 185mm2

template <size_t N>
QStringList ItemTexts(const std::array<Item, N>& items) {
    QStringList texts;
    for (const Item& item : items) texts << QString::fromUtf16(item.text);
    return texts;
}

template <size_t N>
int ValueAt(const std::array<Item, N>& items, int index) {
    // A position outside the table, such as the -1 of a combo box with nothing selected, counts as
    // 0 instead of reading outside the array.
    return index >= 0 && size_t(index) < N ? items[size_t(index)].value : 0;
}

}  // namespace

QStringList Materials() {
    return ItemTexts(kMaterials);
}
QStringList Arrangements() {
    return ItemTexts(kArrangements);
}
QStringList Sections() {
    return ItemTexts(kSections);
}

bool HasExtraCores(int arrangement) {
    return arrangement >= 0 && size_t(arrangement) < kExtraCores.size() &&
           kExtraCores[size_t(arrangement)] > 0;
}

Result Compute(const Inputs& in) {
    const int n = ValueAt(kArrangements, in.arrangement);
    const int e = HasExtraCores(in.arrangement) ? kExtraCores[size_t(in.arrangement)] : 0;
    const double s = ValueAt(kSections, in.mainSection);
    const double x = ValueAt(kSections, in.extraSection);
    const double d = ValueAt(kMaterials, in.material);
    Result r;
    // The / 10 undoes the scale of the sections; the / 10000 combines the / 1000 of the formula
    // with the scale of the density. Aluminium with 4+1 cores of 95 and 50 mm2: 380 + 50 = 430,
    // times 27 / 10000 = 1.161, shown as 1.16; at 16 元/kg the value is 18.56.
    const double weight = ((n * s) / 10 + (e * x) / 10) * d / 10000;
    r.weight = num::Fixed(weight, 2);
    // The value is worked out from the weight as shown, as a user would check it.
    const double value = num::AsShown(weight, 2) * num::FromText(in.price);
    r.showable = num::Showable(value, 2);
    // Never digits the double does not hold; the price box refuses a price that gets here.
    r.value = r.showable ? num::Fixed(value, 2) : QString();
    return r;
}

QString MainCoresLabel(int arrangement) {
    return QStringLiteral(" ") + num::Plain(ValueAt(kArrangements, arrangement)) + u'×';
}

QString ExtraCoresLabel(int arrangement) {
    const int e = HasExtraCores(arrangement) ? kExtraCores[size_t(arrangement)] : 0;
    return QStringLiteral("+ ") + num::Plain(e) + u'×';
}

int ExtraSectionFor(int mainSection) {
    // Position 9 (70mm2) gives 7 (35mm2); positions 0 and 1 would go below zero and are returned
    // as they are.
    return mainSection <= 1 ? mainSection : mainSection - 2;
}

int MainSectionFor(int mainSection, int extraSection) {
    // Main 7 (35mm2) with extra 10 (95mm2) gives main 12 (150mm2).
    if (extraSection > mainSection && extraSection <= kLargestExtraThatMovesMain) {
        return extraSection + 2;
    }
    return mainSection;
}

QString PriceLabel(int material) {
    return material == kCopper ? QStringLiteral("铜回收价：") : QStringLiteral("铝回收价：");
}

QString DefaultPrice(int material) {
    return material == kCopper ? QStringLiteral("60.45") : QStringLiteral("16");
}

QString PriceAfterMaterialChange(const QString& price, int newMaterial) {
    const int other = newMaterial == kCopper ? kAluminium : kCopper;
    // The comparison is by text, so 60.45 becomes 16 on a change to aluminium, while 60.450 counts
    // as typed and stays.
    return price == DefaultPrice(other) ? DefaultPrice(newMaterial) : price;
}

QString Note(const QString& site) {
    return QStringList{
        QStringLiteral("注：铝铜回收价请自行根据当期废金属行情进行设置"),
        QStringLiteral("默认铜回收价根据2023年5月12日佛山废铜（干净通讯线铜米）进行设置"),
        QStringLiteral("默认铝回收价根据2023年5月12日佛山废铝（干净割胶铝线）进行设置"),
        QStringLiteral("（默认价格来源网站：") + site + QStringLiteral("）"),
        QString(),
        QStringLiteral("铜芯电缆含铜量计算式为：电缆截面积*芯数*铜密度8.9/千克＝电缆含铜量kg/m"),
        QStringLiteral("铝芯电缆含铝量计算式为：电缆截面积*芯数*铝密度2.7/千克＝电缆含铝量kg/m"),
        QString(),
        QStringLiteral("提示：以上经网上搜集的公式设置，计算结果仅供参考，数据请自行验证，"
                       "如发现有所偏差，请及时联系修正。"),
    }
        .join(QStringLiteral("\r\n"));
}

Texts PanelTexts() {
    Texts t;
    t.caption = QStringLiteral("电缆残值计算");
    t.group = QStringLiteral("电线电缆残值计算");
    t.material = QStringLiteral("线芯材质：");
    t.size = QStringLiteral("规格：");
    t.weight = QStringLiteral("线芯重量：");
    t.weightUnit = QStringLiteral("（kg/m）");
    t.priceUnit = QStringLiteral("（元/kg）");
    t.value = QStringLiteral("电缆残值：");
    t.valueUnit = QStringLiteral("（元/m）");
    return t;
}

}  // namespace cable_residual
