/*
 * Lays out three calculator groups, painting, anticorrosion and insulation, above a shared note,
 * and passes box texts to the functions of namespace paint. Edits of an input run Check, which may
 * end in Reject; a compute button reads its group's boxes, fills the results and shows the formula
 * in the note. The formulas and wording stay in that namespace, so the code here only moves texts.
 * The shared state is the rule-set buttons, read when needed, and the note with its colour.
 * Signals are connected last, once each widget a handler touches exists.
 */
#include "paint_insulation_panel.h"

#include <QBoxLayout>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "platform/message_box.h"
#include "platform/number_input.h"
#include "platform/result_box.h"
#include "platform/text_colours.h"
#include "quantity/duct_insulation_panel.h"

namespace {

// Design widths, in pixels: every group at least this wide, the input and result boxes.
constexpr int kGroupWidth = 550;
// These are minimum or starting widths: the kind lists and buttons may grow, and an input box gets
// wider when the font needs it.
constexpr int kKindWidth = 84;
constexpr int kInputWidth = 50;
// An input box shows at least this many digits whole: a length of 100000 m. A longer value
// scrolls within the box as typed and is computed whole.
constexpr int kInputDigits = 6;
// Passed to ResultBox as its design width, not set as a fixed width here.
constexpr int kResultWidth = 70;
constexpr int kButtonWidth = 80;
// Design offsets of the rule-set row from the groups' left edge, and of the note.
constexpr int kRadioIndent = 30;
constexpr int kNoteIndent = 20;
// Heights of the three groups and the note follow the panel in these shares.
constexpr int kSmallGroupShare = 20;
// Stretch factors, which count only relative to each other. They add up to 80, so of 800 px the
// groups would get about 200, 200 and 280 and the note 120, unless a minimum height asks for more.
constexpr int kLargeGroupShare = 28;
constexpr int kNoteShare = 12;

// A label wide enough for the widest of the texts it will carry, so relabelling never moves
// the controls beside it.
void KeepWidthFor(QLabel* label, const QStringList& texts) {
    // Measured with the label's own font; the 2 px added below are slack beside the widest text.
    // It is a minimum, so the layout may still make the label wider.
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(text));
    label->setMinimumWidth(widest + 2);
}

}  // namespace

