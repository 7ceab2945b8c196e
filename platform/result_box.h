// The read-only box of a calculated result. Every digit of a result has to be visible: the box
// asks its layout for room for its whole text, and where the layout cannot give that much it
// shows the text in a smaller font (down to seven tenths) instead of hiding its first digits.
// GUI thread only.
#pragma once

#include <QLineEdit>

class ResultBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ResultBox(const QString& text = {}, QWidget* parent = nullptr);

    // The width the box keeps whatever its text (its design width).
    void SetDesignWidth(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Width the box needs to show `text` whole in `font`.
    int WidthFor(const QFont& font) const;
    void Fit();

    QFont base_;
    int designWidth_ = 60;
    bool fitting_ = false;
};
