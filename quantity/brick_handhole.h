// Work quantities of a small rectangular brick cable handhole built to the national cable-well
// atlas (pages 120 and 122): wall masonry, floor slab, cover slab, inner and outer plastering,
// seepage material, excavation, backfill, floor-slab formwork and the cover's reinforcement,
// from the inner clear length, width and height, the wall thickness and the cover type.
//
// The atlas' handhole has a 200 mm floor with a 200 mm drain hole of seepage material
// (3.14 x 0.1^2 x 0.2 = 0.00628 m3) and a cover with a 700 mm opening (3.14 x 0.35^2 =
// 0.38465 m2) spanning the inner size plus one wall thickness each way.
//
// Everything the panel says lives here: lists, captions, formulas, the message and the group
// heights. Inputs arrive as the boxes' texts and the lists' indexes, results leave as the texts
// to show. Pure functions; any thread.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "platform/message.h"

namespace brick_handhole {

QStringList WallThicknesses();  // "115（mm)", "180（mm)", "240（mm)"
inline constexpr int kDefaultWallIndex = 2;
// The wall thickness of a list index, in metres: 0.115, 0.18 or 0.24.
float WallThickness(int index);
QStringList CoverTypes();  // "JB-0912" where no vehicles pass, "JB-0912a" where they do
inline constexpr int kDefaultCoverIndex = 0;

QString Title();  // also the non-standard well panel's
QString Hint();   // the line above the groups

// The two groups, and the captions above the controls of the settings group.
struct Texts {
    QString settings;    // the dimensions and the two lists
    QString quantities;  // the results
    QString length;
    QString width;
    QString height;
    QString dimensionUnit;  // beside each dimension box
    QString wall;
    QString cover;
};
Texts PanelTexts();

inline constexpr int kResultCount = 10;
QStringList ResultCaptions();
QStringList ResultUnits();

struct Inputs {
    QString length;  // inner clear length, mm
    QString width;   // inner clear width, mm
    QString height;  // clear height, mm
    int wallIndex = kDefaultWallIndex;
    int coverIndex = kDefaultCoverIndex;
};

// The ten result texts in the order of the results group. Zero dimensions compute too; a cover
// too small for its opening shows "0".
using Results = std::array<QString, kResultCount>;
Results Compute(const Inputs& inputs);

// A dimension box whose text reads as a negative whole number is set back to "0" and the user
// told so with an error box.
bool IsNegative(const QString& text);
using msg::Message;
Message NegativeMessage();

// Heights of the "设置" and "工程量" groups for a panel `panelHeight` high: fixed up to 550,
// then in proportion to the panel.
struct GroupHeights {
    int settings;
    int results;
};
GroupHeights GroupHeightsFor(int panelHeight);

}  // namespace brick_handhole
