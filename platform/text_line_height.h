// The height of one line of mixed Chinese and Latin text in a font. Chinese characters are
// drawn from a fallback font whose lines are usually taller than the widget font's own, so
// QFontMetrics::height() alone leaves too little room for them.
// GUI thread only.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <algorithm>

inline int TextLineHeight(const QFont& font) {
    const QFontMetrics metrics(font);
    const QRect laidOut =
        metrics.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft, QStringLiteral("国Ag（）"));
    return std::max(metrics.height(), laidOut.height());
}
