/*
 * Shows the supply price of one cable and works it out again as the inputs change. The constructor
 * builds the widgets, writes missing default files and has a pool thread read the price list; the
 * result returns to the GUI thread and runs down a chain: types, models, base price, permitted
 * boxes, supply price. A user's choice enters that chain at its own step. The steps share base_,
 * which belongs to the selected cable, and list_ with listPassword_, which serve until the file or
 * the password changes.
 */
#include "cable_procurement_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/chosen_file.h"
#include "platform/grid_control.h"
#include "platform/ini_file.h"
#include "platform/install_folder.h"
#include "platform/line_breaks.h"
#include "platform/message_box.h"
#include "platform/number_input.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "platform/text_colours.h"
#include "platform/text_line_height.h"
#include "platform/thread_handover.h"

namespace cp = cable_procurement;

namespace {

QCheckBox* Box(const QString& text, const QString& name) {
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    return box;
}

QPushButton* Button(const QString& text, const QString& hint, const QString& name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

// Asked of the settings on each call, which is how CurrentList() notices a changed password.
QString Password() {
    return settings::Value(settings::Key::CipherPassword);
}

// Ticks off and disables, or enables, one property box.
void Allow(QWidget* box, bool on) {
    // The tick has to go as well, because ComputeSupplyPrice() reads ticks without asking whether
    // a box is enabled. Enabling does not bring the tick back. setChecked() emits no clicked(), so
    // the caller must recompute.
    if (!on) {
        // For the flame class, a combo box, the cast gives null and the chosen class is kept.
        if (auto* check = qobject_cast<QCheckBox*>(box)) check->setChecked(false);
    }
    box->setEnabled(on);
}

}  // namespace

CableProcurementPricePanel::CableProcurementPricePanel(QWidget* workArea)
    : EmbeddedPanel(workArea) {
    const cp::Texts texts = cp::PanelTexts();
    // Inputs.
    settingsGroup_ = new QGroupBox(texts.settings);
    settingsGroup_->setObjectName(QStringLiteral("settingsGroup"));
    auto* choose = Button(texts.choose, texts.chooseHint, QStringLiteral("choose"));
    auto* download = Button(texts.download, texts.downloadHint, QStringLiteral("download"));
    selection_ = new QLabel(texts.selection);
    selection_->setObjectName(QStringLiteral("selection"));
    const cp::FirstCable first = cp::DefaultFirstCable();
    types_ = new QComboBox;
    types_->setObjectName(QStringLiteral("typeList"));
    types_->addItem(first.type);
    types_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    models_ = new QComboBox;
    models_->setObjectName(QStringLiteral("modelList"));
    models_->addItem(first.model);
    models_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    copper_ = new QLineEdit(cp::kCopperDefault);
    copper_->setObjectName(QStringLiteral("copper"));
    num::RestrictInput(copper_, num::Input::Decimal);
    copper_->setMinimumWidth(copper_->fontMetrics().horizontalAdvance(u'0') * 10);
    auto* copperLink = new QLabel(texts.copperLink);
    copperLink->setObjectName(QStringLiteral("copperLink"));
    copperLink->setTextFormat(Qt::RichText);

    auto* inputs = new QGridLayout(settingsGroup_);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(choose);
    fileRow->addWidget(download);
    fileRow->addWidget(selection_, 1);
    inputs->addLayout(fileRow, 0, 0, 1, 4);
    inputs->addWidget(new QLabel(texts.type), 1, 0);
    inputs->addWidget(types_, 1, 1, 1, 3, Qt::AlignLeft);
    inputs->addWidget(new QLabel(texts.model), 2, 0);
    inputs->addWidget(models_, 2, 1, 1, 3, Qt::AlignLeft);
    inputs->addWidget(new QLabel(texts.copper), 3, 0);
    auto* copperRow = new QHBoxLayout;
    copperRow->addWidget(copper_);
    copperRow->addWidget(new QLabel(texts.copperUnit));
    copperRow->addSpacing(12);
    copperRow->addWidget(copperLink);
    copperRow->addStretch(1);
    inputs->addLayout(copperRow, 3, 1, 1, 3);
    inputs->setColumnStretch(3, 1);

    // Options and result.
    priceGroup_ = new QGroupBox(texts.price);
    priceGroup_->setObjectName(QStringLiteral("priceGroup"));
    crossLinked_ = Box(texts.crossLinked, QStringLiteral("crossLinked"));
    flame_ = Box(texts.flame, QStringLiteral("flame"));
    flameClass_ = new QComboBox;
    flameClass_->setObjectName(QStringLiteral("flameClass"));
    flameClass_->addItems(cp::FlameClasses());
    flameClass_->setCurrentIndex(flameClass_->findText(cp::DefaultFlameClass()));
    fire_ = Box(texts.fire, QStringLiteral("fire"));
    halogenFree_ = Box(texts.halogenFree, QStringLiteral("halogenFree"));
    irradiated_ = Box(texts.irradiated, QStringLiteral("irradiated"));
    mineral_ = Box(texts.mineral, QStringLiteral("mineral"));
    kv20_ = Box(texts.kv20, QStringLiteral("kv20"));
    auto* options = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{crossLinked_, flame_, flameClass_, fire_,
                                                      halogenFree_, irradiated_, mineral_, kv20_}) {
        options->addWidget(w);
    }
    options->addStretch(1);

