// Keystroke filters of the calculators' number boxes: whole numbers take digits only, decimal
// numbers digits with at most one point. Neither takes a sign, blanks or a thousands separator,
// and neither depends on the locale (a point is always the decimal mark). A text set by the
// program is not filtered.
#pragma once

class QLineEdit;

namespace num {

enum class Input { Whole, Decimal };

// Gives `box` the filter of `kind`, replacing any filter it had. The filter is owned by the box.
void RestrictInput(QLineEdit* box, Input kind);

}  // namespace num