// The order matters: fields are created first, then measured and placed, and the boxes and lists
// are connected at the end. Filling a list already changes its current index, and a handler
// connected by then would write to the note before it exists.
PaintInsulationPanel::PaintInsulationPanel(QWidget* workArea) : EmbeddedPanel(workArea) {
    const paint::Texts texts = paint::PanelTexts();
    setWindowTitle(texts.title);

    bill2013_ = new QRadioButton(texts.bill2013, this);
    shenzhen2003_ = new QRadioButton(texts.shenzhen2003, this);
    ductInsulation_ = new QPushButton(texts.ductInsulation, this);
    ductInsulation_->setToolTip(texts.computeHint);
    // Both radio buttons have the same parent, so Qt keeps them exclusive and checking one clears
    // the other. The handlers listen to clicked, which setChecked does not emit; clicking the
    // button that is already active does emit it and clears the results again.
    bill2013_->setChecked(true);
    connect(bill2013_, &QRadioButton::clicked, this,
            [this] { ChooseRuleSet(paint::RuleSet::Bill2013); });
    connect(shenzhen2003_, &QRadioButton::clicked, this,
            [this] { ChooseRuleSet(paint::RuleSet::Shenzhen2003); });
    // The dialog is built for each click and destroyed when exec returns; no result is taken from
    // it.
    connect(ductInsulation_, &QPushButton::clicked, this, [this] {
        DuctInsulationPanel dialog(this);
        dialog.exec();
    });

    // The label kinds passed here, pipe, valve and pipe, are the first entries of their lists,
    // which a newly filled combo box selects. Captions and selection therefore agree before any
    // kind handler has run.
    BuildGroup(painting_, QStringLiteral("painting"), texts.painting, paint::PaintingKinds(),
               paint::PaintingLengthLabel(paint::PaintingKind::Pipe), paint::kLengthDefault,
               texts.area);
    BuildGroup(anticorrosion_, QStringLiteral("anticorrosion"), texts.anticorrosion,
               paint::AnticorrosionKinds(),
               paint::AnticorrosionCountLabel(paint::AnticorrosionKind::Valve),
               paint::kCountDefault, texts.area);
    BuildGroup(insulation_, QStringLiteral("insulation"), texts.insulation,
               paint::InsulationKinds(), paint::InsulationLengthLabel(paint::InsulationKind::Pipe),
               paint::kLengthDefault, texts.protectiveArea);
    // Thickness and volume exist in this group only, so they are added after BuildGroup has made
    // what the three groups share.
    insulation_.thickness =
        AddField(insulation_.frame, QStringLiteral("thickness"), texts.thickness, texts.millimetres,
                 paint::kThicknessDefault, false);
    // Whole millimetres, because ComputeInsulationQuantities reads the thickness as a whole
    // number.
    num::RestrictInput(insulation_.thickness.box, num::Input::Whole);
    insulation_.volume = AddField(insulation_.frame, QStringLiteral("volume"), texts.volume,
                                  texts.cubicMetres, paint::kNoResult, true);

    // Relabelled captions and units keep the width of their widest text.
    QStringList paintingLengths, anticorrosionCounts, anticorrosionUnits, insulationLengths,
        insulationUnits;
    // Each index is cast to the enum, as in the handlers, so the list length decides which labels
    // are measured. Painting needs no list of units: both of its kinds use metres.
    for (int i = 0; i < paint::PaintingKinds().size(); ++i) {
        paintingLengths << paint::PaintingLengthLabel(paint::PaintingKind(i)).label;
    }
    for (int i = 0; i < paint::AnticorrosionKinds().size(); ++i) {
        anticorrosionCounts << paint::AnticorrosionCountLabel(paint::AnticorrosionKind(i)).label;
        anticorrosionUnits << paint::AnticorrosionCountLabel(paint::AnticorrosionKind(i)).unit;
    }
    for (int i = 0; i < paint::InsulationKinds().size(); ++i) {
        insulationLengths << paint::InsulationLengthLabel(paint::InsulationKind(i)).label;
        insulationUnits << paint::InsulationLengthLabel(paint::InsulationKind(i)).unit;
    }
    KeepWidthFor(painting_.length.caption, paintingLengths);
    KeepWidthFor(anticorrosion_.length.caption, anticorrosionCounts);
    KeepWidthFor(anticorrosion_.length.unit, anticorrosionUnits);
    KeepWidthFor(insulation_.length.caption, insulationLengths);
    KeepWidthFor(insulation_.length.unit, insulationUnits);

    // Names the 2013 rules to match the radio button checked above.
    note_ = new QLabel(paint::RuleSetSentence(paint::RuleSet::Bill2013), this);
    note_->setObjectName(QStringLiteral("note"));
    // Plain text keeps the line breaks of the hints and formulas and stops the label from guessing
    // that a text is markup.
    note_->setTextFormat(Qt::PlainText);
    note_->setWordWrap(true);
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The note takes the column's width and wraps to it; it is never lower than its lines.
    note_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::MinimumExpanding);
    // The wrapped height depends on the width the layout gives the note, which is known only once
    // it is resized; eventFilter measures it then.
    note_->installEventFilter(this);

    // The rule-set row, the three groups and the note make one column, centred in the panel;
    // the groups' heights and the note's follow the panel's height.
    auto* rules = new QHBoxLayout;
    rules->setSpacing(0);
    rules->addSpacing(kRadioIndent);
    rules->addWidget(bill2013_);
    rules->addSpacing(15);
    rules->addWidget(shenzhen2003_);
    rules->addSpacing(10);
    rules->addWidget(ductInsulation_);
    rules->addStretch(1);
    auto* noteRow = new QHBoxLayout;
    noteRow->addSpacing(kNoteIndent);
    noteRow->addWidget(note_);
    auto* column = new QVBoxLayout;
    column->setSpacing(3);
    column->addLayout(rules);
    column->addWidget(painting_.frame, kSmallGroupShare);
    column->addWidget(anticorrosion_.frame, kSmallGroupShare);
    column->addWidget(insulation_.frame, kLargeGroupShare);
    column->addLayout(noteRow, kNoteShare);
    // Constructed with the panel, this layout becomes the panel's own and takes over the nested
    // ones. The equal stretches on its two sides keep the column centred.
    auto* panel = new QHBoxLayout(this);
    panel->setContentsMargins(3, 0, 3, 0);
    panel->addStretch(1);
    panel->addLayout(column);
    panel->addStretch(1);

    // Inside a group the captions stand over their boxes, left to right: kind, diameter, length
    // or count, the button, the results. The insulation group stacks length over thickness and
    // area over volume, with kind, diameter and the button centred beside them.
    for (Group* group : {&painting_, &anticorrosion_}) {
        // One content row, 1, between two stretching rows keeps the controls in the middle of the
        // frame. The button is aligned to the bottom to stand level with the boxes rather than
        // their captions, and the results column takes the spare width.
        auto* grid = new QGridLayout(group->frame);
        grid->setContentsMargins(8, 2, 8, 4);
        grid->setHorizontalSpacing(6);
        grid->setRowStretch(0, 1);
        grid->setRowStretch(2, 1);
        auto* kind = new QVBoxLayout;
        kind->setSpacing(2);
        kind->addWidget(group->kindCaption);
        kind->addWidget(group->kind);
        grid->addLayout(kind, 1, 0);
        grid->addLayout(Block(group->diameter), 1, 1);
        grid->addLayout(Block(group->length), 1, 2);
        grid->addWidget(group->compute, 1, 3, Qt::AlignBottom);
        grid->addLayout(Block(group->area), 1, 4);
        grid->setColumnStretch(4, 1);
    }
    // Two content rows here: length and thickness, area and volume share rows 1 and 2, while the
    // other controls span both rows and centre between them.
    auto* grid = new QGridLayout(insulation_.frame);
    grid->setContentsMargins(8, 2, 8, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(3, 1);
    auto* kind = new QVBoxLayout;
    kind->setSpacing(2);
    kind->addWidget(insulation_.kindCaption);
    kind->addWidget(insulation_.kind);
    grid->addLayout(kind, 1, 0, 2, 1, Qt::AlignVCenter);
    grid->addLayout(Block(insulation_.diameter), 1, 1, 2, 1, Qt::AlignVCenter);
    grid->addLayout(Block(insulation_.length), 1, 2);
    grid->addLayout(Block(insulation_.thickness), 2, 2);
    grid->addWidget(insulation_.compute, 1, 3, 2, 1, Qt::AlignVCenter);
    grid->addLayout(Block(insulation_.area), 1, 4);
    grid->addLayout(Block(insulation_.volume), 2, 4);
    grid->setColumnStretch(4, 1);

    // Each input box is paired with its check; the result boxes are left out, so writing a result
    // runs no check. A new input box needs a row here and one in the table behind
    // paint::CheckInput.
    const std::pair<Field*, paint::Box> checked[] = {
        {&painting_.diameter, paint::Box::Diameter},
        {&painting_.length, paint::Box::PaintingLength},
        {&anticorrosion_.diameter, paint::Box::Diameter},
        {&anticorrosion_.length, paint::Box::AnticorrosionCount},
        {&insulation_.diameter, paint::Box::Diameter},
        {&insulation_.length, paint::Box::InsulationLength},
        {&insulation_.thickness, paint::Box::Thickness},
    };
    // Box and check are copied into plain locals for the lambda to capture by value, as the array
    // is gone when the constructor returns. textChanged also fires for setText, so replacements
    // written by the program are checked as well.
    for (const auto& [field, kind] : checked) {
        QLineEdit* box = field->box;
        const paint::Box check = kind;
        connect(box, &QLineEdit::textChanged, this, [this, box, check] { Check(box, check); });
    }

    connect(painting_.compute, &QPushButton::clicked, this,
            &PaintInsulationPanel::ComputePaintingArea);
    connect(anticorrosion_.compute, &QPushButton::clicked, this,
            &PaintInsulationPanel::ComputeAnticorrosionArea);
    connect(insulation_.compute, &QPushButton::clicked, this,
            &PaintInsulationPanel::ComputeInsulationQuantities);
    connect(painting_.kind, &QComboBox::currentIndexChanged, this,
            &PaintInsulationPanel::PaintingKindChosen);
    connect(anticorrosion_.kind, &QComboBox::currentIndexChanged, this,
            &PaintInsulationPanel::AnticorrosionKindChosen);
    connect(insulation_.kind, &QComboBox::currentIndexChanged, this,
            &PaintInsulationPanel::InsulationKindChosen);
}

