// The small converter window of amounts in capital figures: the user types an amount in
// figures, the capital text follows every keystroke, and "复制" puts it on the clipboard.
// A modal dialog the launcher runs; the launcher shows the home page when it has closed.
// GUI thread only.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class AmountInWordsPanel : public QDialog {
    Q_OBJECT
public:
    // Controls carry the object names "amount", "capital" and "copy".
    explicit AmountInWordsPanel(QWidget* parent = nullptr);

private:
    QLineEdit* amount_ = nullptr;
    QLineEdit* capital_ = nullptr;
    QPushButton* copy_ = nullptr;
};
