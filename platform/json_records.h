// Records read from a large JSON text without building the document: for a file of tens of
// thousands of entries, whose tree of values would take several times the memory of what is
// kept and most of the time of the read.
//
// The text is a root object one of whose members is an array; each element of that array is a
// record, and of each record the string members asked for are taken. The values are the ones
// JsonDocument would read from the same text:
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

}  // namespace json_records
