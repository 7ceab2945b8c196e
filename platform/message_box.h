// Every message box of the program goes through here, so that tests can answer them.
// Texts keep their "\r\n" line breaks as written; the real box shows them as line breaks.
// GUI thread only.
#pragma once

#include <QList>
#include <QString>

#include "platform/message.h"

class QWidget;

namespace msg {

// What shows a box. The program uses real message boxes; tests install a Recorder.
class Presenter {
public:
    virtual ~Presenter() = default;
    // A box with one OK button.
    virtual void Show(QWidget* parent, const QString& text, const QString& title, Icon icon) = 0;
    // A Yes/No box; true for Yes.
    virtual bool Ask(QWidget* parent, const QString& text, const QString& title, Icon icon) = 0;
};

void Show(QWidget* parent, const QString& text, const QString& title, Icon icon);
bool Ask(QWidget* parent, const QString& text, const QString& title, Icon icon = Icon::Question);
// The box a calculator's unit has put together.
void Show(QWidget* parent, const Message& message);

// Installs `presenter` (not owned); nullptr puts the real boxes back.
void SetPresenter(Presenter* presenter);

// Records every box and answers questions from a queue (then with `defaultAnswer`).
class Recorder : public Presenter {
public:
    struct Box {
        QString text;
        QString title;
        Icon icon;
        bool question;
    };

    Recorder() { SetPresenter(this); }
    ~Recorder() override { SetPresenter(nullptr); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void Show(QWidget*, const QString& text, const QString& title, Icon icon) override {
        boxes.append({text, title, icon, false});
    }
    bool Ask(QWidget*, const QString& text, const QString& title, Icon icon) override {
        boxes.append({text, title, icon, true});
        return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
    }

    QList<Box> boxes;
    QList<bool> answers;
    bool defaultAnswer = false;
};

}  // namespace msg
