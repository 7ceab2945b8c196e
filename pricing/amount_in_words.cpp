#include "amount_in_words.h"

#include <cstdint>

#include "platform/number_text.h"

namespace amount_in_words {

namespace {

constexpr char16_t kDigits[] = u"零壹贰叁肆伍陆柒捌玖";
// Units of the digit positions from 3 (tens of 元) to 14 (万亿); positions 0 to 2 are 分, 角
// and 元 and are written apart.
constexpr char16_t kUnits[] = u"拾佰仟万拾佰仟亿拾佰仟万";
constexpr std::int64_t kLargestFen = 999999999999999;  // 9999999999999.99 元

}  // namespace

// The text is built from the lowest digit (position 0, the fen) upwards, each piece going in
// front of what is there. A non-zero digit of the yuan part brings the marks that the digits
// below it have not yet written: 元 once, 万 for the ten-thousands group when its 万 digit was
// zero, 亿 likewise. Zeros collapse into one 零 just above the next non-zero digit and vanish
// below the lowest one. Worked example, 100010.00: fen 0 gives 整; the 拾 digit 1 gives 壹拾元整;
// the zeros above it give 零; the 拾万 digit 1 brings 万 (no 万 digit was written):
// 壹拾万零壹拾元整.
QString CapitalAmountText(double amount) {
    const bool negative = amount < 0;
    const double fen = num::RoundedUnits(amount, 2);  // rounded as a 2-decimal text rounds
    if (!(fen <= double(kLargestFen))) return QStringLiteral("溢出");  // also NaN
    std::int64_t n = std::int64_t(fen);
    if (n == 0) return QStringLiteral("零");

    QString text;
    bool yuanWritten = false;
    bool wanGroupSeen = false;  // a non-zero digit at position 6 or above
    bool yiGroupSeen = false;   // a non-zero digit at position 10 or above
    bool nonZeroSeen = false;
    bool zeroPending = false;  // zeros since the last non-zero digit
    for (int i = 0; n > 0; ++i, n /= 10) {
        const int digit = int(n % 10);
        if (digit == 0) {
            if (i == 0) text = QStringLiteral("整");
            if (nonZeroSeen) zeroPending = true;
            continue;
        }
        if (zeroPending) text.prepend(u'零');
        zeroPending = false;
        if (i == 0) {
            text.prepend(u'分');
        } else if (i == 1) {
            text.prepend(u'角');
        } else {
            if (!yuanWritten) text.prepend(u'元');
            yuanWritten = true;
            if (i >= 7 && i <= 9 && !wanGroupSeen) text.prepend(u'万');
            if (i >= 11 && !yiGroupSeen) text.prepend(u'亿');
            if (i >= 3) text.prepend(QChar(kUnits[i - 3]));
        }
        if (i >= 6) wanGroupSeen = true;
        if (i >= 10) yiGroupSeen = true;
        text.prepend(QChar(kDigits[digit]));
        nonZeroSeen = true;
    }
    if (negative) text.prepend(u'负');
    return text;
}

QString CapitalAmountOfText(const QString& amountText) {
    return CapitalAmountText(num::FromText(amountText));
}

}  // namespace amount_in_words
