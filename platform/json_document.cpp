#include "platform/json_document.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/json_writer.h"

namespace {

using Value = JsonDocument::Value;
using json_writer::FromUtf8;
using json_writer::JsonText;
using json_writer::PlainText;

// The name by which a path may address the root ("da", "da.x", "da[0]").
constexpr std::string_view kRootName = "da";

constexpr int kMaxDepth = JsonDocument::kMaxDepth;

// ---- reading JSON text ------------------------------------------------------------------------

// Where an object's members lie, by the hash of their names: a vector of name-value pairs is
// searched from the front, which over every member of a large object costs the square of its
// size. Positions are kept rather than names, so the index survives the vector's growth.
class MemberIndex {
public:
    using Members = Value::object_t;

    // The member at a position (the object's own operator[] takes names).
    static const auto& At(const Members& members, std::size_t i) {
        return *(members.begin() + std::ptrdiff_t(i));
    }
    static auto& At(Members& members, std::size_t i) {
        return *(members.begin() + std::ptrdiff_t(i));
    }

    void Add(std::string_view name, std::size_t position) {
        positions_.emplace(Hash(name), position);
    }
    // The first member of that name, as the vector's own search finds it.
    std::optional<std::size_t> Find(const Members& members, std::string_view name) const {
        std::optional<std::size_t> first;
        const auto [begin, end] = positions_.equal_range(Hash(name));
        for (auto it = begin; it != end; ++it) {
            if ((!first || it->second < *first) && At(members, it->second).first == name) {
                first = it->second;
            }
        }
        return first;
    }
    void Fill(const Members& members) {
        positions_.reserve(members.size());
        for (std::size_t i = 0; i < members.size(); ++i) Add(At(members, i).first, i);
    }
    bool Empty() const { return positions_.empty(); }

private:
    static std::size_t Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

    std::unordered_multimap<std::size_t, std::size_t> positions_;
};

// Objects with fewer members are searched from the front: an index would cost more than it saves.
constexpr std::size_t kIndexedFrom = 32;

// Builds the value as the library's own reader does (a repeated name keeps its first place and
// takes the last value), refusing nesting past kMaxDepth. A large object's names are indexed
// while it is read, so that a repeat is found without searching every member before it.
class DepthLimitedBuilder {
public:
    explicit DepthLimitedBuilder(Value& out) : root_(out) {}

    bool null() { return Place(nullptr); }
    bool boolean(bool b) { return Place(b); }
    bool number_integer(Value::number_integer_t n) { return Place(n); }
    bool number_unsigned(Value::number_unsigned_t n) { return Place(n); }
    bool number_float(Value::number_float_t n, const Value::string_t&) { return Place(n); }
    bool string(Value::string_t& s) { return Place(std::move(s)); }
    bool binary(Value::binary_t& b) { return Place(Value::binary(std::move(b))); }
    bool start_object(std::size_t) { return Open(Value::object()); }
    bool key(Value::string_t& k) {
        Frame& object = open_.back();
        auto& members = object.value->get_ref<Value::object_t&>();
        if (object.index.Empty() && members.size() >= kIndexedFrom) object.index.Fill(members);
        std::optional<std::size_t> at;
        if (!object.index.Empty()) {
            at = object.index.Find(members, k);
        } else {
            const auto it = std::find_if(members.begin(), members.end(),
                                         [&](const auto& member) { return member.first == k; });
            if (it != members.end()) at = std::size_t(it - members.begin());
        }
        if (!at) {
            at = members.size();
            members.emplace_back(std::move(k), nullptr);
            if (!object.index.Empty()) object.index.Add(members.back().first, *at);
        }
        member_ = &MemberIndex::At(members, *at).second;
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Value::array()); }
    bool end_array() { return Close(); }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        return false;
    }

