// The ventilation component calculator of the work area: prices of air outlets, dampers,
// silencers and plenum boxes from a ventilation price file, for a shape and up to three
// dimensions. The panel reads its boxes and grid, calls the hvac_component:: functions and shows
// what they return; the files are hvac_price_file:: business.
// GUI thread only.
#pragma once

#include <array>

#include "platform/embedded_panel.h"
#include "pricing/hvac_component.h"

class GridControl;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class HvacComponentPanel : public EmbeddedPanel {
    Q_OBJECT
public:
    // Starts on the default price file of the install folder, writing it there when it is
    // missing. Controls carry object names so that tests and tools can find them: "choose",
    // "download", "settings", "notes", "fileLabel", "shape", "first", "second", "third" (with
    // "firstLabel" ... and "thirdUnit"), "compute", "priceGrid".
    explicit HvacComponentPanel(QWidget* workArea);

    // The price file whose rows the grid shows.
    QString PriceFile() const { return priceFile_; }
    // Fills the grid, the coefficients, the notes and the file label from the price file at
    // `path`. A file that cannot be read or parsed leaves the grid's rows empty, says why (a
    // missing file silently), and the label says that the file cannot be read; coefficients
    // and notes stay.
    void LoadHvacPriceFile(const QString& path);
    // What choosing `chosen` in the open-file dialog does: a file from elsewhere is copied into
    // the price folder first (asking before a file of its name with other content is
    // replaced), then shown. A file that cannot be used is said so and changes nothing.
    void UsePriceFile(const QString& chosen);
    // The folder of the program's price files.
    static QString PriceFolder();

private:
    void OnShapeChosen(int index);
    void ComputeHvacPrices();
    void ChoosePriceFile();
    void OpenDownloadPage();
    void EditBasePrices();
    void ShowNotes();
    void PrepareGrid();
    void ClearRows();
    void ShowPriceFile(const hvac_price_file::PriceFile& file);
    void ClearResults();
    // Widens a result column whose texts would not show whole at its design width.
    void FitResultColumn(int column);

    QString priceFile_;
    hvac_component::Coefficients coefficients_;
    QString notes_;

    QGroupBox* group_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    QComboBox* shape_ = nullptr;
    std::array<QLabel*, 3> labels_{};
    std::array<QLineEdit*, 3> boxes_{};
    std::array<QLabel*, 3> units_{};
    GridControl* grid_ = nullptr;
};
