/*
 * Builds the settings and one grid that the two modes take turns to fill. Each mode first clears
 * and sizes the grid through PrepareTable, then writes its cells: the type mode puts in headings
 * and pictures and leaves the weights to ComputePipeSupportWeights, the quota mode copies a
 * ready-made table. Later edits of rod length, material or wall distance rewrite the weight cells
 * alone. This relies on the controls of the mode not shown being disabled, so that a user's edit
 * can't write weights over a quota table.
 */
#include "pipe_support_panel.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>

#include "platform/grid_control.h"
#include "platform/message_box.h"
#include "platform/number_input.h"
#include "quantity/pipe_support.h"
#include "quantity/support_table.h"

// The support-type pictures are compiled into this static library; Q_INIT_RESOURCE has to
// run outside any namespace.
static void LoadPipeSupportPictures() {
    // The linker may drop a static library's resource data that nothing refers to; this reference
    // keeps it in. Without it the ":/pipe_support/" paths would give null pixmaps.
    Q_INIT_RESOURCE(pipe_support);
}

namespace {

// Design places, in pixels: the settings group's margins in the panel, the input boxes.
constexpr int kLeft = 23, kTop = 20, kRight = 27, kBottom = 30;
constexpr int kInputWidth = 60;
// Design sizes of the type table's cells; the grid widens a cell its number does not fit.
constexpr int kColumnWidth = 55;
constexpr int kPictureColumnWidth = 85;
constexpr int kQuotaColumn0Width = 95;

// An input box of the settings' second line that takes decimal numbers.
QLineEdit* DecimalBox(QWidget* parent, const QString& name, const QString& text) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setFixedWidth(kInputWidth);
    // Both are held in single precision.
    num::RestrictInput(box, num::Input::Decimal, num::Holder::Single);
    return box;
}

}  // namespace

PipeSupportPanel::PipeSupportPanel(QWidget* workArea) : EmbeddedPanel(workArea) {
    LoadPipeSupportPictures();

    const pipe_support::Texts texts = pipe_support::PanelTexts();
    group_ = new QGroupBox(texts.group, this);

    // Both buttons have group_ as parent, which makes Qt treat them as exclusive: checking one
    // unchecks the other.
    byType_ = new QRadioButton(texts.byType, group_);
    byType_->setObjectName(QStringLiteral("byType"));
    byType_->setChecked(true);
    byQuota_ = new QRadioButton(texts.byQuota, group_);
    byQuota_->setObjectName(QStringLiteral("byQuota"));
    quotaSet_ = new QComboBox(group_);
    quotaSet_->setObjectName(QStringLiteral("quotaSet"));
    quotaSet_->addItems(pipe_support::QuotaSets());
    // The enum value serves as list index here and is cast back in ShowSupportQuotaTable, so
    // QuotaSets() must keep the enum's order; Shenzhen2020 is index 1, the second entry.
    quotaSet_->setCurrentIndex(int(pipe_support::kDefaultQuotaSet));
    quotaSet_->setEnabled(false);

    rodLengthCaption_ = new QLabel(texts.rods.rodLength, group_);
    rodLength_ = DecimalBox(group_, QStringLiteral("rodLength"), pipe_support::kRodLengthDefault);
    rodLengthUnit_ = new QLabel(texts.rods.rodLengthUnit, group_);

    rodMaterialCaption_ = new QLabel(texts.rods.rodMaterial, group_);
    rodMaterial_ = new QComboBox(group_);
    rodMaterial_->setObjectName(QStringLiteral("rodMaterial"));
    rodMaterial_->addItems(pipe_support::RodMaterials());

    wallDistanceCaption_ = new QLabel(texts.rods.wallDistance, group_);
    wallDistance_ =
        DecimalBox(group_, QStringLiteral("wallDistance"), pipe_support::kWallDistanceDefault);
    wallDistanceUnit_ = new QLabel(texts.rods.wallDistanceUnit, group_);

    table_ = new GridControl(this);
    table_->setObjectName(QStringLiteral("supportTable"));

    // The group holds the mode row over the inputs row; the table below takes the rest.
    auto* modes = new QHBoxLayout;
    modes->addWidget(byType_);
    modes->addSpacing(5);
    modes->addWidget(byQuota_);
    modes->addSpacing(5);
    modes->addWidget(quotaSet_);
    modes->addStretch(1);
    auto* inputs = new QHBoxLayout;
    inputs->setSpacing(2);
    inputs->addWidget(rodLengthCaption_);
    inputs->addWidget(rodLength_);
    inputs->addWidget(rodLengthUnit_);
    inputs->addSpacing(16);
    inputs->addWidget(rodMaterialCaption_);
    inputs->addWidget(rodMaterial_);
    inputs->addSpacing(16);
    inputs->addWidget(wallDistanceCaption_);
    inputs->addWidget(wallDistance_);
    inputs->addWidget(wallDistanceUnit_);
    inputs->addStretch(1);
    auto* settings = new QVBoxLayout(group_);
    settings->setSpacing(4);
    settings->addLayout(modes);
    settings->addLayout(inputs);
    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(kLeft, kTop, kRight, kBottom);
    panel->setSpacing(5);
    panel->addWidget(group_);
    panel->addWidget(table_, 1);

    // Set before the signals are connected; otherwise a change of index could write weights into a
    // grid not yet arranged.
    rodMaterial_->setCurrentIndex(int(pipe_support::RodMaterial::Round));
    // clicked, unlike toggled, is not emitted for the button that loses its check, so one choice
    // draws one table.
    connect(byType_, &QRadioButton::clicked, this, &PipeSupportPanel::ShowSupportTypeTable);
    connect(byQuota_, &QRadioButton::clicked, this, [this] {
        quotaSet_->setEnabled(true);
        SetTypeInputsEnabled(false);
        ShowSupportQuotaTable();
    });
    connect(quotaSet_, &QComboBox::currentIndexChanged, this,
            &PipeSupportPanel::ShowSupportQuotaTable);
    connect(rodMaterial_, &QComboBox::currentIndexChanged, this,
            &PipeSupportPanel::ComputePipeSupportWeights);
    connect(rodLength_, &QLineEdit::textChanged, this,
            &PipeSupportPanel::ComputePipeSupportWeights);
    connect(wallDistance_, &QLineEdit::textChanged, this, &PipeSupportPanel::OnWallDistanceChanged);

    // The first fill comes last, as it needs the pictures registered, the grid created and the
    // boxes holding their defaults.
    ShowSupportTypeTable();
}