private:
    struct Frame {
        Value* value;  // an object or an array being read; its parents do not grow meanwhile
        MemberIndex index;
    };

    // The value goes where the reader stands: the root, the end of an array, or the member
    // whose name came last.
    Value* Put(Value&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Value& container = *open_.back().value;
        if (container.is_array()) {
            auto& elements = container.get_ref<Value::array_t&>();
            elements.push_back(std::move(v));
            return &elements.back();
        }
        *member_ = std::move(v);
        return member_;
    }
    bool Place(Value&& v) {
        Put(std::move(v));
        return true;
    }
    bool Open(Value&& container) {
        if (int(open_.size()) >= kMaxDepth) return false;
        Value* placed = Put(std::move(container));
        open_.push_back({placed, {}});
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    Value& root_;
    std::vector<Frame> open_;
    Value* member_ = nullptr;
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

// Finding the members of the document's objects: a small object is searched from the front; a
// large one through an index, built once the searches since the last change have cost as much
// as building it, so that a caller alternating changes and single reads pays no more than before.
class MemberLookup {
public:
    const Value* Member(const Value& object, const std::string& name) {
        const auto& members = object.get_ref<const Value::object_t&>();
        if (!stopped_ && members.size() >= kIndexedFrom) {
            auto it = indexes_.find(&object);
            if (it == indexes_.end() && scanned_ >= members.size()) {
                it = indexes_.try_emplace(&object).first;
                it->second.Fill(members);
            }
            if (it != indexes_.end()) {
                const auto at = it->second.Find(members, name);
                return at ? &MemberIndex::At(members, *at).second : nullptr;
            }
            scanned_ += members.size();
        }
        const auto it = object.find(name);
        return it == object.end() ? nullptr : &*it;
    }
    // Every change of the value may move members: the indexes go.
    void Forget() {
        indexes_.clear();
        scanned_ = 0;
    }
    // The value may now change unseen: search from the front from now on.
    void Stop() {
        stopped_ = true;
        Forget();
    }

private:
    std::unordered_map<const Value*, MemberIndex> indexes_;
    std::size_t scanned_ = 0;  // members compared one by one since the last change
    bool stopped_ = false;
};

}  // namespace

struct JsonDocument::Content {
    Value value;
    MemberLookup lookup;
};

