// Steel weight of cable-tray supports: the estimating table of eight support types by tray width
// 50 mm to 1200 mm (kg per support), from the hanger-rod length, the rod material and the
// distance of a riser from the wall.
//
// Everything the panel says lives here: texts and the weight formulas with their per-width
// constants; the rod materials, the settings' captions and the wall-distance check are those of
// support_rods.h. Inputs
// arrive as the boxes' texts, results leave as the texts to show. Pure functions; any thread.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "quantity/support_rods.h"

namespace tray_support {

// The table: 10 rows x 15 columns. Row 0 note, row 1 widths, rows 2-9 the eight support types
// (type t in row t + 1); column 0 the unit and the pictures, columns 1-14 widths 50 to 1200 mm.
inline constexpr int kTypeCount = 8;
inline constexpr int kWidthCount = 14;
inline constexpr int kTableRows = 10;
inline constexpr int kTableColumns = 15;

using support_rods::kNoSize;
using support_rods::NoteCaption;  // cell (0,0)

QString TableNote();          // merged over row 0 from column 1
inline QString TableUnit() {  // cell (1,0)
    return support_rods::WeightUnit();
}
// "宽50mm" ... "宽1200mm".
QStringList WidthCaptions();

// The rod materials, the boxes' texts and the wall-distance check of both support calculators.
using support_rods::CheckWallDistance;
using support_rods::Inputs;
using support_rods::Message;
using support_rods::RodMaterial;
using support_rods::RodMaterials;

// The settings group's title, and the captions of its line.
struct Texts {
    QString group;
    support_rods::Texts rods;
};
Texts PanelTexts();

// Texts of a new panel. The wall distance starts at 1 cm, below the range that typing is
// checked against; the first table is filled from it all the same.
inline const QString kRodLengthDefault = QStringLiteral("1");
inline const QString kWallDistanceDefault = QStringLiteral("1");

// Weight of one support in kg, or nullopt where the type (1-8) has no size at that width column
// (0 = 50 mm ... 13 = 1200 mm) or not in that material.
std::optional<double> Weight(int type, int width, const Inputs& inputs);
// The cell text: the weight with 2 decimals, or kNoSize.
QString WeightText(int type, int width, const Inputs& inputs);

}  // namespace tray_support
