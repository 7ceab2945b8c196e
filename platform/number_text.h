// Numbers as the calculators show and read them: one rule each, used by every panel.
#pragma once

#include <QDate>
#include <QString>

namespace num {

// Fixed decimals: |x| * 10^decimals + 1e-12 rounded half away from zero, the sign put back,
// exactly `decimals` digits after the point and no grouping. 0.605 -> "0.61", 1.5 -> "1.50".
// A result that rounds to zero never carries a minus sign. A value that is not a finite number,
// or whose scaled value is not (2e306 with 2 decimals), gives an empty text: a result box never
// shows "inf" or "nan".
QString Fixed(double x, int decimals);
// The same text printed from the rounded units by the general double printer: Fixed writes the
// usual results' digits itself and gives exactly this text for every value.
QString FixedByPrinting(double x, int decimals);
// The rounding of Fixed: |x| counted in units of its last decimal, a whole number (1.5 with 2
// decimals: 150).
double RoundedUnits(double x, int decimals);

// The value as Fixed shows it, read back: FromText(Fixed(x, decimals)). A step that works from
// a shown result takes this, as a user checking the figures would.
double AsShown(double x, int decimals);
// The same read back into single precision: SingleFromText(Fixed(x, decimals)).
float AsShownSingle(double x, int decimals);

// A value held in single precision, as the calculators that hold their inputs so hold what they
// compute from them: rounded to float here, whatever the optimiser makes of the code around it.
// Every value a calculator holds in single precision passes through this one rounding.
//
// A plain cast is not enough: GCC 12 at -O2 may drop a conversion to float that is followed by a
// widening back to double (its SLP vectoriser turned two side-by-side `(float)(mm / 1000)` into
// one packed division and never rounded), and the last digit of a result then differs from the
// debug build's. The empty asm takes the float itself as its operand, so the rounding must have
// happened before it, and no compiler can look through it to undo it.
inline float Single(double x) {
    float held = static_cast<float>(x);
#if defined(__GNUC__) || defined(__clang__)
    asm("" : "+m"(held));
#else
    volatile float stored = held;
    held = stored;
#endif
    return held;
}

// A length in millimetres in metres.
inline double Metres(double millimetres) {
    return millimetres / 1000;
}

// Without a count of decimals: at most 13 significant digits, no trailing zeros ("2.5", "100"),
// never an exponent (0.00001 is "0.00001"). Empty for a value that is not a finite number, as
// Fixed.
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

// What a number box holds its value in, and so the largest value it takes:
// - Int: a whole number, up to 2147483647;
// - Single: single precision, up to 2^24 = 16777216, the last whole number it still holds
//   exactly (16777217 would be computed as 16777216 while the box shows 16777217);
// - Double: up to 2^53 = 9007199254740992, for the same reason (9007199254740993 would be
//   computed as 9007199254740992).
enum class Holder { Int, Single, Double };
inline constexpr double kLargestInt = 2147483647;
inline constexpr double kLargestSingle = 16777216;
inline constexpr double kLargestDouble = 9007199254740992;
double Largest(Holder holder);
// True when the box's text reads (as FromText would) to a value within the holder's range; an
// empty or partly typed text ("", ".", "-") reads as 0 and is held. Texts are unsigned here as
// in the boxes; a sign is read but the magnitude is what counts.
bool Holds(const QString& text, Holder holder);

// True when a result can be shown as a number, every digit of it: a finite value that, counted
// in units of its last decimal, stays within 2^53, so each digit shown is one the double holds.
// A result past it (an overflowed product, a 306-digit value) comes from an input the box that
// gave it refuses. With 2 decimals the largest is 90071992547409.92.
bool Showable(double x, int decimals);
// The same for a figure written by Plain: below 10^13, so that its 13 significant digits hold
// every whole digit of it (a penalty of 3.6499927e+25 is refused, not written).
bool ShowablePlain(double x);
// The longest text Fixed gives for a showable result with `decimals` decimals
// ("-90071992547409.92" for 2): a result box that shows this whole shows every digit of any
// result it gets.
QString LongestShowable(int decimals);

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

// A date without leading zeros: 2023年5月30日; kDateFormat is the same for a date box.
inline const QString kDateFormat = QStringLiteral("yyyy年M月d日");
QString DateText(const QDate& date);

}  // namespace num