    result_ = new GridControl;
    result_->setObjectName(QStringLiteral("resultTable"));
    result_->setRowCount(2);
    result_->setColumnCount(6);
    result_->SetFixedRows(1);
    result_->SetEditable(false);
    for (int c = 0; c < texts.resultHeaders.size(); ++c)
        result_->SetCellText(0, c, texts.resultHeaders[c]);
    result_->SetCellText(1, 4, texts.priceUnit);
    result_->SetAlignment(0, 0, 1, 5, GridControl::kCentre);
    result_->SetWordWrap(0, 0, 1, 5, true);
    result_->SetTextColor(1, 1, 1, 5, colours::kComputed);
    // Without this the header would hold column 0 at its own larger minimum, and the 2 pixels set
    // in FitResultColumns() would have no effect.
    result_->horizontalHeader()->setMinimumSectionSize(2);
    result_->installEventFilter(this);
    const int line = TextLineHeight(result_->font());
    result_->setRowHeight(0, line + 10);
    result_->setRowHeight(1, 2 * line + 8);  // a long type name takes two lines
    result_->setFixedHeight(result_->rowHeight(0) + result_->rowHeight(1) +
                            2 * result_->frameWidth() + 20);

    formula_ = new QLabel;
    formula_->setObjectName(QStringLiteral("formula"));
    // The explanation comes from a contract file; as plain text, a "<" in it is shown and not
    // taken for markup.
    formula_->setTextFormat(Qt::PlainText);
    formula_->setWordWrap(true);
    formula_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    formula_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* formulaArea = new QScrollArea;
    formulaArea->setWidget(formula_);
    formulaArea->setWidgetResizable(true);
    formulaArea->setFrameShape(QFrame::NoFrame);

