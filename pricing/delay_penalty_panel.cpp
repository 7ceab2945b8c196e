#include "delay_penalty_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "platform/line_breaks.h"
#include "platform/message_box.h"
#include "platform/number_input.h"
#include "platform/number_text.h"
#include "pricing/delay_penalty.h"

namespace {

namespace dp = delay_penalty;

template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A date box whose digits can be typed, as in a date picker: a click into a part of the date
// (year, month, day) selects that part, so the digits typed replace it; a click past the date's
// end, in the empty rest of the box, selects the day. Where the keyboard left the cursor, a part
// that would not take one more digit ("17" with the cursor in it) takes the digit in place of
// its text; otherwise the digit goes in as typed ("3" then "0" gives 30, "3" then "5" gives 5).
class TypedDateEdit : public QDateEdit {
public:
    TypedDateEdit(const QDate& date, QWidget* parent) : QDateEdit(date, parent) {
        lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // By the release the press has put the cursor, and the part it is in is the current one.
        if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
            !lineEdit()->hasSelectedText())
            setSelectedSection(PartAtCursor());
        return QDateEdit::eventFilter(watched, event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const QString typed = event->text();
        QLineEdit* line = lineEdit();
        if (typed.size() == 1 && typed[0].isDigit() && !line->hasSelectedText()) {
            QString candidate = line->text();
            int at = line->cursorPosition();
            candidate.insert(at, typed);
            ++at;
            if (validate(candidate, at) == QValidator::Invalid) setSelectedSection(PartAtCursor());
        }
        QDateEdit::keyPressEvent(event);
    }

private:
    // The part the cursor is in. Past the date's end the cursor is in none (the box would refuse
    // every digit there): it belongs to the last part, the day.
    Section PartAtCursor() const {
        const Section part = currentSection();
        return part != NoSection ? part : sectionAt(sectionCount() - 1);
    }
};

// The date boxes open on today, as a calendar control does, and write dates as the narrative
// does.
QDateEdit* DateBox(QWidget* parent, const char* name) {
    auto* box = Named(new TypedDateEdit(QDate::currentDate(), parent), name);
    box->setDisplayFormat(num::kDateFormat);
    box->setCalendarPopup(true);
    return box;
}

// A number box wide enough for `digits` digits; its filter comes with the panel's inputs.
QLineEdit* NumberBox(QWidget* parent, const char* name, const QString& text, int digits) {
    auto* box = Named(new QLineEdit(text, parent), name);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(digits, u'9')) + 18);
    return box;
}

// The groups sit close together so that the narrative keeps some height in a small window.
void Compact(QLayout* layout) {
    layout->setContentsMargins(9, 3, 9, 5);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) grid->setVerticalSpacing(3);
}

QComboBox* List(QWidget* parent, const char* name, const QStringList& items) {
    auto* list = Named(new QComboBox(parent), name);
    list->addItems(items);
    return list;
}

// A box and the list of its unit side by side, as one cell of a group's grid.
QHBoxLayout* Pair(QWidget* box, QWidget* unit) {
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    row->addWidget(box, 1);
    row->addWidget(unit);
    return row;
}

}  // namespace