// Switches captions and units along with their boxes, so the whole line greys out in quota mode.
// The quota list is not included; callers set it to the opposite state themselves.
void PipeSupportPanel::SetTypeInputsEnabled(bool on) {
    for (QWidget* w :
         {static_cast<QWidget*>(rodLengthCaption_), static_cast<QWidget*>(rodLength_),
          static_cast<QWidget*>(rodLengthUnit_), static_cast<QWidget*>(rodMaterialCaption_),
          static_cast<QWidget*>(rodMaterial_), static_cast<QWidget*>(wallDistanceCaption_),
          static_cast<QWidget*>(wallDistance_), static_cast<QWidget*>(wallDistanceUnit_)}) {
        w->setEnabled(on);
    }
}

void PipeSupportPanel::PrepareTable(int rows, int columns, int column0Width) {
    GridControl& t = *table_;
    t.clear();
    t.SetEditable(false);
    support_table::Arrange(t, rows, columns);
    for (int column = 0; column < columns; ++column) t.setColumnWidth(column, kColumnWidth);
    // Has to follow the loop, which gives column 0 the common width too.
    t.setColumnWidth(0, column0Width);
    t.SetCellText(0, 0, pipe_support::NoteCaption());
}

void PipeSupportPanel::ShowSupportTypeTable() {
    SetTypeInputsEnabled(true);
    quotaSet_->setEnabled(false);
    PrepareTable(pipe_support::kTypeTableRows, pipe_support::kTypeTableColumns,
                 kPictureColumnWidth);
    table_->SetCellText(0, 1, pipe_support::TypeTableNote());
    table_->SetCellText(1, 0, pipe_support::TypeTableUnit());
    const QStringList diameters = pipe_support::TypeTableDiameters();
    for (int i = 0; i < diameters.size(); ++i) table_->SetCellText(1, i + 1, diameters[i]);
    // Type t goes in row t + 1, below the note and the diameters: type 1 in row 2, type 8 in row
    // 9, the last.
    for (int type = 1; type <= pipe_support::kTypeCount; ++type) {
        table_->SetCellPicture(type + 1, 0,
                               QPixmap(QStringLiteral(":/pipe_support/type%1.png").arg(type)));
    }
    ComputePipeSupportWeights();
}

// Rewrites all 8 x 14 weight cells from the boxes' present texts. Sizes that don't exist are
// written as well, so switching the material leaves no old figure behind. Example: type 3 at DN15
// in round steel with a 1 m rod gives 0.1 * 2.42 + 1 * 0.4 + 0.29 = 0.932, shown as 0.93 in row 4,
// column 1.
void PipeSupportPanel::ComputePipeSupportWeights() {
    const pipe_support::Inputs inputs{rodLength_->text(), wallDistance_->text(),
                                      pipe_support::RodMaterial(rodMaterial_->currentIndex())};
    for (int type = 1; type <= pipe_support::kTypeCount; ++type) {
        for (int d = 0; d < pipe_support::kDiameterCount; ++d) {
            table_->SetCellText(type + 1, d + 1, pipe_support::WeightText(type, d, inputs));
        }
    }
}

// Runs on each change of the text, not just when editing ends. A distance out of range, such as
// 12, brings up the message and returns before the recompute, leaving the grid's figures as they
// were.
void PipeSupportPanel::OnWallDistanceChanged() {
    if (const auto message = pipe_support::CheckWallDistance(wallDistance_->text())) {
        msg::Show(this, *message);
        return;
    }
    ComputePipeSupportWeights();
}

void PipeSupportPanel::ShowSupportQuotaTable() {
    const auto table =
        pipe_support::QuotaTableOf(pipe_support::QuotaSet(quotaSet_->currentIndex()));
    PrepareTable(table.rows, table.columns, kQuotaColumn0Width);
    table_->SetCellText(0, 1, table.note);
    table_->SetCellText(1, 0, table.unit);
    for (int i = 0; i < table.diameters.size(); ++i) {
        table_->SetCellText(1, i + 1, table.diameters[i]);
    }
    // Needs one list in values per row name. The figures start at column 1 under their diameters,
    // so a row of 14 fills columns 1 to 14 of the 15.
    for (int r = 0; r < table.rowNames.size(); ++r) {
        table_->SetCellText(r + 2, 0, table.rowNames[r]);
        for (int i = 0; i < table.values[r].size(); ++i) {
            table_->SetCellText(r + 2, i + 1, table.values[r][i]);
        }
    }
}
