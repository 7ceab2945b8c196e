#include "platform/json_writer.h"

#include <QStringDecoder>
#include <charconv>
#include <cmath>
#include <string>

namespace json_writer {

QString FromUtf8(std::string_view utf8) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
}

namespace {

// ---- writing JSON text ------------------------------------------------------------------------

// Characters written as \uXXXX besides the other control characters: C1 controls, soft hyphen,
// Arabic and Syriac format marks, Khmer inherent vowels, zero-width and direction marks, line
// and paragraph separators, invisible operators, the byte-order mark and the specials block.
bool NeedsUnicodeEscape(char32_t c) {
    return c <= 0x1F || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x600 && c <= 0x604) ||
           c == 0x70F || c == 0x17B4 || c == 0x17B5 || (c >= 0x200C && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202F) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
           (c >= 0xFFF0 && c <= 0xFFFF);
}

void AppendUnicodeEscape(char32_t c, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.append("\\u");
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(c >> shift) & 0xF]);
}

// Writes UTF-8 text as a JSON string. Bytes that do not form UTF-8 pass through unchanged.
void AppendJsonString(std::string_view s, std::string& out) {
    out.push_back('"');
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* const end = p + s.size();
    const auto* run = p;  // start of the bytes still to copy unchanged
    auto flush = [&](const unsigned char* upTo) {
        out.append(reinterpret_cast<const char*>(run), upTo - run);
    };
    while (p < end) {
        const unsigned char b = *p;
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
            ++p;
            continue;
        }
        if (b < 0x80) {
            flush(p);
            switch (b) {
                case '"':
                    out.append("\\\"");
                    break;
                case '\\':
                    out.append("\\\\");
                    break;
                case '\b':
                    out.append("\\b");
                    break;
                case '\t':
                    out.append("\\t");
                    break;
                case '\n':
                    out.append("\\n");
                    break;
                case '\f':
                    out.append("\\f");
                    break;
                case '\r':
                    out.append("\\r");
                    break;
                default:
                    AppendUnicodeEscape(b, out);
                    break;
            }
            run = ++p;
            continue;
        }
        // A multi-byte character: only two- and three-byte forms hold characters to escape.
        char32_t c = 0;
        int length = 1;
        if ((b & 0xE0) == 0xC0 && end - p >= 2) {
            c = (char32_t(b & 0x1F) << 6) | (p[1] & 0x3F);
            length = 2;
        } else if ((b & 0xF0) == 0xE0 && end - p >= 3) {
            c = (char32_t(b & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            length = 3;
        }
        if (c != 0 && NeedsUnicodeEscape(c)) {
            flush(p);
            AppendUnicodeEscape(c, out);
            run = p + length;
        }
        p += length;
    }
    flush(end);
    out.push_back('"');
}

// The shortest text that reads back to the same double, laid out as a script engine writes
// numbers: plain digits from 1e-6 up to below 1e21, exponent form outside ("1e+21", "1.5e-7").
// -0 is written as 0; infinities and NaN as null.
void AppendNumber(double x, std::string& out) {
    if (!std::isfinite(x)) {
        out.append("null");
        return;
    }
    if (x == 0) {
        out.push_back('0');
        return;
    }
    if (x < 0) {
        out.push_back('-');
        x = -x;
    }
    // Shortest round-trip digits in scientific form: d[.ddd]e±XX.
    char sci[32];
    const auto written = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific);
    const std::string_view text(sci, written.ptr - sci);
    const std::size_t e = text.find('e');
    char digits[20];
    int k = 0;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') digits[k++] = text[i];
    }
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    const int n = exponent + 1;  // the value is 0.digits x 10^n
    if (k <= n && n <= 21) {
        out.append(digits, k);
        out.append(n - k, '0');
    } else if (0 < n && n <= 21) {
        out.append(digits, n);
        out.push_back('.');
        out.append(digits + n, k - n);
    } else if (-6 < n && n <= 0) {
        out.append("0.");
        out.append(-n, '0');
        out.append(digits, k);
    } else {
        out.push_back(digits[0]);
        if (k > 1) {
            out.push_back('.');
            out.append(digits + 1, k - 1);
        }
        out.push_back('e');
        out.push_back(n - 1 < 0 ? '-' : '+');
        char exp[8];
        const auto end = std::to_chars(exp, exp + sizeof exp, std::abs(n - 1)).ptr;
        out.append(exp, end - exp);
    }
}

// Integers beyond 2^53 go through double like every other number, so they read as the double
// they stand for (9007199254740993 -> 9007199254740992).
template <typename Int>
void AppendInteger(Int i, std::string& out) {
    constexpr Int kExact = Int(1) << 53;
    if (i <= kExact && (std::is_unsigned_v<Int> || i >= -kExact)) {
        char text[24];
        const auto end = std::to_chars(text, text + sizeof text, i).ptr;
        out.append(text, end - text);
    } else {
        AppendNumber(static_cast<double>(i), out);
    }
}

void AppendJson(const Value& v, std::string& out) {
    switch (v.type()) {
        case Value::value_t::object: {
            out.push_back('{');
            bool first = true;
            for (const auto& [key, member] : v.get_ref<const Value::object_t&>()) {
                if (!first) out.push_back(',');
                first = false;
                AppendJsonString(key, out);
                out.push_back(':');
                AppendJson(member, out);
            }
            out.push_back('}');
            break;
        }
        case Value::value_t::array: {
            out.push_back('[');
            bool first = true;
            for (const Value& element : v.get_ref<const Value::array_t&>()) {
                if (!first) out.push_back(',');
                first = false;
                AppendJson(element, out);
            }
            out.push_back(']');
            break;
        }
        case Value::value_t::string:
            AppendJsonString(v.get_ref<const std::string&>(), out);
            break;
        case Value::value_t::boolean:
            out.append(v.get<bool>() ? "true" : "false");
            break;
        case Value::value_t::number_integer:
            AppendInteger(v.get<std::int64_t>(), out);
            break;
        case Value::value_t::number_unsigned:
            AppendInteger(v.get<std::uint64_t>(), out);
            break;
        case Value::value_t::number_float:
            AppendNumber(v.get<double>(), out);
            break;
        default:  // null, and kinds that JSON text cannot hold
            out.append("null");
            break;
    }
}

void AppendPlain(const Value& v, std::string& out) {
    switch (v.type()) {
        case Value::value_t::string:
            out.append(v.get_ref<const std::string&>());
            break;
        case Value::value_t::object:
            out.append("[object Object]");
            break;
        case Value::value_t::array: {
            bool first = true;
            for (const Value& element : v) {
                if (!first) out.push_back(',');
                first = false;
                AppendPlain(element, out);
            }
            break;
        }
        case Value::value_t::null:
            break;
        default:
            AppendJson(v, out);
            break;
    }
}

}  // namespace

QString JsonText(const Value& v) {
    std::string out;
    AppendJson(v, out);
    return FromUtf8(out);
}

QString PlainText(const Value& v) {
    std::string out;
    AppendPlain(v, out);
    return FromUtf8(out);
}

}  // namespace json_writer
