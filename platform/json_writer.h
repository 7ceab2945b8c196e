// The compact JSON text the program writes, and the plain text of a value.
#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <string_view>

namespace json_writer {

using Value = nlohmann::ordered_json;

// UTF-8 to QString keeping a leading U+FEFF: it is part of the value, not a byte-order mark
// (QString::fromUtf8 would drop it).
QString FromUtf8(std::string_view utf8);

// Compact JSON: no blanks, members in order, the program's escapes, script-engine number text.
QString JsonText(const Value& v);

// Plain text: a string as it stands, a number as in JSON, an array as its elements joined by
// commas (null elements empty), an object as "[object Object]".
QString PlainText(const Value& v);

}  // namespace json_writer
