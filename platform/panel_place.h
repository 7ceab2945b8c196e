// Where an embedded panel sits in the main window's work area: at (15,15), and 35 pixels
// narrower and lower than the area (never below nothing). The main window's layout and the
// panels themselves both follow this one rule.
#pragma once

#include <QSize>
#include <algorithm>

namespace panel_place {

inline constexpr int kPosition = 15;  // x and y of the panel's top-left corner in the work area
inline constexpr int kMargin = 35;    // how much narrower and lower than the work area it is

// The size of a panel in a work area of size `workArea`.
inline QSize SizeIn(QSize workArea) {
    return QSize(std::max(0, workArea.width() - kMargin), std::max(0, workArea.height() - kMargin));
}

}  // namespace panel_place
