// The scrap value of a wire or cable per metre: the conductor weight from the material, the
// number of cores and the core sections, times a recovery price in 元/kg.
//
//   weight (kg/m) = (main cores x main section + extra cores x extra section) in mm2
//                   x density (copper 8.9, aluminium 2.7 g/cm3) / 1000, rounded to 2 decimals
//   value (元/m)  = the rounded weight x the recovery price, rounded to 2 decimals
//
// Worked example: copper, 3+2 cores of 35 and 16 mm2 at 60.45 元/kg: (105 + 32) x 8.9 / 1000 =
// 1.2193 -> 1.22 kg/m, 1.22 x 60.45 = 73.749 -> 73.75 元/m.
// Pure functions; any thread.
#pragma once

#include <QString>
#include <QStringList>

namespace cable_residual {

// List items in order; each list's position is what the functions take.
QStringList Materials();     // "铜芯", "铝芯"
QStringList Arrangements();  // "1芯" ... "5芯", "3+1芯", "3+2芯", "4+1芯"
QStringList Sections();      // "1.5mm2" ... "300mm2" (16 items)

inline constexpr int kCopper = 0;
inline constexpr int kAluminium = 1;
inline constexpr int kDefaultArrangement = 6;   // 3+2芯
inline constexpr int kDefaultMainSection = 7;   // 35mm2
inline constexpr int kDefaultExtraSection = 5;  // 16mm2

struct Inputs {
    int material = kCopper;
    int arrangement = kDefaultArrangement;
    int mainSection = kDefaultMainSection;
    int extraSection = kDefaultExtraSection;
    QString price;  // the recovery price box's text; no number reads as 0
};

struct Result {
    QString weight;  // kg/m, 2 decimals
    QString value;   // 元/m, 2 decimals
    // False when the value is too large to show every digit of (num::Showable): `value` is
    // then empty, and the price box refuses the price that led there.
    bool showable = true;
};
Result Compute(const Inputs& inputs);

// True for "3+1芯", "3+2芯" and "4+1芯", which show the extra cores.
bool HasExtraCores(int arrangement);
// " 3×" and "+ 2×" as the labels show the core counts.
QString MainCoresLabel(int arrangement);
QString ExtraCoresLabel(int arrangement);

// The extra section two sizes below the main one (the smallest two stay as they are).
int ExtraSectionFor(int mainSection);
// The main section after an extra section was chosen: moved to two sizes above it when the extra
// one now lies above the main one, but only up to 185mm2 as extra section.
int MainSectionFor(int mainSection, int extraSection);

// The recovery price label and the default price of a material.
QString PriceLabel(int material);
QString DefaultPrice(int material);
// The price box after a change of material: the other material's default becomes this one's;
// a price the user typed stays.
QString PriceAfterMaterialChange(const QString& price, int newMaterial);

// The explanation below the group box; `site` is where the default prices come from.
QString Note(const QString& site);

struct Texts {
    QString caption;  // the window's
    QString group;
    QString material;  // the labels of the lists and boxes, and the units after the boxes
    QString size;
    QString weight;
    QString weightUnit;
    QString priceUnit;  // the price label is PriceLabel's, by material
    QString value;
    QString valueUnit;
};
Texts PanelTexts();

}  // namespace cable_residual
