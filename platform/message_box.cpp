/*
 * Sends every box request through one shared presenter pointer, which starts at the real Qt boxes
 * and which SetPresenter can swap. The real boxes block in exec() until the user closes them, so a
 * caller goes on only after the answer.
 */
#include "message_box.h"

#include <QMessageBox>

#include "platform/line_breaks.h"

namespace msg {

namespace {

QMessageBox::Icon ToQt(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Error:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::None:
            break;
    }
    // Reached by Icon::None, whose case leaves the switch.
    return QMessageBox::NoIcon;
}

class RealBoxes : public Presenter {
public:
    void Show(QWidget* parent, const QString& text, const QString& title, Icon icon) override {
        QMessageBox box(ToQt(icon), title, linebreaks::CrLfToLf(text), QMessageBox::Ok, parent);
        // Left at its default, Qt would guess the format and could render text holding tags as
        // rich text.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    bool Ask(QWidget* parent, const QString& text, const QString& title, Icon icon) override {
        QMessageBox box(ToQt(icon), title, linebreaks::CrLfToLf(text),
                        QMessageBox::Yes | QMessageBox::No, parent);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::Yes);
        // Closing the box with Escape counts as No, so it gives false.
        return box.exec() == QMessageBox::Yes;
    }
};

RealBoxes gRealBoxes;
// Not owned and never null: SetPresenter turns nullptr into the real boxes, so Show and Ask call
// it unchecked.
Presenter* gPresenter = &gRealBoxes;

}  // namespace

void Show(QWidget* parent, const QString& text, const QString& title, Icon icon) {
    gPresenter->Show(parent, text, title, icon);
}

void Show(QWidget* parent, const Message& message) {
    Show(parent, message.text, message.title, message.icon);
}

bool Ask(QWidget* parent, const QString& text, const QString& title, Icon icon) {
    return gPresenter->Ask(parent, text, title, icon);
}

void SetPresenter(Presenter* presenter) {
    gPresenter = presenter ? presenter : &gRealBoxes;
}

}  // namespace msg
