/*
 * Builds the non-standard well calculator and recomputes its ten results whenever an input
 * changes. The kind list goes through OnKindSelected, which first adapts the length controls and
 * the captions to the kind and then calls Recompute; the other lists and the dimension boxes call
 * Recompute directly. Recompute reads all controls afresh, so no input state is kept outside the
 * widgets. The formulas and texts come from non_standard_well, which may also return no result,
 * and then the boxes stay as they are.
 */
#include "non_standard_well_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "quantity/well_drawing.h"

namespace nsw = non_standard_well;

namespace {

// Each entry stores its thickness in millimetres as item data, which Recompute reads back. The
// shown text is never parsed, so it can be reworded freely.
QComboBox* List(const QString& name, const std::vector<nsw::ListItem>& items, int current) {
    auto* list = new QComboBox;
    list->setObjectName(name);
    for (const nsw::ListItem& item : items) list->addItem(item.text, item.value);
    list->setCurrentIndex(current);
    return list;
}

}  // namespace

NonStandardWellPanel::NonStandardWellPanel(QWidget* workArea) : EmbeddedPanel(workArea) {
    setWindowTitle(nsw::Title());

    const nsw::Texts texts = nsw::PanelTexts();
    // The kind and the three thicknesses, then the three dimensions, each caption above its
    // control.
    auto* settings = new QGroupBox(texts.settings);
    kind_ = new QComboBox;
    kind_->setObjectName(QStringLiteral("wellKind"));
    kind_->addItems(nsw::Kinds());
    // The list index doubles as the enum value, so the order of nsw::Kinds() must match nsw::Kind;
    // RectangularBrick is index 1.
    kind_->setCurrentIndex(int(nsw::kDefaultKind));
    wall_ = List(QStringLiteral("wallThickness"), nsw::WallThicknesses(), nsw::kDefaultWallIndex);
    cushion_ = List(QStringLiteral("cushionThickness"), nsw::CushionThicknesses(),
                    nsw::kDefaultCushionIndex);
    cover_ =
        List(QStringLiteral("coverThickness"), nsw::CoverThicknesses(), nsw::kDefaultCoverIndex);
    // The length's caption and unit are kept as members because OnKindSelected hides them with the
    // box; the other unit labels stay visible and need no pointer.
    lengthCaption_ = new QLabel(texts.length);
    length_ = well_page::DimensionBox(QStringLiteral("innerLength"));
    lengthUnit_ = new QLabel(texts.dimensionUnit);
    // The captions are set for the default kind here and OnKindSelected does not run during
    // construction. A round default would also need the three length controls hidden at the start.
    widthCaption_ = new QLabel(nsw::WidthCaption(nsw::kDefaultKind));
    widthCaption_->setObjectName(QStringLiteral("widthCaption"));
    width_ = well_page::DimensionBox(QStringLiteral("innerWidth"));
    height_ = well_page::DimensionBox(QStringLiteral("clearHeight"));

    auto* inputs = new QGridLayout(settings);
    inputs->setContentsMargins(6, 6, 6, 6);
    inputs->setHorizontalSpacing(12);
    inputs->setVerticalSpacing(2);
    const std::pair<QString, QComboBox*> lists[] = {
        {texts.kind, kind_}, {texts.wall, wall_}, {texts.cushion, cushion_}, {texts.cover, cover_}};
    int column = 0;
    for (const auto& [caption, list] : lists) {
        inputs->addWidget(new QLabel(caption), 0, column);
        inputs->addWidget(list, 1, column++);
    }
    // The dimensions stand under the first three lists. Column 0 keeps its place when the length
    // is hidden, because the kind list above still occupies it.
    inputs->addWidget(lengthCaption_, 2, 0);
    inputs->addLayout(well_page::WithUnit(length_, lengthUnit_), 3, 0);
    inputs->addWidget(widthCaption_, 2, 1);
    inputs->addLayout(well_page::WithUnit(width_, new QLabel(texts.dimensionUnit)), 3, 1);
    inputs->addWidget(new QLabel(texts.height), 2, 2);
    inputs->addLayout(well_page::WithUnit(height_, new QLabel(texts.dimensionUnit)), 3, 2);

    // Ten read-only boxes in two rows of five, caption above, unit beside.
    auto* quantities = new QGroupBox(texts.quantities);
    auto* outputs = new QGridLayout(quantities);
    outputs->setContentsMargins(6, 6, 6, 6);
    outputs->setHorizontalSpacing(8);
    outputs->setVerticalSpacing(2);
    const QStringList captions = nsw::ResultCaptions(nsw::kDefaultKind);
    const QStringList units = nsw::ResultUnits();
    for (int i = 0; i < nsw::kResultCount; ++i) {
        auto* caption = new QLabel(captions[i]);
        caption->setObjectName(QStringLiteral("resultCaption%1").arg(i + 1));
        // A long result is drawn smaller rather than cut.
        QLineEdit* box = well_page::ResultBox(QStringLiteral("result%1").arg(i + 1));
        // Captions are stored beside their boxes under the same index, as a change of kind
        // rewrites them.
        resultCaptions_[size_t(i)] = caption;
        results_[size_t(i)] = box;
        // Captions take rows 0 and 2, boxes rows 1 and 3: i = 7 gives 7 / 5 * 2 = 2, so its
        // caption is in row 2 and its box in row 3, column 2.
        const int row = i / 5 * 2;
        outputs->addWidget(caption, row, i % 5);
        outputs->addLayout(well_page::WithUnit(box, new QLabel(units[i])), row + 1, i % 5);
    }

    well_page::LayOut(this, nsw::Hint(), settings, quantities);

    // Connected last, when the captions and boxes that the slots write to exist. The slots take no
    // argument and drop the index or text the signals carry.
    connect(kind_, &QComboBox::currentIndexChanged, this, &NonStandardWellPanel::OnKindSelected);
    for (QComboBox* list : {wall_, cushion_, cover_}) {
        connect(list, &QComboBox::currentIndexChanged, this, &NonStandardWellPanel::Recompute);
    }
    for (QLineEdit* box : {length_, width_, height_}) {
        connect(box, &QLineEdit::textChanged, this, &NonStandardWellPanel::Recompute);
    }
}