    auto* priceLayout = new QVBoxLayout(priceGroup_);
    priceLayout->addLayout(options);
    priceLayout->addWidget(result_);
    priceLayout->addWidget(formulaArea, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(25, 10, 25, 10);
    layout->addWidget(settingsGroup_);
    layout->addWidget(priceGroup_, 1);

    // activated() reports only the user's choices, not clear(), addItems() or setCurrentIndex().
    // Code can refill the lists without setting off these slots, but has to call the next step
    // itself.
    connect(types_, &QComboBox::activated, this, &CableProcurementPricePanel::FillModelList);
    connect(models_, &QComboBox::activated, this, &CableProcurementPricePanel::SelectModel);
    connect(flameClass_, &QComboBox::activated, this,
            &CableProcurementPricePanel::ComputeSupplyPrice);
    for (QCheckBox* box : {crossLinked_, flame_, fire_, halogenFree_, irradiated_, kv20_}) {
        connect(box, &QCheckBox::clicked, this, &CableProcurementPricePanel::ComputeSupplyPrice);
    }
    connect(mineral_, &QCheckBox::clicked, this, &CableProcurementPricePanel::OnMineralClicked);
    connect(copper_, &QLineEdit::textChanged, this, &CableProcurementPricePanel::OnCopperChanged);
    connect(choose, &QPushButton::clicked, this, &CableProcurementPricePanel::OpenContractDialog);
    connect(download, &QPushButton::clicked, this, [this] {
        shell::OpenLinkOrSay(this, settings::Value(settings::Key::CableContractDownload));
    });
    connect(copperLink, &QLabel::linkActivated, this, [this] {
        shell::OpenLinkOrSay(this, settings::Value(settings::Key::CopperPricePage));
    });

    contractFile_ = cp::DefaultContractFile();
    listFile_ = install::CablePriceListFile();
    // Both files are put in place before StartLoad(), which takes the period from the contract and
    // lets the worker read the list.
    cp::EnsureContract(contractFile_);
    cp::EnsurePriceList(listFile_, Password());
    StartLoad();
    const cp::Contract contract = CurrentContract();
    selection_->setText(cp::SelectionLabel(contract));
    // A contract whose percentages cannot be used says so once the panel is in place; it
    // gives no price until another contract is chosen.
    if (!contract.unusable.isEmpty()) {
        // The panel is the context of the queued call, so the call is dropped if the panel is
        // destroyed first.
        QMetaObject::invokeMethod(
            this, [this, text = contract.unusable] { SayContractUnusable(text); },
            Qt::QueuedConnection);
    }
}

void CableProcurementPricePanel::SayContractUnusable(const QString& text) {
    msg::Show(this, text, cp::PanelTexts().unusableTitle, msg::Icon::Warning);
}

// Copies path, password and period on the GUI thread, because the worker must not touch the
// panel's members. Both groups stay disabled until FinishLoad(), so that no choice reads the same
// list a second time meanwhile.
void CableProcurementPricePanel::StartLoad() {
    settingsGroup_->setEnabled(false);
    priceGroup_->setEnabled(false);
    setCursor(Qt::WaitCursor);
    const QString list = listFile_;
    const QString password = Password();
    const QString year = CurrentContract().year;
    // The worker only reads files. Its result goes back through the application object and
    // reaches the panel on the GUI thread only if the panel still exists then; a closed panel's
    // result is dropped.
    QPointer<CableProcurementPricePanel> panel(this);
    // The worker only carries the QPointer along and never looks through it, since the panel may
    // be destroyed on the GUI thread in the meantime.
    handover::StartOnPool([panel = std::move(panel), list, password, year]() mutable {
        cp::ListRead read = cp::ReadPriceListVersion(list, password);
        std::optional<QStringList> types;
        // Has to come before `read` is moved into the closure below.
        if (read.list) types = cp::TypeNames(*read.list, year);
        handover::Post(QCoreApplication::instance(),
                       [panel = std::move(panel), password, read = std::move(read),
                        types = std::move(types)]() mutable {
                           if (!panel) return;
                           // The list read here serves every choice until its file changes.
                           panel->list_ = std::move(read);
                           panel->listPassword_ = password;
                           // list_ and listPassword_ must be set by now: FillModelList() asks
                           // CurrentList(), which would otherwise read the file again, this time
                           // on the GUI thread.
                           panel->FinishLoad(types);
                       });
    });
}

// Switching contracts takes no more than a new path in contractFile_, which the next call passes
// on.
const cp::Contract& CableProcurementPricePanel::CurrentContract() {
    return contract_.Get(contractFile_, cp::ReadContract);
}

// Reads the list again, on the calling thread, when the password or the file differs from the last
// read, and otherwise hands out what is held. The reference points into list_, so a later call
// that rereads changes what it refers to. It is nullopt after a failed read, which callers must
// allow for.
const std::optional<cp::PriceList>& CableProcurementPricePanel::CurrentList() {
    const QString password = Password();
    if (password != listPassword_ || !file_version::Current(list_.version, listFile_)) {
        list_ = cp::ReadPriceListVersion(listFile_, password);
        listPassword_ = password;
    }
    return list_.list;
}

void CableProcurementPricePanel::FinishLoad(const std::optional<QStringList>& types) {
    // An unreadable list leaves the lists as they are; the price then says why it is missing.
    if (types) {
        types_->clear();
        types_->addItems(*types);
    }
    types_->setCurrentIndex(0);
    FillModelList();
    settingsGroup_->setEnabled(true);
    priceGroup_->setEnabled(true);
    unsetCursor();
    // A change of contract comes through here too, but the signal is sent only once.
    if (!loaded_) {
        loaded_ = true;
        emit PriceListLoaded();
    }
}

void CableProcurementPricePanel::FillModelList() {
    const auto& list = CurrentList();
    if (list) {
        models_->clear();
        models_->addItems(cp::Models(*list, CurrentContract().year, types_->currentText()));
    }
    // Matters most when the list is unreadable: the old entries then stay, and the choice goes
    // back to the first.
    models_->setCurrentIndex(0);
    SelectModel();
}

// The order counts: base price, then boxes, then supply price. Allow() may clear a tick that the
// previous cable permitted, and a price computed earlier would still include its percentage.
void CableProcurementPricePanel::SelectModel() {
    const QString model = models_->currentText();
    base_ = cp::FindBasePrice(CurrentList(), CurrentContract().year, types_->currentText(), model);
    // With 8.7/10KV YJV22 3×95 the 20KV box opens and 交联 closes; with 0.6/1KV VV 3×95 it is the
    // other way round, unless mineral insulation is ticked.
    Allow(kv20_, cp::Kv20Enabled(model));
    Allow(crossLinked_, cp::CrossLinkedEnabled(model, mineral_->isChecked()));
    ComputeSupplyPrice();
}

// Uses base_ as SelectModel() left it, so a new type or model must go through there first, while a
// tick or a new copper price can come straight here.
void CableProcurementPricePanel::ComputeSupplyPrice() {
    cp::Properties p;
    p.crossLinked = crossLinked_->isChecked();
    p.flame = flame_->isChecked();
    p.flameClass = flameClass_->currentText();
    p.fire = fire_->isChecked();
    p.halogenFree = halogenFree_->isChecked();
    p.irradiated = irradiated_->isChecked();
    p.mineral = mineral_->isChecked();
    p.kv20 = kv20_->isChecked();
    // For the first default cable with nothing ticked, K = 152.87 x 0.875 = 133.76, and at copper
    // 49470 V = 133.76 x 1.06093 = 141.91.
    const cp::Supply s = cp::ComputeSupplyPrice(CurrentContract(), base_, p, types_->currentText(),
                                                models_->currentText(), copper_->text());
    formula_->setText(linebreaks::CrLfToLf(s.formula));
    result_->SetCellText(1, 5, QString());
    result_->SetCellText(1, 1, s.name);
    result_->SetCellText(1, 2, s.model);
    result_->SetCellText(1, 3, s.price);
    result_->SetCellText(1, 5, s.remark);
    result_->setCurrentCell(1, 3);
    FitResultColumns();
}

void CableProcurementPricePanel::FitResultColumns() {
    // Model, price, unit and remark as wide as their texts; the name on at most two lines and
    // otherwise whatever width is left. A narrow grid scrolls sideways rather than cut a digit.
    const QFontMetrics metrics(result_->font());
    auto widest = [&](int column) {
        return std::max(metrics.horizontalAdvance(result_->CellText(0, column)),
                        metrics.horizontalAdvance(result_->CellText(1, column))) +
               16;
    };
    result_->setColumnWidth(0, 2);
    int used = 2;
    for (int c = 2; c < result_->columnCount(); ++c) {
        result_->setColumnWidth(c, widest(c));
        // Read back rather than taken from widest(), because the header may not grant the width
        // asked for.
        used += result_->columnWidth(c);
    }
    // Half the name's length plus some slack for an uneven break. A name 300 pixels long needs
    // 174: in a viewport of 800 with 400 used it gets 400, but in one of 500 it keeps 174 and the
    // grid scrolls.
    const int twoLines = metrics.horizontalAdvance(result_->CellText(1, 1)) / 2 + 24;
    result_->setColumnWidth(1, std::max(twoLines, result_->viewport()->width() - used));
}

// The name column fills the width left over, so it has to be fitted again when the grid is
// resized. The event is passed on for the grid to handle.
bool CableProcurementPricePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == result_ && event->type() == QEvent::Resize) FitResultColumns();
    return EmbeddedPanel::eventFilter(watched, event);
}

