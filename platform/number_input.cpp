#include "number_input.h"

#include <QLineEdit>
#include <QRegularExpression>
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
        if (!Pattern(kind_).match(text).hasMatch()) return Invalid;
        // A value too large stays too large however the user goes on typing: refuse it.
        if (!Holds(text, held_)) return Invalid;
        return !showable_ || showable_(text) ? Acceptable : Invalid;
    }

private:
    Input kind_;
    Holder held_;
    ResultsShowable showable_;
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
    box->setValidator(new NumberValidator(kind, held, std::move(showable), box));
    if (old && old->parent() == box) delete old;
}

}  // namespace num
