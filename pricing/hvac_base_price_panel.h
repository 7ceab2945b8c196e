// The base price editor of ventilation price files, a modal dialog of the ventilation component
// calculator: the file's display name, its component rows, its three material coefficients and
// its notes, locked until the user unlocks editing, saved as <name>.json in the price folder.
// The dialog reads its controls, calls the hvac_base_price:: functions and shows what they
// return; it never reaches into its opener, which asks PriceFile() when the dialog has closed.
// GUI thread only.
#pragma once

#include <QDialog>
#include <array>

class GridControl;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

class HvacBasePricePanel : public QDialog {
    Q_OBJECT
public:
    // Opens on the price file at `priceFile`; saves go into `priceFolder`. Controls carry object
    // names so that tests and tools can find them: "unlock", "name", "aluminium", "steel",
    // "galvanised", "save", "priceGrid", "notes".
    HvacBasePricePanel(const QString& priceFile, const QString& priceFolder,
                       QWidget* parent = nullptr);

    // The current price file: the one opened, or the last one a save really wrote.
    QString PriceFile() const { return priceFile_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadPriceFile();
    // Gives the type and formula columns what the grid's width leaves them, up to their
    // usual width.
    void FitTextColumns();
    void SetUnlocked(bool on);
    void OnCoefficientChanged(int which);
    void Save();

    QString priceFile_;
    QString priceFolder_;
    QCheckBox* unlock_ = nullptr;
    QLineEdit* name_ = nullptr;
    std::array<QLineEdit*, 3> coefficients_{};
    QPushButton* save_ = nullptr;
    GridControl* grid_ = nullptr;
    QTextEdit* notes_ = nullptr;
    int textColumnWidth_ = 0;  // what FitTextColumns last gave the type and formula columns
};
