// The cable residual value calculator of the work area: conductor weight and scrap value per
// metre from material, cores and sections and a recovery price. Every change recomputes both
// results; there is no button. The panel reads its controls, calls the cable_residual::
// functions and shows what they return.
// GUI thread only.
#pragma once

#include "platform/embedded_panel.h"

class QComboBox;
class QLabel;
class QLineEdit;
namespace cable_residual {
struct Inputs;
}

class CableResidualValuePanel : public EmbeddedPanel {
    Q_OBJECT
public:
    // Controls carry object names: "material", "arrangement", "mainCores", "mainSection",
    // "extraCores", "extraSection", "weight", "priceLabel", "price", "value", "note".
    explicit CableResidualValuePanel(QWidget* workArea);

private:
    // The choices and the price box's text as they stand.
    cable_residual::Inputs Inputs() const;
    void ComputeCableResidualValue();
    void OnMaterialChosen();
    void OnArrangementChosen();
    void OnMainSectionChosen();
    void OnExtraSectionChosen();

    QComboBox* material_ = nullptr;
    QComboBox* arrangement_ = nullptr;
    QLabel* mainCores_ = nullptr;
    QComboBox* mainSection_ = nullptr;
    QLabel* extraCores_ = nullptr;
    QComboBox* extraSection_ = nullptr;
    QLineEdit* weight_ = nullptr;
    QLabel* priceLabel_ = nullptr;
    QLineEdit* price_ = nullptr;
    QLineEdit* value_ = nullptr;
};
