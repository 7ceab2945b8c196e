#include "cable_price_panel.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "platform/chosen_file.h"
#include "platform/grid_control.h"
#include "platform/ini_file.h"
#include "platform/install_folder.h"
#include "platform/message_box.h"
#include "platform/number_input.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "platform/text_colours.h"
#include "platform/text_line_height.h"
#include "pricing/cable_coefficient_panel.h"
#include "pricing/cable_price.h"

namespace {

QPushButton* Button(const QString& text, const QString& hint, const QString& name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

GridControl* DisplayGrid(const QString& name) {
    auto* grid = new GridControl;
    grid->setObjectName(name);
    grid->SetEditable(false);
    grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    return grid;
}

// A cell of a grid as Show writes it: "" past the end of its row.
const QString& CellOf(const cable_price::Grid& content, int row, int column) {
    static const QString kNone;
    if (row == 0) return column < content.header.size() ? content.header[column] : kNone;
    if (column == 0) return content.rowNames[row - 1];
    const QStringList& cells = content.rows[size_t(row - 1)];
    return column - 1 < cells.size() ? cells[column - 1] : kNone;
}

bool SameShape(const cable_price::Grid& a, const cable_price::Grid& b) {
    return a.header.size() == b.header.size() && a.rowNames.size() == b.rowNames.size() &&
           a.rows.size() == b.rows.size();
}

// Writes a grid from its rows; all cells centred and wrapped, values blue. A grid of the same
// shape as before keeps its cells and has only its texts written; where `shown` holds the texts
// the grid shows (as Show wrote them last), only those that differ are written, and the rest is
// not even read back. Either way it starts at its top-left corner again. `written`, when given,
// tells which cells were written, row by row.
void Show(GridControl* grid, const QString& corner, const cable_price::Grid& content,
          const cable_price::Grid* shown = nullptr, std::vector<bool>* written = nullptr) {
    const int rows = int(content.rowNames.size()) + 1;
    const int columns = int(content.header.size());
    std::vector<bool> wrote(size_t(rows) * size_t(columns), true);
    if (grid->rowCount() == rows && grid->columnCount() == columns && rows > 0 && columns > 0 &&
        grid->CellText(0, 0) == corner) {
        const bool known = shown && SameShape(*shown, content);
        for (int r = 0; r < rows; ++r) {
            for (int c = r == 0 ? 1 : 0; c < columns; ++c) {
                const QString& text = CellOf(content, r, c);
                if (known && CellOf(*shown, r, c) == text) {
                    wrote[size_t(r) * size_t(columns) + size_t(c)] = false;
                } else {
                    grid->SetCellText(r, c, text);
                }
            }
        }
        grid->horizontalScrollBar()->setValue(0);
        grid->verticalScrollBar()->setValue(0);
        if (written) *written = std::move(wrote);
        return;
    }
    grid->clear();
    grid->setRowCount(rows);
    grid->setColumnCount(columns);
    grid->SetFixedRows(1);
    grid->SetFixedColumns(1);
    grid->SetCellText(0, 0, corner);
    for (int c = 1; c < columns; ++c) grid->SetCellText(0, c, content.header[c]);
    for (int r = 1; r < rows; ++r) {
        grid->SetCellText(r, 0, content.rowNames[r - 1]);
        const QStringList& row = content.rows[size_t(r - 1)];
        for (int c = 1; c < columns && c - 1 < row.size(); ++c) grid->SetCellText(r, c, row[c - 1]);
    }
    grid->SetAlignment(0, 0, rows - 1, columns - 1, GridControl::kCentre);
    grid->SetWordWrap(0, 0, rows - 1, columns - 1, true);
    grid->SetTextColor(1, 1, rows - 1, columns - 1, colours::kComputed);
    if (written) *written = std::move(wrote);
}

// The texts of cells Show left as they were are the grid's own, shared: `content` takes them
// from `shown`, so that each text the grid shows is held once, not once more per change. A row
// that classes of the same percentages share is held once already, and stays shared.
void ShareUnwritten(cable_price::Grid& content, const cable_price::Grid& shown,
                    const std::vector<bool>& written) {
    const size_t columns = size_t(content.header.size());
    if (!SameShape(content, shown) ||
        written.size() != (size_t(content.rowNames.size()) + 1) * columns) {
        return;
    }
    for (size_t r = 0; r < content.rows.size(); ++r) {
        QStringList& row = content.rows[r];
        if (!row.isDetached()) continue;
        const QStringList& before = shown.rows[r];
        for (qsizetype c = 0; c < row.size() && c < before.size() && size_t(c) + 1 < columns; ++c) {
            if (!written[(r + 1) * columns + size_t(c) + 1]) row[c] = before[c];
        }
    }
}

// Row heights for one line (the header row two, as its texts wrap); the grid may shrink to its
// header and one row when the panel is low and grows no higher than all its rows.
void FitHeight(GridControl* grid) {
    const int line = TextLineHeight(grid->font());
    int height = 2 * grid->frameWidth();
    for (int r = 0; r < grid->rowCount(); ++r) {
        grid->setRowHeight(r, r == 0 ? 2 * line + 6 : line + 4);
        height += grid->rowHeight(r);
    }
    grid->setMaximumHeight(height);
    grid->setMinimumHeight(
        std::min(height, 2 * line + 8 + 2 * (line + 8) + 2 * grid->frameWidth()));
}

// Every column as wide as its widest text, so that every digit of a price shows. The cells are
// measured as Show has just written them (the grid keeps what it measured with each cell); a
// cell Show left as it was keeps the width measured before, in the same font.
void FitColumns(GridControl* grid, const std::vector<bool>& written, std::vector<int>& widths,
                QFont& font) {
    const int rows = grid->rowCount();
    const int columns = grid->columnCount();
    const size_t cells = size_t(rows) * size_t(columns);
    const bool kept = font == grid->font() && widths.size() == cells && written.size() == cells;
    if (!kept) {
        font = grid->font();
        widths.assign(cells, 0);
    }
    QList<int> widest(columns, 0);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const size_t i = size_t(r) * size_t(columns) + size_t(c);
            if (!kept || written[i]) widths[i] = grid->CellTextWidth(r, c);
            widest[c] = std::max(widest[c], widths[i]);
        }
    }
    for (int c = 0; c < columns; ++c) grid->setColumnWidth(c, widest[c] + 16);
    const int height = TextLineHeight(grid->font()) + 4;
    for (int r = 0; r < rows; ++r) grid->setRowHeight(r, height);
}

}  // namespace

