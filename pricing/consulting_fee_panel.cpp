/*
 * Lays out the fee calculator, turns its widgets into a consulting_fee::Inputs and plays the
 * computed report into a text box line by line. The whole report is computed in one go when the
 * button is pressed; its header is written at once and the rest waits in pending_, from which a
 * single-shot timer releases a line per timeout. A message that ends the report early waits in
 * stop_ and stopStaff_ until pending_ is empty. The same computation also runs as a trial to
 * decide whether a typed text is accepted in a number box.
 */
#include "consulting_fee_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <utility>
#include <vector>

#include "platform/line_breaks.h"
#include "platform/message_box.h"
#include "platform/number_input.h"

namespace {

namespace cf = consulting_fee;

QLineEdit* NumberBox(QWidget* parent, const QString& name, const QString& text) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    // A minimum width measured in the box's own font, not a limit on the length of the text.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(cf::kInputDigits, u'9')) +
                         18);
    return box;
}

// A drop-down list on white, as the group's lists are.
QComboBox* WhiteList(QWidget* parent, const QString& name, const QStringList& items) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(items);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    list->setPalette(palette);
    return list;
}

// A caption of two lines holds its colon centred under the words.
QLabel* Caption(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    // The conditional binds more loosely than |, so the right and vertical-centre flags together
    // form the one-line case.
    label->setAlignment(text.contains(u'\n') ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

// The order matters: the input checks come last because they call Inputs(), which reads through
// all the box, list and check box pointers, including the staff arrays filled in the loop.
ConsultingFeePanel::ConsultingFeePanel(QWidget* workArea) : EmbeddedPanel(workArea) {
    const cf::Texts texts = cf::PanelTexts();
    auto* group = new QGroupBox(texts.group, this);

    // The first texts of this box, the complexity and the discount repeat the defaults of
    // cf::Inputs. Inputs() overwrites every field, so the texts here are the ones that count.
    investment_ = NumberBox(group, QStringLiteral("investment"), QStringLiteral("3000"));
    projectType_ = WhiteList(group, QStringLiteral("projectType"), cf::ProjectTypes());
    complexity_ = NumberBox(group, QStringLiteral("complexity"), QStringLiteral("1.0"));
    industry_ = WhiteList(group, QStringLiteral("industry"), cf::Industries());
    // The longest industry group is wider than a small window: the closed list shows what
    // fits, the open list every item whole.
    industry_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    industry_->setMinimumContentsLength(16);
    discount_ = NumberBox(group, QStringLiteral("discount"), QStringLiteral("0"));
    compute_ = new QPushButton(texts.compute, group);
    compute_->setObjectName(QStringLiteral("compute"));
    compute_->setToolTip(texts.computeHint);

    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(4);
    // First line: investment, project type, complexity.
    auto* first = new QHBoxLayout;
    first->addWidget(investment_, 1);
    first->addWidget(new QLabel(texts.investmentUnit, group));
    first->addSpacing(12);
    first->addWidget(Caption(group, texts.projectType));
    first->addWidget(projectType_, 3);
    first->addSpacing(12);
    first->addWidget(Caption(group, texts.complexity));
    first->addWidget(complexity_, 1);
    grid->addWidget(Caption(group, texts.investment), 0, 0);
    // A nested row spanning columns 1 to 5, so its widgets need not line up with the staff columns
    // below.
    grid->addLayout(first, 0, 1, 1, 5);
    grid->addWidget(Caption(group, texts.industry), 1, 0);
    grid->addWidget(industry_, 1, 1, 1, 5);

    // One line per kind of staff: check box, days, rate; the boxes wait for the check box.
    for (int kind = 0; kind < cf::kStaffKinds; ++kind) {
        const cf::StaffKind k = cf::StaffKindOf(kind);
        const QString n = QString::number(kind);
        staff_[kind] = new QCheckBox(k.name, group);
        staff_[kind]->setObjectName(QStringLiteral("staff") + n);
        days_[kind] = NumberBox(group, QStringLiteral("days") + n, k.days);
        rates_[kind] = NumberBox(group, QStringLiteral("rate") + n, k.rate);
        // toggled fires only on a change, so the state that goes with an unchecked box has to be
        // set by hand here.
        days_[kind]->setEnabled(false);
        rates_[kind]->setEnabled(false);
        // Rows 0 and 1 are taken, so kinds 0 to 2 land in rows 2 to 4. The discount and the button
        // have fixed rows 5 and 6: a fourth kind would collide with the discount unless those move
        // down.
        const int row = 2 + kind;
        grid->addWidget(staff_[kind], row, 0, 1, 2);
        grid->addWidget(days_[kind], row, 2);
        grid->addWidget(new QLabel(texts.daysUnit, group), row, 3);
        grid->addWidget(rates_[kind], row, 4);
        grid->addWidget(new QLabel(texts.rateUnit, group), row, 5);
        connect(staff_[kind], &QCheckBox::toggled, this, [this, kind](bool on) {
            days_[kind]->setEnabled(on);
            rates_[kind]->setEnabled(on);
        });
    }
    auto* discountRow = new QHBoxLayout;
    discountRow->addWidget(discount_);
    discountRow->addWidget(new QLabel(texts.discountUnit, group));
    discountRow->addStretch(1);
    grid->addWidget(Caption(group, texts.discount), 5, 0);
    grid->addLayout(discountRow, 5, 1, 1, 5);
    grid->addWidget(compute_, 6, 0, 1, 6, Qt::AlignHCenter);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(4, 1);

    report_ = new QPlainTextEdit(linebreaks::CrLfToLf(cf::InitialNote()), this);
    report_->setObjectName(QStringLiteral("report"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(group);
    column->addWidget(report_, 1);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("reportTimer"));
    // No timeout follows another by itself: WriteNextLine must start the timer again for each
    // further line.
    timer_->setSingleShot(true);
    timer_->setInterval(cf::kLinePause);
    connect(timer_, &QTimer::timeout, this, &ConsultingFeePanel::WriteNextLine);
    connect(compute_, &QPushButton::clicked, this, &ConsultingFeePanel::ComputeConsultingFee);

    // A keystroke that would make a figure of the report too large to show is refused.
    std::vector<std::pair<QLineEdit*, std::function<QString&(cf::Inputs&)>>> boxes = {
        {investment_, [](cf::Inputs& in) -> QString& { return in.investment; }},
        {complexity_, [](cf::Inputs& in) -> QString& { return in.complexity; }},
        {discount_, [](cf::Inputs& in) -> QString& { return in.discount; }}};
    for (int kind = 0; kind < cf::kStaffKinds; ++kind) {
        boxes.push_back(
            {days_[kind], [kind](cf::Inputs& in) -> QString& { return in.staff[kind].days; }});
        boxes.push_back(
            {rates_[kind], [kind](cf::Inputs& in) -> QString& { return in.staff[kind].rate; }});
    }
    for (const auto& [box, field] : boxes) {
        // The trial takes the panel as it stands and swaps in the proposed text for this one
        // field, because a figure's size depends on the inputs together. The init capture copies
        // the accessor, which must outlive the local list of boxes.
        num::RestrictInput(box, num::Input::Decimal, num::Holder::Double,
                           [this, field = field](const QString& text) {
                               cf::Inputs in = Inputs();
                               field(in) = text;
                               return cf::Compute(in).showable;
                           });
    }
}

consulting_fee::Inputs ConsultingFeePanel::Inputs() const {
    cf::Inputs in;
    in.investment = investment_->text();
    in.projectType = projectType_->currentIndex();
    in.complexity = complexity_->text();
    in.industry = industry_->currentIndex();
    for (int kind = 0; kind < cf::kStaffKinds; ++kind) {
        // The texts are passed on even when the kind is unchecked; the flag travels with them.
        in.staff[kind] = {staff_[kind]->isChecked(), days_[kind]->text(), rates_[kind]->text()};
    }
    in.discount = discount_->text();
    return in;
}

// A refusal returns before the timer or the pending lines are touched, so the text already in the
// report box stays.
void ConsultingFeePanel::ComputeConsultingFee() {
    const cf::Report r = cf::Compute(Inputs());
    if (r.refusal) {
        msg::Show(this, *r.refusal);
        return;
    }
    // A report still being written gives way to this one.
    timer_->stop();
    // All but the header waits. With five lines, four are pending and the last appears about 1.2
    // seconds after the header (4 x 300 ms). The list must hold at least the header whenever there
    // is no refusal.
    pending_ = r.lines.mid(1);
    stop_ = r.stop;
    stopStaff_ = r.stopStaff;
    report_->setPlainText(linebreaks::CrLfToLf(r.lines.first()));
    // With a stop but no pending lines the timer still runs once, and WriteNextLine then goes
    // straight to the message.
    if (!pending_.isEmpty() || stop_) timer_->start();
}

void ConsultingFeePanel::WriteNextLine() {
    if (!pending_.isEmpty()) {
        // Works on a copy of the cursor moved to the end, so a click elsewhere in the report does
        // not misplace the line. Each line brings its own leading line break, so it is inserted as
        // text, not appended as a new paragraph.
        QTextCursor end = report_->textCursor();
        end.movePosition(QTextCursor::End);
        end.insertText(linebreaks::CrLfToLf(pending_.takeFirst()));
        report_->setTextCursor(end);
        report_->ensureCursorVisible();
    }
    // Tested again after the line was taken: the last line falls through to the stop within the
    // same call.
    if (!pending_.isEmpty()) {
        timer_->start();
        return;
    }
    // A refused staff rate follows the line before it at once, as the computation reaches it.
    if (stop_) {
        // The message and index are copied and stop_ cleared before the box opens, so the message
        // is shown once and no member is read afterwards until the panel is known to exist still.
        const cf::Message message = *stop_;
        const int staff = stopStaff_;
        stop_.reset();
        const QPointer<ConsultingFeePanel> alive(this);
        msg::Show(this, message);
        if (alive) rates_[staff]->setFocus();
    }
}
