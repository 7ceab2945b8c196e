// Weight and price per metre of a steel pipe, in the work area. Every change of an input
// recomputes at once; a note under the inputs names the formula in use and where the default
// material price comes from. The panel reads its boxes, calls pipe_weight_price::Compute and
// shows what comes back. GUI thread only.
#pragma once

#include "platform/embedded_panel.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
namespace pipe_weight_price {
struct Inputs;
}

class PipeWeightPricePanel : public EmbeddedPanel {
    Q_OBJECT
public:
    // Controls carry object names: "group", "material", "diameter", "wall", "weight", "price",
    // "total" (the price per metre) and "note".
    explicit PipeWeightPricePanel(QWidget* workArea);

protected:
    // Puts the six fields in one row when the panel is wide enough for it, else in two rows of
    // three.
    void LayOutControls(int w, int h) override;

private:
    // The boxes' texts and the material as they stand.
    pipe_weight_price::Inputs Inputs() const;
    void ComputePipeWeightPrice();
    void MaterialChosen();
    void Arrange(int fieldsPerRow);

    struct Field {
        QLabel* caption = nullptr;
        QWidget* input = nullptr;
        QLabel* unit = nullptr;  // none for the material list
    };
    Field fields_[6];
    int fieldsPerRow_ = 0;
    int oneRowWidth_ = 0;  // the group box's width with every field in one row

    QGroupBox* group_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QComboBox* material_ = nullptr;
    QLineEdit* diameter_ = nullptr;
    QLineEdit* wall_ = nullptr;
    QLineEdit* weight_ = nullptr;
    QLineEdit* price_ = nullptr;
    QLineEdit* total_ = nullptr;
    QLabel* note_ = nullptr;
};