// Creates the controls shared by the three groups but places none of them; the constructor does
// that. The object names inside, such as "diameter" and "compute", repeat in each group, so a
// lookup has to start from the frame, which carries the unique key.
void PaintInsulationPanel::BuildGroup(Group& group, const QString& key, const QString& title,
                                      const QStringList& kinds, const paint::FieldLabel& length,
                                      const QString& lengthText, const QString& areaCaption) {
    const paint::Texts texts = paint::PanelTexts();
    group.frame = new QGroupBox(title, this);
    group.frame->setObjectName(key);
    group.frame->setMinimumWidth(kGroupWidth);
    group.kindCaption = new QLabel(texts.kind, group.frame);
    group.kind = new QComboBox(group.frame);
    group.kind->setObjectName(QStringLiteral("kind"));
    group.kind->addItems(kinds);
    group.kind->setMinimumWidth(kKindWidth);
    group.diameter = AddField(group.frame, QStringLiteral("diameter"), texts.diameter,
                              texts.millimetres, paint::kDiameterDefault, false);
    // Painting and anticorrosion read the diameter in single precision, insulation as an int;
    // the painting length and the turn-up width that shares the count box are single too.
    const bool insulation = &group == &insulation_;
    // The holder type has to match how the compute function parses the box.
    num::RestrictInput(group.diameter.box, num::Input::Whole,
                       insulation ? num::Holder::Int : num::Holder::Single);
    group.length = AddField(group.frame, QStringLiteral("length"), length.label, length.unit,
                            lengthText, false);
    // Set for the kind selected at the start. In the insulation group InsulationKindChosen sets it
    // again, since there a decimal length may become a whole count.
    num::RestrictInput(group.length.box, length.decimal ? num::Input::Decimal : num::Input::Whole,
                       insulation && !length.decimal ? num::Holder::Int : num::Holder::Single);
    group.compute = new QPushButton(texts.compute, group.frame);
    group.compute->setObjectName(QStringLiteral("compute"));
    group.compute->setToolTip(texts.computeHint);
    group.compute->setMinimumWidth(kButtonWidth);
    group.area = AddField(group.frame, QStringLiteral("area"), areaCaption, texts.squareMetres,
                          paint::kNoResult, true);
}

