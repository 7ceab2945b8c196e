// Painting, anticorrosion and insulation take-offs for pipework and equipment: the rust-removal
// and painting area of a pipe or cylinder, the anticorrosion area of valves, elbows, flanges and
// flange turn-ups, and the insulation volume with its protective-layer area.
//
// Everything the calculator says lives here: captions, list items and relabelling tables, the
// checks of the input boxes with their hints and messages, the formulas and the formula notes.
// Inputs arrive as the boxes' texts, results leave as the texts to show. Pure functions; any
// thread.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace paint {

// Elbow anticorrosion and valve insulation differ between the 2013 bill-of-quantities rules and
// the Shenzhen 2003 quota rules; every other formula is shared.
enum class RuleSet { Bill2013, Shenzhen2003 };

// The panel's title, the rule-set row, the three groups and the captions that do not follow the
// kind chosen.
struct Texts {
    QString title;
    QString bill2013;  // the rule-set radio buttons
    QString shenzhen2003;
    QString ductInsulation;  // opens the duct insulation dialog
    QString painting;        // the groups
    QString anticorrosion;
    QString insulation;
    QString kind;            // above each group's kind list
    QString diameter;        // above each group's diameter box
    QString area;            // above the painting and anticorrosion areas
    QString protectiveArea;  // above the insulation group's area
    QString thickness;       // the insulation group's thickness and volume
    QString volume;
    QString millimetres;   // the unit beside the diameter and thickness boxes
    QString squareMetres;  // beside the areas
    QString cubicMetres;   // beside the volume
    QString compute;       // each group's button
    QString computeHint;   // its tooltip, and the duct insulation button's
};
Texts PanelTexts();

// The note's sentence naming the active rule set.
QString RuleSetSentence(RuleSet rules);

// The list items of each group; an item's index is the value of the enum.
enum class PaintingKind { Pipe, Cylinder };
enum class AnticorrosionKind { Valve, Elbow90, Elbow45, Flange, FlangeTurnUp };
enum class InsulationKind { Pipe, Cylinder, Head, Valve, Flange, Elbow90, Elbow45 };
QStringList PaintingKinds();
QStringList AnticorrosionKinds();
QStringList InsulationKinds();

// The caption above a box and its unit, and for the insulation group whether the box takes
// decimal numbers (a length in metres) or whole ones (a count).
struct FieldLabel {
    QString label;
    QString unit;
    bool decimal = false;
};
FieldLabel PaintingLengthLabel(PaintingKind kind);
FieldLabel AnticorrosionCountLabel(AnticorrosionKind kind);
FieldLabel InsulationLengthLabel(InsulationKind kind);

// Initial texts of the input boxes, also what a rejected text is replaced with.
inline const QString kDiameterDefault = QStringLiteral("100");
inline const QString kLengthDefault = QStringLiteral("1");
inline const QString kCountDefault = QStringLiteral("1");
inline const QString kThicknessDefault = QStringLiteral("20");
// What a result box shows before the first computation and after a rule-set change.
inline const QString kNoResult = QStringLiteral("0");
// Title of every error box of the calculator (error icon, OK button).
inline const QString kErrorTitle = QStringLiteral("错误");

// A text the calculator will not take: the box goes back to `resetText`, the note shows `hint`
// in red and an error box says `message`.
struct Rejection {
    QString resetText;
    QString hint;
    QString message;
};

// The input boxes, by the check each one gets at every change of its text.
enum class Box {
    Diameter,            // the diameter of any of the three groups
    PaintingLength,      // pipe length or cylinder height to paint
    AnticorrosionCount,  // count, or flange turn-up width
    InsulationLength,    // pipe length, cylinder height or count
    Thickness,           // insulation thickness
};
// nullopt when `text` is accepted.
std::optional<Rejection> CheckInput(Box box, const QString& text);

// What a "计   算" button shows: the group's result texts and the formula note in blue; or,
// when the input cannot be computed, the result to show together with a rejection of the
// offending box.
struct Computed {
    QString area;    // the area box: painted, anticorrosion or protective-layer area, m²
    QString volume;  // the insulation volume box, m³; empty for the other two groups
    QString formula;
    std::optional<Rejection> rejected;
};

// Painting area S = πDL, 2 decimals. D and L are read in single precision. An empty length is
// rejected; a length of 0 gives 0.00. The kind only changes a caption.
Computed ComputePaintingArea(const QString& diameter, const QString& length);

// Anticorrosion area, 3 decimals. D (mm) is read in single precision, so is the turn-up width;
// the count is a whole number.
Computed ComputeAnticorrosionArea(AnticorrosionKind kind, RuleSet rules, const QString& diameter,
                                  const QString& count);

// Protective-layer area and insulation volume, 3 decimals (the head volume 4). D and the
// thickness (mm) are whole numbers; `lengthOrCount` is a length in metres read in single
// precision for pipes and cylinders, a whole count for the other kinds.
Computed ComputeInsulationQuantities(InsulationKind kind, RuleSet rules, const QString& diameter,
                                     const QString& lengthOrCount, const QString& thickness);

}  // namespace paint
