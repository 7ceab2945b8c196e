// Prices of ventilation and air-conditioning components (air outlets and diffusers, fire and
// smoke dampers, volume dampers, silencers, plenum boxes) from the rows of a price file.
//
// The user picks a shape and types up to three dimensions in millimetres; every row whose formula
// belongs to that shape gets its price, times the material coefficient of the file and, when the
// row names an actuator price, the number of actuators and the price with actuators.
//
// Everything the panel says lives here: the texts, the shape table, the checks of the boxes and
// the formulas. Inputs arrive as the boxes' and cells' texts, results leave as texts to show.
// Pure functions; any thread.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "pricing/hvac_price_file.h"

namespace hvac_component {

// The items of the "类型：" list, in its order.
enum class Shape { Square, Rectangle, Box, Round };
QStringList ShapeNames();  // "方形", "矩形", "箱体", "圆形"

// Every dimension box starts at, and is reset to, 1000 mm.
inline const QString kDimensionDefault = QStringLiteral("1000");

// ---- texts ------------------------------------------------------------------------------------

struct Texts {
    QString group;   // the group box
    QString choose;  // choose another price file
    QString chooseHint;
    QString download;  // the download page of price files
    QString downloadHint;
    QString settings;  // opens the base price editor
    QString settingsHint;
    QString notes;  // shows the notes of the file
    QString compute;
    QString computeHint;
    QString shape;  // the label of the shape list
    QString unit;   // the unit after every dimension box
    QString notesTitle;
    QString chooseTitle;   // the open-file dialog
    QString chooseFilter;  // its filter, in Qt's form
};
Texts PanelTexts();

// The file label: "（当前选用价格文件：" + the file's name + ")".
QString FileLabel(const QString& fileName);

// ---- the price grid ---------------------------------------------------------------------------

inline constexpr int kGridColumns = 10;
// Rows before the first load: the headers and 48 rows, the size of the default file.
inline constexpr int kInitialGridRows = 49;

// Columns of the grid.
enum Column {
    kNumber = 0,
    kType = 1,
    kUnitPrice = 2,
    kAdjustment = 3,
    kFormula = 4,
    kPrice = 5,  // written by ComputeHvacPrices
    kActuator = 6,
    kActuatorPrice = 7,
    kActuatorCount = 8,      // written by ComputeHvacPrices
    kPriceWithActuator = 9,  // written by ComputeHvacPrices
};
QStringList GridHeaders();

// The cells of row r >= 1 that a load writes, by column (kPrice, kActuatorCount and
// kPriceWithActuator stay empty).
std::array<QString, kGridColumns> GridRowCells(int r, const hvac_price_file::Row& row);

// ---- the shape rule ---------------------------------------------------------------------------

// Labels of the three dimension boxes for a shape. The third label changes only for the shapes
// that show the third box; a hidden third box keeps its last label (and its text).
struct DimensionLabels {
    QString first;
    QString second;
    std::optional<QString> third;  // nullopt: unchanged
    bool thirdShown = false;
};
DimensionLabels LabelsOf(Shape shape);
// The third label before any shape was chosen.
QString InitialThirdLabel();

// ---- computing --------------------------------------------------------------------------------

// The three boxes' texts and their labels as shown.
struct Dimensions {
    std::array<QString, 3> texts;
    std::array<QString, 3> labels;
};

// A box whose number is not greater than 0 (beyond the 1e-7 tolerance). The box is reset to
// kDimensionDefault and takes the focus; the prices are then computed at once when `computeAfter`
// (the first or second box: the boxes after it are not checked), not at all for the third box,
// which is checked also while it is hidden.
struct InvalidBox {
    int box = 0;  // 0, 1 or 2
    QString text;
    QString title;
    bool computeAfter = false;
};
std::optional<InvalidBox> CheckDimensions(const Dimensions& dimensions);

// The material coefficients of the file loaded last, held in single precision; 0 before any.
struct Coefficients {
    float aluminium = 0;
    float steel = 0;
    float galvanised = 0;
};
Coefficients CoefficientsOf(const hvac_price_file::Coefficients& texts);

// The cells of a grid row that pricing reads.
struct RowInputs {
    QString type;           // column 1
    QString unitPrice;      // column 2
    QString adjustment;     // column 3
    QString formula;        // column 4
    QString actuatorPrice;  // column 7
};

// What pricing writes into one row. A row whose formula is not one of the shape's is not
// written at all; a row without actuator price gets no count and no price with actuators.
struct RowPrices {
    bool priced = false;
    QString price;             // column 5, 2 decimals
    bool hasActuator = false;  // columns 8 and 9 written
    QString actuatorCount;     // column 8, 0 decimals
    QString withActuator;      // column 9, 2 decimals, or two prices joined by "/"
};

struct Prices {
    std::vector<RowPrices> rows;  // rows[i] is grid row i + 1
    // The grid row whose price cell becomes the current cell, when one does.
    std::optional<int> currentRow;
};

// Prices every row for the shape and the boxes' texts (which must have passed CheckDimensions,
// or been reset). The grid has rows.size() + 1 rows, its header included.
Prices ComputeHvacPrices(Shape shape, const std::array<QString, 3>& dimensions,
                         const Coefficients& coefficients, const std::vector<RowInputs>& rows);

// ---- files that cannot be used ----------------------------------------------------------------

// The file label while the current price file cannot be read (its rows are not shown), and the
// box that says why (`problem`: what hvac_price_file::ReadHvacPriceFile gave).
QString UnreadableFileLabel(const QString& path);
QString UnreadableFileText(const QString& path, const QString& problem);
inline const QString kUnreadableFileTitle = QStringLiteral("错误：");

}  // namespace hvac_component