// Returns plain pointers; the frame is the parent of all three widgets and deletes them. They have
// no position until Block puts them into a layout. A result field gets a ResultBox, an input field
// an ordinary QLineEdit.
PaintInsulationPanel::Field PaintInsulationPanel::AddField(QGroupBox* frame, const QString& key,
                                                           const QString& caption,
                                                           const QString& unit, const QString& text,
                                                           bool result) {
    Field field;
    field.caption = new QLabel(caption, frame);
    field.caption->setObjectName(key + QStringLiteral("Caption"));
    if (result) {
        auto* box = new ResultBox(text, frame);
        box->SetDesignWidth(kResultWidth);
        field.box = box;
    } else {
        field.box = new QLineEdit(text, frame);
        // The frame and QLineEdit's own margins take about 10 px beside the digits.
        const int digits = field.box->fontMetrics().horizontalAdvance(QString(kInputDigits, u'9'));
        // The larger of the design width and the measured one: digits 7 px wide need 6 × 7 + 10 =
        // 52 px, so the box becomes 52 instead of 50.
        field.box->setFixedWidth(std::max(kInputWidth, digits + 10));
    }
    field.box->setObjectName(key);
    field.unit = new QLabel(unit, frame);
    field.unit->setObjectName(key + QStringLiteral("Unit"));
    field.unit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return field;
}

// Caption across the top, box and unit below, with spare width going to the box. The layout is
// returned without a parent, so the caller must add it to another layout, which then owns it.
QLayout* PaintInsulationPanel::Block(const Field& field) {
    auto* block = new QGridLayout;
    block->setHorizontalSpacing(2);
    block->setVerticalSpacing(2);
    block->addWidget(field.caption, 0, 0, 1, 2);
    block->addWidget(field.box, 1, 0);
    block->addWidget(field.unit, 1, 1);
    block->setColumnStretch(0, 1);
    return block;
}

// Read from the button each time, so no second copy of the choice can get out of step with it.
paint::RuleSet PaintInsulationPanel::Rules() const {
    return bill2013_->isChecked() ? paint::RuleSet::Bill2013 : paint::RuleSet::Shenzhen2003;
}

// Runs at each change of the text, while the user is still typing, and does nothing for an
// accepted one.
void PaintInsulationPanel::Check(QLineEdit* box, paint::Box kind) {
    if (const auto rejection = paint::CheckInput(kind, box->text())) Reject(box, *rejection);
}

// Writing the reset text emits textChanged and runs Check once more; this ends there because each
// default passes its own check. A default that failed would call this function again and again.
// The message comes last, when box and note already show their new state.
void PaintInsulationPanel::Reject(QLineEdit* box, const paint::Rejection& rejection) {
    box->setText(rejection.resetText);
    QPalette palette = note_->palette();
    palette.setColor(QPalette::WindowText, colours::kHint);
    note_->setPalette(palette);
    SetNote(rejection.hint);
    msg::Show(this, rejection.message, paint::kErrorTitle, msg::Icon::Error);
}

// Only watches: the event goes on to the base class, so the label still handles its own resize.
bool PaintInsulationPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == note_ && event->type() == QEvent::Resize) KeepNoteWhole();
    return EmbeddedPanel::eventFilter(watched, event);
}

