/*
 * Shows the rows of a ventilation price file in a grid and prices them for the shape and
 * dimensions the user enters, leaving the arithmetic to the hvac_component functions. A file
 * reaches the grid through LoadHvacPriceFile or UsePriceFile, and both end in ShowPriceFile, which
 * also keeps the coefficients and notes. The grid's cells are the working store: a computation
 * reads its row inputs back from them and writes its results beside them. Loading a file or
 * choosing another shape empties the result columns, so a price on show belongs to the current
 * file and shape.
 */
#include "hvac_component_panel.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/atomic_file.h"
#include "platform/chosen_file.h"
#include "platform/grid_control.h"
#include "platform/install_folder.h"
#include "platform/install_paths.h"
#include "platform/message_box.h"
#include "platform/number_input.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "platform/text_colours.h"
#include "pricing/hvac_base_price_panel.h"
#include "pricing/hvac_price_file.h"

namespace {

using hvac_component::Column;

// The price grid's column widths as the price files have always been shown.
constexpr std::array<int, hvac_component::kGridColumns> kColumnWidths = {40, 180, 80, 60, 180,
                                                                         80, 120, 60, 50, 120};

QPushButton* Button(QWidget* parent, const QString& name, const QString& text,
                    const QString& hint) {
    // The parent widget owns the button. The object name is what lets it be found from outside,
    // since most buttons are kept in no member.
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

QLabel* Label(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// A hidden control keeps its place, so that the compute button stays where it is whatever the
// shape.
void KeepPlaceWhenHidden(QWidget* w) {
    // sizePolicy() returns a copy, so the changed policy has to be set back to take effect.
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

}  // namespace

// Builds the controls in the state OnShapeChosen would give for the square shape, then connects
// the signals, then loads the default price file. The grid must have its columns and headers
// before that load writes into it.
HvacComponentPanel::HvacComponentPanel(QWidget* workArea) : EmbeddedPanel(workArea) {
    const hvac_component::Texts texts = hvac_component::PanelTexts();
    priceFile_ =
        QDir(PriceFolder()).filePath(QString::fromUtf16(hvac_price_file::kDefaultFileName));

    group_ = new QGroupBox(texts.group, this);
    auto* choose = Button(group_, QStringLiteral("choose"), texts.choose, texts.chooseHint);
    auto* download = Button(group_, QStringLiteral("download"), texts.download, texts.downloadHint);
    auto* settings = Button(group_, QStringLiteral("settings"), texts.settings, texts.settingsHint);
    auto* notes = Button(group_, QStringLiteral("notes"), texts.notes, QString());
    fileLabel_ = Label(group_, QStringLiteral("fileLabel"), QString());
    fileLabel_->setWordWrap(true);

    auto* shapeLabel = Label(group_, QStringLiteral("shapeLabel"), texts.shape);
    shape_ = new QComboBox(group_);
    shape_->setObjectName(QStringLiteral("shape"));
    shape_->addItems(hvac_component::ShapeNames());
    shapeLabel->setBuddy(shape_);

    // Square is the first item of the shape list and so the one selected at the start. Its labels
    // leave the third one open, which is why that text comes from InitialThirdLabel.
    const hvac_component::DimensionLabels initial =
        hvac_component::LabelsOf(hvac_component::Shape::Square);
    const QString initialLabels[3] = {initial.first, initial.second,
                                      hvac_component::InitialThirdLabel()};
    const char* names[3] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i) {
        const QString name = QString::fromLatin1(names[i]);
        labels_[i] = Label(group_, name + QStringLiteral("Label"), initialLabels[i]);
        boxes_[i] = new QLineEdit(hvac_component::kDimensionDefault, group_);
        boxes_[i]->setObjectName(name);
        // The dimensions are held in single precision.
        num::RestrictInput(boxes_[i], num::Input::Decimal, num::Holder::Single);
        labels_[i]->setBuddy(boxes_[i]);
        units_[i] = Label(group_, name + QStringLiteral("Unit"), texts.unit);
    }
    auto* compute = Button(group_, QStringLiteral("compute"), texts.compute, texts.computeHint);
    for (QWidget* w : {static_cast<QWidget*>(labels_[2]), static_cast<QWidget*>(boxes_[2]),
                       static_cast<QWidget*>(units_[2])}) {
        KeepPlaceWhenHidden(w);
        w->hide();
    }

    // The group: the file buttons and the file's name on the first line; below them the shape
    // and the dimensions, the third one under the first with the compute button after it. The
    // dimension boxes share what the window gives beyond their natural size.
    auto* files = new QHBoxLayout;
    for (QWidget* w : {choose, download, settings, notes}) files->addWidget(w);
    files->addSpacing(8);
    files->addWidget(fileLabel_, 1);
    auto* inputs = new QGridLayout;
    inputs->setHorizontalSpacing(4);
    inputs->addWidget(shapeLabel, 0, 0);
    inputs->addWidget(shape_, 0, 1);
    inputs->setColumnMinimumWidth(2, 12);
    // A label, its box and its unit take three neighbouring columns: the first and third
    // dimensions use columns 3 to 5, the second 7 to 9. Columns 2 and 6 are the gaps, and the
    // stretch goes to the box columns 4 and 8.
    const int places[3][2] = {{0, 3}, {0, 7}, {1, 3}};  // row, first column of label-box-unit
    for (int i = 0; i < 3; ++i) {
        const auto [row, column] = places[i];
        inputs->addWidget(labels_[i], row, column);
        inputs->addWidget(boxes_[i], row, column + 1);
        inputs->addWidget(units_[i], row, column + 2);
        inputs->setColumnStretch(column + 1, 1);
    }
    inputs->setColumnMinimumWidth(6, 12);
    inputs->addWidget(compute, 1, 7, 1, 2, Qt::AlignLeft);
    auto* groupLayout = new QVBoxLayout(group_);
    groupLayout->addLayout(files);
    groupLayout->addLayout(inputs);

    grid_ = new GridControl(this);
    grid_->setObjectName(QStringLiteral("priceGrid"));

    // The group and the grid below it, as wide as each other, 25 pixels in from either side.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(25, 10, 25, 25);
    layout->setSpacing(5);
    layout->addWidget(group_);
    layout->addWidget(grid_, 1);

    // Connected after the list was filled: adding items to an empty combo box selects the first
    // one and emits currentIndexChanged, which would run OnShapeChosen while grid_ was not yet
    // created.
    connect(shape_, &QComboBox::currentIndexChanged, this, &HvacComponentPanel::OnShapeChosen);
    connect(compute, &QPushButton::clicked, this, &HvacComponentPanel::ComputeHvacPrices);
    connect(choose, &QPushButton::clicked, this, &HvacComponentPanel::ChoosePriceFile);
    connect(download, &QPushButton::clicked, this, &HvacComponentPanel::OpenDownloadPage);
    connect(settings, &QPushButton::clicked, this, &HvacComponentPanel::EditBasePrices);
    connect(notes, &QPushButton::clicked, this, &HvacComponentPanel::ShowNotes);

    // The default file is written when it is missing and left alone otherwise, so prices the user
    // saved under that name survive. The result of the write is not looked at; if it failed, the
    // load below shows the unreadable label.
    if (!QFileInfo::exists(priceFile_)) {
        atomic_file::Write(priceFile_, hvac_price_file::DefaultPriceFileBytes());
    }
    PrepareGrid();
    LoadHvacPriceFile(priceFile_);
}

// The default file, the file dialog, the copies of chosen files and the editor's saves take their
// folder from here, so they stay together.
QString HvacComponentPanel::PriceFolder() {
    return paths::InInstallDir(QString::fromUtf16(install::kHvacPriceFolder));
}

// Sets what stays the same from one price file to the next: headers, column widths and the look of
// the cells. Runs once, before the first load, because the ranges below are taken from the current
// row count.
void HvacComponentPanel::PrepareGrid() {
    GridControl& g = *grid_;
    g.setRowCount(hvac_component::kInitialGridRows);
    g.setColumnCount(hvac_component::kGridColumns);
    g.SetFixedRows(1);
    g.SetFixedColumns(1);
    g.SetEditable(false);
    const QStringList headers = hvac_component::GridHeaders();
    for (int c = 0; c < hvac_component::kGridColumns; ++c) {
        g.SetCellText(0, c, headers[c]);
        g.setColumnWidth(c, kColumnWidths[c]);
    }
    // The look is set on the rows the grid has now; rows a longer file adds later keep the
    // grid's plain look.
    const int last = g.rowCount() - 1;
    g.SetWordWrap(0, 0, last, hvac_component::kGridColumns - 1, true);
    g.SetAlignment(0, 0, last, hvac_component::kGridColumns - 1, GridControl::kCentre);
    // The colour starts at row 1, so the headers of the two price columns keep theirs.
    g.SetTextColor(1, Column::kPrice, last, Column::kPrice, colours::kComputed);
    g.SetTextColor(1, Column::kPriceWithActuator, last, Column::kPriceWithActuator,
                   colours::kComputed);
}

// Empties the texts below the header, row numbers included, but keeps the row count. If the load
// that follows fails, the rows stay blank, and blank formulas match no shape, so a computation
// prices nothing.
void HvacComponentPanel::ClearRows() {
    for (int r = 1; r < grid_->rowCount(); ++r) {
        for (int c = 0; c < grid_->columnCount(); ++c) grid_->SetCellText(r, c, QString());
    }
}

// Makes the file the one on show. The grid gets one row more than the file for the header, so
// file.rows[r - 1] belongs in grid row r.
void HvacComponentPanel::ShowPriceFile(const hvac_price_file::PriceFile& file) {
    const int n = int(file.rows.size());
    grid_->setRowCount(n + 1);
    for (int r = 1; r <= n; ++r) {
        const auto cells = hvac_component::GridRowCells(r, file.rows[r - 1]);
        // The result columns are written too, with empty texts, so no price of an earlier file
        // stays behind.
        for (int c = 0; c < hvac_component::kGridColumns; ++c) grid_->SetCellText(r, c, cells[c]);
    }
    // Comes after the texts are in, since the height of a wrapped row depends on them.
    grid_->resizeRowsToContents();
    coefficients_ = hvac_component::CoefficientsOf(file.coefficients);
    fileLabel_->setText(hvac_component::FileLabel(file.name));
    notes_ = file.notes;
}

// Reloads by path, and clears the grid before reading, so a file that fails to load leaves blank
// rows. UsePriceFile does it the other way round, to keep the present file on show when the new
// one is refused.
void HvacComponentPanel::LoadHvacPriceFile(const QString& path) {
    ClearRows();
    QString problem;
    const auto file = hvac_price_file::ReadHvacPriceFile(path, &problem);
    if (!file) {
        // No rows are shown now: the label no longer names the file shown before. A file that
        // is not there at all is no surprise worth a box (the panel writes the default one).
        fileLabel_->setText(hvac_component::UnreadableFileLabel(path));
        if (file_read::StampOf(path)) {
            msg::Show(this, hvac_component::UnreadableFileText(path, problem),
                      hvac_component::kUnreadableFileTitle, msg::Icon::Error);
        }
        return;
    }
    ShowPriceFile(*file);
}

void HvacComponentPanel::ClearResults() {
    for (int r = 1; r < grid_->rowCount(); ++r) {
        for (int c : {Column::kPrice, Column::kActuatorCount, Column::kPriceWithActuator}) {
            grid_->SetCellText(r, c, QString());
        }
    }
}

void HvacComponentPanel::OnShapeChosen(int index) {
    // Needed because a computation skips rows whose formula is not one of the shape's: a price
    // worked out for a round shape would otherwise still stand after a switch to a box.
    ClearResults();
    // The list index is cast straight to Shape, so ShapeNames must keep the order of the enum.
    const auto labels = hvac_component::LabelsOf(hvac_component::Shape(index));
    labels_[0]->setText(labels.first);
    labels_[1]->setText(labels.second);
    if (labels.third) labels_[2]->setText(*labels.third);
    boxes_[0]->setText(hvac_component::kDimensionDefault);
    boxes_[1]->setText(hvac_component::kDimensionDefault);
    if (labels.thirdShown) boxes_[2]->setText(hvac_component::kDimensionDefault);
    for (QWidget* w : {static_cast<QWidget*>(labels_[2]), static_cast<QWidget*>(boxes_[2]),
                       static_cast<QWidget*>(units_[2])}) {
        w->setVisible(labels.thirdShown);
    }
}

// Checks the boxes, prices the grid's rows and writes the results back. For example, a square
// opening of 2000 by 1500 mm has S = 3 m2; with unit price 100, adjustment 20 and coefficient 1
// the price is 320.00. The actuator quantity is 3 / 1.2 = 2.5, so an actuator price of 400 gives
// 320 + 400 * 2.5 = 1320.00.
void HvacComponentPanel::ComputeHvacPrices() {
    hvac_component::Dimensions dimensions;
    for (int i = 0; i < 3; ++i) {
        dimensions.texts[i] = boxes_[i]->text();
        // The labels go along because the error text names the box as the user sees it, and that
        // name changes with the shape.
        dimensions.labels[i] = labels_[i]->text();
    }
    if (const auto invalid = hvac_component::CheckDimensions(dimensions)) {
        msg::Show(this, invalid->text, invalid->title, msg::Icon::Error);
        QLineEdit* box = boxes_[invalid->box];
        box->setText(hvac_component::kDimensionDefault);
        box->setFocus();
        if (!invalid->computeAfter) return;
    }
    // The boxes are read afresh: a reset box counts with its new text.
    std::array<QString, 3> texts;
    for (int i = 0; i < 3; ++i) texts[i] = boxes_[i]->text();
    std::vector<hvac_component::RowInputs> rows;
    // Rows of other shapes are passed as well, so that rows[i] stays grid row i + 1 when the
    // results come back.
    for (int r = 1; r < grid_->rowCount(); ++r) {
        rows.push_back({grid_->CellText(r, Column::kType), grid_->CellText(r, Column::kUnitPrice),
                        grid_->CellText(r, Column::kAdjustment),
                        grid_->CellText(r, Column::kFormula),
                        grid_->CellText(r, Column::kActuatorPrice)});
    }
    const hvac_component::Prices prices = hvac_component::ComputeHvacPrices(
        hvac_component::Shape(shape_->currentIndex()), texts, coefficients_, rows);
    for (int i = 0; i < int(prices.rows.size()); ++i) {
        const hvac_component::RowPrices& p = prices.rows[i];
        // An unpriced row is left untouched. Which rows are priced depends on the shape and the
        // formulas, so computing again with other dimensions overwrites the same cells.
        if (!p.priced) continue;
        grid_->SetCellText(i + 1, Column::kPrice, p.price);
        if (!p.hasActuator) continue;
        grid_->SetCellText(i + 1, Column::kActuatorCount, p.actuatorCount);
        grid_->SetCellText(i + 1, Column::kPriceWithActuator, p.withActuator);
    }
    for (int c : {Column::kPrice, Column::kActuatorCount, Column::kPriceWithActuator}) {
        FitResultColumn(c);
    }
    // Squares give no current row, nor do round shapes in a file of fewer than 13 rows; the
    // current cell then stays where it is. The scrolling below instead uses the row found just
    // under the header's height, and the maximum with 1 covers the -1 that rowAt gives when no row
    // is there.
    if (prices.currentRow) grid_->setCurrentCell(*prices.currentRow, Column::kPrice);
    // The computed columns lie right of the grid's window at first: bring them into view.
    const int row =
        prices.currentRow ? *prices.currentRow : std::max(1, grid_->rowAt(grid_->rowHeight(0)));
    // The order matters: the last column is scrolled to first and the price column second, so when
    // both do not fit the price is the one left in view.
    grid_->scrollTo(grid_->model()->index(row, Column::kPriceWithActuator));
    grid_->scrollTo(grid_->model()->index(row, Column::kPrice));
}

// Widens a result column to its longest text but does not narrow it. The count column starts at 50
// pixels: a text 60 pixels wide needs 72 with the padding and widens it, while one of 30 needs 42
// and changes nothing.
void HvacComponentPanel::FitResultColumn(int column) {
    // The cell's padding and a little room, so that no digit is cut or elided.
    constexpr int kPadding = 12;
    int needed = kColumnWidths[column];
    const QFontMetrics metrics = grid_->fontMetrics();
    for (int r = 1; r < grid_->rowCount(); ++r) {
        needed = std::max(needed, metrics.horizontalAdvance(grid_->CellText(r, column)) + kPadding);
    }
    if (needed > grid_->columnWidth(column)) grid_->setColumnWidth(column, needed);
}

void HvacComponentPanel::ChoosePriceFile() {
    const hvac_component::Texts texts = hvac_component::PanelTexts();
    // The dialog opens in the price folder with the default file's name preset, every time.
    const QString preset =
        QDir(PriceFolder()).filePath(QString::fromUtf16(hvac_price_file::kDefaultFileName));
    const QString chosen =
        QFileDialog::getOpenFileName(this, texts.chooseTitle, preset, texts.chooseFilter);
    // The dialog returns an empty name when the user cancels.
    if (!chosen.isEmpty()) UsePriceFile(chosen);
}

void HvacComponentPanel::UsePriceFile(const QString& chosen) {
    // Read before anything changes: a file that cannot be used leaves the panel as it is.
    QString problem;
    const auto file = hvac_price_file::ReadHvacPriceFile(chosen, &problem);
    // An empty result means the file was not taken over. BringIn must return one whenever it is
    // handed a problem, because the code below dereferences file without another check.
    const QString copied = chosen_file::BringIn(
        this, chosen, PriceFolder(), file ? QString() : problem, hvac_price_file::kMaxFileSize);
    if (copied.isEmpty()) return;
    // The path BringIn returned becomes the current file, so the editor and later loads work on
    // that one, while the rows shown come from the content already read.
    priceFile_ = copied;
    ClearRows();
    ShowPriceFile(*file);
}

void HvacComponentPanel::OpenDownloadPage() {
    shell::OpenLinkOrSay(this, settings::Value(settings::Key::HvacPriceDownload));
}

// The dialog is modal, so exec() returns when it has closed. The file is loaded again whatever the
// outcome, since a save under the same name changes the prices but not the path; this also empties
// the computed results.
void HvacComponentPanel::EditBasePrices() {
    HvacBasePricePanel editor(priceFile_, PriceFolder(), this);
    editor.exec();
    // A save under another name makes that file the current one.
    priceFile_ = editor.PriceFile();
    LoadHvacPriceFile(priceFile_);
}

void HvacComponentPanel::ShowNotes() {
    msg::Show(this, notes_, hvac_component::PanelTexts().notesTitle, msg::Icon::Information);
}