DelayPenaltyPanel::DelayPenaltyPanel(QWidget* workArea) : EmbeddedPanel(workArea) {
    const dp::Texts texts = dp::PanelTexts();
    const QStringList units = dp::Units();
    const int countLength = dp::kCountDigits;

    // Contract period.
    auto* contract = new QGroupBox(texts.contract, this);
    signing_ = DateBox(contract, "signing");
    contractByDate_ = Named(new QRadioButton(texts.contractByDate, contract), "contractByDate");
    contractEnd_ = DateBox(contract, "contractEnd");
    contractByCount_ = Named(new QRadioButton(texts.contractByCount, contract), "contractByCount");
    contractByCount_->setChecked(true);
    contractCount_ = NumberBox(contract, "contractCount", QStringLiteral("1"), countLength);
    contractUnit_ = List(contract, "contractUnit", units);
    contractAmount_ = NumberBox(contract, "contractAmount", QStringLiteral("0"), dp::kMoneyDigits);
    auto* contractGrid = new QGridLayout(contract);
    contractGrid->addWidget(new QLabel(texts.signing, contract), 0, 0);
    contractGrid->addWidget(signing_, 0, 1);
    contractGrid->addWidget(contractByDate_, 0, 2);
    contractGrid->addWidget(contractEnd_, 0, 3);
    contractGrid->addWidget(contractByCount_, 1, 0);
    contractGrid->addLayout(Pair(contractCount_, contractUnit_), 1, 1);
    contractGrid->addWidget(new QLabel(texts.contractAmount, contract), 1, 2);
    contractGrid->addLayout(Pair(contractAmount_, new QLabel(texts.amountUnit, contract)), 1, 3);
    contractGrid->setColumnStretch(1, 1);
    contractGrid->setColumnStretch(3, 1);

    // Actual period.
    auto* actual = new QGroupBox(texts.actual, this);
    actualStart_ = DateBox(actual, "actualStart");
    actualByDate_ = Named(new QRadioButton(texts.actualByDate, actual), "actualByDate");
    actualByDate_->setChecked(true);
    actualEnd_ = DateBox(actual, "actualEnd");
    actualByCount_ = Named(new QRadioButton(texts.actualByCount, actual), "actualByCount");
    actualCount_ = NumberBox(actual, "actualCount", QStringLiteral("1"), countLength);
    actualUnit_ = List(actual, "actualUnit", units);
    auto* actualGrid = new QGridLayout(actual);
    actualGrid->addWidget(new QLabel(texts.actualStart, actual), 0, 0);
    actualGrid->addWidget(actualStart_, 0, 1);
    actualGrid->addWidget(actualByDate_, 0, 2);
    actualGrid->addWidget(actualEnd_, 0, 3);
    actualGrid->addWidget(actualByCount_, 1, 0);
    actualGrid->addLayout(Pair(actualCount_, actualUnit_), 1, 1);
    actualGrid->setColumnStretch(1, 1);
    actualGrid->setColumnStretch(3, 1);

    // Agreed extension: its controls wait for the check box.
    auto* extension = new QGroupBox(texts.extensionGroup, this);
    extension_ = Named(new QCheckBox(texts.extension, extension), "extension");
    extensionByDate_ = Named(new QRadioButton(texts.extensionByDate, extension), "extensionByDate");
    extensionDate_ = DateBox(extension, "extensionDate");
    extensionByCount_ =
        Named(new QRadioButton(texts.extensionByCount, extension), "extensionByCount");
    extensionCount_ = NumberBox(extension, "extensionCount", QStringLiteral("1"), countLength);
    extensionUnit_ = List(extension, "extensionUnit", units);
    extensionChoice_ = new QButtonGroup(this);
    extensionChoice_->addButton(extensionByDate_);
    extensionChoice_->addButton(extensionByCount_);
    auto* extensionRow = new QHBoxLayout(extension);
    extensionRow->addWidget(extension_);
    extensionRow->addSpacing(10);
    extensionRow->addWidget(extensionByDate_);
    extensionRow->addWidget(extensionDate_, 1);
    extensionRow->addSpacing(10);
    extensionRow->addWidget(extensionByCount_);
    extensionRow->addLayout(Pair(extensionCount_, extensionUnit_), 1);
    ExtensionClicked(false);

    // Penalty clause.
    auto* clause = new QGroupBox(texts.clause, this);
    countFromSigning_ = Named(new QCheckBox(texts.countFromSigning, clause), "countFromSigning");
    capped_ = Named(new QCheckBox(texts.capped, clause), "capped");
    capValue_ =
        NumberBox(clause, "capValue", dp::CapDefault(dp::MoneyUnit::Yuan), dp::kMoneyDigits);
    capUnit_ = List(clause, "capUnit", dp::MoneyUnits());
    period_ = List(clause, "period", dp::Periods());
    rateValue_ =
        NumberBox(clause, "rateValue", dp::RateDefault(dp::MoneyUnit::Yuan), dp::kMoneyDigits);
    rateUnit_ = List(clause, "rateUnit", dp::MoneyUnits());
    compute_ = Named(new QPushButton(texts.compute, clause), "compute");
    compute_->setToolTip(texts.computeHint);
    auto* clauseGrid = new QGridLayout(clause);
    clauseGrid->addWidget(countFromSigning_, 0, 0, 1, 2);
    clauseGrid->addWidget(capped_, 0, 2);
    clauseGrid->addLayout(Pair(capValue_, capUnit_), 0, 3);
    clauseGrid->addWidget(period_, 1, 0);
    clauseGrid->addLayout(Pair(rateValue_, rateUnit_), 1, 1);
    clauseGrid->addWidget(compute_, 1, 3, Qt::AlignRight);
    clauseGrid->setColumnStretch(1, 1);
    clauseGrid->setColumnStretch(3, 1);

    narrative_ = Named(new QPlainTextEdit(this), "narrative");

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    for (QGroupBox* group : {contract, actual, extension, clause}) {
        group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        Compact(group->layout());
        column->addWidget(group);
    }
    column->addWidget(narrative_, 1);

    connect(extension_, &QCheckBox::clicked, this, &DelayPenaltyPanel::ExtensionClicked);
    // A unit chosen brings its default value, also when the user picks the unit already shown:
    // that is how a typed cap or rate is put back to the unit's default.
    const auto capChosen = [this](int index) {
        capValue_->setText(dp::CapDefault(dp::MoneyUnit(index)));
    };
    const auto rateChosen = [this](int index) {
        rateValue_->setText(dp::RateDefault(dp::MoneyUnit(index)));
    };
    connect(capUnit_, &QComboBox::currentIndexChanged, this, capChosen);
    connect(capUnit_, &QComboBox::activated, this, capChosen);
    connect(rateUnit_, &QComboBox::currentIndexChanged, this, rateChosen);
    connect(rateUnit_, &QComboBox::activated, this, rateChosen);
    connect(compute_, &QPushButton::clicked, this, &DelayPenaltyPanel::ComputeDelayPenalty);

    // A keystroke that would put a date outside the calendar or make a figure of the narrative
    // too large to show is refused, as a letter is.
    const std::pair<QLineEdit*, QString dp::Inputs::*> boxes[] = {
        {contractCount_, &dp::Inputs::contractCount},
        {contractAmount_, &dp::Inputs::contractAmount},
        {actualCount_, &dp::Inputs::actualCount},
        {extensionCount_, &dp::Inputs::extensionCount},
        {capValue_, &dp::Inputs::capValue},
        {rateValue_, &dp::Inputs::rateValue}};
    for (const auto& [box, field] : boxes) {
        const num::Input kind = box == contractCount_ ? num::Input::Whole : num::Input::Decimal;
        num::RestrictInput(box, kind,
                           kind == num::Input::Whole ? num::Holder::Int : num::Holder::Double,
                           [this, field = field](const QString& text) {
                               dp::Inputs in = Inputs();
                               in.*field = text;
                               return dp::Compute(in).showable;
                           });
    }
}

