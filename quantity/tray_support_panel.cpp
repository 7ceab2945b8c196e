/*
 * Builds the settings line and the weight grid, then keeps the grid in step with the boxes. The
 * constructor creates the controls, writes the fixed cells, computes once and only then connects
 * the signals. A change of rod length or material recomputes the table directly, while a change of
 * wall distance has to pass a range check first. A recomputation reads the boxes afresh, so the
 * panel keeps no copy of its inputs, and it ends by refitting the column widths.
 */
#include "tray_support_panel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/grid_control.h"
#include "platform/message_box.h"
#include "platform/number_input.h"
#include "quantity/support_table.h"
#include "quantity/tray_support.h"

// The support-type pictures are compiled into this static library; Q_INIT_RESOURCE has to
// run outside any namespace.
static void LoadTraySupportPictures() {
    // In a static library the linker may drop the resource's own registration; without this call
    // the :/tray_support/ paths could then give null pixmaps.
    Q_INIT_RESOURCE(tray_support);
}

namespace {

// Column widths: the picture column, the two widest widths' columns and the rest.
constexpr int kPictureColumnWidth = 85;
constexpr int kWideColumnWidth = 75;
constexpr int kColumnWidth = 70;
constexpr int kFirstWideColumn = 13;

// The box is returned without a parent; adding it to the settings layout hands it to the group
// box.
QLineEdit* DecimalBox(const QString& name, const QString& text) {
    auto* box = new QLineEdit(text);
    box->setObjectName(name);
    box->setMinimumWidth(60);
    box->setMaximumWidth(90);
    // The rod length and the wall distance are held in single precision.
    num::RestrictInput(box, num::Input::Decimal, num::Holder::Single);
    return box;
}

}  // namespace

TraySupportPanel::TraySupportPanel(QWidget* workArea) : EmbeddedPanel(workArea) {
    LoadTraySupportPictures();

    const tray_support::Texts texts = tray_support::PanelTexts();
    auto* group = new QGroupBox(texts.group);
    auto* settings = new QHBoxLayout(group);
    rodLength_ = DecimalBox(QStringLiteral("rodLength"), tray_support::kRodLengthDefault);
    rodMaterial_ = new QComboBox;
    rodMaterial_->setObjectName(QStringLiteral("rodMaterial"));
    rodMaterial_->addItems(tray_support::RodMaterials());
    wallDistance_ = DecimalBox(QStringLiteral("wallDistance"), tray_support::kWallDistanceDefault);
    settings->addWidget(new QLabel(texts.rods.rodLength));
    settings->addWidget(rodLength_);
    settings->addWidget(new QLabel(texts.rods.rodLengthUnit));
    settings->addSpacing(24);
    settings->addWidget(new QLabel(texts.rods.rodMaterial));
    settings->addWidget(rodMaterial_);
    settings->addSpacing(24);
    settings->addWidget(new QLabel(texts.rods.wallDistance));
    settings->addWidget(wallDistance_);
    settings->addWidget(new QLabel(texts.rods.wallDistanceUnit));
    settings->addStretch(1);

    table_ = new GridControl;
    table_->setObjectName(QStringLiteral("supportTable"));

    // The settings above the table at the design's margins; the table takes the rest.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(23, 20, 27, 30);
    page->setSpacing(5);
    page->addWidget(group);
    page->addWidget(table_, 1);

    rodMaterial_->setCurrentIndex(int(tray_support::RodMaterial::Round));
    SetUpTable();
    // Called directly, not through OnWallDistanceChanged, whose check would turn down the 1 cm
    // default and leave the figures blank.
    ComputeTraySupportWeights();

    // Connected last, so that setting the starting values above neither computes nor raises a
    // message.
    connect(rodLength_, &QLineEdit::textChanged, this,
            &TraySupportPanel::ComputeTraySupportWeights);
    connect(rodMaterial_, &QComboBox::currentIndexChanged, this,
            &TraySupportPanel::ComputeTraySupportWeights);
    connect(wallDistance_, &QLineEdit::textChanged, this, &TraySupportPanel::OnWallDistanceChanged);
}

void TraySupportPanel::SetUpTable() {
    GridControl& t = *table_;
    const int rows = tray_support::kTableRows;
    const int columns = tray_support::kTableColumns;
    support_table::Arrange(t, rows, columns);
    for (int column = 1; column < columns; ++column) {
        t.setColumnWidth(column, column >= kFirstWideColumn ? kWideColumnWidth : kColumnWidth);
    }
    t.setColumnWidth(0, kPictureColumnWidth);

    t.SetCellText(0, 0, tray_support::NoteCaption());
    t.SetCellText(0, 1, tray_support::TableNote());
    t.SetCellText(1, 0, tray_support::TableUnit());
    const QStringList widths = tray_support::WidthCaptions();
    // Caption i belongs to width index i but sits in grid column i + 1, because column 0 holds the
    // pictures.
    for (int i = 0; i < widths.size(); ++i) t.SetCellText(1, i + 1, widths[i]);
    for (int type = 1; type <= tray_support::kTypeCount; ++type) {
        t.SetCellPicture(type + 1, 0,
                         QPixmap(QStringLiteral(":/tray_support/type%1.png").arg(type)));
    }
}

// Refills all the weight cells, since one setting can affect several types. With the defaults (1
// m, round steel), type 1 at 50 mm gives 0.1 x 4.84 + 1 x 1.24 + 0.363 = 2.087, shown as 2.09 in
// cell (2, 1).
void TraySupportPanel::ComputeTraySupportWeights() {
    // The list index is cast straight to the enum, so RodMaterials() and RodMaterial must keep the
    // same order.
    const tray_support::Inputs inputs{rodLength_->text(), wallDistance_->text(),
                                      tray_support::RodMaterial(rodMaterial_->currentIndex())};
    for (int type = 1; type <= tray_support::kTypeCount; ++type) {
        for (int w = 0; w < tray_support::kWidthCount; ++w) {
            table_->SetCellText(type + 1, w + 1, tray_support::WeightText(type, w, inputs));
        }
    }
    FitWeightColumns();
}

void TraySupportPanel::FitWeightColumns() {
    const QFontMetrics metrics = table_->fontMetrics();
    for (int column = 1; column < tray_support::kTableColumns; ++column) {
        // Starting from the design width, not the present one, lets a widened column shrink back
        // once its weights get shorter.
        int need = column >= kFirstWideColumn ? kWideColumnWidth : kColumnWidth;
        for (int row = 2; row < tray_support::kTableRows; ++row) {
            need = std::max(need, metrics.horizontalAdvance(table_->CellText(row, column)) + 12);
        }
        if (table_->columnWidth(column) != need) table_->setColumnWidth(column, need);
    }
}

// Text that fails the check, such as 12, shows the message and returns before the table is
// touched; 7 passes and recomputes.
void TraySupportPanel::OnWallDistanceChanged() {
    if (const auto message = tray_support::CheckWallDistance(wallDistance_->text())) {
        msg::Show(this, *message);
        return;
    }
    ComputeTraySupportWeights();
}
