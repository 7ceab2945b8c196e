// The text between two markers, as the cable panels take keys out of grid headers ("交联(YJV)系数"
// gives "YJV") and sizes out of model texts ("3×95+1×50" gives "95").
// Pure function; any thread.
#pragma once

#include <QString>

// The text after the first `startMarker` (sought from `startPos`, a 1-based character position)
// up to the next `endMarker`, both markers excluded. Empty when either marker is missing or the
// end marker follows at once. "#引号" in a marker stands for a double quote. With `ignoreCase`
// letters match without regard to case. Texts are compared as characters, so a double-byte
// character of a GBK file is never split.
QString TextBetween(const QString& text, QString startMarker, QString endMarker, int startPos = 1,
                    bool ignoreCase = false);
