// The sheet of special symbols the user copies from: signs of arithmetic and sets, brackets,
// Greek letters, currency and unit signs, Roman and circled numerals and the capital digits,
// with two lines of characters from GBK's user-defined area. Pure data; any thread.
#pragma once

#include <QString>

namespace symbol_sheet {

inline const QString kCaption = QStringLiteral("特殊符号");

// The whole sheet, lines separated by "\r\n" (a blank line between every two lines of symbols).
QString Sheet();

// The GBK codes of the two lines of user-defined characters, in their order on the sheet.
// They decode to Unicode's private-use area; what they look like is up to the fonts installed.
inline constexpr unsigned short kUserDefinedLine1[] = {0xAAD1, 0xAAD2, 0xAAD3, 0xAAD4, 0xAAD5,
                                                       0xAAD6, 0xAAD7, 0xAAD8, 0xAAD9};
inline constexpr unsigned short kUserDefinedLine2[] = {0xAADA, 0xAADB, 0xAADC, 0xAADD,
                                                       0xAADF, 0xAADE, 0xAAE0, 0xAAE1};

}  // namespace symbol_sheet
