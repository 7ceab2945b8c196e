#include "paint_insulation_panel.h"

#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "platform/message_box.h"
#include "platform/number_input.h"
#include "platform/text_colours.h"
#include "quantity/duct_insulation_panel.h"

namespace {

// Design places, in pixels. Columns inside every group stay where they are at any size; the
// groups are centred and their heights and rows follow the panel's height (LayOutControls).
constexpr int kGroupWidth = 550;
constexpr int kFirstGroupTop = 24;
constexpr int kRadioTop = 2;
constexpr int kKindX = 32;
constexpr int kKindWidth = 84;
constexpr int kDiameterX = 124;
constexpr int kLengthX = 234;  // also the thickness box of the insulation group
constexpr int kButtonX = 334;
constexpr int kButtonWidth = 80;
constexpr int kResultX = 434;
constexpr int kInputWidth = 50;
constexpr int kResultWidth = 60;
constexpr int kBoxHeight = 22;
constexpr int kCaptionWidth = 100;
constexpr int kUnitWidth = 48;
// The note spans the groups less its indent, so the longest formula line fits on one line; it
// is at least 80 high and takes whatever height is left below the groups.
constexpr int kNoteIndent = 20;
constexpr int kNoteWidth = kGroupWidth - kNoteIndent;
constexpr int kNoteHeight = 80;

// Coordinates are worked out in floating point and cut towards zero when written.
int Px(double x) {
    return static_cast<int>(x);
}

int RightOf(const QWidget* w) {
    return w->x() + w->width();
}
int BottomOf(const QWidget* w) {
    return w->y() + w->height();
}

}  // namespace

PaintInsulationPanel::PaintInsulationPanel(QWidget* workArea) : EmbeddedPanel(workArea) {
    setWindowTitle(QStringLiteral("刷油、防腐蚀、绝热计算"));

    bill2013_ = new QRadioButton(QStringLiteral("按13清单"), this);
    shenzhen2003_ = new QRadioButton(QStringLiteral("按深圳定额（2003）"), this);
    ductInsulation_ = new QPushButton(QStringLiteral("○风管保温"), this);
    ductInsulation_->setToolTip(QStringLiteral("单击此按钮计算"));
    bill2013_->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{bill2013_, shenzhen2003_, ductInsulation_}) {
        w->adjustSize();
        w->move(w->x(), kRadioTop);
    }
    connect(bill2013_, &QRadioButton::clicked, this,
            [this] { ChooseRuleSet(paint::RuleSet::Bill2013); });
    connect(shenzhen2003_, &QRadioButton::clicked, this,
            [this] { ChooseRuleSet(paint::RuleSet::Shenzhen2003); });
    connect(ductInsulation_, &QPushButton::clicked, this, [this] {
        DuctInsulationPanel dialog(this);
        dialog.exec();
    });

    BuildGroup(painting_, QStringLiteral("painting"), QStringLiteral("除锈刷油计算区"),
               paint::PaintingKinds(), paint::PaintingLengthLabel(paint::PaintingKind::Pipe),
               paint::kLengthDefault, QStringLiteral("表面积："));
    BuildGroup(anticorrosion_, QStringLiteral("anticorrosion"), QStringLiteral("防腐蚀计算区"),
               paint::AnticorrosionKinds(),
               paint::AnticorrosionCountLabel(paint::AnticorrosionKind::Valve),
               paint::kCountDefault, QStringLiteral("表面积："));
    BuildGroup(insulation_, QStringLiteral("insulation"), QStringLiteral("绝热计算区"),
               paint::InsulationKinds(), paint::InsulationLengthLabel(paint::InsulationKind::Pipe),
               paint::kLengthDefault, QStringLiteral("保护层面积："));
    insulation_.thickness =
        AddField(insulation_.frame, QStringLiteral("thickness"), QStringLiteral("绝热层厚度："),
                 QStringLiteral("（mm）"), paint::kThicknessDefault, kLengthX, kInputWidth);
    num::RestrictInput(insulation_.thickness.box, num::Input::Whole);
    insulation_.volume =
        AddField(insulation_.frame, QStringLiteral("volume"), QStringLiteral("绝热体积："),
                 QStringLiteral("（m3）"), paint::kNoResult, kResultX, kResultWidth);

    for (const Field* result :
         {&painting_.area, &anticorrosion_.area, &insulation_.area, &insulation_.volume}) {
        result->box->setReadOnly(true);
    }

    note_ = new QLabel(paint::RuleSetSentence(paint::RuleSet::Bill2013), this);
    note_->setObjectName(QStringLiteral("note"));
    note_->setTextFormat(Qt::PlainText);
    note_->setWordWrap(true);
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note_->resize(kNoteWidth, kNoteHeight);

    const std::pair<Field*, paint::Box> checked[] = {
        {&painting_.diameter, paint::Box::Diameter},
        {&painting_.length, paint::Box::PaintingLength},
        {&anticorrosion_.diameter, paint::Box::Diameter},
        {&anticorrosion_.length, paint::Box::AnticorrosionCount},
        {&insulation_.diameter, paint::Box::Diameter},
        {&insulation_.length, paint::Box::InsulationLength},
        {&insulation_.thickness, paint::Box::Thickness},
    };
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

