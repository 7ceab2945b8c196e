/*
 * Builds the brick handhole calculator's controls and keeps its ten result boxes in step with
 * them. The constructor fills a settings group and a quantities group, then connects the dimension
 * boxes to OnDimensionChanged and both lists to ComputeHandholeQuantities. A dimension that reads
 * as negative is replaced first and computes through the signal its replacement sends; other
 * changes compute directly. Formulas, texts and group heights come from brick_handhole, so the
 * panel only passes texts and indexes back and forth.
 */
#include "brick_handhole_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "platform/message_box.h"
#include "quantity/well_drawing.h"

namespace bh = brick_handhole;

namespace {

// The constructor connects the lists' signals last, so filling a list and choosing its default
// here starts no computation.
QComboBox* List(const QString& name, const QStringList& items, int current) {
    auto* list = new QComboBox;
    list->setObjectName(name);
    list->addItems(items);
    list->setCurrentIndex(current);
    return list;
}

// A grid whose rows of captions and controls stand in the middle of a taller group.
QGridLayout* CentredGrid(QGroupBox* group, int rows) {
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    // The empty rows 0 and rows + 1 share the spare height equally. With rows = 4 they are rows 0
    // and 5, so callers must place their content from row 1 on.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(rows + 1, 1);
    return grid;
}

}  // namespace

BrickHandholePanel::BrickHandholePanel(QWidget* workArea) : EmbeddedPanel(workArea) {
    setWindowTitle(bh::Title());

    const bh::Texts texts = bh::PanelTexts();
    // The three dimensions and the two lists, each caption above its control.
    settings_ = new QGroupBox(texts.settings);
    settings_->setObjectName(QStringLiteral("settingsGroup"));
    length_ = well_page::DimensionBox(QStringLiteral("innerLength"));
    width_ = well_page::DimensionBox(QStringLiteral("innerWidth"));
    height_ = well_page::DimensionBox(QStringLiteral("clearHeight"));
    wall_ = List(QStringLiteral("wallThickness"), bh::WallThicknesses(), bh::kDefaultWallIndex);
    cover_ = List(QStringLiteral("coverType"), bh::CoverTypes(), bh::kDefaultCoverIndex);
    QGridLayout* inputs = CentredGrid(settings_, 2);
    const std::pair<QString, QWidget*> controls[] = {{texts.length, length_},
                                                     {texts.width, width_},
                                                     {texts.height, height_},
                                                     {texts.wall, wall_},
                                                     {texts.cover, cover_}};
    int column = 0;
    for (const auto& [caption, control] : controls) {
        inputs->addWidget(new QLabel(caption), 1, column);
        // The cast gives null for a combo box, which then gets no unit label; the wall entries
        // carry their unit in their own text.
        const bool box = qobject_cast<QLineEdit*>(control) != nullptr;
        inputs->addLayout(
            well_page::WithUnit(control, box ? new QLabel(texts.dimensionUnit) : nullptr), 2,
            column++);
    }

    // Ten read-only boxes in two rows of five.
    quantities_ = new QGroupBox(texts.quantities);
    quantities_->setObjectName(QStringLiteral("quantitiesGroup"));
    QGridLayout* outputs = CentredGrid(quantities_, 4);
    const QStringList captions = bh::ResultCaptions();
    const QStringList units = bh::ResultUnits();
    for (int i = 0; i < bh::kResultCount; ++i) {
        QLineEdit* box = well_page::ResultBox(QStringLiteral("result%1").arg(i + 1));
        results_[size_t(i)] = box;
        // Integer division picks the block of five: i = 7 gives 1 + 1 * 2 = 3, so that caption
        // stands in row 3 and its box in row 4, both in column 2.
        const int row = 1 + i / 5 * 2;
        outputs->addWidget(new QLabel(captions[i]), row, i % 5);
        outputs->addLayout(well_page::WithUnit(box, new QLabel(units[i])), row + 1, i % 5);
    }

    well_page::LayOut(this, bh::Hint(), settings_, quantities_);

    // Connected once results_ is full, because the computation writes to all ten boxes without a
    // null check.
    for (QLineEdit* box : {length_, width_, height_}) {
        connect(box, &QLineEdit::textChanged, this, [this, box] { OnDimensionChanged(box); });
    }
    for (QComboBox* list : {wall_, cover_}) {
        connect(list, &QComboBox::currentIndexChanged, this,
                &BrickHandholePanel::ComputeHandholeQuantities);
    }
}

void BrickHandholePanel::OnDimensionChanged(QLineEdit* box) {
    if (!bh::IsNegative(box->text())) {
        ComputeHandholeQuantities();
        return;
    }
    // The change signal re-enters this function before setText returns, so the results already
    // match the 0 when the message appears.
    box->setText(QStringLiteral("0"));  // computes again with 0
    msg::Show(this, bh::NegativeMessage());
}

void BrickHandholePanel::ComputeHandholeQuantities() {
    // The lists hand over their indexes, not thicknesses. Both are ints, so swapping them would
    // still compile; keep the member order of bh::Inputs.
    const bh::Inputs inputs{length_->text(), width_->text(), height_->text(), wall_->currentIndex(),
                            cover_->currentIndex()};
    const bh::Results shown = bh::Compute(inputs);
    for (int i = 0; i < bh::kResultCount; ++i) results_[size_t(i)]->setText(shown[size_t(i)]);
}

void BrickHandholePanel::LayOutControls(int, int h) {
    // The groups grow with a tall panel, never below what their rows need.
    const bh::GroupHeights heights = bh::GroupHeightsFor(h);
    // A fixed height overrides the layout's own minimum, hence the larger of the two: a proposed
    // 100 with rows that need 130 gives 130.
    settings_->setFixedHeight(std::max(heights.settings, settings_->minimumSizeHint().height()));
    quantities_->setFixedHeight(std::max(heights.results, quantities_->minimumSizeHint().height()));
}
