// The main window's status bar: three parts side by side, each an optional picture from the
// status bar's image list followed by a text. The owner sets the parts' widths.
#pragma once

#include <QFrame>
#include <QList>
#include <QPixmap>

class QLabel;

class StatusBar : public QFrame {
    Q_OBJECT
public:
    static constexpr int kPartCount = 3;

    // `images` is the status bar's image list.
    StatusBar(const QList<QPixmap>& images, QWidget* parent = nullptr);

    // Widths of parts 0, 1 and 2, from the left.
    void SetPartWidths(int part0, int part1, int part2);
    // Parts outside 0..2 are ignored.
    void SetText(int part, const QString& text);
    // An image outside the list clears the part's picture.
    void SetImage(int part, int image);
    QString Text(int part) const;
    // -1 when the part shows no picture.
    int Image(int part) const;

private:
    struct Part {
        QWidget* box = nullptr;
        QLabel* picture = nullptr;
        QLabel* text = nullptr;
        int image = -1;
    };
    bool Valid(int part) const { return part >= 0 && part < kPartCount; }
    void resizeEvent(QResizeEvent* event) override;
    void Place();

    QList<QPixmap> images_;
    Part parts_[kPartCount];
    int widths_[kPartCount] = {0, 0, 0};
};