void PaintInsulationPanel::BuildGroup(Group& group, const QString& key, const QString& title,
                                      const QStringList& kinds, const paint::FieldLabel& length,
                                      const QString& lengthText, const QString& areaCaption) {
    group.frame = new QGroupBox(title, this);
    group.frame->setObjectName(key);
    group.frame->resize(kGroupWidth, group.frame->height());
    group.kindCaption = new QLabel(QStringLiteral("类型："), group.frame);
    group.kindCaption->setGeometry(kKindX, 0, kCaptionWidth,
                                   group.kindCaption->sizeHint().height());
    group.kind = new QComboBox(group.frame);
    group.kind->setObjectName(QStringLiteral("kind"));
    group.kind->addItems(kinds);
    group.kind->setGeometry(kKindX, 0, kKindWidth, kBoxHeight);
    group.diameter =
        AddField(group.frame, QStringLiteral("diameter"), QStringLiteral("直径："),
                 QStringLiteral("（mm）"), paint::kDiameterDefault, kDiameterX, kInputWidth);
    // Painting and anticorrosion read the diameter in single precision, insulation as an int;
    // the painting length and the turn-up width that shares the count box are single too.
    const bool insulation = &group == &insulation_;
    num::RestrictInput(group.diameter.box, num::Input::Whole,
                       insulation ? num::Holder::Int : num::Holder::Single);
    group.length = AddField(group.frame, QStringLiteral("length"), length.label, length.unit,
                            lengthText, kLengthX, kInputWidth);
    num::RestrictInput(group.length.box, length.decimal ? num::Input::Decimal : num::Input::Whole,
                       insulation && !length.decimal ? num::Holder::Int : num::Holder::Single);
    group.compute = new QPushButton(QStringLiteral("计   算"), group.frame);
    group.compute->setObjectName(QStringLiteral("compute"));
    group.compute->setToolTip(QStringLiteral("单击此按钮计算"));
    group.compute->setGeometry(kButtonX, 0, kButtonWidth, kBoxHeight + 2);
    group.area = AddField(group.frame, QStringLiteral("area"), areaCaption,
                          QStringLiteral("（m2）"), paint::kNoResult, kResultX, kResultWidth);
}

PaintInsulationPanel::Field PaintInsulationPanel::AddField(QGroupBox* frame, const QString& key,
                                                           const QString& caption,
                                                           const QString& unit, const QString& text,
                                                           int x, int width) {
    Field field;
    field.caption = new QLabel(caption, frame);
    field.caption->setObjectName(key + QStringLiteral("Caption"));
    field.caption->setGeometry(x, 0, kCaptionWidth, field.caption->sizeHint().height());
    field.box = new QLineEdit(text, frame);
    field.box->setObjectName(key);
    field.box->setGeometry(x, 0, width, kBoxHeight);
    field.unit = new QLabel(unit, frame);
    field.unit->setObjectName(key + QStringLiteral("Unit"));
    field.unit->setGeometry(x + width, 0, kUnitWidth, kBoxHeight);
    field.unit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return field;
}

paint::RuleSet PaintInsulationPanel::Rules() const {
    return bill2013_->isChecked() ? paint::RuleSet::Bill2013 : paint::RuleSet::Shenzhen2003;
}

void PaintInsulationPanel::Check(QLineEdit* box, paint::Box kind) {
    if (const auto rejection = paint::CheckInput(kind, box->text())) Reject(box, *rejection);
}

void PaintInsulationPanel::Reject(QLineEdit* box, const paint::Rejection& rejection) {
    box->setText(rejection.resetText);
    QPalette palette = note_->palette();
    palette.setColor(QPalette::WindowText, colours::kHint);
    note_->setPalette(palette);
    note_->setText(rejection.hint);
    msg::Show(this, rejection.message, paint::kErrorTitle, msg::Icon::Error);
}

void PaintInsulationPanel::ShowFormula(const QString& formula) {
    QPalette palette = note_->palette();
    palette.setColor(QPalette::WindowText, colours::kComputed);
    note_->setPalette(palette);
    note_->setText(formula);
}

// The note keeps its colour: only its text names the new rule set.
void PaintInsulationPanel::ChooseRuleSet(paint::RuleSet rules) {
    note_->setText(paint::RuleSetSentence(rules));
    for (QLineEdit* result : {painting_.area.box, anticorrosion_.area.box, insulation_.area.box,
                              insulation_.volume.box}) {
        result->setText(paint::kNoResult);
    }
}

void PaintInsulationPanel::ComputePaintingArea() {
    const paint::Computed computed =
        paint::ComputePaintingArea(painting_.diameter.box->text(), painting_.length.box->text());
    painting_.area.box->setText(computed.results.value(0));
    if (computed.rejected) {
        Reject(painting_.length.box, *computed.rejected);
    } else {
        ShowFormula(computed.formula);
    }
}

