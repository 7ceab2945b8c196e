// Insulation of a rectangular air duct: the insulation volume and the protective-layer area from
// the two side lengths, the duct length and the insulation thickness.
//
// Everything the dialog says lives here: its texts, the formula and its note. Pure; any thread.
#pragma once

#include <QString>

namespace duct {

// Initial texts of the input boxes (sides and thickness in mm, length in m).
inline const QString kSideADefault = QStringLiteral("1000");
inline const QString kSideBDefault = QStringLiteral("500");
inline const QString kLengthDefault = QStringLiteral("1");
inline const QString kThicknessDefault = QStringLiteral("30");
// What a result box shows before the first computation.
inline const QString kNoResult = QStringLiteral("0");

// The dialog's title, its group, the captions above the boxes with the units beside them, and the
// button.
struct Texts {
    QString title;
    QString group;
    QString sideA;
    QString sideB;
    QString millimetres;  // the unit of the sides and the thickness
    QString length;
    QString metres;
    QString thickness;
    QString area;
    QString squareMetres;
    QString volume;
    QString cubicMetres;
    QString compute;
    QString computeHint;
};
Texts PanelTexts();

// The fixed note under the inputs stating the formulas.
QString FormulaNote();

struct Result {
    QString area;    // protective-layer area S, m², 2 decimals
    QString volume;  // insulation volume V, m³, 2 decimals
};

// Sides A, B and thickness δ are whole millimetres, the length L metres read in single
// precision. Nothing is checked: an empty or zero input computes as 0.
Result ComputeDuctInsulation(const QString& sideA, const QString& sideB, const QString& length,
                             const QString& thickness);

}  // namespace duct
