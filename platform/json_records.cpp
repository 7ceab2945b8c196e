#include "platform/json_records.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/json_document.h"

namespace json_records {

namespace {

using Json = nlohmann::ordered_json;

// As deep as JsonDocument reads.
constexpr std::size_t kMaxDepth = JsonDocument::kMaxDepth;

// The reader's events, followed level by level: the root object (level 1), the records' arrays
// and the members asked for among its members (level 2), a record (level 3) and its members'
// values, whose own insides (level 4 and deeper) are passed over.
class Reader {
public:
    Reader(std::span<const Records> arrays, std::span<const std::string_view> memberNames,
           std::span<std::string> members, std::span<bool> found)
        : arrays_(arrays), memberNames_(memberNames), members_(members), found_(found) {
        std::size_t fields = 0;
        for (const Records& a : arrays_) fields = std::max(fields, a.fieldNames.size());
        fields_.resize(fields);
        for (std::string& m : members_) m.clear();
        for (auto&& f : found_) f = false;
    }

    Root Kind() const { return root_; }

    // ---- the reader's interface
    bool null() {
        const bool root = open_.empty();
        Scalar();
        if (root) root_ = Root::Null;
        return true;
    }
    bool boolean(bool) { return Scalar(); }
    bool number_integer(Json::number_integer_t) { return Scalar(); }
    bool number_unsigned(Json::number_unsigned_t) { return Scalar(); }
    bool number_float(Json::number_float_t, const Json::string_t&) { return Scalar(); }
    bool binary(Json::binary_t&) { return Scalar(); }
    bool string(Json::string_t& text) {
        if (InRecordMember()) {
            fields_[std::size_t(field_)].assign(text);
            field_ = -1;
            return true;
        }
        if (open_.size() == 1 && member_ >= 0) {
            members_[std::size_t(member_)].assign(text);
            member_ = -1;
        }
        return Scalar();
    }
    bool start_object(std::size_t) { return Open(false); }
    bool start_array(std::size_t) { return Open(true); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Json::string_t& name) {
        const std::size_t level = open_.size();
        if (level == 1) {
            awaiting_ = IndexOf(name);
            if (awaiting_ >= 0) {
                // A later value of the member replaces the earlier one, whatever it is.
                arrays_[std::size_t(awaiting_)].sink.Restart();
                found_[std::size_t(awaiting_)] = false;
            }
            const auto it = std::find(memberNames_.begin(), memberNames_.end(), name);
            member_ = it == memberNames_.end() ? -1 : int(it - memberNames_.begin());
        } else if (level == 3 && collecting_ >= 0 && inRecord_) {
            const auto names = Collected().fieldNames;
            const auto it = std::find(names.begin(), names.end(), name);
            field_ = it == names.end() ? -1 : int(it - names.begin());
        }
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        return false;
    }

private:
    // The array of records named so; -1 when none is.
    int IndexOf(std::string_view name) const {
        for (std::size_t i = 0; i < arrays_.size(); ++i) {
            if (arrays_[i].arrayName == name) return int(i);
        }
        return -1;
    }
    const Records& Collected() const { return arrays_[std::size_t(collecting_)]; }
    // The fields of a record of the array being collected.
    std::span<std::string> Fields() {
        return std::span(fields_).first(Collected().fieldNames.size());
    }

    // The value just begun is a record's member that is asked for.
    bool InRecordMember() const {
        return open_.size() == 3 && collecting_ >= 0 && inRecord_ && field_ >= 0;
    }

    // What a value beginning at the current level means, whatever it is.
    void Begin(bool isArray) {
        const std::size_t level = open_.size();
        if (level == 1) {
            if (awaiting_ >= 0) {
                found_[std::size_t(awaiting_)] = isArray;
                collecting_ = isArray ? awaiting_ : -1;
                awaiting_ = -1;
            }
            // No string: the member reads as empty, and its last value is the one that counts.
            if (member_ >= 0) {
                members_[std::size_t(member_)].clear();
                member_ = -1;
            }
        } else if (level == 3 && InRecordMember()) {
            fields_[std::size_t(field_)].clear();
            field_ = -1;
        }
    }

    bool Scalar() {
        const std::size_t level = open_.size();
        if (level == 0) root_ = Root::Other;
        Begin(false);
        // An element that is no container is a record without fields.
        if (level == 2 && collecting_ >= 0) GiveEmpty();
        return true;
    }

    bool Open(bool isArray) {
        const std::size_t level = open_.size();
        if (level == 0) root_ = isArray ? Root::Other : Root::Object;
        Begin(isArray);
        if (level == 2 && collecting_ >= 0) {
            inRecord_ = !isArray;
            field_ = -1;
            for (std::string& f : Fields()) f.clear();
        }
        if (open_.size() >= kMaxDepth) return false;
        open_.push_back(isArray);
        return true;
    }

    bool Close() {
        open_.pop_back();
        const std::size_t level = open_.size();
        if (level == 2 && collecting_ >= 0) {
            // A record ends; an element that was an array has no fields.
            if (inRecord_) {
                Collected().sink.Record(Fields());
            } else {
                GiveEmpty();
            }
            inRecord_ = false;
        } else if (level == 1) {
            collecting_ = -1;
        }
        return true;
    }

    void GiveEmpty() {
        for (std::string& f : Fields()) f.clear();
        Collected().sink.Record(Fields());
    }

    const std::span<const Records> arrays_;
    const std::span<const std::string_view> memberNames_;
    const std::span<std::string> members_;
    const std::span<bool> found_;  // per array: its last value is an array
    std::vector<std::string> fields_;
    std::vector<bool> open_;  // the containers open, outermost first: true for an array
    Root root_ = Root::Null;
    int awaiting_ = -1;      // the array whose value comes next, at level 1
    int member_ = -1;        // the root member asked for whose value comes next
    int collecting_ = -1;    // the array being read, when inside it
    bool inRecord_ = false;  // the element open at level 3 is an object
    int field_ = -1;         // the asked-for member whose value comes next
};

}  // namespace

Root ReadRoot(std::string_view utf8, std::span<const Records> arrays,
              std::span<const std::string_view> memberNames, std::span<std::string> members,
              std::span<bool> arraysFound) {
    Reader reader(arrays, memberNames, members, arraysFound);
    try {
        if (!Json::sax_parse(utf8.begin(), utf8.end(), &reader,
                             nlohmann::json::input_format_t::json, /*strict=*/true,
                             /*ignore_comments=*/false)) {
            return Root::NotJson;
        }
    } catch (const std::exception&) {
        return Root::NotJson;
    }
    return reader.Kind();
}

bool Read(std::string_view utf8, std::string_view arrayName,
          std::span<const std::string_view> fieldNames, Sink& sink) {
    const Records records[] = {{arrayName, fieldNames, sink}};
    bool found[] = {false};
    return ReadRoot(utf8, records, {}, {}, found) == Root::Object && found[0];
}

}  // namespace json_records
