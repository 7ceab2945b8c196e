// Work quantities of a small cable well built to the user's own dimensions: wall, cushion and
// cover volumes, inner and outer wall areas (plastering for brick, formwork for concrete),
// excavation, backfill, surplus earth and the formwork of cushion and cover, for round and
// rectangular wells.
//
// The cushion reaches 0.1 m beyond the wall's outside on every side and the excavation a further
// 0.3 m working face beyond the cushion; the excavation depth is cover + clear height +
// cushion. Pi is taken as 3.14, as the trade's quantity rules do.
//
// Everything the panel says lives here: the lists with their values, the groups and captions
// with those that follow the kind of well, the formulas and the order in which results are shown
// and read back. Inputs arrive as the boxes' texts and the lists' values, results leave as the
// texts to show. Pure functions; any thread.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "quantity/brick_handhole.h"

namespace non_standard_well {

// Kinds in the order of the "井类型：" list (the list index is the kind).
enum class Kind { RoundBrick, RectangularBrick, RoundConcrete, RectangularConcrete };
QStringList Kinds();
inline constexpr Kind kDefaultKind = Kind::RectangularBrick;
bool IsRound(Kind kind);
bool IsConcrete(Kind kind);

// A list entry: its text and its value (a thickness in mm).
struct ListItem {
    QString text;
    int value;
};
std::vector<ListItem> WallThicknesses();  // 100 ... 240 mm
std::vector<ListItem> CushionThicknesses();
std::vector<ListItem> CoverThicknesses();
inline constexpr int kDefaultWallIndex = 5;  // 240 mm
inline constexpr int kDefaultCushionIndex = 0;
inline constexpr int kDefaultCoverIndex = 0;

// The panel's title, the brick handhole panel's own.
using brick_handhole::Title;
QString Hint();  // the line above the groups

// The two groups, and the captions above the controls of the settings group that stay the same
// for every kind.
struct Texts {
    QString settings;    // the lists, then the dimensions
    QString quantities;  // the results
    QString kind;
    QString wall;
    QString cushion;
    QString cover;
    QString length;
    QString height;
    QString dimensionUnit;  // beside each dimension box
};
Texts PanelTexts();

// Captions that change with the kind: the width box ("内径：" for round wells) and results 4
// and 5 (plastering for brick, formwork for concrete).
QString WidthCaption(Kind kind);
inline constexpr int kResultCount = 10;
QStringList ResultCaptions(Kind kind);
QStringList ResultUnits();

// The panel's inputs: the kind, the three thicknesses (list values, mm) and the texts of the
// length, width (or inner diameter) and clear-height boxes (mm).
struct Inputs {
    Kind kind = kDefaultKind;
    int wall = 240;
    int cushion = 100;
    int cover = 100;
    QString length;
    QString width;
    QString height;
};

// The ten result texts, in the order of the results group; nullopt while the width or the
// height is not above 0 (the boxes then keep what they show).
using Results = std::array<QString, kResultCount>;
std::optional<Results> Compute(const Inputs& inputs);

}  // namespace non_standard_well