CablePricePanel::CablePricePanel(QWidget* workArea) : EmbeddedPanel(workArea) {
    const cable_price::Texts texts = cable_price::PanelTexts();
    auto* settingsGroup = new QGroupBox(texts.settings);
    crossLinked_ = new QComboBox;
    crossLinked_->setObjectName(QStringLiteral("crossLinked"));
    flameClass_ = new QComboBox;
    flameClass_->setObjectName(QStringLiteral("flameClass"));
    basePrice_ = new QLineEdit(cable_price::kBasePriceDefault);
    basePrice_->setObjectName(QStringLiteral("basePrice"));
    // The base price is held in single precision.
    num::RestrictInput(basePrice_, num::Input::Decimal, num::Holder::Single);
    basePrice_->setMinimumWidth(basePrice_->fontMetrics().horizontalAdvance(u'0') * 10);
    notice_ = new QLabel;
    notice_->setObjectName(QStringLiteral("notice"));
    notice_->setWordWrap(true);
    notice_->setTextFormat(Qt::PlainText);
    auto* settingsRow = new QGridLayout(settingsGroup);
    settingsRow->addWidget(new QLabel(texts.crossLinked), 0, 0);
    settingsRow->addWidget(crossLinked_, 0, 1);
    settingsRow->addWidget(new QLabel(texts.flameClass), 0, 2);
    settingsRow->addWidget(flameClass_, 0, 3);
    settingsRow->addWidget(new QLabel(texts.basePrice), 0, 4);
    settingsRow->addWidget(basePrice_, 0, 5);
    settingsRow->addWidget(new QLabel(texts.basePriceUnit), 0, 6);
    // The notice, when there is one, takes the whole width below the inputs, so that it needs
    // few lines also in a narrow window. Without one it takes no room from the tables.
    settingsRow->addWidget(notice_, 1, 0, 1, 8);
    notice_->hide();
    settingsRow->setColumnStretch(7, 1);

    coefficientGroup_ =
        new QGroupBox(cable_price::CoefficientCaption(install::DefaultCoefficientFile()));
    coefficientGroup_->setObjectName(QStringLiteral("coefficientGroup"));
    auto* choose = Button(texts.choose, texts.chooseHint, QStringLiteral("choose"));
    auto* download = Button(texts.download, texts.downloadHint, QStringLiteral("download"));
    auto* explain = Button(texts.explain, texts.explainHint, QStringLiteral("explain"));
    auto* edit = Button(texts.edit, texts.editHint, QStringLiteral("edit"));
    coefficients_ = DisplayGrid(QStringLiteral("coefficientTable"));
    // The section classes keep their width; the coefficient columns share the rest, each at
    // least as wide as its texts (the grid then scrolls sideways, as the prices do).
    coefficients_->SetColumnsFillWidth(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {choose, download, explain, edit}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* coefficientLayout = new QVBoxLayout(coefficientGroup_);
    coefficientLayout->addLayout(buttons);
    coefficientLayout->addWidget(coefficients_);

    auto* priceGroup = new QGroupBox(texts.price);
    prices_ = DisplayGrid(QStringLiteral("priceTable"));
    auto* priceLayout = new QVBoxLayout(priceGroup);
    priceLayout->addWidget(prices_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(25, 4, 25, 4);
    layout->setSpacing(4);
    layout->addWidget(settingsGroup);
    layout->addWidget(coefficientGroup_);
    layout->addWidget(priceGroup, 1);

    connect(crossLinked_, &QComboBox::activated, this, &CablePricePanel::UpdateCablePrices);
    connect(flameClass_, &QComboBox::activated, this, &CablePricePanel::UpdateCablePrices);
    connect(basePrice_, &QLineEdit::textChanged, this, &CablePricePanel::UpdateCablePrices);
    connect(choose, &QPushButton::clicked, this, &CablePricePanel::OpenCoefficientDialog);
    connect(download, &QPushButton::clicked, this, [this] {
        shell::OpenLinkOrSay(this, settings::Value(settings::Key::CableCoefficientDownload));
    });
    connect(explain, &QPushButton::clicked, this, [this, title = texts.explanationTitle] {
        msg::Show(this, cable_price::ExplanationText(cable_price::ReadCoefficientFile(file_)),
                  title, msg::Icon::Information);
    });
    connect(edit, &QPushButton::clicked, this, &CablePricePanel::OpenEditor);

    file_ = install::DefaultCoefficientFile();
    LoadCoefficientFile(file_);
}

const cable_price::CoefficientFile& CablePricePanel::ReadCoefficients() {
    return coefficientFile_.Get(file_, cable_price::ReadCoefficientFile);
}

void CablePricePanel::LoadCoefficientFile(const QString& path) {
    // A file there that cannot be read shows the defaults, as a missing one does; the caption
    // and a box say so.
    const QString unreadable = QFileInfo::exists(path) ? ini::UnusableReason(path) : QString();
    // A load reads the file afresh, whatever was read before.
    const cable_price::CoefficientFile& file =
        coefficientFile_.Reload(path, cable_price::ReadCoefficientFile);
    notice_->clear();
    notice_->hide();
    crossLinked_->clear();
    crossLinked_->addItems(file.crossLinkedModels);
    crossLinked_->setCurrentIndex(0);
    flameClass_->clear();
    flameClass_->addItems(file.flameClasses);
    flameClass_->setCurrentIndex(0);
    const cable_price::Grid coefficientGrid = cable_price::CoefficientGrid(file);
    Show(coefficients_, coefficientGrid.header.value(0), coefficientGrid);
    FitHeight(coefficients_);
    int widest = coefficients_->TextWidth(coefficientGrid.header.value(0));
    for (const QString& name : coefficientGrid.rowNames) {
        widest = std::max(widest, coefficients_->TextWidth(name));
    }
    coefficients_->setColumnWidth(0, widest + 16);
    UpdateCablePrices();
    if (!unreadable.isEmpty()) {
        coefficientGroup_->setTitle(cable_price::UnreadableCaption(path));
        msg::Show(this, cable_price::UnreadableFileText(path, unreadable),
                  cable_price::kUnreadableFileTitle, msg::Icon::Error);
    }
}

void CablePricePanel::UpdateCablePrices() {
    cable_price::Prices prices =
        cable_price::PriceGrid(ReadCoefficients(), crossLinked_->currentText(),
                               flameClass_->currentText(), basePrice_->text());
    std::vector<bool> written;
    Show(prices_, prices.grid.header.value(0), prices.grid, &shownPrices_, &written);
    FitColumns(prices_, written, shownWidths_, widthsFont_);
    // The prices keep room for their headers and three classes; the coefficients give way first.
    int least = 2 * prices_->frameWidth() + prices_->horizontalScrollBar()->sizeHint().height();
    for (int r = 0; r < std::min(prices_->rowCount(), 4); ++r) least += prices_->rowHeight(r);
    prices_->setMinimumHeight(least);
    // Only a new file takes the notice away again.
    if (prices.corrected) {
        notice_->setText(cable_price::CorrectionNotice());
        notice_->show();
    }
    ShareUnwritten(prices.grid, shownPrices_, written);
    shownPrices_ = std::move(prices.grid);
}

void CablePricePanel::ChooseCoefficientFile(const QString& chosen) {
    // A file that cannot be read is said so, and the file shown stays, its caption with it.
    const QString copied = chosen_file::BringIn(this, chosen, install::CoefficientFolder(),
                                                ini::UnusableReason(chosen));
    if (copied.isEmpty()) return;
    coefficientGroup_->setTitle(cable_price::CoefficientCaption(chosen));
    file_ = copied;
    LoadCoefficientFile(file_);
}

void CablePricePanel::OpenCoefficientDialog() {
    const cable_price::Texts texts = cable_price::PanelTexts();
    const QString chosen = QFileDialog::getOpenFileName(
        this, texts.chooseTitle, install::DefaultCoefficientFile(), texts.chooseFilter);
    if (!chosen.isEmpty()) ChooseCoefficientFile(chosen);
}

void CablePricePanel::OpenEditor() {
    CableCoefficientPanel editor(this);
    editor.exec();
    file_ = install::DefaultCoefficientFile();
    coefficientGroup_->setTitle(cable_price::CoefficientCaption(file_));
    LoadCoefficientFile(file_);
}
