/*
 * Shows one ventilation price file in a dialog and saves it under the name in the name box. The
 * constructor builds the controls, loads the file, locks everything and only then connects the
 * signals, so loading does not set off the reactions meant for the user's edits. From then on a
 * changed coefficient rewrites its figure in the notes, and a changed grid width refits the two
 * wrapping text columns. Saving gathers the texts from the controls, has them checked, writes the
 * file and reports the outcome. The controls hold the edited data; there is no second copy to keep
 * in step.
 */
#include "hvac_base_price_panel.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/grid_control.h"
#include "platform/message_box.h"
#include "platform/number_input.h"
#include "pricing/hvac_base_price.h"
#include "pricing/hvac_price_file.h"

namespace {

// The editor keeps the size it has always had; its grid and notes take what the window gives.
constexpr int kWidth = 750;
constexpr int kHeight = 630;
// The widths add up to 700, which leaves room for the frame in a window 750 wide. The type
// column's 180 is also the upper limit FitTextColumns applies to both text columns, so the formula
// column should keep the same value.
constexpr std::array<int, hvac_base_price::kGridColumns> kColumnWidths = {40,  180, 80, 60,
                                                                          180, 80,  80};
// The type and formula columns wrap their texts: when the grid widens another column for a
// long word (an actuator such as "WSDj-K/WSDj-FK"), they give up the width, so that every
// column stays in view. They never go below this.
constexpr int kTypeColumn = 1;
constexpr int kFormulaColumn = 4;
constexpr int kLeastTextColumnWidth = 100;

}  // namespace

HvacBasePricePanel::HvacBasePricePanel(const QString& priceFile, const QString& priceFolder,
                                       QWidget* parent)
    : QDialog(parent), priceFile_(priceFile), priceFolder_(priceFolder) {
    const hvac_base_price::Texts texts = hvac_base_price::EditorTexts();
    setWindowTitle(texts.caption);
    resize(kWidth, kHeight);

    unlock_ = new QCheckBox(texts.unlock, this);
    unlock_->setObjectName(QStringLiteral("unlock"));
    auto* nameLabel = new QLabel(texts.nameLabel, this);
    name_ = new QLineEdit(texts.designName, this);
    name_->setObjectName(QStringLiteral("name"));
    nameLabel->setBuddy(name_);

    auto* group = new QGroupBox(texts.coefficientGroup, this);
    // Index 0, 1 and 2 mean the same coefficient here, in the labels, in the Coefficient enum and
    // in SaveProblem::index; a new order has to be made in all of them.
    const char* names[3] = {"aluminium", "steel", "galvanised"};
    auto* groupLayout = new QHBoxLayout(group);
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(texts.coefficientLabels[i], group);
        coefficients_[i] = new QLineEdit(group);
        coefficients_[i]->setObjectName(QString::fromLatin1(names[i]));
        label->setBuddy(coefficients_[i]);
        groupLayout->addWidget(label);
        groupLayout->addWidget(coefficients_[i], 1);
        groupLayout->addSpacing(10);
    }
    // The galvanised-sheet box has always taken any text; the save checks it like the others.
    num::RestrictInput(coefficients_[0], num::Input::Decimal, num::Holder::Single);
    num::RestrictInput(coefficients_[1], num::Input::Decimal, num::Holder::Single);
    save_ = new QPushButton(texts.save, group);
    save_->setObjectName(QStringLiteral("save"));
    save_->setToolTip(texts.saveHint);
    groupLayout->addStretch(1);
    groupLayout->addWidget(save_);

    grid_ = new GridControl(this);
    grid_->setObjectName(QStringLiteral("priceGrid"));
    notes_ = new QTextEdit(this);
    notes_->setObjectName(QStringLiteral("notes"));
    // Pasted text loses its formatting, which a save through toPlainText would drop anyway.
    notes_->setAcceptRichText(false);

    auto* top = new QHBoxLayout;
    top->addWidget(unlock_);
    top->addSpacing(20);
    top->addWidget(nameLabel);
    top->addWidget(name_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(group);
    layout->addWidget(grid_, 3);
    layout->addWidget(notes_, 1);

    // Runs before the textChanged connections below, so the notes appear as the file has them,
    // even if a figure they quote differs from its coefficient box.
    LoadPriceFile();
    SetUnlocked(false);

    // Queued: the grid widens its columns in passes of its own, which must end first.
    grid_->viewport()->installEventFilter(this);
    connect(
        grid_->horizontalHeader(), &QHeaderView::sectionResized, this,
        [this](int column) {
            // FitTextColumns resizes the type and formula columns itself; reacting to those two
            // would make each fit call for another.
            if (column != kTypeColumn && column != kFormulaColumn) FitTextColumns();
        },
        Qt::QueuedConnection);

    for (int i = 0; i < 3; ++i) {
        connect(coefficients_[i], &QLineEdit::textChanged, this,
                [this, i] { OnCoefficientChanged(i); });
    }
    // clicked comes from the user's action, not from setChecked. Clearing the box again only locks
    // the controls: edits already made stay in them, and the file is not read again.
    connect(unlock_, &QCheckBox::clicked, this, [this](bool on) {
        SetUnlocked(on);
        if (!on) return;
        const hvac_base_price::Texts t = hvac_base_price::EditorTexts();
        msg::Show(this, t.unlockText, t.unlockTitle, msg::Icon::Information);
    });
    connect(save_, &QPushButton::clicked, this, &HvacBasePricePanel::Save);
}

