/*
 * Builds the calculator's controls and keeps the weight and value boxes in step with them. User
 * choices in the four lists arrive through activated, and edits of the price through textChanged;
 * each path ends in ComputeCableResidualValue, which gathers the controls into one Inputs and
 * shows the Result. The list handlers first adjust whatever depends on the choice, such as the
 * price, the core labels or the other section, and then compute. The controls are the only state:
 * nothing is cached beside them.
 */
#include "cable_residual_value_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "platform/line_breaks.h"
#include "platform/number_input.h"
#include "platform/settings.h"
#include "platform/text_colours.h"
#include "pricing/cable_residual_value.h"

namespace cr = cable_residual;

namespace {

// The list has no parent yet; it gets one when the layout holding it is installed on a widget. The
// name is what findChild looks for.
QComboBox* List(const QStringList& items, int current, const QString& name) {
    auto* list = new QComboBox;
    list->setObjectName(name);
    list->addItems(items);
    list->setCurrentIndex(current);
    return list;
}

// A box at least eight digits wide that widens to show the whole of a longer text.
QLineEdit* NumberBox(const QString& name, const QString& text) {
    auto* box = new QLineEdit(text);
    box->setObjectName(name);
    const int least = box->fontMetrics().horizontalAdvance(QStringLiteral("00000000"));
    // The lambda copies the pointer and the least width, because it outlives this function. With
    // the box as the connection's context, it goes away together with the box.
    auto fit = [box, least] {
        const int text = std::max(least, box->fontMetrics().horizontalAdvance(box->text()));
        box->setMinimumWidth(text + 20);  // frame and the box's own margins
    };
    fit();
    // textChanged is also emitted for setText, so the read-only result boxes widen for computed
    // texts too; textEdited would cover typing only.
    QObject::connect(box, &QLineEdit::textChanged, box, fit);
    return box;
}

}  // namespace

CableResidualValuePanel::CableResidualValuePanel(QWidget* workArea) : EmbeddedPanel(workArea) {
    const cr::Texts texts = cr::PanelTexts();
    setWindowTitle(texts.caption);

    material_ = List(cr::Materials(), cr::kCopper, QStringLiteral("material"));
    arrangement_ = List(cr::Arrangements(), cr::kDefaultArrangement, QStringLiteral("arrangement"));
    mainCores_ = new QLabel(cr::MainCoresLabel(cr::kDefaultArrangement));
    mainCores_->setObjectName(QStringLiteral("mainCores"));
    mainSection_ = List(cr::Sections(), cr::kDefaultMainSection, QStringLiteral("mainSection"));
    extraCores_ = new QLabel(cr::ExtraCoresLabel(cr::kDefaultArrangement));
    extraCores_->setObjectName(QStringLiteral("extraCores"));
    extraSection_ = List(cr::Sections(), cr::kDefaultExtraSection, QStringLiteral("extraSection"));
    weight_ = NumberBox(QStringLiteral("weight"), QStringLiteral("0"));
    weight_->setReadOnly(true);
    priceLabel_ = new QLabel(cr::PriceLabel(cr::kCopper));
    priceLabel_->setObjectName(QStringLiteral("priceLabel"));
    price_ = NumberBox(QStringLiteral("price"), cr::DefaultPrice(cr::kCopper));
    // A price that would make the value too large to show is refused like a letter.
    num::RestrictInput(price_, num::Input::Decimal, num::Holder::Double,
                       [this](const QString& text) {
                           cr::Inputs in = Inputs();
                           in.price = text;
                           return cr::Compute(in).showable;
                       });
    value_ = NumberBox(QStringLiteral("value"), QStringLiteral("0"));
    value_->setReadOnly(true);
    for (QLineEdit* result : {weight_, value_}) {
        QPalette palette = result->palette();
        palette.setColor(QPalette::Text, colours::kComputed);
        result->setPalette(palette);
    }

    auto* group = new QGroupBox(texts.group);
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(12);
    grid->addWidget(new QLabel(texts.material), 0, 0);
    grid->addWidget(material_, 0, 1);
    grid->addWidget(new QLabel(texts.size), 1, 0);
    auto* cores = new QHBoxLayout;
    cores->addWidget(arrangement_);
    cores->addWidget(mainCores_);
    cores->addWidget(mainSection_);
    cores->addWidget(extraCores_);
    cores->addWidget(extraSection_);
    cores->addStretch(1);
    grid->addLayout(cores, 1, 1, 1, 2);
    // A row with a label pointer uses that label, and the others get a new one from the caption.
    // The price row needs the member because OnMaterialChosen changes its text.
    const std::tuple<QString, QWidget*, QLineEdit*, QString> rows[] = {
        {texts.weight, nullptr, weight_, texts.weightUnit},
        {QString(), priceLabel_, price_, texts.priceUnit},
        {texts.value, nullptr, value_, texts.valueUnit},
    };
    // Rows 0 and 1 are taken by the material and the size.
    int row = 2;
    for (const auto& [caption, label, box, unit] : rows) {
        grid->addWidget(label ? label : new QLabel(caption), row, 0);
        auto* line = new QHBoxLayout;
        line->addWidget(box);
        line->addWidget(new QLabel(unit));
        line->addStretch(1);
        grid->addLayout(line, row, 1, 1, 2);
        ++row;
    }
    grid->setColumnStretch(2, 1);

    auto* note = new QLabel(
        linebreaks::CrLfToLf(cr::Note(settings::Value(settings::Key::ScrapMetalPriceSite))));
    note->setObjectName(QStringLiteral("note"));
    // Plain text keeps the label from guessing at markup in the note, part of which comes from the
    // settings.
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The group is centred; the note lies below it, indented from its left edge.
    auto* column = new QVBoxLayout;
    column->addWidget(group);
    column->addSpacing(20);
    auto* noteRow = new QHBoxLayout;
    noteRow->addSpacing(20);
    noteRow->addWidget(note, 1);
    column->addLayout(noteRow);
    column->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addStretch(1);
    // With stretches of 1, 8 and 1 the column gets about eight tenths of the width and stays
    // centred.
    layout->addLayout(column, 8);
    layout->addStretch(1);

    // activated is emitted for a user's choice only, not for setCurrentIndex. The section handlers
    // rely on this: each may move the other list without setting off the other handler.
    connect(material_, &QComboBox::activated, this, &CableResidualValuePanel::OnMaterialChosen);
    connect(arrangement_, &QComboBox::activated, this,
            &CableResidualValuePanel::OnArrangementChosen);
    connect(mainSection_, &QComboBox::activated, this,
            &CableResidualValuePanel::OnMainSectionChosen);
    connect(extraSection_, &QComboBox::activated, this,
            &CableResidualValuePanel::OnExtraSectionChosen);
    connect(price_, &QLineEdit::textChanged, this,
            &CableResidualValuePanel::ComputeCableResidualValue);

    // Replaces the placeholder zeros with the result for the defaults. Visibility of the extra
    // core controls is not set here, so kDefaultArrangement has to be an arrangement with extra
    // cores.
    ComputeCableResidualValue();
}

