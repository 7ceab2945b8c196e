// The two text colours of every calculator: computed notes and grid values are blue,
// correction hints red.
#pragma once

#include <QColor>

namespace colours {

inline const QColor kComputed(0, 0, 255);
inline const QColor kHint(255, 0, 0);

}  // namespace colours
