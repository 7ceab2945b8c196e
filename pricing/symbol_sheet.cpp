/*
 * Joins literal lines of symbols with two lines decoded from GBK codes, keeping a blank line
 * between neighbours. SpecialSymbolsPanel turns the line breaks into plain LF before showing the
 * sheet.
 */
#include "symbol_sheet.h"

#include <QByteArray>

#include "platform/gbk.h"

namespace symbol_sheet {

namespace {

// One line of user-defined characters, each after a blank like the other lines' symbols.
template <size_t N>
QString UserDefinedLine(const unsigned short (&codes)[N]) {
    QByteArray bytes;
    for (unsigned short code : codes) {
        bytes.append(' ');
        // GBK stores the high byte first, so 0xAAD1 adds the bytes 20 AA D1, blank included;
        // swapped bytes would decode to something else.
        bytes.append(char(code >> 8));
        bytes.append(char(code & 0xFF));
    }
    return gbk::Decode(bytes);
}

}  // namespace

QString Sheet() {
    return QStringLiteral(
               "\r\n ± × ÷ ≈ ≠ ≤ ≥ ∠ ∧ ∨\r\n\r\n ∑ ∏ ∪ ∩ ∈ ∞ Φ § № ☆ Ω\r\n\r\n「 」 『 』 【 】 〖 "
               "〗\r\n\r\n α β γ δ ε ζ η θ ι κ λ μ ν\r\n\r\n ξ ο π ρ σ τ υ φ χ ψ ω ° ′ ″\r\n\r\n "
               "＄ "
               "￡ ￥ ‰ ％ ℃ ℉ ¤ ￠ ○\r\n\r\n") +
           UserDefinedLine(kUserDefinedLine1) + QStringLiteral("\r\n\r\n") +
           UserDefinedLine(kUserDefinedLine2) +
           QStringLiteral(
               "\r\n\r\n Ⅰ Ⅱ Ⅲ Ⅳ Ⅴ Ⅵ Ⅶ Ⅷ Ⅸ Ⅹ Ⅺ Ⅻ\r\n\r\n ① ② ③ ④ ⑤ ⑥ ⑦ ⑧ ⑨ ⑩\r\n\r\n ㈠ ㈡ ㈢ "
               "㈣ ㈥ ㈦ ㈧ ㈨ ㈩\r\n\r\n 零 壹 贰 叁 肆 伍 陆 柒 捌 玖 拾 佰 仟");
}

}  // namespace symbol_sheet
