// Numbers as the calculators show and read them: one rule each, used by every panel.
#pragma once

#include <QDate>
#include <QString>

namespace num {

// Fixed decimals: |x| * 10^decimals + 1e-12 rounded half away from zero, the sign put back,
// exactly `decimals` digits after the point and no grouping. 0.605 -> "0.61", 1.5 -> "1.50".
// A result that rounds to zero never carries a minus sign.
QString Fixed(double x, int decimals);

// Without a count of decimals: at most 13 significant digits, no trailing zeros ("2.5", "100").
QString Plain(double x);
// The same for a value held in single precision: at most 6 significant digits.
QString PlainSingle(float x);

// The longest leading decimal number of the text (an optional sign, digits, one point,
// digits); leading blanks are skipped; an empty or non-numeric text reads as 0.
double FromText(const QString& text);
// The same read into single precision, for the inputs the calculators hold as float.
float SingleFromText(const QString& text);
// The leading whole part: "1.5" -> 1, "abc" -> 0. Saturates at the int range.
int WholeFromText(const QString& text);

// Comparisons with the 1e-7 tolerance that every calculator uses.
constexpr double kTolerance = 1e-7;
inline bool Greater(double a, double b) {
    return a - b > kTolerance;
}
inline bool GreaterOrEqual(double a, double b) {
    return a - b >= -kTolerance;
}
inline bool Less(double a, double b) {
    return Greater(b, a);
}
inline bool LessOrEqual(double a, double b) {
    return GreaterOrEqual(b, a);
}
inline bool Equal(double a, double b) {
    return GreaterOrEqual(a, b) && LessOrEqual(a, b);
}

// A date without leading zeros: 2023年5月30日.
QString DateText(const QDate& date);

}  // namespace num
