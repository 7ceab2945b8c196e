// The cable price calculator of the work area: one base price turned into the prices of fifteen
// model designations per section class, by the percentages of a coefficient file. Every change
// of an input recomputes the price grid; there is no compute button. The panel reads its
// controls, calls the cable_price:: functions and shows what they return.
// GUI thread only.
#pragma once

#include <QFont>
#include <vector>

#include "platform/embedded_panel.h"
#include "platform/file_version.h"
#include "pricing/cable_price.h"

class GridControl;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CablePricePanel : public EmbeddedPanel {
    Q_OBJECT
public:
    // Controls carry object names so that tests and tools can find them: "crossLinked",
    // "flameClass", "basePrice", "notice", "coefficientGroup", "choose", "download", "explain",
    // "edit", "coefficientTable", "priceTable".
    explicit CablePricePanel(QWidget* workArea);

    // The file whose coefficients the panel shows.
    QString CoefficientFile() const { return file_; }

    // What "选择" does with the file the user picked: it is brought into dlxs (copied in unless
    // it already lies there) and shown.
    void ChooseCoefficientFile(const QString& chosen);

    // Fills both lists and both grids from the file at `path`.
    void LoadCoefficientFile(const QString& path);

private:
    void UpdateCablePrices();
    void OpenCoefficientDialog();
    void OpenEditor();

    // The coefficient file as read last: the prices are computed from it until the file
    // changes.
    const cable_price::CoefficientFile& ReadCoefficients();

    QString file_;
    file_version::Kept<cable_price::CoefficientFile> coefficientFile_;
    // The texts of the price grid as last written and their widths: a change writes and
    // measures only the cells it moves.
    cable_price::Grid shownPrices_;
    std::vector<int> shownWidths_;  // row by row, in widthsFont_
    QFont widthsFont_;
    QComboBox* crossLinked_ = nullptr;
    QComboBox* flameClass_ = nullptr;
    QLineEdit* basePrice_ = nullptr;
    QLabel* notice_ = nullptr;
    QGroupBox* coefficientGroup_ = nullptr;
    GridControl* coefficients_ = nullptr;
    GridControl* prices_ = nullptr;
};
