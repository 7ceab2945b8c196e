/*
 * Supplies the captions, weight format and wall-distance check that the pipe support calculator
 * reuses under its own namespace.
 */
#include "support_rods.h"

#include "platform/number_text.h"

namespace support_rods {

QString NoteCaption() {
    return QStringLiteral("说明：");
}

QString WeightUnit() {
    return QStringLiteral("(单位：kg/个)");
}

// An empty weight means the size isn't made and gives kNoSize, not a zero.
QString WeightText(const std::optional<double>& weight) {
    return weight ? num::Fixed(*weight, 2) : kNoSize;
}

Texts PanelTexts() {
    Texts t;
    t.rodLength = QStringLiteral("吊杆长度：");
    t.rodLengthUnit = QStringLiteral("米");
    t.rodMaterial = QStringLiteral("吊杆材质：");
    t.wallDistance = QStringLiteral("立管离墙距：");
    t.wallDistanceUnit = QStringLiteral("cm");
    return t;
}

// The panel casts the list index to RodMaterial, so the order here must match that enum.
QStringList RodMaterials() {
    return {QStringLiteral("圆钢"), QStringLiteral("角钢")};
}

std::optional<Message> CheckWallDistance(const QString& text) {
    const double cm = num::FromText(text);
    if (num::Less(cm, 5) || num::Greater(cm, 10)) {
        return Message{QStringLiteral("输入的数值不能小于5或大于10\r\n"), QStringLiteral("提示："),
                       msg::Icon::Information};
    }
    return std::nullopt;
}

}  // namespace support_rods
