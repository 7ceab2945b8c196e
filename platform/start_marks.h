// Marks of the program's start, for the start benchmark. They are printed on standard output
// only when the environment variable ZSB_START_MARKS is set (the program never sets it, and
// nothing a user sees changes), one line each, with the CLOCK_MONOTONIC time in nanoseconds:
//   "zsb-mark first-paint <ns>"       the window's first frame has been drawn;
//   "zsb-mark page-loaded <ns> <ok>"  a web view inside it finished its first load (ok 1 or 0);
// and, when the variable holds "stall", from the first paint on:
//   "zsb-mark stall <ns> <ms>"        the longest time the event loop was blocked grew to <ms>.
// The benchmark starts the program itself and reads the marks against its own clock; a bare
// window watched the same way is its floor. GUI thread only.
#pragma once

class QWidget;

namespace startmarks {

inline constexpr char kVariable[] = "ZSB_START_MARKS";

// Watches `window` (not yet shown) and the web views inside it, when the variable asks for it.
void WatchWhenAsked(QWidget* window);

}  // namespace startmarks
