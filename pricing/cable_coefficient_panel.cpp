/*
 * Shows the default coefficient file as an editable grid and writes the whole grid back when the
 * button is pressed. The constructor builds the controls, then either loads the file or, when it
 * is missing, schedules a message and the closing of the dialog. After loading, the grid is the
 * only holder of the data: saving reads headers, row names and cells back from it. A successful
 * save closes the dialog with accept, while a failed one leaves it open.
 */
#include "cable_coefficient_panel.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/grid_control.h"
#include "platform/install_folder.h"
#include "platform/message_box.h"
#include "platform/number_input.h"
#include "platform/text_line_height.h"
#include "pricing/cable_coefficient.h"

CableCoefficientPanel::CableCoefficientPanel(QWidget* parent) : QDialog(parent) {
    const cable_coefficient::Texts texts = cable_coefficient::PanelTexts();
    setWindowTitle(texts.caption);
    resize(800, 366);

    // The group, the label, the grid and the button are made without a parent. Adding them to the
    // layouts below gives them one, and with it their owner: the group belongs to the dialog, the
    // others to the group.
    auto* group = new QGroupBox(texts.group);
    auto* hint = new QLabel(texts.hint);
    hint->setWordWrap(true);
    grid_ = new GridControl;
    grid_->setObjectName(QStringLiteral("coefficientEditor"));
    // The columns share the grid's width, each at least as wide as its header's words.
    grid_->SetColumnsFillWidth(0);
    auto* save = new QPushButton(texts.save);
    save->setObjectName(QStringLiteral("save"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(hint);
    groupLayout->addWidget(grid_, 1);
    groupLayout->addWidget(save, 0, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    connect(save, &QPushButton::clicked, this, &CableCoefficientPanel::SaveCoefficients);

    file_ = install::DefaultCoefficientFile();
    if (QFileInfo::exists(file_)) {
        LoadCoefficientEditor();
    } else {
        // Said once the dialog runs, and then it closes at once.
        save->setEnabled(false);
        // A reject inside the constructor would come before the dialog runs and could not end it,
        // so it waits for the event loop. With this as the context, the call is dropped if the
        // dialog is destroyed first.
        QTimer::singleShot(0, this, [this] {
            msg::Show(this, cable_coefficient::MissingFileMessage());
            reject();
        });
    }
}

// Grid indexes are one ahead of the content's: grid row r shows rowNames[r - 1], and its column c
// shows rows[r - 1][c - 1]. Row 0 and column 0 are fixed, since SaveCoefficients takes the keys
// and sections from their texts.
void CableCoefficientPanel::LoadCoefficientEditor() {
    const cable_price::Grid content =
        cable_coefficient::EditorGrid(cable_price::ReadCoefficientFile(file_));
    const int rows = int(content.rowNames.size()) + 1;
    const int columns = int(content.header.size());
    grid_->clear();
    grid_->setRowCount(rows);
    grid_->setColumnCount(columns);
    grid_->SetFixedRows(1);
    grid_->SetFixedColumns(1);
    grid_->SetEditable(true);
    // Percentages, held in single precision as the price panel reads them.
    grid_->SetNumberInput(num::Input::Decimal, num::Holder::Single);
    for (int c = 0; c < columns; ++c) grid_->SetCellText(0, c, content.header[c]);
    for (int r = 1; r < rows; ++r) {
        grid_->SetCellText(r, 0, content.rowNames[r - 1]);
        for (int c = 1; c < columns; ++c)
            grid_->SetCellText(r, c, content.rows[size_t(r - 1)][c - 1]);
    }
    grid_->SetAlignment(0, 0, rows - 1, columns - 1, GridControl::kCentre);
    grid_->SetWordWrap(0, 0, rows - 1, columns - 1, true);
    const int line = TextLineHeight(grid_->font());
    // The header row has room for two lines of text plus 8 pixels, as its words may wrap; the rows
    // below have room for one line plus 12.
    grid_->setRowHeight(0, 2 * line + 8);
    for (int r = 1; r < rows; ++r) grid_->setRowHeight(r, line + 12);
}

// Undoes the shift of LoadCoefficientEditor: cell (r, c) becomes text c - 1 of row r - 1. Every
// cell is handed over, changed or not.
void CableCoefficientPanel::SaveCoefficients() {
    cable_price::Grid content;
    for (int c = 0; c < grid_->columnCount(); ++c) content.header << grid_->CellText(0, c);
    for (int r = 1; r < grid_->rowCount(); ++r) {
        content.rowNames << grid_->CellText(r, 0);
        QStringList row;
        for (int c = 1; c < grid_->columnCount(); ++c) row << grid_->CellText(r, c);
        content.rows.push_back(row);
    }
    // The value is filled only on failure, when it holds the box to show.
    if (const auto failed = cable_coefficient::Save(file_, content)) {
        // The edits stay in the grid, so the user can mend the cause and save again.
        msg::Show(this, *failed);
        return;
    }
    msg::Show(this, cable_coefficient::SavedMessage());
    accept();
}
