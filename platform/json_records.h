// Records read from a large JSON text without building the document: for a file of tens of
// thousands of entries, whose tree of values would take several times the memory of what is
// kept and most of the time of the read.
//
// The text is a root object one of whose members is an array (or several, and string members of
// the root besides: ReadRoot); each element of that array is a record, and of each record the
// string members asked for are taken. The values are the ones JsonDocument would read from the
// same text:
//   - a member named twice counts by its last value, at the root as in a record;
//   - a member that is missing, or whose value is no string, gives an empty text;
//   - an element that is no object is a record all of whose fields are empty;
//   - the text must be strict JSON, nesting no deeper than JsonDocument's 512 levels.
// Nothing throws.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace json_records {

class Sink {
public:
    virtual ~Sink() = default;
    // The records given so far are void: the array is named again further on, and the last
    // value of a member is the one that counts.
    virtual void Restart() = 0;
    // One record: its fields in the order they were asked for, UTF-8.
    virtual void Record(std::span<const std::string> fields) = 0;
};

// True when `utf8` is such a document and its member `arrayName` is an array: the records
// given since the last Restart are its elements, in order. False otherwise (not JSON, too
// deep, the root no object, the member missing or no array): what was given is to be dropped.
bool Read(std::string_view utf8, std::string_view arrayName,
          std::span<const std::string_view> fieldNames, Sink& sink);

// One array of records among the root's members, and where its records go.
struct Records {
    std::string_view arrayName;
    std::span<const std::string_view> fieldNames;
    Sink& sink;
};

// What the root of a text is.
enum class Root {
    NotJson,  // no strict JSON, or nested too deep: what was given is to be dropped
    Null,
    Object,
    Other,  // an array, a string, a number or a boolean
};

// Several arrays and some string members of the root, in one pass. Each array's records go to
// its sink as Read gives them (`arraysFound`, one flag for each, tells which were arrays);
// `members` receives the root's members `memberNames`, each as a record's field would (the
// last value; empty when missing or no string). Only an Object root has members and arrays.
Root ReadRoot(std::string_view utf8, std::span<const Records> arrays,
              std::span<const std::string_view> memberNames, std::span<std::string> members,
              std::span<bool> arraysFound);

}  // namespace json_records
