// Keystroke filters of the calculators' number boxes: whole numbers take digits only, decimal
// numbers digits with at most one point. Neither takes a sign, blanks or a thousands separator,
// and neither depends on the locale (a point is always the decimal mark). A text set by the
// program is not filtered.
//
// A box also refuses a keystroke or a paste that would give a value it cannot hold (see
// num::Holder): a whole-number box stops at 2147483647, a single-precision box at 16777216, a
// double box at the largest finite value, so a box never shows one number while the
// calculation uses another (or infinity).
#pragma once

#include "platform/number_text.h"

class QLineEdit;

namespace num {

enum class Input { Whole, Decimal };

// Gives `box` the filter of `kind`, replacing any filter it had. The filter is owned by the box.
// Whole-number boxes hold an int, decimal boxes a double.
void RestrictInput(QLineEdit* box, Input kind);
// The same for a box whose value is held in `held` (a whole-number box read in single
// precision, say).
void RestrictInput(QLineEdit* box, Input kind, Holder held);

}  // namespace num
