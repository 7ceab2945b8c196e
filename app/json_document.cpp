#include "app/json_document.h"

#include <QStringDecoder>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Value = JsonDocument::Value;

// The name by which a path may address the root ("da", "da.x", "da[0]").
constexpr std::string_view kRootName = "da";

// Deeper nesting than any file or server reply of ours holds; the writer and the copies recurse
// once per level, so a hostile text must not be able to ask for more.
constexpr int kMaxDepth = 512;

// UTF-8 to QString keeping a leading U+FEFF: it is part of the value, not a byte-order mark
// (QString::fromUtf8 would drop it).
QString FromUtf8(std::string_view utf8) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
}

// ---- reading JSON text ------------------------------------------------------------------------

// Builds the value as the library's own reader does, refusing nesting past kMaxDepth.
class DepthLimitedBuilder {
public:
    explicit DepthLimitedBuilder(Value& out) : dom_(out, /*allow_exceptions=*/false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool b) { return dom_.boolean(b); }
    bool number_integer(Value::number_integer_t n) { return dom_.number_integer(n); }
    bool number_unsigned(Value::number_unsigned_t n) { return dom_.number_unsigned(n); }
    bool number_float(Value::number_float_t n, const Value::string_t& text) {
        return dom_.number_float(n, text);
    }
    bool string(Value::string_t& s) { return dom_.string(s); }
    bool binary(Value::binary_t& b) { return dom_.binary(b); }
    bool start_object(std::size_t n) { return ++depth_ <= kMaxDepth && dom_.start_object(n); }
    bool key(Value::string_t& k) { return dom_.key(k); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return ++depth_ <= kMaxDepth && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        return dom_.parse_error(position, token, ex);
    }

private:
    nlohmann::detail::json_sax_dom_parser<Value> dom_;
    int depth_ = 0;
};

