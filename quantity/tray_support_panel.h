// The cable-tray support calculator of the work area: the steel weight of one support for eight
// support types by tray width, in one grid that every change of a setting refills at once. The
// panel reads its boxes, calls the tray_support:: functions and shows what they return.
// GUI thread only.
#pragma once

#include "platform/embedded_panel.h"

class GridControl;
class QComboBox;
class QLineEdit;

class TraySupportPanel : public EmbeddedPanel {
    Q_OBJECT
public:
    // Controls carry object names so that tests and tools can find them: "rodLength",
    // "rodMaterial", "wallDistance", "supportTable".
    explicit TraySupportPanel(QWidget* workArea);

private:
    void SetUpTable();
    void ComputeTraySupportWeights();
    void OnWallDistanceChanged();
    // Widens a weight column whose longest text would not fit its design width.
    void FitWeightColumns();

    QLineEdit* rodLength_ = nullptr;
    QComboBox* rodMaterial_ = nullptr;
    QLineEdit* wallDistance_ = nullptr;
    GridControl* table_ = nullptr;
};
