// Weight and price per metre of a steel pipe from its outside diameter and wall thickness:
// weight = (D - t) x t x k kg/m (k the steel's weight per mm² of section and metre, for
// galvanised pipe also a factor for the zinc by wall thickness), price = the weight shown x the
// material price per kg. The texts the panel shows: captions, default prices, formula notes.
// Pure functions; any thread.
#pragma once

#include <QString>
#include <QStringList>

namespace pipe_weight_price {

inline const QString kCaption = QStringLiteral("管道重量及价格换算");

// Materials in the order of the "材质：" list; the list starts on Galvanised.
enum class Material { Galvanised, Welded, Seamless, Stainless304 };
QStringList Materials();  // "镀锌钢管", "焊接钢管", "无缝钢管", "304不锈钢管"

// The material price per kg (元/kg) the price box takes when the material is chosen: local
// information prices of early 2023.
QString DefaultPrice(Material material);

// Zinc allowance of galvanised pipe by wall thickness t (mm): 1.064 up to 2 mm falling to
// 1.028 above 4 mm. A band's upper limit counts as passed only when t exceeds it by more than
// the 1e-7 tolerance. Held in single precision, as the trade's table gives it.
float GalvanisingFactor(double wallThickness);

// The boxes' texts (a text that is no number counts as 0).
struct Inputs {
    Material material = Material::Galvanised;
    QString diameter;  // outside diameter D, mm
    QString wall;      // wall thickness t, mm
    QString price;     // material price, 元/kg
};

struct Result {
    QString weight;  // kg/m, 2 decimals
    QString price;   // 元/m, 2 decimals: the weight as shown x the material price
    QString note;    // the formula in use and where the default price comes from
    // False when the weight or the price is too large to show every digit of (num::Showable):
    // the box whose text led there refuses it.
    bool showable = true;
};

Result Compute(const Inputs& inputs);

// What the panel shows before its first computation.
inline const QString kDiameterDefault = QStringLiteral("108");
inline const QString kWallDefault = QStringLiteral("4.0");
inline const QString kResultDefault = QStringLiteral("0");
QString InitialNote();

struct Captions {
    QString group, material, diameter, diameterUnit, wall, wallUnit, weight, weightUnit, price,
        priceUnit, total, totalUnit;
};
Captions CaptionTexts();

}  // namespace pipe_weight_price
