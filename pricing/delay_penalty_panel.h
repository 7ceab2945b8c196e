// The delay penalty calculator of the work area: contract period, actual period, an agreed
// extension and the penalty clause in four groups, and the narrative written at "计 算".
// The panel reads its controls, calls delay_penalty::Compute and shows what comes back.
// GUI thread only.
#pragma once

#include "platform/embedded_panel.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
namespace delay_penalty {
struct Inputs;
}
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class DelayPenaltyPanel : public EmbeddedPanel {
    Q_OBJECT
public:
    // Controls carry object names: "signing", "contractByDate", "contractEnd",
    // "contractByCount", "contractCount", "contractUnit", "contractAmount"; "actualStart",
    // "actualByDate", "actualEnd", "actualByCount", "actualCount", "actualUnit"; "extension",
    // "extensionByDate", "extensionDate", "extensionByCount", "extensionCount",
    // "extensionUnit"; "countFromSigning", "capped", "capValue", "capUnit", "period",
    // "rateValue", "rateUnit", "compute"; "narrative".
    explicit DelayPenaltyPanel(QWidget* workArea);

private:
    void ExtensionClicked(bool checked);
    // The boxes, dates and choices as they stand.
    delay_penalty::Inputs Inputs() const;
    void ComputeDelayPenalty();

    QDateEdit* signing_ = nullptr;
    QRadioButton* contractByDate_ = nullptr;
    QDateEdit* contractEnd_ = nullptr;
    QRadioButton* contractByCount_ = nullptr;
    QLineEdit* contractCount_ = nullptr;
    QComboBox* contractUnit_ = nullptr;
    QLineEdit* contractAmount_ = nullptr;

    QDateEdit* actualStart_ = nullptr;
    QRadioButton* actualByDate_ = nullptr;
    QDateEdit* actualEnd_ = nullptr;
    QRadioButton* actualByCount_ = nullptr;
    QLineEdit* actualCount_ = nullptr;
    QComboBox* actualUnit_ = nullptr;

    QCheckBox* extension_ = nullptr;
    QButtonGroup* extensionChoice_ = nullptr;
    QRadioButton* extensionByDate_ = nullptr;
    QDateEdit* extensionDate_ = nullptr;
    QRadioButton* extensionByCount_ = nullptr;
    QLineEdit* extensionCount_ = nullptr;
    QComboBox* extensionUnit_ = nullptr;

    QCheckBox* countFromSigning_ = nullptr;
    QCheckBox* capped_ = nullptr;
    QLineEdit* capValue_ = nullptr;
    QComboBox* capUnit_ = nullptr;
    QComboBox* period_ = nullptr;
    QLineEdit* rateValue_ = nullptr;
    QComboBox* rateUnit_ = nullptr;
    QPushButton* compute_ = nullptr;

    QPlainTextEdit* narrative_ = nullptr;
};
