/*
 * Finds the start marker, then seeks the end marker only past it, so the same text can serve as
 * both.
 */
#include "text_between.h"

QString TextBetween(const QString& text, QString startMarker, QString endMarker, int startPos,
                    bool ignoreCase) {
    const QString quote = QStringLiteral("#引号");
    startMarker.replace(quote, QStringLiteral("\""));
    endMarker.replace(quote, QStringLiteral("\""));
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Turns the 1-based position into an index: 3 gives 2; 1, 0 and negatives give 0.
    const qsizetype from = startPos > 1 ? startPos - 1 : 0;
    const qsizetype start = text.indexOf(startMarker, from, cs);
    if (start < 0) return {};
    const qsizetype begin = start + startMarker.size();
    const qsizetype end = text.indexOf(endMarker, begin, cs);
    if (end < 0) return {};
    return text.mid(begin, end - begin);
}
