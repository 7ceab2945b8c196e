#include "result_box.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

namespace {

// The smallest the text gets, as a share of the normal font.
constexpr double kSmallest = 0.7;

QFont Scaled(const QFont& base, double share) {
    QFont font = base;
    if (base.pointSizeF() > 0) {
        font.setPointSizeF(base.pointSizeF() * share);
    } else {
        font.setPixelSize(std::max(1, int(base.pixelSize() * share)));
    }
    return font;
}

}  // namespace

ResultBox::ResultBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    base_ = font();
    setReadOnly(true);
    connect(this, &QLineEdit::textChanged, this, [this] {
        setCursorPosition(0);  // should a text ever be cut, its first digits stay in view
        updateGeometry();
        Fit();
    });
}

void ResultBox::SetDesignWidth(int width) {
    designWidth_ = width;
    updateGeometry();
}

int ResultBox::WidthFor(const QFont& font) const {
    QStyleOptionFrame option;
    option.initFrom(this);
    option.rect = QRect(0, 0, 1000, height());
    option.lineWidth =
        hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this) : 0;
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    // What the frame and QLineEdit's own 2-pixel margins take, then the text itself.
    const int chrome = 1000 - contents.width() + margins.left() + margins.right() + 2 * 2;
    return chrome + int(std::ceil(QFontMetricsF(font).horizontalAdvance(displayText()))) + 1;
}

QSize ResultBox::sizeHint() const {
    QSize hint = QLineEdit::sizeHint();
    hint.setWidth(std::max(designWidth_, WidthFor(base_)));
    return hint;
}

QSize ResultBox::minimumSizeHint() const {
    QSize hint = QLineEdit::minimumSizeHint();
    hint.setWidth(std::max(designWidth_, WidthFor(Scaled(base_, kSmallest))));
    return hint;
}

void ResultBox::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    Fit();
}

void ResultBox::Fit() {
    if (fitting_) return;
    fitting_ = true;
    QFont wanted = base_;
    const int full = WidthFor(base_);
    if (full > width()) {
        // Shrink in small steps until the whole text fits, never below the smallest share.
        for (double share = 0.95; share >= kSmallest - 1e-9; share -= 0.05) {
            wanted = Scaled(base_, share);
            if (WidthFor(wanted) <= width()) break;
        }
    }
    if (wanted != font()) setFont(wanted);
    setCursorPosition(0);
    fitting_ = false;
}
