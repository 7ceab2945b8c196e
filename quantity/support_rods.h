// What the pipe-support and cable-tray-support calculators share: the hanger rod's materials,
// the boxes both read with their captions, the tables' common texts, and the check of a riser's
// distance from the wall. Pure; any thread.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/message.h"

namespace support_rods {

// The shown text where a support type has no size of that column or not in that material
// (U+2500).
inline const QString kNoSize = QStringLiteral("\u2500");

// Cell (0,0) of every table: "说明：".
QString NoteCaption();
// The unit of the tables' weights, cell (1,0): "(单位：kg/个)".
QString WeightUnit();
// A weight as the tables show it: 2 decimals, or kNoSize where there is none.
QString WeightText(const std::optional<double>& weight);

// The captions of the settings line both panels show, left to right.
struct Texts {
    QString rodLength;  // before the rod length box
    QString rodLengthUnit;
    QString rodMaterial;   // before the rod material list
    QString wallDistance;  // before the wall distance box
    QString wallDistanceUnit;
};
Texts PanelTexts();

// Rod materials in the order of the "吊杆材质：" list.
enum class RodMaterial { Round, Angle };
QStringList RodMaterials();  // "圆钢", "角钢"

// The boxes' texts: rod length in metres, distance of a riser from the wall in centimetres.
struct Inputs {
    QString rodLength;
    QString wallDistance;
    RodMaterial material = RodMaterial::Round;
};

using msg::Message;

// A riser stands 5 to 10 cm off the wall (bounds included). nullopt when `text` passes;
// otherwise the box to show (the text stays, and the table keeps its values).
std::optional<Message> CheckWallDistance(const QString& text);

}  // namespace support_rods
