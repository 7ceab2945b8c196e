// The duct-insulation calculator: a small modal dialog opened from the painting and insulation
// panel. It reads its four boxes, hands them to duct::ComputeDuctInsulation and shows the two
// results; typing computes and checks nothing. GUI thread only.
#pragma once

#include <QDialog>

class QLineEdit;

class DuctInsulationPanel : public QDialog {
    Q_OBJECT
public:
    explicit DuctInsulationPanel(QWidget* parent = nullptr);

private:
    void ComputeDuctInsulation();

    QLineEdit* sideA_;
    QLineEdit* sideB_;
    QLineEdit* length_;
    QLineEdit* thickness_;
    QLineEdit* area_;
    QLineEdit* volume_;
};
