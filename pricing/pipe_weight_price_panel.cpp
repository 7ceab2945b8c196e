#include "pipe_weight_price_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/line_breaks.h"
#include "platform/number_input.h"
#include "pricing/pipe_weight_price.h"

namespace {

// The note stands a little in from the group box's left edge and well below it.
constexpr int kNoteIndent = 20;
constexpr int kNoteGap = 30;

// Room for `text` in a line edit, frame and margins included.
int WidthFor(const QLineEdit* box, const QString& text) {
    return box->fontMetrics().horizontalAdvance(text) + 18;
}

// Room for a long real input: a diameter or a price with its decimals ("1016.125").
constexpr int kInputDigits = 8;

QLineEdit* InputBox(QWidget* parent, const QString& name, const QString& text) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setMinimumWidth(WidthFor(box, QString(kInputDigits, u'9')));
    return box;
}

// Wide enough for every digit of any result the input boxes let through.
QLineEdit* ResultBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(pipe_weight_price::kResultDefault, parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setMinimumWidth(WidthFor(box, num::LongestShowable(2)));
    return box;
}

}  // namespace

PipeWeightPricePanel::PipeWeightPricePanel(QWidget* workArea) : EmbeddedPanel(workArea) {
    namespace pwp = pipe_weight_price;
    setWindowTitle(pwp::kCaption);
    const pwp::Captions c = pwp::CaptionTexts();

    group_ = new QGroupBox(c.group, this);
    group_->setObjectName(QStringLiteral("group"));
    material_ = new QComboBox(group_);
    material_->setObjectName(QStringLiteral("material"));
    material_->addItems(pwp::Materials());
    diameter_ = InputBox(group_, QStringLiteral("diameter"), pwp::kDiameterDefault);
    wall_ = InputBox(group_, QStringLiteral("wall"), pwp::kWallDefault);
    weight_ = ResultBox(group_, QStringLiteral("weight"));
    price_ =
        InputBox(group_, QStringLiteral("price"), pwp::DefaultPrice(pwp::Material::Galvanised));
    total_ = ResultBox(group_, QStringLiteral("total"));

    auto label = [this](const QString& text) { return new QLabel(text, group_); };
    fields_[0] = {label(c.material), material_, nullptr};
    fields_[1] = {label(c.diameter), diameter_, label(c.diameterUnit)};
    fields_[2] = {label(c.wall), wall_, label(c.wallUnit)};
    fields_[3] = {label(c.weight), weight_, label(c.weightUnit)};
    fields_[4] = {label(c.price), price_, label(c.priceUnit)};
    fields_[5] = {label(c.total), total_, label(c.totalUnit)};
    for (const Field& f : fields_) f.caption->setBuddy(f.input);

    grid_ = new QGridLayout(group_);
    grid_->setHorizontalSpacing(4);
    // One row needs the boxes only as wide as their longest texts, not as wide as a line edit
    // likes to be.
    Arrange(6);
    oneRowWidth_ = group_->minimumSizeHint().width();

    note_ = new QLabel(pwp::InitialNote(), this);
    note_->setObjectName(QStringLiteral("note"));
    note_->setWordWrap(true);
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The group box is centred; the note hangs under it, indented, as wide as the rest of it.
    auto* column = new QVBoxLayout;
    column->setSpacing(kNoteGap);
    column->addWidget(group_);
    auto* noteRow = new QHBoxLayout;
    noteRow->addSpacing(kNoteIndent);
    noteRow->addWidget(note_, 1);
    column->addLayout(noteRow);
    column->addStretch(1);
    auto* root = new QHBoxLayout(this);
    root->addStretch(1);
    root->addLayout(column);
    root->addStretch(1);

    connect(material_, &QComboBox::currentIndexChanged, this,
            &PipeWeightPricePanel::MaterialChosen);
    // Picking the material already shown puts a typed price back to that material's default.
    connect(material_, &QComboBox::activated, this, [this] {
        if (price_->text() !=
            pipe_weight_price::DefaultPrice(pipe_weight_price::Material(material_->currentIndex())))
            MaterialChosen();
    });
    for (QLineEdit* box : {diameter_, wall_, price_}) {
        // A keystroke that would give a weight or price too large to show is refused.
        num::RestrictInput(
            box, num::Input::Decimal, num::Holder::Double, [this, box](const QString& text) {
                pwp::Inputs in = Inputs();
                (box == diameter_ ? in.diameter : box == wall_ ? in.wall : in.price) = text;
                return pwp::Compute(in).showable;
            });
        connect(box, &QLineEdit::textChanged, this, &PipeWeightPricePanel::ComputePipeWeightPrice);
    }
    ComputePipeWeightPrice();
}

void PipeWeightPricePanel::Arrange(int fieldsPerRow) {
    if (fieldsPerRow == fieldsPerRow_) return;
    fieldsPerRow_ = fieldsPerRow;
    for (const Field& f : fields_) {
        grid_->removeWidget(f.caption);
        grid_->removeWidget(f.input);
        if (f.unit) grid_->removeWidget(f.unit);
    }
    // Each field: its caption above, its box and unit below; every field takes two columns.
    for (int i = 0; i < 6; ++i) {
        const int row = 2 * (i / fieldsPerRow);
        const int column = 2 * (i % fieldsPerRow);
        grid_->addWidget(fields_[i].caption, row, column, 1, 2);
        grid_->addWidget(fields_[i].input, row + 1, column, 1, fields_[i].unit ? 1 : 2);
        if (fields_[i].unit) grid_->addWidget(fields_[i].unit, row + 1, column + 1);
    }
}

void PipeWeightPricePanel::LayOutControls(int w, int) {
    if (!grid_) return;
    // The margins of the panel's own layout, wherever the panel holds it.
    const QLayout* top = group_->parentWidget() ? group_->parentWidget()->layout() : nullptr;
    const QMargins m = top ? top->contentsMargins() : QMargins();
    const int room = w - m.left() - m.right();
    Arrange(oneRowWidth_ <= room ? 6 : 3);
}

void PipeWeightPricePanel::MaterialChosen() {
    // A chosen material brings its default price, also over a price the user typed.
    price_->setText(
        pipe_weight_price::DefaultPrice(pipe_weight_price::Material(material_->currentIndex())));
    ComputePipeWeightPrice();
}

pipe_weight_price::Inputs PipeWeightPricePanel::Inputs() const {
    return {pipe_weight_price::Material(material_->currentIndex()), diameter_->text(),
            wall_->text(), price_->text()};
}

void PipeWeightPricePanel::ComputePipeWeightPrice() {
    const pipe_weight_price::Result r = pipe_weight_price::Compute(Inputs());
    weight_->setText(r.weight);
    total_->setText(r.price);
    note_->setText(linebreaks::CrLfToLf(r.note));
}