// Strict JSON data, nothing else. False (and `out` untouched) when the text is not JSON.
bool ParseJson(std::string_view text, Value& out) {
    try {
        Value parsed;
        DepthLimitedBuilder builder(parsed);
        if (!Value::sax_parse(text.begin(), text.end(), &builder,
                              nlohmann::json::input_format_t::json,
                              /*strict=*/true, /*ignore_comments=*/false)) {
            return false;
        }
        out = std::move(parsed);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<Value> ValueFromText(const QString& text, bool asJson) {
    if (!asJson) return Value(text.toStdString());
    Value parsed;
    if (!ParseJson(text.toStdString(), parsed)) return std::nullopt;
    return parsed;
}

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

QString JsonText(const Value& v) {
    std::string out;
    AppendJson(v, out);
    return FromUtf8(out);
}

// Plain text: a string as it stands, a number as in JSON, an array as its elements joined by
// commas (null elements empty), an object as "[object Object]".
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

QString PlainText(const Value& v) {
    std::string out;
    AppendPlain(v, out);
    return FromUtf8(out);
}

// ---- paths ------------------------------------------------------------------------------------

struct Step {
    std::string name;       // a member name, when !isIndex
    std::size_t index = 0;  // an array index, when isIndex
    bool isIndex = false;
};
using Steps = std::vector<Step>;

// Steps written as a chain of ".name" and "[index]"; nullopt when malformed (an empty name,
// an index that is not a decimal number, text after a closing bracket).
std::optional<Steps> ParseChain(std::string_view s) {
    Steps steps;
    std::size_t i = 0;
    while (i < s.size()) {
        Step step;
        if (s[i] == '.') {
            const std::size_t start = ++i;
            while (i < s.size() && s[i] != '.' && s[i] != '[' && s[i] != ']') ++i;
            if (i == start) return std::nullopt;
            step.name.assign(s.substr(start, i - start));
        } else if (s[i] == '[') {
            const std::size_t close = s.find(']', ++i);
            if (close == std::string_view::npos || close == i) return std::nullopt;
            const auto [ptr, ec] = std::from_chars(s.data() + i, s.data() + close, step.index);
            if (ec != std::errc() || ptr != s.data() + close) return std::nullopt;
            step.isIndex = true;
            i = close + 1;
        } else {
            return std::nullopt;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

// A path below the root: "data[0].x", "[2]", or "" for the root itself.
std::optional<Steps> ParseBelowRoot(std::string_view path) {
    if (path.empty() || path.front() == '[') return ParseChain(path);
    std::string chain;
    chain.reserve(path.size() + 1);
    chain.push_back('.');
    chain.append(path);
    return ParseChain(chain);
}

// The value the steps name (possibly null), or nullptr when they name nothing.
const Value* Find(const Value& root, const Steps& steps, std::size_t count) {
    const Value* v = &root;
    for (std::size_t i = 0; i < count; ++i) {
        const Step& step = steps[i];
        if (step.isIndex) {
            if (!v->is_array() || step.index >= v->size()) return nullptr;
            v = &(*v)[step.index];
        } else {
            if (!v->is_object()) return nullptr;
            const auto it = v->find(step.name);
            if (it == v->end()) return nullptr;
            v = &*it;
        }
    }
    return v;
}

const Value* Find(const Value& root, const Steps& steps) {
    return Find(root, steps, steps.size());
}

bool Present(const Value* v) {
    return v != nullptr && !v->is_null();
}

bool StartsWithRootName(std::string_view path) {
    return path.substr(0, kRootName.size()) == kRootName &&
           (path.size() == kRootName.size() || path[kRootName.size()] == '.' ||
            path[kRootName.size()] == '[');
}

struct Resolved {
    std::optional<Steps> steps;  // nullopt when the path is malformed
    bool rootForm = false;       // the path addressed the root by its name and stays as it is
};

// Path completion: "da..." addresses the root when it names a present value read that way;
// every other path is taken below the root.
Resolved ResolveSteps(const Value& root, const std::string& path) {
    if (StartsWithRootName(path)) {
        auto steps = ParseChain(std::string_view(path).substr(kRootName.size()));
        if (steps && Present(Find(root, *steps))) return {std::move(steps), true};
    }
    return {ParseBelowRoot(path), false};
}

std::optional<Steps> Resolve(const Value& root, const QString& path) {
    return ResolveSteps(root, path.toStdString()).steps;
}

// The place the steps name, created as null when only the last member or element is missing
// (an index past the end lengthens the array with nulls). nullptr when a step before the last
// is missing or null, or the parent is not the right kind of container.
Value* Slot(Value& root, const Steps& steps) {
    if (steps.empty()) return &root;
    auto* parent = const_cast<Value*>(Find(root, steps, steps.size() - 1));
    if (!Present(parent)) return nullptr;
    const Step& last = steps.back();
    if (last.isIndex) {
        if (!parent->is_array()) return nullptr;
        return &(*parent)[last.index];
    }
    if (!parent->is_object()) return nullptr;
    return &(*parent)[last.name];
}

// The value path names (possibly null); nullptr when it names nothing or is malformed.
const Value* Lookup(const Value& root, const QString& path) {
    const auto steps = Resolve(root, path);
    return steps ? Find(root, *steps) : nullptr;
}

Value* Lookup(Value& root, const QString& path) {
    return const_cast<Value*>(Lookup(std::as_const(root), path));
}

// Element index of an array, or nullptr when there is no array or the index lies outside it.
const Value* Element(const Value* array, int index) {
    if (!array || !array->is_array() || index < 0 || std::size_t(index) >= array->size()) {
        return nullptr;
    }
    return &(*array)[std::size_t(index)];
}

// Creates or replaces the value at path; false when a step before the last is missing.
bool StoreAt(Value& root, const QString& path, Value&& value) {
    const auto steps = Resolve(root, path);
    try {
        Value* slot = steps ? Slot(root, *steps) : nullptr;
        if (!slot) return false;
        *slot = std::move(value);
        return true;
    } catch (const std::exception&) {  // an index far past the end that cannot be allocated
        return false;
    }
}

// Merges an object into an object: a new member replaces an old scalar, null or missing one,
// merges into an old object, and is appended (its elements, when an array) to an old array.
void Merge(Value& old, Value&& add) {
    for (auto& [key, member] : add.get_ref<Value::object_t&>()) {
        const auto it = old.find(key);
        if (it == old.end()) {
            old[key] = std::move(member);
        } else if (it->is_object() && member.is_object()) {
            Merge(*it, std::move(member));
        } else if (it->is_array()) {
            if (member.is_array()) {
                for (Value& element : member) it->push_back(std::move(element));
            } else {
                it->push_back(std::move(member));
            }
        } else {
            *it = std::move(member);
        }
    }
}

// A copy as writing and reading back would give it: numbers that JSON cannot hold become null.
Value CopyOf(const Value& v) {
    Value copy = v;
    struct Local {
        static void DropNonFinite(Value& x) {
            if (x.is_number_float() && !std::isfinite(x.get<double>())) {
                x = nullptr;
            } else if (x.is_structured()) {
                for (Value& child : x) DropNonFinite(child);
            }
        }
    };
    Local::DropNonFinite(copy);
    return copy;
}

void CollectValues(const Value& v, bool recursive, QStringList& values) {
    for (const Value& child : v) {
        if (child.is_string() || child.is_number() || child.is_boolean()) {
            values.append(PlainText(child));
        } else if (recursive && child.is_structured()) {
            CollectValues(child, recursive, values);
        }
    }
}

}  // namespace

// ---- JsonDocument -----------------------------------------------------------------------------

JsonDocument::JsonDocument() {
    InitEngine();
}
JsonDocument::JsonDocument(std::shared_ptr<Value> content) : content_(std::move(content)) {}
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(const JsonDocument& other) = default;
JsonDocument& JsonDocument::operator=(const JsonDocument& other) = default;

// A moved-from handle keeps a content of its own, so it stays usable.
JsonDocument::JsonDocument(JsonDocument&& other) noexcept
    : content_(std::exchange(other.content_, std::make_shared<Value>(Value::object()))) {}

JsonDocument& JsonDocument::operator=(JsonDocument&& other) noexcept {
    if (this != &other) {
        content_ = std::exchange(other.content_, std::make_shared<Value>(Value::object()));
    }
    return *this;
}

void JsonDocument::InitEngine() {
    content_ = std::make_shared<Value>(Value::object());
}

bool JsonDocument::Parse(const QString& text) {
    auto fresh = std::make_shared<Value>();
    const bool parsed = ParseJson(text.toStdString(), *fresh);
    content_ = std::move(fresh);
    return parsed && !content_->is_null();
}

bool JsonDocument::Clear() {
    *content_ = Value::object();
    return true;
}

QString JsonDocument::ToText() const {
    return JsonText(*content_);
}

bool JsonDocument::SetValue(const QString& path, const QString& value, bool asJson) {
    auto newValue = ValueFromText(asJson && value.isEmpty() ? QStringLiteral("{}") : value, asJson);
    if (!newValue) return false;
    Value* existing = Lookup(*content_, path);
    if (asJson && existing && existing->is_object() && newValue->is_object()) {
        Merge(*existing, std::move(*newValue));
        return true;
    }
    return StoreAt(*content_, path, std::move(*newValue));
}

bool JsonDocument::SetExpression(const QString& path, const QString& jsonText) {
    auto newValue = ValueFromText(jsonText, true);
    return newValue && StoreAt(*content_, path, std::move(*newValue));
}

bool JsonDocument::ResolvePath(QString& path) const {
    const Resolved resolved = ResolveSteps(*content_, path.toStdString());
    if (!resolved.rootForm) {
        const QString root = QString::fromUtf8(kRootName.data(), kRootName.size());
        if (path.isEmpty()) {
            path = root;
        } else if (path.front() == u'[') {
            path.prepend(root);
        } else {
            path.prepend(root + u'.');
        }
    }
    return resolved.steps && Present(Find(*content_, *resolved.steps));
}

bool JsonDocument::Exists(const QString& path) const {
    return Present(Lookup(*content_, path));
}

int JsonDocument::TypeOf(const QString& path) const {
    const Value* v = Lookup(*content_, path);
    if (!Present(v)) return 0;
    switch (v->type()) {
        case Value::value_t::boolean:
            return 1;
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
        case Value::value_t::number_float:
            return 2;
        case Value::value_t::object:
            return 4;
        case Value::value_t::array:
            return 5;
        case Value::value_t::string:
            return 6;
        default:
            return -1;
    }
}

QString JsonDocument::GetText(const QString& path, bool asJson) const {
    const Value* v = Lookup(*content_, path);
    if (!Present(v)) return QString();
    return asJson ? JsonText(*v) : PlainText(*v);
}

int JsonDocument::GetMemberNames(QStringList& names, const QString& path) const {
    names.clear();
    const Value* v = Lookup(*content_, path);
    if (!v || !v->is_object()) return 0;
    for (const auto& [key, member] : v->get_ref<const Value::object_t&>()) {
        names.append(FromUtf8(key));
    }
    return names.size();
}

int JsonDocument::GetCount(const QString& path) const {
    const Value* v = Lookup(*content_, path);
    return v && v->is_array() ? static_cast<int>(v->size()) : 0;
}

JsonDocument JsonDocument::GetObject(const QString& path) const {
    const Value* v = Lookup(*content_, path);
    return JsonDocument(std::make_shared<Value>(v ? CopyOf(*v) : Value()));
}

bool JsonDocument::AddItem(const QString& value, const QString& path, bool asJson, bool atFront) {
    auto newValue = ValueFromText(value, asJson);
    if (!newValue) return false;
    Value* array = Lookup(*content_, path);
    if (!array || !array->is_array()) {
        if (!StoreAt(*content_, path, Value::array())) return false;
        array = Lookup(*content_, path);
    }
    array->insert(atFront ? array->begin() : array->end(), std::move(*newValue));
    return true;
}

JsonDocument JsonDocument::GetItemObject(int index, const QString& path) const {
    const Value* element = Element(Lookup(*content_, path), index);
    return JsonDocument(std::make_shared<Value>(element ? CopyOf(*element) : Value()));
}

QString JsonDocument::GetItemText(int index, const QString& path, bool asJson) const {
    const Value* element = Element(Lookup(*content_, path), index);
    if (!Present(element)) return QString();
    return asJson ? JsonText(*element) : PlainText(*element);
}

bool JsonDocument::SetItem(int index, const QString& path, const QString& value, bool asJson) {
    auto newValue = ValueFromText(value, asJson);
    Value* array = Lookup(*content_, path);
    if (index < 0 || !newValue || !array || !array->is_array()) return false;
    try {
        (*array)[std::size_t(index)] = std::move(*newValue);
        return true;
    } catch (const std::exception&) {  // an index far past the end that cannot be allocated
        return false;
    }
}

bool JsonDocument::RemoveItem(int index, const QString& path) {
    Value* array = Lookup(*content_, path);
    if (!array || !array->is_array()) return false;
    const auto count = static_cast<long long>(array->size());
    const long long at = index < 0 ? count + index : index;
    if (at < 0 || at >= count) return false;
    array->erase(std::size_t(at));
    return true;
}

bool JsonDocument::Delete(const QString& path) {
    const auto steps = Resolve(*content_, path);
    if (!steps || steps->empty()) return false;
    auto* parent = const_cast<Value*>(Find(*content_, *steps, steps->size() - 1));
    if (!parent) return false;
    const Step& last = steps->back();
    if (last.isIndex) {
        if (!parent->is_array() || last.index >= parent->size()) return false;
        (*parent)[last.index] = nullptr;
        return true;
    }
    return parent->is_object() && parent->erase(last.name) > 0;
}

bool JsonDocument::SetNumber(const QString& path, double number) {
    return StoreAt(*content_, path, Value(number));
}

double JsonDocument::GetNumber(const QString& path) const {
    const Value* v = Lookup(*content_, path);
    return v && v->is_number() ? v->get<double>() : 0.0;
}

QString JsonDocument::GetJsonText(const QString& path) const {
    return GetText(path, true);
}

QString JsonDocument::GetString(const QString& path) const {
    const Value* v = Lookup(*content_, path);
    return v && v->is_string() ? FromUtf8(v->get_ref<const std::string&>()) : QString();
}

std::shared_ptr<JsonDocument::Value> JsonDocument::GetEngine() const {
    return content_;
}

int JsonDocument::GetAllValues(QStringList& values, const QString& path, bool recursive) const {
    values.clear();
    const Value* v = Lookup(*content_, path);
    if (!v || !v->is_structured()) return 0;
    CollectValues(*v, recursive, values);
    return values.size();
}
