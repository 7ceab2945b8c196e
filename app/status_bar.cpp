/*
 * Shows three picture-and-text parts whose boxes are placed by hand, while a layout inside each
 * box arranges its contents. Width changes and resizes both go through Place; until SetPartWidths
 * is called the widths are zero and no part is visible.
 */
#include "status_bar.h"

#include <QHBoxLayout>
#include <QLabel>

StatusBar::StatusBar(const QList<QPixmap>& images, QWidget* parent)
    : QFrame(parent), images_(images) {
    setObjectName(QStringLiteral("StatusBar"));
    for (int i = 0; i < kPartCount; ++i) {
        Part& part = parts_[i];
        part.box = new QFrame(this);
        part.box->setObjectName(QStringLiteral("StatusPart%1").arg(i));
        auto* row = new QHBoxLayout(part.box);
        row->setContentsMargins(3, 0, 3, 0);
        row->setSpacing(5);
        part.picture = new QLabel(part.box);
        part.picture->setFixedSize(16, 16);
        // A hidden label takes no room in the layout: text starts at x = 3 without a picture, and
        // at 3 + 16 + 5 = 24 with one.
        part.picture->hide();
        part.text = new QLabel(part.box);
        // Plain text keeps markup characters in a message visible as typed.
        part.text->setTextFormat(Qt::PlainText);
        row->addWidget(part.picture);
        row->addWidget(part.text, 1);
    }
}

void StatusBar::SetPartWidths(int part0, int part1, int part2) {
    widths_[0] = part0;
    widths_[1] = part1;
    widths_[2] = part2;
    Place();
}

void StatusBar::SetText(int part, const QString& text) {
    if (!Valid(part)) return;
    // The parts are narrow: the whole text shows as the part's tip.
    parts_[part].text->setText(text);
    parts_[part].box->setToolTip(text);
}

void StatusBar::SetImage(int part, int image) {
    if (!Valid(part)) return;
    Part& p = parts_[part];
    // With four images, 0 to 3 show a picture; -1 or 4 clears it and is stored as -1.
    if (image >= 0 && image < images_.size()) {
        p.image = image;
        p.picture->setPixmap(images_[image]);
        p.picture->show();
    } else {
        p.image = -1;
        p.picture->clear();
        p.picture->hide();
    }
}

QString StatusBar::Text(int part) const {
    return Valid(part) ? parts_[part].text->text() : QString();
}

int StatusBar::Image(int part) const {
    return Valid(part) ? parts_[part].image : -1;
}

void StatusBar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Place();
}

void StatusBar::Place() {
    int left = 0;
    for (int i = 0; i < kPartCount; ++i) {
        const int w = widths_[i];
        // Widths 200, 300 and 100 put the left edges at 0, 200 and 500.
        parts_[i].box->setGeometry(left, 0, w, height());
        left += w;
    }
}
