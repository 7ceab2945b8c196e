/*
 * Builds the duct insulation dialog and runs its calculation on demand. The constructor creates
 * four input boxes with default texts and two result boxes, places them through AddField,
 * restricts what can be typed and connects the button. Pressing it sends the four texts to
 * duct::ComputeDuctInsulation and shows the two texts that come back. Edits alone trigger nothing,
 * so the results belong to the last press, not necessarily to the inputs on screen.
 */
#include "duct_insulation_panel.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/number_input.h"
#include "platform/result_box.h"
#include "quantity/duct_insulation.h"

namespace {

// Design sizes, in pixels: the dialog, its input and result boxes.
constexpr int kDesignWidth = 516;
constexpr int kDesignHeight = 246;
constexpr int kResultWidth = 70;
constexpr int kButtonWidth = 80;

// A caption over its box, the unit right of the box, placed as one block of `grid`.
void AddField(QGridLayout* grid, int row, int column, QLineEdit* box, const QString& key,
              const QString& caption, const QString& unit) {
    // The grid must already be installed on its group box, since the group found here becomes the
    // parent of the box and both labels.
    QWidget* group = grid->parentWidget();
    box->setParent(group);
    box->setObjectName(key);
    auto* block = new QGridLayout;
    block->setHorizontalSpacing(2);
    block->setVerticalSpacing(2);
    // The caption spans both columns, so a long one does not push the unit away from the box; the
    // box's column takes the spare width.
    block->addWidget(new QLabel(caption, group), 0, 0, 1, 2);
    block->addWidget(box, 1, 0);
    block->addWidget(new QLabel(unit, group), 1, 1);
    block->setColumnStretch(0, 1);
    grid->addLayout(block, row, column);
}

// An input box wide enough for the largest value it takes.
QLineEdit* InputBox(const QString& text, const QString& largest) {
    auto* box = new QLineEdit(text);
    // Measured with the box's font at this moment, plus 16 pixels around the text. The width is
    // fixed, so a later font change would not adjust it.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(largest) + 16);
    return box;
}

QLineEdit* ResultField() {
    auto* box = new ResultBox(duct::kNoResult);
    box->SetDesignWidth(kResultWidth);
    return box;
}

}  // namespace

DuctInsulationPanel::DuctInsulationPanel(QWidget* parent) : QDialog(parent) {
    const duct::Texts texts = duct::PanelTexts();
    setWindowTitle(texts.title);

    // Sides left, length and thickness beside them, the button, then the results; the formula
    // note under the group.
    auto* group = new QGroupBox(texts.group, this);
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    // Each box is sized for the number type it is restricted to below: an int for sides and
    // thickness, a single for the length. Change the two together.
    const QString largestWhole = num::Plain(num::kLargestInt);
    const QString largestSingle = num::Plain(num::kLargestSingle);
    sideA_ = InputBox(duct::kSideADefault, largestWhole);
    sideB_ = InputBox(duct::kSideBDefault, largestWhole);
    length_ = InputBox(duct::kLengthDefault, largestSingle);
    thickness_ = InputBox(duct::kThicknessDefault, largestWhole);
    area_ = ResultField();
    volume_ = ResultField();
    AddField(grid, 0, 0, sideA_, QStringLiteral("sideA"), texts.sideA, texts.millimetres);
    AddField(grid, 1, 0, sideB_, QStringLiteral("sideB"), texts.sideB, texts.millimetres);
    AddField(grid, 0, 1, length_, QStringLiteral("length"), texts.length, texts.metres);
    AddField(grid, 1, 1, thickness_, QStringLiteral("thickness"), texts.thickness,
             texts.millimetres);
    AddField(grid, 0, 3, area_, QStringLiteral("area"), texts.area, texts.squareMetres);
    AddField(grid, 1, 3, volume_, QStringLiteral("volume"), texts.volume, texts.cubicMetres);
    // Column 3 holds the results and alone stretches, so a wider dialog leaves the inputs and the
    // button together on the left.
    grid->setColumnStretch(3, 1);
    // The restrictions follow how the texts are read: sides and thickness as whole millimetres,
    // the length as a single-precision decimal.
    num::RestrictInput(sideA_, num::Input::Whole);
    num::RestrictInput(sideB_, num::Input::Whole);
    num::RestrictInput(length_, num::Input::Decimal, num::Holder::Single);
    num::RestrictInput(thickness_, num::Input::Whole);

    auto* compute = new QPushButton(texts.compute, group);
    compute->setObjectName(QStringLiteral("compute"));
    compute->setToolTip(texts.computeHint);
    compute->setMinimumWidth(kButtonWidth);
    // Column 2 was left free by the fields; the button spans both rows there, between the inputs
    // and the results.
    grid->addWidget(compute, 0, 2, 2, 1, Qt::AlignVCenter);
    connect(compute, &QPushButton::clicked, this, &DuctInsulationPanel::ComputeDuctInsulation);

    auto* note = new QLabel(duct::FormulaNote(), this);
    note->setObjectName(QStringLiteral("note"));
    // Plain text keeps the note's line breaks and the leading spaces that indent its formulas.
    note->setTextFormat(Qt::PlainText);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* column = new QVBoxLayout(this);
    column->addWidget(group);
    column->addWidget(note, 1);
    // Must come after the layout is filled, as the size hint derives from it. The design size is a
    // lower bound; larger fonts make the dialog larger.
    resize(sizeHint().expandedTo(QSize(kDesignWidth, kDesignHeight)));
}

void DuctInsulationPanel::ComputeDuctInsulation() {
    // The duct:: prefix is required: inside the class the bare name finds this member, which takes
    // no arguments. Sides 200 and 200, length 2 and thickness 50 give outer sides of 0.3033 m,
    // hence an area of 2.43 and a volume of 0.10.
    const duct::Result result = duct::ComputeDuctInsulation(sideA_->text(), sideB_->text(),
                                                            length_->text(), thickness_->text());
    area_->setText(result.area);
    volume_->setText(result.volume);
}