void HvacBasePricePanel::LoadPriceFile() {
    GridControl& g = *grid_;
    g.setColumnCount(hvac_base_price::kGridColumns);
    // One header row and one row below it, which is what remains when the file cannot be read; the
    // name box then keeps its design name.
    g.setRowCount(2);
    g.SetFixedRows(1);
    g.SetFixedColumns(1);
    const QStringList headers = hvac_base_price::GridHeaders();
    for (int c = 0; c < hvac_base_price::kGridColumns; ++c) g.SetCellText(0, c, headers[c]);

    if (const auto file = hvac_price_file::ReadHvacPriceFile(priceFile_)) {
        const int n = int(file->rows.size());
        g.setRowCount(n + 1);
        for (int r = 1; r <= n; ++r) {
            // Grid row r shows rows[r - 1], because row 0 is the header.
            const auto cells = hvac_base_price::GridRowCells(r, file->rows[r - 1]);
            for (int c = 0; c < hvac_base_price::kGridColumns; ++c) g.SetCellText(r, c, cells[c]);
        }
        coefficients_[0]->setText(file->coefficients.aluminium);
        coefficients_[1]->setText(file->coefficients.steel);
        coefficients_[2]->setText(file->coefficients.galvanised);
        name_->setText(file->name);
        notes_->setPlainText(file->notes);
    }

    const int lastRow = g.rowCount() - 1;
    const int lastColumn = hvac_base_price::kGridColumns - 1;
    // Widths and word wrap are set before the row heights are worked out, since the number of
    // lines a wrapped text needs depends on both.
    for (int c = 0; c <= lastColumn; ++c) g.setColumnWidth(c, kColumnWidths[c]);
    g.SetWordWrap(0, 0, lastRow, lastColumn, true);
    g.SetAlignment(0, 0, lastRow, lastColumn, GridControl::kCentre);
    g.resizeRowsToContents();
}

