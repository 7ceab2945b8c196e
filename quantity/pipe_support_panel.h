// The pipe support calculator of the work area: the steel weight of one support for eight
// support types by nominal diameter ("按类型"), or a quota table of support steel per length of
// pipe ("按定额"), in one grid. Every change of an input recomputes the grid at once. The panel
// reads its boxes, calls the pipe_support:: functions and shows what they return.
// GUI thread only.
#pragma once

#include "platform/embedded_panel.h"

class GridControl;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class PipeSupportPanel : public EmbeddedPanel {
    Q_OBJECT
public:
    // Controls carry object names so that tests and tools can find them: "byType", "byQuota",
    // "quotaSet", "rodLength", "rodMaterial", "wallDistance", "supportTable".
    explicit PipeSupportPanel(QWidget* workArea);

private:
    void ShowSupportTypeTable();
    void ShowSupportQuotaTable();
    void ComputePipeSupportWeights();
    void OnWallDistanceChanged();
    void SetTypeInputsEnabled(bool on);
    // Clears the grid to rows x columns with the presentation both tables share.
    void PrepareTable(int rows, int columns, int column0Width);

    QGroupBox* group_ = nullptr;
    QRadioButton* byType_ = nullptr;
    QRadioButton* byQuota_ = nullptr;
    QComboBox* quotaSet_ = nullptr;
    QLabel* rodLengthCaption_ = nullptr;
    QLineEdit* rodLength_ = nullptr;
    QLabel* rodLengthUnit_ = nullptr;
    QLabel* rodMaterialCaption_ = nullptr;
    QComboBox* rodMaterial_ = nullptr;
    QLabel* wallDistanceCaption_ = nullptr;
    QLineEdit* wallDistance_ = nullptr;
    QLabel* wallDistanceUnit_ = nullptr;
    GridControl* table_ = nullptr;
};