// The minimum is set only when it differs, so a resize caused by setting it does not set it again
// without need. A height of 0 or less leaves the previous minimum in place.
void PaintInsulationPanel::KeepNoteWhole() {
    const int lines = note_->heightForWidth(note_->width());
    if (lines > 0 && note_->minimumHeight() != lines) note_->setMinimumHeight(lines);
}

// Texts set after construction go through here, because a longer text needs more lines even when
// the note's width, and so the resize event, does not change.
void PaintInsulationPanel::SetNote(const QString& text) {
    note_->setText(text);
    KeepNoteWhole();
}

// The colour has to be set each time, since an earlier rejection may have left the note in the
// hint colour.
void PaintInsulationPanel::ShowFormula(const QString& formula) {
    QPalette palette = note_->palette();
    palette.setColor(QPalette::WindowText, colours::kComputed);
    note_->setPalette(palette);
    SetNote(formula);
}

// The note keeps its colour: only its text names the new rule set.
void PaintInsulationPanel::ChooseRuleSet(paint::RuleSet rules) {
    SetNote(paint::RuleSetSentence(rules));
    // The results go back to "0" so that no number computed under the other rules stays beside the
    // new sentence. The painting area is cleared too, although its formula does not depend on the
    // rule set; the inputs keep their texts.
    for (QLineEdit* result : {painting_.area.box, anticorrosion_.area.box, insulation_.area.box,
                              insulation_.volume.box}) {
        result->setText(paint::kNoResult);
    }
}

// The only handler that can meet a rejection: an empty length passes the check during editing and
// is refused here. The area then shows "0", the length box returns to "1", and the hint takes the
// place of the formula.
void PaintInsulationPanel::ComputePaintingArea() {
    const paint::Computed computed =
        paint::ComputePaintingArea(painting_.diameter.box->text(), painting_.length.box->text());
    painting_.area.box->setText(computed.area);
    if (computed.rejected) {
        Reject(painting_.length.box, *computed.rejected);
    } else {
        ShowFormula(computed.formula);
    }
}

// The length field holds a count, or for the turn-up its width, so its text is passed on unread
// and the kind decides how it is parsed. The cast relies on the list being in enum order.
void PaintInsulationPanel::ComputeAnticorrosionArea() {
    const paint::Computed computed = paint::ComputeAnticorrosionArea(
        static_cast<paint::AnticorrosionKind>(anticorrosion_.kind->currentIndex()), Rules(),
        anticorrosion_.diameter.box->text(), anticorrosion_.length.box->text());
    anticorrosion_.area.box->setText(computed.area);
    ShowFormula(computed.formula);
}

// The same pattern with two results. The rule set is passed for each kind, though only valves
// depend on it.
void PaintInsulationPanel::ComputeInsulationQuantities() {
    const paint::Computed computed = paint::ComputeInsulationQuantities(
        static_cast<paint::InsulationKind>(insulation_.kind->currentIndex()), Rules(),
        insulation_.diameter.box->text(), insulation_.length.box->text(),
        insulation_.thickness.box->text());
    insulation_.area.box->setText(computed.area);
    insulation_.volume.box->setText(computed.volume);
    ShowFormula(computed.formula);
}

// The formula is the same for both kinds, so the computed area stays; just the caption changes and
// the note is emptied.
void PaintInsulationPanel::PaintingKindChosen(int index) {
    painting_.length.caption->setText(
        paint::PaintingLengthLabel(static_cast<paint::PaintingKind>(index)).label);
    SetNote(QString());
}

// The unit is set together with the caption, as choosing the flange turn-up turns pieces into
// millimetres. The constructor reserved room for the widest of both, so the row does not shift.
void PaintInsulationPanel::AnticorrosionKindChosen(int index) {
    const paint::FieldLabel count =
        paint::AnticorrosionCountLabel(static_cast<paint::AnticorrosionKind>(index));
    anticorrosion_.length.caption->setText(count.label);
    anticorrosion_.length.unit->setText(count.unit);
    SetNote(QString());
}

void PaintInsulationPanel::InsulationKindChosen(int index) {
    const paint::FieldLabel length =
        paint::InsulationLengthLabel(static_cast<paint::InsulationKind>(index));
    insulation_.length.caption->setText(length.label);
    insulation_.length.unit->setText(length.unit);
    // The input rule changes before the text does. A length such as 2.5 must not remain when the
    // box turns into a whole count, so it returns to "1", which suits both rules and passes the
    // length check. The results keep their old values until the next computation.
    num::RestrictInput(insulation_.length.box,
                       length.decimal ? num::Input::Decimal : num::Input::Whole,
                       length.decimal ? num::Holder::Single : num::Holder::Int);
    insulation_.length.box->setText(paint::kLengthDefault);
    SetNote(QString());
}
