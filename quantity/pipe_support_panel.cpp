#include "pipe_support_panel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>

#include "platform/grid_control.h"
#include "platform/message_box.h"
#include "platform/number_input.h"
#include "platform/text_colours.h"
#include "quantity/pipe_support.h"

// The support-type pictures are compiled into this static library; Q_INIT_RESOURCE has to
// run outside any namespace.
static void LoadPipeSupportPictures() {
    Q_INIT_RESOURCE(pipe_support);
}

namespace {

QLabel* Label(QWidget* parent, const QString& text, int x, int y, int w) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w, 22);
    return label;
}

// An input box of the settings' second line that takes decimal numbers.
QLineEdit* DecimalBox(QWidget* parent, const QString& name, const QString& text, int x) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setGeometry(x, 45, 50, 22);
    // Both are held in single precision.
    num::RestrictInput(box, num::Input::Decimal, num::Holder::Single);
    return box;
}

}  // namespace

PipeSupportPanel::PipeSupportPanel(QWidget* workArea) : EmbeddedPanel(workArea) {
    LoadPipeSupportPictures();
    resize(560, 500);

    group_ = new QGroupBox(QStringLiteral("管道支吊架设置"), this);
    group_->setGeometry(23, 20, 530, 75);

    byType_ = new QRadioButton(QStringLiteral("按类型"), group_);
    byType_->setObjectName(QStringLiteral("byType"));
    byType_->setGeometry(10, 18, 70, 22);
    byType_->setChecked(true);
    byQuota_ = new QRadioButton(QStringLiteral("按定额"), group_);
    byQuota_->setObjectName(QStringLiteral("byQuota"));
    byQuota_->setGeometry(85, 18, 70, 22);
    quotaSet_ = new QComboBox(group_);
    quotaSet_->setObjectName(QStringLiteral("quotaSet"));
    quotaSet_->setGeometry(160, 17, 110, 24);
    quotaSet_->addItems(pipe_support::QuotaSets());
    quotaSet_->setCurrentIndex(int(pipe_support::kDefaultQuotaSet));
    quotaSet_->setEnabled(false);

    rodLengthCaption_ = Label(group_, QStringLiteral("吊杆长度："), 10, 45, 70);
    rodLength_ =
        DecimalBox(group_, QStringLiteral("rodLength"), pipe_support::kRodLengthDefault, 80);
    rodLengthUnit_ = Label(group_, QStringLiteral("米"), 134, 45, 20);

    rodMaterialCaption_ = Label(group_, QStringLiteral("吊杆材质："), 170, 45, 70);
    rodMaterial_ = new QComboBox(group_);
    rodMaterial_->setObjectName(QStringLiteral("rodMaterial"));
    rodMaterial_->setGeometry(240, 44, 70, 24);
    rodMaterial_->addItems(pipe_support::RodMaterials());

    wallDistanceCaption_ = Label(group_, QStringLiteral("立管离墙距："), 330, 45, 84);
    wallDistance_ =
        DecimalBox(group_, QStringLiteral("wallDistance"), pipe_support::kWallDistanceDefault, 414);
    wallDistanceUnit_ = Label(group_, QStringLiteral("cm"), 468, 45, 30);

    table_ = new GridControl(this);
    table_->setObjectName(QStringLiteral("supportTable"));
    table_->setGeometry(23, 100, 530, 380);

    rodMaterial_->setCurrentIndex(int(pipe_support::RodMaterial::Round));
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

    ShowSupportTypeTable();
}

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
    t.setRowCount(rows);
    t.setColumnCount(columns);
    t.SetFixedRows(2);
    t.SetFixedColumns(1);
    t.SetEditable(false);
    t.SetAlignment(0, 0, rows - 1, columns - 1, GridControl::kCentre);
    t.SetAlignment(0, 1, 0, columns - 1, GridControl::kLeft);
    t.SetWordWrap(0, 0, rows - 1, columns - 1, true);
    t.SetTextColor(1, 0, 1, 0, colours::kComputed);
    t.SetTextColor(2, 1, rows - 1, columns - 1, colours::kComputed);
    t.Merge(0, 1, 0, columns - 1);
    for (int row = 0; row < rows; ++row) t.setRowHeight(row, pipe_support::kRowHeight);
    for (int column = 0; column < columns; ++column) {
        t.setColumnWidth(column, pipe_support::kColumnWidth);
    }
    t.setColumnWidth(0, column0Width);
    t.SetCellText(0, 0, pipe_support::NoteCaption());
}

void PipeSupportPanel::ShowSupportTypeTable() {
    SetTypeInputsEnabled(true);
    quotaSet_->setEnabled(false);
    PrepareTable(pipe_support::kTypeTableRows, pipe_support::kTypeTableColumns,
                 pipe_support::kPictureColumnWidth);
    table_->SetCellText(0, 1, pipe_support::TypeTableNote());
    table_->SetCellText(1, 0, pipe_support::TypeTableUnit());
    const QStringList diameters = pipe_support::TypeTableDiameters();
    for (int i = 0; i < diameters.size(); ++i) table_->SetCellText(1, i + 1, diameters[i]);
    for (int type = 1; type <= pipe_support::kTypeCount; ++type) {
        table_->SetCellPicture(type + 1, 0,
                               QPixmap(QStringLiteral(":/pipe_support/type%1.png").arg(type)));
    }
    ComputePipeSupportWeights();
}

void PipeSupportPanel::ComputePipeSupportWeights() {
    const pipe_support::Inputs inputs{rodLength_->text(), wallDistance_->text(),
                                      pipe_support::RodMaterial(rodMaterial_->currentIndex())};
    for (int type = 1; type <= pipe_support::kTypeCount; ++type) {
        for (int d = 0; d < pipe_support::kDiameterCount; ++d) {
            table_->SetCellText(type + 1, d + 1, pipe_support::WeightText(type, d, inputs));
        }
    }
}

void PipeSupportPanel::OnWallDistanceChanged() {
    if (const auto message = pipe_support::CheckWallDistance(wallDistance_->text())) {
        msg::Show(this, message->text, message->title, msg::Icon::Information);
        return;
    }
    ComputePipeSupportWeights();
}

void PipeSupportPanel::ShowSupportQuotaTable() {
    const auto table =
        pipe_support::QuotaTableOf(pipe_support::QuotaSet(quotaSet_->currentIndex()));
    PrepareTable(table.rows, table.columns, pipe_support::kQuotaColumn0Width);
    table_->SetCellText(0, 1, table.note);
    table_->SetCellText(1, 0, table.unit);
    for (int i = 0; i < table.diameters.size(); ++i) {
        table_->SetCellText(1, i + 1, table.diameters[i]);
    }
    for (int r = 0; r < table.rowNames.size(); ++r) {
        table_->SetCellText(r + 2, 0, table.rowNames[r]);
        for (int i = 0; i < table.values[r].size(); ++i) {
            table_->SetCellText(r + 2, i + 1, table.values[r][i]);
        }
    }
}

void PipeSupportPanel::LayOutControls(int w, int h) {
    const pipe_support::Layout layout = pipe_support::LayOut(w, h);
    group_->setGeometry(layout.group);
    table_->setGeometry(layout.table);
}