cable_residual::Inputs CableResidualValuePanel::Inputs() const {
    // The order must be that of the members of cable_residual::Inputs; the first four are all int,
    // so a swap would still compile.
    return {material_->currentIndex(), arrangement_->currentIndex(), mainSection_->currentIndex(),
            extraSection_->currentIndex(), price_->text()};
}

void CableResidualValuePanel::ComputeCableResidualValue() {
    const cr::Result r = cr::Compute(Inputs());
    weight_->setText(r.weight);
    value_->setText(r.value);
}

void CableResidualValuePanel::OnMaterialChosen() {
    const int material = material_->currentIndex();
    priceLabel_->setText(cr::PriceLabel(material));
    // A price typed by the user comes back unchanged, and then nothing is written to the box.
    const QString price = cr::PriceAfterMaterialChange(price_->text(), material);
    if (price != price_->text()) price_->setText(price);  // recomputes
    // Needed even when the price stays, since the density, and with it the weight, has changed.
    ComputeCableResidualValue();
}

void CableResidualValuePanel::OnArrangementChosen() {
    const int arrangement = arrangement_->currentIndex();
    const bool extra = cr::HasExtraCores(arrangement);
    mainCores_->setText(cr::MainCoresLabel(arrangement));
    extraCores_->setText(cr::ExtraCoresLabel(arrangement));
    extraCores_->setVisible(extra);
    extraSection_->setVisible(extra);
    // Showing the extra cores starts them two sizes below the main section, replacing any earlier
    // choice. While they are hidden the list keeps its position, which Compute multiplies by 0
    // cores.
    if (extra) extraSection_->setCurrentIndex(cr::ExtraSectionFor(mainSection_->currentIndex()));
    ComputeCableResidualValue();
}

void CableResidualValuePanel::OnMainSectionChosen() {
    if (cr::HasExtraCores(arrangement_->currentIndex())) {
        // A new main section always resets the extra one: choosing 70mm2 sets 35mm2, even if the
        // user had picked another size before.
        extraSection_->setCurrentIndex(cr::ExtraSectionFor(mainSection_->currentIndex()));
    }
    ComputeCableResidualValue();
}

void CableResidualValuePanel::OnExtraSectionChosen() {
    if (cr::HasExtraCores(arrangement_->currentIndex())) {
        // Here the main section gives way instead, so the extra section just chosen is kept; the
        // main one moves only when the extra one is larger.
        mainSection_->setCurrentIndex(
            cr::MainSectionFor(mainSection_->currentIndex(), extraSection_->currentIndex()));
    }
    ComputeCableResidualValue();
}
