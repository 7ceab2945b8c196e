// Amounts of money in Chinese capital figures, as invoices and contracts write them
// (123.45 -> 壹佰贰拾叁元肆角伍分), and the texts of the small window that converts them.
// Pure functions; any thread.
#pragma once

#include <QString>

namespace amount_in_words {

// The amount (元) in capital figures, to the fen (分): rounded half up with a 1e-12 nudge, "零"
// for nothing, "负" in front of a negative amount, "整" after an amount without fen, and "溢出"
// for 10^13 元 or more (the largest unit is 万亿) or for a value that is no number.
QString CapitalAmountText(double amount);

// What the converter window shows before the user types: the prompt in the amount box and the
// capital text of nothing.
inline const QString kCaption = QStringLiteral("小写金额转大写金额");
inline const QString kAmountPrompt = QStringLiteral("请输入小数金额");
inline const QString kResultLabel = QStringLiteral("小写转大写：");
inline const QString kCopyButton = QStringLiteral("复制");

// The capital text for the amount box's text (a text that is no number counts as 0).
QString CapitalAmountOfText(const QString& amountText);

}  // namespace amount_in_words
