// Excavation volume of a pipe or foundation trench:
//
//     V = (B + 2 x C + K x H) x H x L
//
// B bottom width, H depth, L length (m), C the working face added on each side (m) and K the
// slope coefficient. K comes from the slope table (by soil class and digging method, applied
// only from the soil's start depth on) and C from the working-face table (mm, by foundation or
// pipe kind and by bottom-width class). Both tables start from the earthwork chapter of the
// national bill-of-quantities code and may be edited and saved by the user.
//
// Everything the panel says lives here: the lists, the two default tables with their headers,
// the file names, the formula and the messages. Tables arrive as the cells' texts. Pure
// functions; any thread.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/message.h"

namespace trench {

// The panel's captions, groups and buttons.
struct Texts {
    QString inputs;       // the group of the choices, the dimensions and the volume
    QString slope;        // the check box that applies the slope coefficient
    QString workingFace;  // the check box that adds the working face
    QString bottomWidth;  // before the dimension boxes
    QString depth;
    QString length;
    QString dimensionUnit;  // after each dimension box
    QString volume;         // before the volume
    QString volumeUnit;
    QString slopeGroup;  // the group of the buttons and the slope table
    QString save;        // saves both tables
    QString restore;     // puts the defaults back into both tables
    QString note;        // shows Note()
    QString faceGroup;   // the group of the working-face table
};
Texts PanelTexts();

// A list entry: its text and the table row or column it stands for.
struct ListItem {
    QString text;
    int value;
};
// Soil classes; the value is the slope table's row.
std::vector<ListItem> SoilClasses();
// Digging methods; the value is the slope table's column.
std::vector<ListItem> DiggingMethods();
// Foundation or pipe kinds; the value is the working-face table's row.
std::vector<ListItem> Foundations();
// "其他材质管道", the kind a new panel starts on.
inline constexpr int kDefaultFoundationIndex = 6;

// A table as its cells' texts, one list per row. Row 0 and column 0 are the headers.
using Cells = std::vector<QStringList>;

inline constexpr int kSlopeRows = 4;
inline constexpr int kFaceRows = 8;
inline constexpr int kTableColumns = 6;

// The tables as a new install has them: headers and default values.
Cells DefaultSlopeTable();
Cells DefaultWorkingFaceTable();

// Where each table is saved, relative to the install folder.
QString SlopeTableFile();        // "sz/放坡系数设置"
QString WorkingFaceTableFile();  // "sz/工作面宽设置"

// The texts of the panel's controls and what they select.
struct Inputs {
    QString bottomWidth;  // B, m
    QString depth;        // H, m
    QString length;       // L, m
    int soilRow = 1;
    int methodColumn = 2;
    int foundationRow = 7;
    bool slope = true;        // "放坡：" checked: use K x H
    bool workingFace = true;  // "工作面：" checked: use 2 x C
};

// Bottom-width class 1-5 (the working-face table's column): up to 0.1, 0.5, 1.0, 2.5 m, above.
int WidthClass(float bottomWidth);

// V in m3. A cell outside its table, empty or not a number counts as 0.
double Volume(const Inputs& inputs, const Cells& slope, const Cells& workingFace);
// V as "挖方量：" shows it: exactly 2 decimals.
QString VolumeText(const Inputs& inputs, const Cells& slope, const Cells& workingFace);

// The boxes of the panel: an error icon when something failed, otherwise information.
using msg::Message;
Message SaveMessage(bool saved);
Message RestoreMessage(bool saved);
// The "说明" box (information icon).
Message Note();

}  // namespace trench