void PaintInsulationPanel::ComputeAnticorrosionArea() {
    const paint::Computed computed = paint::ComputeAnticorrosionArea(
        static_cast<paint::AnticorrosionKind>(anticorrosion_.kind->currentIndex()), Rules(),
        anticorrosion_.diameter.box->text(), anticorrosion_.length.box->text());
    anticorrosion_.area.box->setText(computed.results.value(0));
    ShowFormula(computed.formula);
}

void PaintInsulationPanel::ComputeInsulationQuantities() {
    const paint::Computed computed = paint::ComputeInsulationQuantities(
        static_cast<paint::InsulationKind>(insulation_.kind->currentIndex()), Rules(),
        insulation_.diameter.box->text(), insulation_.length.box->text(),
        insulation_.thickness.box->text());
    insulation_.area.box->setText(computed.results.value(0));
    insulation_.volume.box->setText(computed.results.value(1));
    ShowFormula(computed.formula);
}

void PaintInsulationPanel::PaintingKindChosen(int index) {
    painting_.length.caption->setText(
        paint::PaintingLengthLabel(static_cast<paint::PaintingKind>(index)).label);
    note_->clear();
}

void PaintInsulationPanel::AnticorrosionKindChosen(int index) {
    const paint::FieldLabel count =
        paint::AnticorrosionCountLabel(static_cast<paint::AnticorrosionKind>(index));
    anticorrosion_.length.caption->setText(count.label);
    anticorrosion_.length.unit->setText(count.unit);
    note_->clear();
}

void PaintInsulationPanel::InsulationKindChosen(int index) {
    const paint::FieldLabel length =
        paint::InsulationLengthLabel(static_cast<paint::InsulationKind>(index));
    insulation_.length.caption->setText(length.label);
    insulation_.length.unit->setText(length.unit);
    num::RestrictInput(insulation_.length.box,
                       length.decimal ? num::Input::Decimal : num::Input::Whole,
                       length.decimal ? num::Holder::Single : num::Holder::Int);
    insulation_.length.box->setText(paint::kLengthDefault);
    note_->clear();
}

void PaintInsulationPanel::LayOutRow(const Field& field, int captionTop, int boxTop) {
    field.caption->move(field.caption->x(), captionTop);
    field.box->move(field.box->x(), boxTop);
    field.unit->move(field.unit->x(), boxTop);
}

void PaintInsulationPanel::LayOutControls(int w, int h) {
    for (QGroupBox* frame : {painting_.frame, anticorrosion_.frame, insulation_.frame}) {
        frame->move(Px((w - kGroupWidth) / 2.0),
                    frame == painting_.frame ? kFirstGroupTop : frame->y());
    }
    bill2013_->move(painting_.frame->x() + 30, kRadioTop);
    shenzhen2003_->move(RightOf(bill2013_) + 15, kRadioTop);
    note_->move(painting_.frame->x() + kNoteIndent, note_->y());

    const double smallHeight = h / 5.0 + 10;
    painting_.frame->resize(kGroupWidth, Px(smallHeight));
    anticorrosion_.frame->resize(kGroupWidth, Px(smallHeight));
    insulation_.frame->resize(kGroupWidth, Px(h * 0.28 + 10));

    anticorrosion_.frame->move(anticorrosion_.frame->x(), BottomOf(painting_.frame) + 5);
    insulation_.frame->move(insulation_.frame->x(), BottomOf(anticorrosion_.frame) + 5);
    const int noteTop = BottomOf(insulation_.frame) + 3;
    note_->setGeometry(note_->x(), noteTop, kNoteWidth, std::max(kNoteHeight, h - noteTop));

    for (Group* group : {&painting_, &anticorrosion_}) {
        const int captionTop = Px(group->frame->height() / 2.0 - 24);
        const int boxTop = captionTop + group->kindCaption->height();
        group->kindCaption->move(kKindX, captionTop);
        group->kind->move(kKindX, boxTop);
        LayOutRow(group->diameter, captionTop, boxTop);
        LayOutRow(group->length, captionTop, boxTop);
        group->compute->move(kButtonX, boxTop);
        LayOutRow(group->area, captionTop, boxTop);
    }

    const double half = insulation_.frame->height() / 2.0;
    const int lowerTop = Px(half - 24);
    const int upperTop = Px(half - 45);
    const int bottomTop = Px(half);
    const int captionHeight = insulation_.kindCaption->height();
    insulation_.kindCaption->move(kKindX, lowerTop);
    insulation_.kind->move(kKindX, lowerTop + captionHeight);
    LayOutRow(insulation_.diameter, lowerTop, lowerTop + captionHeight);
    LayOutRow(insulation_.length, upperTop, upperTop + captionHeight);
    LayOutRow(insulation_.area, upperTop, upperTop + captionHeight);
    LayOutRow(insulation_.thickness, bottomTop, bottomTop + captionHeight);
    LayOutRow(insulation_.volume, bottomTop, bottomTop + captionHeight);
    insulation_.compute->move(kButtonX, Px(half - 10));

    ductInsulation_->move(RightOf(shenzhen2003_) + 10, kRadioTop);
}