void NonStandardWellPanel::OnKindSelected() {
    const auto kind = nsw::Kind(kind_->currentIndex());
    // A hidden length box keeps its text; a round well does not read it.
    const bool rectangular = !nsw::IsRound(kind);
    lengthCaption_->setVisible(rectangular);
    length_->setVisible(rectangular);
    lengthUnit_->setVisible(rectangular);
    widthCaption_->setText(nsw::WidthCaption(kind));
    const QStringList captions = nsw::ResultCaptions(kind);
    for (int i = 0; i < nsw::kResultCount; ++i) resultCaptions_[size_t(i)]->setText(captions[i]);
    // Needed because switching the kind list calls no other slot, and the same dimensions give
    // other quantities for another kind.
    Recompute();
}

void NonStandardWellPanel::Recompute() {
    const nsw::Inputs inputs{nsw::Kind(kind_->currentIndex()),
                             wall_->currentData().toInt(),
                             cushion_->currentData().toInt(),
                             cover_->currentData().toInt(),
                             length_->text(),
                             width_->text(),
                             height_->text()};
    // With a rectangular brick well, wall 240, cushion and cover 100 and all dimensions 1000, the
    // outer sides are 1.48 m: wall 1.19, cushion 0.28, cover 0.22 and excavation 2.28 x 2.28 x 1.2
    // = 6.24. Backfill is then 6.24 - 2.1904 - 0.28 - 0.22 = 3.55 and surplus 2.69.
    const auto shown = nsw::Compute(inputs);
    // While a width or height is being retyped it may be empty or 0 for a moment; returning here
    // leaves all ten boxes untouched rather than updating some of them.
    if (!shown) return;
    for (int i = 0; i < nsw::kResultCount; ++i) results_[size_t(i)]->setText((*shown)[size_t(i)]);
}
