// The brick cable handhole calculator: the ten work quantities of a small rectangular brick
// handhole of the national cable-well atlas, recomputed at every change of an input. No
// launcher item opens it; the host sizes and closes it like every embedded panel.
// GUI thread only.
#pragma once

#include <array>

#include "platform/embedded_panel.h"
#include "quantity/brick_handhole.h"

class QComboBox;
class QGroupBox;
class QLineEdit;

class BrickHandholePanel : public EmbeddedPanel {
    Q_OBJECT
public:
    // Controls carry object names so that tests and tools can find them: "innerLength",
    // "innerWidth", "clearHeight", "wallThickness", "coverType", "result1" ... "result10",
    // "settingsGroup", "quantitiesGroup", "planDrawing", "sectionDrawing".
    explicit BrickHandholePanel(QWidget* workArea);

protected:
    void LayOutControls(int w, int h) override;

private:
    void OnDimensionChanged(QLineEdit* box);
    void ComputeHandholeQuantities();

    QLineEdit* length_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* height_ = nullptr;
    QComboBox* wall_ = nullptr;
    QComboBox* cover_ = nullptr;
    QGroupBox* settings_ = nullptr;
    QGroupBox* quantities_ = nullptr;
    std::array<QLineEdit*, brick_handhole::kResultCount> results_{};
};
