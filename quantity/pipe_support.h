// Steel weight of pipe supports and hangers: the estimating table of eight support types by
// nominal diameter DN15 to DN300 (kg per support), and the three quota tables of support steel
// per length of pipe.
//
// Everything the panel says lives here: texts, the weight formulas with their constants and the
// quota figures; the rod materials, the settings' captions and the wall-distance check are those of
// support_rods.h.
// Inputs arrive as the boxes' texts, results leave as the texts to show. Pure functions; any
// thread.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "quantity/support_rods.h"

namespace pipe_support {

// "按类型" table: 10 rows x 15 columns. Row 0 note, row 1 diameters, rows 2-9 the eight types
// (type t in row t + 1); column 0 the unit and the pictures, columns 1-14 DN15 to DN300.
inline constexpr int kTypeCount = 8;
inline constexpr int kDiameterCount = 14;
inline constexpr int kTypeTableRows = 10;
inline constexpr int kTypeTableColumns = 15;

using support_rods::kNoSize;

QString TypeTableNote();
inline QString TypeTableUnit() {
    return support_rods::WeightUnit();
}
// "DN15" ... "DN300".
QStringList TypeTableDiameters();

// The rod materials, the boxes' texts and the wall-distance check of both support calculators.
using support_rods::CheckWallDistance;
using support_rods::Inputs;
using support_rods::Message;
using support_rods::RodMaterial;
using support_rods::RodMaterials;

// The settings group's title, its two modes and the captions of its line.
struct Texts {
    QString group;
    QString byType;   // the type table
    QString byQuota;  // the quota tables, with the quota set list
    support_rods::Texts rods;
};
Texts PanelTexts();

inline const QString kRodLengthDefault = QStringLiteral("1");
inline const QString kWallDistanceDefault = QStringLiteral("5");

// Weight of one support in kg, or nullopt where the type (1-8) has no size at that diameter
// column (0 = DN15 ... 13 = DN300) or not in that material.
std::optional<double> Weight(int type, int diameter, const Inputs& inputs);
// The cell text: the weight with 2 decimals, or kNoSize.
QString WeightText(int type, int diameter, const Inputs& inputs);

// Quota sets in the order of their list; the list starts on Shenzhen2020.
enum class QuotaSet { Shenzhen2003, Shenzhen2020, Guangdong2018 };
QStringList QuotaSets();
inline constexpr QuotaSet kDefaultQuotaSet = QuotaSet::Shenzhen2020;

// A quota table as shown: cell (0,0) "说明：", the note merged over row 0 from column 1,
// the unit in (1,0), the diameters in row 1, the row names in column 0 from row 2 and the
// figures ("——" for none) written as they stand.
struct QuotaTable {
    int rows = 0;
    int columns = 0;
    QString note;
    QString unit;
    QStringList diameters;
    QStringList rowNames;
    std::vector<QStringList> values;  // one list per row name
};
QuotaTable QuotaTableOf(QuotaSet set);

// Cell (0,0) of every table.
using support_rods::NoteCaption;

}  // namespace pipe_support