void DelayPenaltyPanel::ExtensionClicked(bool checked) {
    // Unchecked, neither way of giving the extension is chosen; checked, a count is.
    extensionChoice_->setExclusive(checked);
    if (checked) {
        extensionByCount_->setChecked(true);
    } else {
        extensionByDate_->setChecked(false);
        extensionByCount_->setChecked(false);
    }
    for (QWidget* w :
         {static_cast<QWidget*>(extensionByDate_), static_cast<QWidget*>(extensionDate_),
          static_cast<QWidget*>(extensionByCount_), static_cast<QWidget*>(extensionCount_),
          static_cast<QWidget*>(extensionUnit_)}) {
        w->setEnabled(checked);
    }
}

delay_penalty::Inputs DelayPenaltyPanel::Inputs() const {
    dp::Inputs in;
    in.signing = signing_->date();
    in.contractByDate = contractByDate_->isChecked();
    in.contractEnd = contractEnd_->date();
    in.contractCount = contractCount_->text();
    in.contractUnit = dp::Unit(contractUnit_->currentIndex());
    in.contractAmount = contractAmount_->text();
    in.actualStart = actualStart_->date();
    in.actualByDate = actualByDate_->isChecked();
    in.actualEnd = actualEnd_->date();
    in.actualCount = actualCount_->text();
    in.actualUnit = dp::Unit(actualUnit_->currentIndex());
    if (extension_->isChecked()) {
        in.extension =
            extensionByDate_->isChecked() ? dp::Extension::ToDate : dp::Extension::ByCount;
    }
    in.extensionDate = extensionDate_->date();
    in.extensionCount = extensionCount_->text();
    in.extensionUnit = dp::Unit(extensionUnit_->currentIndex());
    in.countFromSigning = countFromSigning_->isChecked();
    in.capped = capped_->isChecked();
    in.capValue = capValue_->text();
    in.capUnit = dp::MoneyUnit(capUnit_->currentIndex());
    in.period = dp::Period(period_->currentIndex());
    in.rateValue = rateValue_->text();
    in.rateUnit = dp::MoneyUnit(rateUnit_->currentIndex());

    return in;
}

void DelayPenaltyPanel::ComputeDelayPenalty() {
    const dp::Result r = dp::Compute(Inputs());
    if (r.failure) {
        const QPointer<DelayPenaltyPanel> alive(this);
        msg::Show(this, r.failure->text, r.failure->title, msg::Icon::Error);
        if (!alive) return;
        QLineEdit* box =
            r.failure->field == dp::Field::ContractCount ? contractCount_ : actualCount_;
        box->setFocus();
        return;
    }
    narrative_->setPlainText(linebreaks::CrLfToLf(r.narrative));
}