bool HvacBasePricePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport() && event->type() == QEvent::Resize) {
        // Queued like the header's signal, so the fit measures the grid after the current event
        // has been dealt with. The event itself is passed on, not swallowed.
        QMetaObject::invokeMethod(this, &HvacBasePricePanel::FitTextColumns, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

void HvacBasePricePanel::FitTextColumns() {
    int others = 0;
    for (int c = 0; c < grid_->columnCount(); ++c) {
        if (c != kTypeColumn && c != kFormulaColumn) others += grid_->columnWidth(c);
    }
    // The other five columns start at 340 together. A viewport of 640 leaves (640 - 340) / 2 = 150
    // for each text column; one of 500 would leave 80, which is raised to 100, and the grid is
    // then wider than its view.
    const int share = (grid_->viewport()->width() - others) / 2;
    const int width = std::clamp(share, kLeastTextColumnWidth, kColumnWidths[kTypeColumn]);
    // Several resizes can queue several calls; those that arrive at the same width stop here.
    if (width == textColumnWidth_) return;
    textColumnWidth_ = width;
    grid_->setColumnWidth(kTypeColumn, width);
    grid_->setColumnWidth(kFormulaColumn, width);
}

// The constructor calls this with false to match the check box, which starts unchecked. The check
// box itself is left out, or the dialog could not be unlocked again.
void HvacBasePricePanel::SetUnlocked(bool on) {
    save_->setEnabled(on);
    name_->setEnabled(on);
    for (QLineEdit* box : coefficients_) box->setEnabled(on);
    grid_->SetEditable(on);
    notes_->setReadOnly(!on);
}

void HvacBasePricePanel::OnCoefficientChanged(int which) {
    const QString updated = hvac_base_price::UpdateNotes(
        notes_->toPlainText(), hvac_base_price::Coefficient(which), coefficients_[which]->text());
    // setPlainText discards the undo history and moves the cursor, so it is called only when a
    // quoted figure really changed.
    if (updated != notes_->toPlainText()) notes_->setPlainText(updated);
}

// Works in two stages: the first bad value ends the save with its box or cell selected, and only
// values that pass are collected into a file.
void HvacBasePricePanel::Save() {
    const std::array<QString, 3> coefficients = {coefficients_[0]->text(), coefficients_[1]->text(),
                                                 coefficients_[2]->text()};
    std::vector<QString> unitPrices;
    // Starts below the header row, in grid order, so that the row number CheckBeforeSave reports
    // can be used directly as a grid row.
    for (int r = 1; r < grid_->rowCount(); ++r) {
        unitPrices.push_back(grid_->CellText(r, hvac_base_price::kUnitPriceColumn));
    }
    if (const auto problem = hvac_base_price::CheckBeforeSave(coefficients, unitPrices)) {
        msg::Show(this, problem->text, problem->title, msg::Icon::Error);
        if (problem->where == hvac_base_price::SaveProblem::Where::Coefficient) {
            coefficients_[problem->index]->setFocus();
        } else {
            grid_->setCurrentCell(problem->index, hvac_base_price::kUnitPriceColumn);
        }
        return;
    }

    hvac_price_file::PriceFile file;
    file.name = name_->text();
    for (int r = 1; r < grid_->rowCount(); ++r) {
        std::array<QString, hvac_base_price::kGridColumns> cells;
        for (int c = 0; c < hvac_base_price::kGridColumns; ++c) cells[c] = grid_->CellText(r, c);
        file.rows.push_back(hvac_base_price::RowFromCells(cells));
    }
    file.coefficients = {coefficients[0], coefficients[1], coefficients[2]};
    // The notes box gives its line breaks as LF; the conversion restores the CR LF that the price
    // files keep.
    file.notes = hvac_base_price::NotesForFile(notes_->toPlainText());

    const hvac_base_price::SaveResult result =
        hvac_base_price::SaveHvacPriceFile(priceFolder_, file);
    // The current file changes only once the new one is really there.
    if (result.saved) priceFile_ = result.path;
    // The dialog stays open after success and failure alike, so a refused name or character can be
    // corrected and the save repeated.
    msg::Show(this, result.text, result.title,
              result.error ? msg::Icon::Error : msg::Icon::Information);
}
