// The trench earthwork calculator of the work area: the excavation volume of a trench from its
// bottom width, depth and length, with the slope and working-face tables that the user edits in
// place and saves to the install folder. Every change of an input, a list, a check box or a
// table cell recomputes the volume at once. GUI thread only.
#pragma once

#include <QString>

#include "platform/embedded_panel.h"

class GridControl;
class QCheckBox;
class QComboBox;
class QLineEdit;
namespace trench {
struct Inputs;
}

class TrenchEarthworkPanel : public EmbeddedPanel {
    Q_OBJECT
public:
    // Controls carry object names so that tests and tools can find them: "soilClass", "slope",
    // "diggingMethod", "workingFace", "foundation", "bottomWidth", "depth", "length", "volume",
    // "saveSettings", "restoreDefaults", "note", "slopeTable", "workingFaceTable".
    explicit TrenchEarthworkPanel(QWidget* workArea);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The dimension boxes' texts and the choices as they stand.
    trench::Inputs Inputs() const;
    void ComputeTrenchVolume();
    void SaveTrenchSettings();
    void RestoreTrenchDefaults();
    // Saves the slope table and, only when that worked, the working-face table.
    bool SaveTables() const;
    // Column widths follow each table's width.
    void FitSlopeColumns();
    void FitWorkingFaceColumns();

    QComboBox* soilClass_ = nullptr;
    QCheckBox* slope_ = nullptr;
    QComboBox* diggingMethod_ = nullptr;
    QCheckBox* workingFace_ = nullptr;
    QComboBox* foundation_ = nullptr;
    QLineEdit* bottomWidth_ = nullptr;
    QLineEdit* depth_ = nullptr;
    QLineEdit* length_ = nullptr;
    QLineEdit* volume_ = nullptr;
    GridControl* slopeTable_ = nullptr;
    GridControl* workingFaceTable_ = nullptr;
};
