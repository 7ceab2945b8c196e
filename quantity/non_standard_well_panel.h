// The non-standard cable well calculator of the work area: the ten work quantities of a round or
// rectangular, brick or concrete well built to the user's own dimensions. Once a width (or
// diameter) and a height are given, every change of an input recomputes all results at once.
// GUI thread only.
#pragma once

#include <array>

#include "platform/embedded_panel.h"
#include "quantity/non_standard_well.h"

class QComboBox;
class QLabel;
class QLineEdit;

class NonStandardWellPanel : public EmbeddedPanel {
    Q_OBJECT
public:
    // Controls carry object names so that tests and tools can find them: "wellKind",
    // "wallThickness", "cushionThickness", "coverThickness", "innerLength", "innerWidth",
    // "clearHeight", "widthCaption", "result1" ... "result10", "resultCaption1" ...
    // "resultCaption10", "planDrawing", "sectionDrawing".
    explicit NonStandardWellPanel(QWidget* workArea);

private:
    void OnKindSelected();
    // Recomputes when the width and the height are above 0; otherwise the results stay.
    void Recompute();

    QComboBox* kind_ = nullptr;
    QComboBox* wall_ = nullptr;
    QComboBox* cushion_ = nullptr;
    QComboBox* cover_ = nullptr;
    QLabel* lengthCaption_ = nullptr;
    QLineEdit* length_ = nullptr;
    QLabel* lengthUnit_ = nullptr;
    QLabel* widthCaption_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* height_ = nullptr;
    std::array<QLabel*, non_standard_well::kResultCount> resultCaptions_{};
    std::array<QLineEdit*, non_standard_well::kResultCount> results_{};
};
