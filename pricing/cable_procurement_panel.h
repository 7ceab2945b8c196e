// The procurement price calculator of the work area: a cable picked from the price list, its
// properties ticked, the copper price at supply typed in; the supply price per metre and the
// formula it came from are shown. The list is first loaded on a worker thread; the panel reads
// its controls, calls the cable_procurement:: functions and shows what they return.
// GUI thread only (the loader's thread never touches the panel).
#pragma once

#include <QStringList>
#include <optional>

#include "platform/embedded_panel.h"
#include "platform/file_version.h"
#include "pricing/cable_procurement.h"

class GridControl;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class CableProcurementPricePanel : public EmbeddedPanel {
    Q_OBJECT
public:
    // Controls carry object names: "settingsGroup", "priceGroup", "choose", "download",
    // "selection", "typeList", "modelList", "copper", "copperLink", "crossLinked", "flame",
    // "flameClass", "fire", "halogenFree", "irradiated", "mineral", "kv20", "resultTable",
    // "formula".
    explicit CableProcurementPricePanel(QWidget* workArea);

    // The contract file in use.
    QString ContractFile() const { return contractFile_; }
    // True once the first load has been handed over (the inputs are enabled then).
    bool Loaded() const { return loaded_; }

    // What "选择" does with the file the user picked: brought into dlzcj unless it lies there,
    // then the list is loaded again for its year. A contract whose percentages cannot be used
    // is refused with a message, and the one in use stays.
    void ChooseContractFile(const QString& chosen);

signals:
    // The first load has been handed over and shown.
    void PriceListLoaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StartLoad();
    // The message that a contract's percentages cannot be used (`text` names the first).
    void SayContractUnusable(const QString& text);
    void FinishLoad(const std::optional<QStringList>& types);
    // The price list, read again only when its file has changed since it was last read.
    const std::optional<cable_procurement::PriceList>& CurrentList();
    // The contract in use, read again only when its file has changed since it was last read.
    const cable_procurement::Contract& CurrentContract();
    void FillModelList();
    void SelectModel();
    void ComputeSupplyPrice();
    void OnMineralClicked();
    void OnCopperChanged();
    void OpenContractDialog();
    void FitResultColumns();

    QString contractFile_;
    file_version::Kept<cable_procurement::Contract> contract_;
    QString listFile_;
    cable_procurement::ListRead list_;
    QString listPassword_;  // the password list_ was deciphered with
    cable_procurement::BasePrice base_;
    bool loaded_ = false;
    bool resettingCopper_ = false;

    QGroupBox* settingsGroup_ = nullptr;
    QGroupBox* priceGroup_ = nullptr;
    QLabel* selection_ = nullptr;
    QComboBox* types_ = nullptr;
    QComboBox* models_ = nullptr;
    QLineEdit* copper_ = nullptr;
    QCheckBox* crossLinked_ = nullptr;
    QCheckBox* flame_ = nullptr;
    QComboBox* flameClass_ = nullptr;
    QCheckBox* fire_ = nullptr;
    QCheckBox* halogenFree_ = nullptr;
    QCheckBox* irradiated_ = nullptr;
    QCheckBox* mineral_ = nullptr;
    QCheckBox* kv20_ = nullptr;
    GridControl* result_ = nullptr;
    QLabel* formula_ = nullptr;
};
