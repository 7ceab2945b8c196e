/*
 * Collects value and type pairs and renders them as JSON text. Add stores the raw bytes, and
 * escaping happens only when GetCode passes each value through JsonString. Building the text
 * changes nothing, so GetCode can be called repeatedly and between Adds.
 */
#include "orvek/par_packet.h"

#include "orvek/gbk_text.h"

namespace orvek {

std::string JsonString(std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        // The last byte has no successor, so 0 stands in for it and nothing is read past the end.
        const auto trail = i + 1 < value.size() ? static_cast<unsigned char>(value[i + 1]) : 0;
        // Pairs are tested before the switch, which would otherwise escape a trail byte of 0x5C
        // and split the character.
        if (IsGbkPair(c, trail)) {
            out += value.substr(i, 2);
            ++i;
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}

void Par::Initialize() {
    hasPar_ = true;
    elements_.clear();
}

void Par::Add(std::string_view value, int type) {
    // Before any Initialize the document is {}: "par" is then made an array all the same.
    hasPar_ = true;
    elements_.push_back({std::string(value), type});
}

std::string Par::GetCode() const {
    if (!hasPar_) return "{}";
    // With no elements "par" is an object, and it becomes an array from the first Add on.
    if (elements_.empty()) return "{\"par\":{}}";
    std::string out = "{\"par\":[";
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"value\":" + JsonString(elements_[i].value) +
               ",\"type\":" + std::to_string(elements_[i].type) + "}";
    }
    out += "]}";
    return out;
}

}  // namespace orvek
