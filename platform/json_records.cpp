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

// The reader's events, followed level by level: the root object (level 1), the records' array
// among its members (level 2), a record (level 3) and its members' values, whose own insides
// (level 4 and deeper) are passed over.
class Reader {
public:
    Reader(std::string_view arrayName, std::span<const std::string_view> fieldNames, Sink& sink)
        : arrayName_(arrayName), fieldNames_(fieldNames), fields_(fieldNames.size()), sink_(sink) {}

    bool Found() const { return rootIsObject_ && found_; }

    // ---- the reader's interface
    bool null() { return Scalar(); }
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
        return Scalar();
    }
    bool start_object(std::size_t) { return Open(false); }
    bool start_array(std::size_t) { return Open(true); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Json::string_t& name) {
        const std::size_t level = open_.size();
        if (level == 1) {
            awaitingArray_ = name == arrayName_;
            if (awaitingArray_) {
                // A later value of the member replaces the earlier one, whatever it is.
                sink_.Restart();
                found_ = false;
            }
        } else if (level == 3 && collecting_ && inRecord_) {
            const auto it = std::find(fieldNames_.begin(), fieldNames_.end(), name);
            field_ = it == fieldNames_.end() ? -1 : int(it - fieldNames_.begin());
        }
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        return false;
    }

private:
    // The value just begun is a record's member that is asked for.
    bool InRecordMember() const {
        return open_.size() == 3 && collecting_ && inRecord_ && field_ >= 0;
    }

    // What a value beginning at the current level means, whatever it is.
    void Begin(bool isArray) {
        const std::size_t level = open_.size();
        if (level == 1 && awaitingArray_) {
            awaitingArray_ = false;
            found_ = collecting_ = isArray;
        } else if (level == 3 && InRecordMember()) {
            // No string: the member reads as empty, and its last value is the one that counts.
            fields_[std::size_t(field_)].clear();
            field_ = -1;
        }
    }

    bool Scalar() {
        const std::size_t level = open_.size();
        Begin(false);
        // An element that is no container is a record without fields.
        if (level == 2 && collecting_) GiveEmpty();
        return true;
    }

    bool Open(bool isArray) {
        const std::size_t level = open_.size();
        if (level == 0) rootIsObject_ = !isArray;
        Begin(isArray);
        if (level == 2 && collecting_) {
            inRecord_ = !isArray;
            field_ = -1;
            for (std::string& f : fields_) f.clear();
        }
        if (open_.size() >= kMaxDepth) return false;
        open_.push_back(isArray);
        return true;
    }

    bool Close() {
        open_.pop_back();
        const std::size_t level = open_.size();
        if (level == 2 && collecting_) {
            // A record ends; an element that was an array has no fields.
            if (inRecord_) {
                sink_.Record(fields_);
            } else {
                GiveEmpty();
            }
            inRecord_ = false;
        } else if (level == 1) {
            collecting_ = false;
        }
        return true;
    }

    void GiveEmpty() {
        for (std::string& f : fields_) f.clear();
        sink_.Record(fields_);
    }

    const std::string_view arrayName_;
    const std::span<const std::string_view> fieldNames_;
    std::vector<std::string> fields_;
    Sink& sink_;
    std::vector<bool> open_;  // the containers open, outermost first: true for an array
    bool rootIsObject_ = false;
    bool awaitingArray_ = false;  // the next value at level 1 is the array's
    bool found_ = false;          // the array's last value is an array
    bool collecting_ = false;     // inside that array
    bool inRecord_ = false;       // the element open at level 3 is an object
    int field_ = -1;              // the asked-for member whose value comes next
};

}  // namespace

bool Read(std::string_view utf8, std::string_view arrayName,
          std::span<const std::string_view> fieldNames, Sink& sink) {
    Reader reader(arrayName, fieldNames, sink);
    try {
        if (!Json::sax_parse(utf8.begin(), utf8.end(), &reader,
                             nlohmann::json::input_format_t::json, /*strict=*/true,
                             /*ignore_comments=*/false)) {
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    return reader.Found();
}

}  // namespace json_records
