#include "number_input.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QToolTip>
#include <QValidator>

namespace num {

namespace {

// Every prefix of an accepted text is accepted too, so a keystroke is either taken or refused.
const QRegularExpression& Pattern(Input kind) {
    static const QRegularExpression whole(QStringLiteral("\\A[0-9]*\\z"));
    static const QRegularExpression decimal(QStringLiteral("\\A[0-9]*\\.?[0-9]*\\z"));
    static const QRegularExpression signedDecimal(QStringLiteral("\\A-?[0-9]*\\.?[0-9]*\\z"));
    switch (kind) {
        case Input::Whole:
            return whole;
        case Input::Decimal:
            break;
        case Input::SignedDecimal:
            return signedDecimal;
    }
    return decimal;
}

class NumberValidator : public QValidator {
public:
    NumberValidator(Input kind, Holder held, ResultsShowable showable, QObject* parent)
        : QValidator(parent), kind_(kind), held_(held), showable_(std::move(showable)) {}

    State validate(QString& text, int&) const override {
        tooLarge_ = false;
        if (!Pattern(kind_).match(text).hasMatch()) return Invalid;
        // A value too large stays too large however the user goes on typing: refuse it.
        tooLarge_ = !Holds(text, held_) || (showable_ && !showable_(text));
        return tooLarge_ ? Invalid : Acceptable;
    }

    // Why the last text was refused, as the box says it.
    QString Refusal() const {
        if (tooLarge_) return QStringLiteral("数值超出可计算的范围");
        switch (kind_) {
            case Input::Whole:
                return QStringLiteral("只能输入数字");
            case Input::Decimal:
                break;
            case Input::SignedDecimal:
                return QStringLiteral("只能输入数字、小数点和负号");
        }
        return QStringLiteral("只能输入数字和小数点");
    }

private:
    Input kind_;
    Holder held_;
    ResultsShowable showable_;
    mutable bool tooLarge_ = false;
};

}  // namespace

void RestrictInput(QLineEdit* box, Input kind) {
    RestrictInput(box, kind, kind == Input::Whole ? Holder::Int : Holder::Double);
}

void RestrictInput(QLineEdit* box, Input kind, Holder held) {
    RestrictInput(box, kind, held, nullptr);
}

void RestrictInput(QLineEdit* box, Input kind, Holder held, ResultsShowable showable) {
    const QValidator* old = box->validator();
    auto* filter = new NumberValidator(kind, held, std::move(showable), box);
    box->setValidator(filter);
    if (old && old->parent() == box) delete old;
    // A refused keystroke or paste is not dropped without a word: the box says why, below it.
    QObject::connect(box, &QLineEdit::inputRejected, filter, [box, filter] {
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), filter->Refusal(), box);
    });
}

}  // namespace num