// The contract's mineral percentage already contains flame class A, fire resistance and the
// halogen-free property: for 50~120mm2 in the default contract, 48 = 23 + 5 + 17 - 2 + 5. Ticks
// left in those boxes would be counted twice, so they are cleared and closed. Unticking mineral
// opens the boxes again, without their former ticks.
void CableProcurementPricePanel::OnMineralClicked() {
    const bool mineral = mineral_->isChecked();
    for (QWidget* box :
         std::initializer_list<QWidget*>{flame_, fire_, halogenFree_, irradiated_, flameClass_}) {
        Allow(box, !mineral);
    }
    // The model counts here too: a YJV cable keeps this box closed even after mineral is unticked.
    Allow(crossLinked_, cp::CrossLinkedEnabled(models_->currentText(), mineral));
    ComputeSupplyPrice();
}

// Runs on each change of the text, typed or set in code. With the default cap of 65753, typing
// 70000 raises no question up to 7000; the last digit brings the box.
void CableProcurementPricePanel::OnCopperChanged() {
    if (!resettingCopper_) {
        if (const auto message = cp::CheckCopperCap(copper_->text(), CurrentContract())) {
            msg::Show(this, *message);
            // The reset value is not checked again: a contract whose cap it reaches as well
            // would otherwise never stop asking. The price then says why it is missing.
            resettingCopper_ = true;
            // setText() emits textChanged() when the text differs, so this slot runs again inside
            // the call, skips the check because of the flag and computes the price for the
            // default.
            copper_->setText(cp::kCopperDefault);
            resettingCopper_ = false;
            return;
        }
    }
    ComputeSupplyPrice();
}

