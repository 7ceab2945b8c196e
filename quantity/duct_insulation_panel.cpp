#include "duct_insulation_panel.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/number_input.h"
#include "quantity/duct_insulation.h"

namespace {

constexpr int kInputWidth = 50;
constexpr int kResultWidth = 56;
constexpr int kBoxHeight = 20;

// A caption at (x, y) with its box below it at (x, boxY) and the unit right of the box.
QLineEdit* AddField(QWidget* group, const QString& key, const QString& caption, const QString& unit,
                    int x, int y, int boxY, int width, const QString& text) {
    auto* label = new QLabel(caption, group);
    label->move(x, y);
    auto* box = new QLineEdit(text, group);
    box->setObjectName(key);
    box->setGeometry(x, boxY, width, kBoxHeight);
    auto* unitLabel = new QLabel(unit, group);
    unitLabel->adjustSize();
    unitLabel->move(x + width, boxY + (kBoxHeight - unitLabel->height()) / 2);
    return box;
}

}  // namespace

DuctInsulationPanel::DuctInsulationPanel(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("风管保温计算"));
    setFixedSize(516, 246);

    auto* group = new QGroupBox(QStringLiteral("风管保温计算区"), this);
    group->setGeometry(8, 8, 496, 140);
    sideA_ = AddField(group, QStringLiteral("sideA"), QStringLiteral("边长A："),
                      QStringLiteral("（mm）"), 29, 22, 46, kInputWidth, duct::kSideADefault);
    sideB_ = AddField(group, QStringLiteral("sideB"), QStringLiteral("边长B："),
                      QStringLiteral("（mm）"), 29, 80, 106, kInputWidth, duct::kSideBDefault);
    length_ = AddField(group, QStringLiteral("length"), QStringLiteral("风管长度L："),
                       QStringLiteral("（m）"), 151, 22, 46, kInputWidth, duct::kLengthDefault);
    thickness_ =
        AddField(group, QStringLiteral("thickness"), QStringLiteral("绝热层厚度δ："),
                 QStringLiteral("（mm）"), 151, 80, 106, kInputWidth, duct::kThicknessDefault);
    area_ = AddField(group, QStringLiteral("area"), QStringLiteral("保护层面积S："),
                     QStringLiteral("（m2）"), 371, 22, 46, kResultWidth, duct::kNoResult);
    volume_ = AddField(group, QStringLiteral("volume"), QStringLiteral("绝热体积V："),
                       QStringLiteral("（m3）"), 371, 80, 106, kResultWidth, duct::kNoResult);
    num::RestrictInput(sideA_, num::Input::Whole);
    num::RestrictInput(sideB_, num::Input::Whole);
    num::RestrictInput(length_, num::Input::Decimal, num::Holder::Single);
    num::RestrictInput(thickness_, num::Input::Whole);
    area_->setReadOnly(true);
    volume_->setReadOnly(true);

    auto* compute = new QPushButton(QStringLiteral("计   算"), group);
    compute->setObjectName(QStringLiteral("compute"));
    compute->setToolTip(QStringLiteral("单击此按钮计算"));
    compute->setGeometry(262, 72, 80, 25);
    connect(compute, &QPushButton::clicked, this, &DuctInsulationPanel::ComputeDuctInsulation);

    auto* note = new QLabel(duct::FormulaNote(), this);
    note->setTextFormat(Qt::PlainText);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->setGeometry(16, 158, 500, 80);
}

void DuctInsulationPanel::ComputeDuctInsulation() {
    const duct::Result result = duct::ComputeDuctInsulation(sideA_->text(), sideB_->text(),
                                                            length_->text(), thickness_->text());
    area_->setText(result.area);
    volume_->setText(result.volume);
}
