// The font the program's window draws its texts in.
#pragma once

namespace programfont {

// Makes the application's font take its glyphs straight from the font's character map for the
// scripts Qt counts as needing no shaping: Chinese, Latin, digits and the usual symbols, but also
// Arabic and Thai, whose letters are then not joined. The Indic scripts are still shaped. Chinese
// text shows the same glyphs at the same places either way, and Latin text may lose kerning and
// ligatures. Shaping it instead would
// read the large layout tables of the Chinese faces, keep a copy of each, and plan the shaping of
// every face at every size: about a megabyte and a half, and milliseconds of the start. Call it
// once the application exists, before any window is made.
void Apply();

}  // namespace programfont