// The percentages are checked before the file is brought in, so a refused contract changes neither
// contractFile_ nor the price shown.
void CableProcurementPricePanel::ChooseContractFile(const QString& chosen) {
    // A file that cannot be read is said so, and the contract in use stays.
    QString reason = ini::UnusableReason(chosen);
    if (reason.isEmpty()) {
        // A contract whose percentages cannot be used is refused as well.
        if (const QString unusable = cp::ReadContract(chosen).unusable; !unusable.isEmpty()) {
            SayContractUnusable(unusable);
            return;
        }
    }
    const QString copied = chosen_file::BringIn(this, chosen, install::CablePriceFolder(), reason);
    if (copied.isEmpty()) return;
    contractFile_ = copied;
    selection_->setText(cp::SelectionLabel(CurrentContract()));
    const auto& list = CurrentList();
    // The new contract may name another period, so the types are picked again for it. Without a
    // readable list the old entries stay, and FinishLoad() still recomputes with the new contract.
    FinishLoad(list ? std::optional(cp::TypeNames(*list, CurrentContract().year)) : std::nullopt);
}

void CableProcurementPricePanel::OpenContractDialog() {
    const cp::Texts texts = cp::PanelTexts();
    const QString chosen = QFileDialog::getOpenFileName(
        this, texts.chooseTitle, cp::DefaultContractFile(), texts.chooseFilter);
    if (!chosen.isEmpty()) ChooseContractFile(chosen);
}
