#include "number_text.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

namespace num {

namespace {

// At most `digits` significant digits, trailing zeros dropped, the point placed by hand so that
// no exponent is ever written: 3.6499927e+25 is 36499927000000000000000000, 1e-05 is 0.00001.
// std::to_chars rounds from the exact binary value, with no locale.
QString General(double x, int digits) {
    if (!std::isfinite(x)) return QString();
    if (x == 0) return QStringLiteral("0");
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, digits - 1);
    // buf: [-]d[.ddd]e[+-]xx
    const std::string_view text(buf, size_t(res.ptr - buf));
    const size_t e = text.find('e');
    const bool negative = text.front() == '-';
    std::string mantissa;
    for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
        if (c != '.') mantissa += c;
    }
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    std::string out;
    if (exponent < 0) {
        out = "0." + std::string(size_t(-exponent - 1), '0') + mantissa;
    } else if (size_t(exponent) + 1 >= mantissa.size()) {
        out = mantissa + std::string(size_t(exponent) + 1 - mantissa.size(), '0');
    } else {
        out =
            mantissa.substr(0, size_t(exponent) + 1) + '.' + mantissa.substr(size_t(exponent) + 1);
    }
    if (negative) out.insert(out.begin(), '-');
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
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

double RoundedUnits(double x, int decimals) {
    // 10^0 ... 10^22 are exact doubles, the very values pow gives; a table spares the call.
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int kTabled = int(std::size(kPowers));
    const double scale =
        decimals >= 0 && decimals < kTabled ? kPowers[decimals] : std::pow(10.0, decimals);
    return std::floor(std::fabs(x) * scale + 1e-12 + 0.5);
}

double AsShown(double x, int decimals) {
    return FromText(Fixed(x, decimals));
}

float AsShownSingle(double x, int decimals) {
    return SingleFromText(Fixed(x, decimals));
}

QString FixedByPrinting(double x, int decimals) {
    if (decimals < 0) decimals = 0;
    if (!std::isfinite(x)) return QString();
    const double scaled = RoundedUnits(x, decimals);
    // A finite value can still overflow once scaled (2e306 with 2 decimals).
    if (!std::isfinite(scaled)) return QString();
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

QString Fixed(double x, int decimals) {
    if (decimals < 0) decimals = 0;
    if (!std::isfinite(x)) return QString();
    const double scaled = RoundedUnits(x, decimals);
    // A whole number below 2^64 is held exactly by an unsigned 64-bit integer, whose digits are
    // written straight into the text (a price grid writes over a million results per change).
    // Larger values, and more decimals than such a number has digits, take the printer.
    constexpr double kTwoTo64 = 18446744073709551616.0;
    constexpr int kMostDigits = 20;  // of 2^64 - 1
    if (!(scaled < kTwoTo64) || decimals >= kMostDigits) return FixedByPrinting(x, decimals);
    std::uint64_t units = static_cast<std::uint64_t>(scaled);
    char16_t digits[kMostDigits];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + units % 10);
        units /= 10;
    } while (units != 0);
    // At least one digit before the point: 0.05 is "0.05".
    while (count <= decimals) digits[count++] = u'0';
    const bool negative = x < 0 && scaled != 0;
    QString text(qsizetype(negative) + count + (decimals > 0 ? 1 : 0), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    if (negative) *out++ = u'-';
    for (int i = count - 1; i >= 0; --i) {
        if (i == decimals - 1) *out++ = u'.';
        *out++ = digits[i];
    }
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
    return kLargestDouble;
}

bool Holds(const QString& text, Holder holder) {
    // Compared digit by digit: read as a double first, 9007199254740993 would round down to
    // the double's bound itself and pass.
    const qsizetype start = SkipBlanks(text);
    const qsizetype end = ScanNumber(text, start, true);
    if (end == start) return true;  // reads as 0
    QString number = text.mid(start, end - start);
    if (number.front() == u'+' || number.front() == u'-') number.remove(0, 1);
    const qsizetype point = number.indexOf(u'.');
    QString whole = point < 0 ? number : number.left(point);
    const QString fraction = point < 0 ? QString() : number.mid(point + 1);
    qsizetype zeros = 0;
    while (zeros < whole.size() && whole[zeros] == u'0') ++zeros;
    whole.remove(0, zeros);
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(Largest(holder)));
    const QString largest = QString::fromLatin1(buf, int(res.ptr - buf));
    if (whole.size() != largest.size()) return whole.size() < largest.size();
    if (whole != largest) return whole < largest;
    for (QChar c : fraction) {
        if (c != u'0') return false;
    }
    return true;
}

bool Showable(double x, int decimals) {
    return std::isfinite(x) && RoundedUnits(x, std::max(decimals, 0)) <= kLargestDouble;
}

bool ShowablePlain(double x) {
    return std::isfinite(x) && std::fabs(x) < 1e13;
}

QString LongestShowable(int decimals) {
    decimals = std::max(decimals, 0);
    return Fixed(-kLargestDouble / std::pow(10.0, decimals), decimals);
}

QString DateText(const QDate& date) {
    return QLocale::c().toString(date, kDateFormat);
}

}  // namespace num
