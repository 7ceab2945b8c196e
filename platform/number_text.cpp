#include "number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace num {

namespace {

// Significant-digit text in the %g manner (exponent form only far from 1), trailing zeros
// dropped. std::to_chars rounds from the exact binary value, with no locale.
QString General(double x, int digits) {
    if (!std::isfinite(x)) return QString();
    if (x == 0) return QStringLiteral("0");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, digits);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

// Index just past the longest leading decimal number in `s` starting at `i`, or `i` if none.
qsizetype ScanNumber(const QString& s, qsizetype i, bool allowPoint) {
    qsizetype j = i;
    if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) ++j;
    bool digits = false;
    while (j < s.size() && s[j] >= u'0' && s[j] <= u'9') ++j, digits = true;
    if (allowPoint && j < s.size() && s[j] == u'.') {
        qsizetype k = j + 1;
        bool fraction = false;
        while (k < s.size() && s[k] >= u'0' && s[k] <= u'9') ++k, fraction = true;
        if (digits || fraction) {
            j = k;
            digits = true;
        }
    }
    return digits ? j : i;
}

qsizetype SkipBlanks(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
    return i;
}

}  // namespace

QString Fixed(double x, int decimals) {
    if (decimals < 0) decimals = 0;
    if (!std::isfinite(x)) return QString();
    const double scaled = std::floor(std::fabs(x) * std::pow(10.0, decimals) + 1e-12 + 0.5);
    // `scaled` is a whole number; print it exactly and place the point.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, scaled, std::chars_format::fixed, 0);
    QString digits = QString::fromLatin1(buf, int(res.ptr - buf));
    if (digits.size() <= decimals) digits = QString(decimals + 1 - digits.size(), u'0') + digits;
    QString text = decimals == 0
                       ? digits
                       : digits.left(digits.size() - decimals) + u'.' + digits.right(decimals);
    if (x < 0 && scaled != 0) text.prepend(u'-');
    return text;
}

QString Plain(double x) {
    return General(x, 13);
}

QString PlainSingle(float x) {
    return General(double(x), 6);
}

namespace {

// Reads straight into T, so a single-precision input is rounded once, from its decimal text.
template <typename T>
T LeadingNumber(const QString& text) {
    const qsizetype start = SkipBlanks(text);
    const qsizetype end = ScanNumber(text, start, true);
    if (end == start) return 0;
    const QByteArray latin = text.mid(start, end - start).toLatin1();
    const char* first = latin.constData();
    if (*first == '+') ++first;
    T value = 0;
    const auto res = std::from_chars(first, latin.constData() + latin.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Underflow reads as 0, overflow as infinity, as strtod would.
        const bool negative = *first == '-';
        bool huge = false;
        for (const char* p = first; p < latin.constData() + latin.size() && *p != '.'; ++p) {
            if (*p >= '1' && *p <= '9') huge = true;
        }
        if (!huge) return 0;
        return (negative ? -1 : 1) * std::numeric_limits<T>::infinity();
    }
    return res.ec == std::errc() ? value : 0;
}

}  // namespace

double FromText(const QString& text) {
    return LeadingNumber<double>(text);
}

float SingleFromText(const QString& text) {
    return LeadingNumber<float>(text);
}

int WholeFromText(const QString& text) {
    const qsizetype start = SkipBlanks(text);
    const qsizetype end = ScanNumber(text, start, false);
    if (end == start) return 0;
    const QByteArray latin = text.mid(start, end - start).toLatin1();
    const char* first = latin.constData();
    if (*first == '+') ++first;
    long long value = 0;
    const auto res = std::from_chars(first, latin.constData() + latin.size(), value);
    if (res.ec == std::errc::result_out_of_range || value > std::numeric_limits<int>::max() ||
        value < std::numeric_limits<int>::min()) {
        return *first == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return int(value);
}

double Largest(Holder holder) {
    switch (holder) {
        case Holder::Int:
            return kLargestInt;
        case Holder::Single:
            return kLargestSingle;
        case Holder::Double:
            break;
    }
    return std::numeric_limits<double>::max();
}

bool Holds(const QString& text, Holder holder) {
    // Read in double, which covers every holder's range: a text past it reads as infinity.
    const double value = std::fabs(FromText(text));
    return std::isfinite(value) && value <= Largest(holder);
}

QString DateText(const QDate& date) {
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

}  // namespace num
