// The consulting fee calculator of the work area: investment, project type, complexity,
// industry, staff day fees and discount in one group, and below it the report, which is
// written one line at a time with a short pause before each line. A new press of "计 算"
// starts the report anew (a report still being written is dropped); destroying the panel
// drops it too. GUI thread only.
#pragma once

#include <QStringList>
#include <optional>

#include "platform/embedded_panel.h"
#include "pricing/consulting_fee.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class ConsultingFeePanel : public EmbeddedPanel {
    Q_OBJECT
public:
    // Controls carry object names: "investment", "projectType", "complexity", "industry",
    // "staff0".."staff2" (check boxes), "days0".."days2", "rate0".."rate2", "discount",
    // "compute", "report"; the report's timer is "reportTimer".
    explicit ConsultingFeePanel(QWidget* workArea);

private:
    // The boxes' texts and the choices as they stand.
    consulting_fee::Inputs Inputs() const;
    void ComputeConsultingFee();
    void WriteNextLine();

    QLineEdit* investment_ = nullptr;
    QComboBox* projectType_ = nullptr;
    QLineEdit* complexity_ = nullptr;
    QComboBox* industry_ = nullptr;
    QCheckBox* staff_[consulting_fee::kStaffKinds] = {};
    QLineEdit* days_[consulting_fee::kStaffKinds] = {};
    QLineEdit* rates_[consulting_fee::kStaffKinds] = {};
    QLineEdit* discount_ = nullptr;
    QPushButton* compute_ = nullptr;
    QPlainTextEdit* report_ = nullptr;

    // The report being written: the lines still to come, then the message that may end it.
    QTimer* timer_ = nullptr;
    QStringList pending_;
    std::optional<consulting_fee::Message> stop_;
    int stopStaff_ = -1;
};
