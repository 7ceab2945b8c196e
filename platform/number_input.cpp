#include "number_input.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace num {

namespace {

// Every prefix of an accepted text is accepted too, so a keystroke is either taken or refused.
const QRegularExpression& Pattern(Input kind) {
    static const QRegularExpression whole(QStringLiteral("[0-9]*"));
    static const QRegularExpression decimal(QStringLiteral("[0-9]*\\.?[0-9]*"));
    return kind == Input::Whole ? whole : decimal;
}

}  // namespace

void RestrictInput(QLineEdit* box, Input kind) {
    const QValidator* old = box->validator();
    box->setValidator(new QRegularExpressionValidator(Pattern(kind), box));
    if (old && old->parent() == box) delete old;
}

}  // namespace num