namespace {

using Content = JsonDocument::Content;

// Drops the member indexes before and after a change of the content.
class Changing {
public:
    explicit Changing(Content& content) : content_(content) { content_.lookup.Forget(); }
    ~Changing() { content_.lookup.Forget(); }
    Changing(const Changing&) = delete;
    Changing& operator=(const Changing&) = delete;

private:
    Content& content_;
};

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
const Value* Find(Content& content, const Steps& steps, std::size_t count) {
    const Value* v = &content.value;
    for (std::size_t i = 0; i < count; ++i) {
        const Step& step = steps[i];
        if (step.isIndex) {
            if (!v->is_array() || step.index >= v->size()) return nullptr;
            v = &(*v)[step.index];
        } else {
            if (!v->is_object()) return nullptr;
            v = content.lookup.Member(*v, step.name);
            if (!v) return nullptr;
        }
    }
    return v;
}

const Value* Find(Content& content, const Steps& steps) {
    return Find(content, steps, steps.size());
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
Resolved ResolveSteps(Content& content, const std::string& path) {
    if (StartsWithRootName(path)) {
        auto steps = ParseChain(std::string_view(path).substr(kRootName.size()));
        if (steps && Present(Find(content, *steps))) return {std::move(steps), true};
    }
    return {ParseBelowRoot(path), false};
}

std::optional<Steps> Resolve(Content& content, const QString& path) {
    return ResolveSteps(content, path.toStdString()).steps;
}

// The place the steps name, created as null when only the last member or element is missing
// (an index past the end lengthens the array with nulls). nullptr when a step before the last
// is missing or null, or the parent is not the right kind of container.
Value* Slot(Content& content, const Steps& steps) {
    if (steps.empty()) return &content.value;
    auto* parent = const_cast<Value*>(Find(content, steps, steps.size() - 1));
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
Value* Lookup(Content& content, const QString& path) {
    const auto steps = Resolve(content, path);
    return steps ? const_cast<Value*>(Find(content, *steps)) : nullptr;
}

// Element index of an array, or nullptr when there is no array or the index lies outside it.
const Value* Element(const Value* array, int index) {
    if (!array || !array->is_array() || index < 0 || std::size_t(index) >= array->size()) {
        return nullptr;
    }
    return &(*array)[std::size_t(index)];
}

// Creates or replaces the value at path; false when a step before the last is missing.
bool StoreAt(Content& content, const QString& path, Value&& value) {
    const auto steps = Resolve(content, path);
    try {
        Value* slot = steps ? Slot(content, *steps) : nullptr;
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

namespace {

std::shared_ptr<Content> NewContent(Value&& value) {
    auto content = std::make_shared<Content>();
    content->value = std::move(value);
    return content;
}

}  // namespace

JsonDocument::JsonDocument() {
    InitEngine();
}
JsonDocument::JsonDocument(Value&& value) : content_(NewContent(std::move(value))) {}
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(const JsonDocument& other) = default;
JsonDocument& JsonDocument::operator=(const JsonDocument& other) = default;

// A moved-from handle keeps a content of its own, so it stays usable.
JsonDocument::JsonDocument(JsonDocument&& other) noexcept
    : content_(std::exchange(other.content_, NewContent(Value::object()))) {}

JsonDocument& JsonDocument::operator=(JsonDocument&& other) noexcept {
    if (this != &other) {
        content_ = std::exchange(other.content_, NewContent(Value::object()));
    }
    return *this;
}

void JsonDocument::InitEngine() {
    content_ = NewContent(Value::object());
}

bool JsonDocument::Parse(const QString& text) {
    auto fresh = std::make_shared<Content>();
    const bool parsed = ParseJson(text.toStdString(), fresh->value);
    content_ = std::move(fresh);
    return parsed && !content_->value.is_null();
}

bool JsonDocument::Clear() {
    Changing change(*content_);
    content_->value = Value::object();
    return true;
}

QString JsonDocument::ToText() const {
    return JsonText(content_->value);
}

bool JsonDocument::SetValue(const QString& path, const QString& value, bool asJson) {
    auto newValue = ValueFromText(asJson && value.isEmpty() ? QStringLiteral("{}") : value, asJson);
    if (!newValue) return false;
    Changing change(*content_);
    Value* existing = Lookup(*content_, path);
    if (asJson && existing && existing->is_object() && newValue->is_object()) {
        Merge(*existing, std::move(*newValue));
        return true;
    }
    return StoreAt(*content_, path, std::move(*newValue));
}

bool JsonDocument::SetExpression(const QString& path, const QString& jsonText) {
    auto newValue = ValueFromText(jsonText, true);
    if (!newValue) return false;
    Changing change(*content_);
    return StoreAt(*content_, path, std::move(*newValue));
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
    if (!Present(v)) return kMissing;
    switch (v->type()) {
        case Value::value_t::boolean:
            return kBoolean;
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
        case Value::value_t::number_float:
            return kNumber;
        case Value::value_t::object:
            return kObject;
        case Value::value_t::array:
            return kArray;
        case Value::value_t::string:
            return kString;
        default:
            return kOtherType;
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
    return JsonDocument(v ? CopyOf(*v) : Value());
}

bool JsonDocument::AddItem(const QString& value, const QString& path, bool asJson, bool atFront) {
    auto newValue = ValueFromText(value, asJson);
    if (!newValue) return false;
    Changing change(*content_);
    Value* array = Lookup(*content_, path);
    if (!array || !array->is_array()) {
        if (!StoreAt(*content_, path, Value::array())) return false;
        content_->lookup.Forget();
        array = Lookup(*content_, path);
    }
    array->insert(atFront ? array->begin() : array->end(), std::move(*newValue));
    return true;
}

JsonDocument JsonDocument::GetItemObject(int index, const QString& path) const {
    const Value* element = Element(Lookup(*content_, path), index);
    return JsonDocument(element ? CopyOf(*element) : Value());
}

QString JsonDocument::GetItemText(int index, const QString& path, bool asJson) const {
    const Value* element = Element(Lookup(*content_, path), index);
    if (!Present(element)) return QString();
    return asJson ? JsonText(*element) : PlainText(*element);
}

bool JsonDocument::SetItem(int index, const QString& path, const QString& value, bool asJson) {
    auto newValue = ValueFromText(value, asJson);
    Changing change(*content_);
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
    Changing change(*content_);
    Value* array = Lookup(*content_, path);
    if (!array || !array->is_array()) return false;
    const auto count = static_cast<long long>(array->size());
    const long long at = index < 0 ? count + index : index;
    if (at < 0 || at >= count) return false;
    array->erase(std::size_t(at));
    return true;
}

bool JsonDocument::Delete(const QString& path) {
    Changing change(*content_);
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
    Changing change(*content_);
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
    content_->lookup.Stop();
    // The store shares the content's life.
    return std::shared_ptr<Value>(content_, &content_->value);
}

int JsonDocument::GetAllValues(QStringList& values, const QString& path, bool recursive) const {
    values.clear();
    const Value* v = Lookup(*content_, path);
    if (!v || !v->is_structured()) return 0;
    CollectValues(*v, recursive, values);
    return values.size();
}
