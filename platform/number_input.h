// Keystroke filters of the calculators' number boxes: whole numbers take digits only, decimal
// numbers digits with at most one point, signed decimal numbers the same after an optional
// leading minus sign (an amount that may be negative). None takes blanks or a thousands
// separator, and none depends on the locale (a point is always the decimal mark). A text set
// by the program is not filtered.
//
// A box also refuses a keystroke or a paste that would give a value it cannot hold (see
// num::Holder): a whole-number box stops at 2147483647, a single-precision box at 16777216, a
// double box at 9007199254740992, so a box never shows one number while the calculation uses
// another. A box whose value feeds results can refuse, the same way, a value that would give a
// result that cannot be shown (num::Showable): an overflowed product is never computed. A box
// that refuses says why, in a tip below it ("只能输入数字", "数值超出可计算的范围" ...).
#pragma once

#include <functional>

#include "platform/number_text.h"

class QLineEdit;

namespace num {

enum class Input { Whole, Decimal, SignedDecimal };

// Gives `box` the filter of `kind`, replacing any filter it had. The filter is owned by the box.
// Whole-number boxes hold an int, decimal boxes a double.
void RestrictInput(QLineEdit* box, Input kind);
// The same for a box whose value is held in `held` (a whole-number box read in single
// precision, say).
void RestrictInput(QLineEdit* box, Input kind, Holder held);
// Whether the results a candidate text of the box gives, with the panel's other inputs as they
// stand, can all be shown. Called on the GUI thread for each keystroke or paste the filter
// would otherwise take.
using ResultsShowable = std::function<bool(const QString& text)>;
// The same, refusing also a text for which `showable` is false.
void RestrictInput(QLineEdit* box, Input kind, Holder held, ResultsShowable showable);

}  // namespace num
