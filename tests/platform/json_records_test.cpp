// Records read without building the document must be exactly the ones the document gives.
#include "platform/json_records.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/json_document.h"

namespace {

using Records = std::vector<std::vector<std::string>>;

// The order here is the order of the strings in each record on both sides of the comparison, so
// the expected tables give "name" first even where the text gives "link" first.
constexpr std::string_view kFields[] = {"name", "link"};

// Keeps what a read hands over. Restart empties the list, so after an array named twice only the
// records since the last Restart remain; the counter lets a test see how often that happened.
struct Collected : json_records::Sink {
    void Restart() override {
        records.clear();
        ++restarts;
    }
    void Record(std::span<const std::string> fields) override {
        // Each view is copied into a string of its own, so the records can still be compared once
        // the read is over.
        records.emplace_back(fields.begin(), fields.end());
    }
    Records records;
    int restarts = 0;
};

// The records of an array member of the root as the whole document gives them: of each
// element the string members asked for; nullopt when the member is missing or no array.
std::optional<Records> ArrayOfDocument(const JsonDocument::Value& root, const char* name) {
    const auto array = root.find(name);
    if (array == root.end() || !array->is_array()) return std::nullopt;
    Records records;
    for (const JsonDocument::Value& element : *array) {
        std::vector<std::string> record;
        for (std::string_view field : kFields) {
            const auto member =
                element.is_object() ? element.find(std::string(field)) : element.end();
            // A missing field, a field that is no string and an element that is no object all give
            // an empty string, so a record has as many strings as kFields. The element 1 gives
            // {"", ""}; it is not skipped.
            record.push_back(element.is_object() && member != element.end() && member->is_string()
                                 ? member->get<std::string>()
                                 : std::string());
        }
        records.push_back(record);
    }
    return records;
}

// What the whole document gives, read as the program read such files before: the member
// "data" of the root object, and of each of its elements the string members asked for.
std::optional<Records> ViaDocument(const std::string& text) {
    JsonDocument document;
    // Text that does not parse and a root without the array both end as nullopt, so this
    // comparison does not tell the two apart. RootViaDocument does.
    if (!document.Parse(QString::fromStdString(text))) return std::nullopt;
    const JsonDocument::Value& root = *document.GetEngine();
    if (!root.is_object()) return std::nullopt;
    return ArrayOfDocument(root, "data");
}

// A failed read gives nullopt even when the sink already took records. An empty array is a
// successful read and gives an empty list, which is not equal to nullopt.
std::optional<Records> ViaRecords(const std::string& text) {
    Collected sink;
    if (!json_records::Read(text, "data", kFields, sink)) return std::nullopt;
    return sink.records;
}

// Builds arrays one inside the other: Nested(3) is "[[[]]]". Whatever encloses the result adds its
// own levels to the depth.
std::string Nested(int levels) {
    return std::string(std::size_t(levels), '[') + std::string(std::size_t(levels), ']');
}

// An expected nullopt stands for refused text as well as for a root with no such array.
struct Case {
    const char* what;
    std::string text;
    std::optional<Records> expected;
};

// The depth cases count every open bracket. The root object, the "data" array and Nested(510) make
// 512 levels, which are read; Nested(511) makes 513, which are refused. Within a record the record
// itself is one more level, so Nested(509) reaches the same 512.
const Case kCases[] = {
    {"two records", R"({"data":[{"name":"图集","link":"a"},{"link":"b","name":"规范"}]})",
     Records{{"图集", "a"}, {"规范", "b"}}},
    {"other members around", R"({"x":1,"data":[{"name":"n","size":"1M"}],"y":{"data":2}})",
     Records{{"n", ""}}},
    {"empty array", R"({"data":[]})", Records{}},
    {"escapes", R"({"data":[{"name":"\u56fe \"A\"\\","link":"\/"}]})",
     Records{{"图 \"A\"\\", "/"}}},
    {"member names escaped", R"({"d\u0061ta":[{"n\u0061me":"x"}]})", Records{{"x", ""}}},
    {"missing fields", R"({"data":[{},{"link":"only"}]})", Records{{"", ""}, {"", "only"}}},
    {"fields of other types", R"({"data":[{"name":12,"link":null},{"name":true,"link":1.5}]})",
     Records{{"", ""}, {"", ""}}},
    {"field given twice: the last counts", R"({"data":[{"name":"a","name":"b"}]})",
     Records{{"b", ""}}},
    {"field last given as no string", R"({"data":[{"name":"a","name":[1]}]})", Records{{"", ""}}},
    {"field given as a string after a container",
     R"({"data":[{"name":{"name":"in"},"name":"out"}]})", Records{{"out", ""}}},
    {"members of nested values are not the record's",
     R"({"data":[{"extra":{"name":"deep","link":"deep"},"link":"l"}]})", Records{{"", "l"}}},
    {"elements that are no object",
     R"({"data":[1,"s",null,[{"name":"in"}],{"name":"ok"},[],false]})",
     Records{{"", ""}, {"", ""}, {"", ""}, {"", ""}, {"ok", ""}, {"", ""}, {"", ""}}},
    {"array named twice: the last counts", R"({"data":[{"name":"old"}],"data":[{"name":"new"}]})",
     Records{{"new", ""}}},
    {"array replaced by no array", R"({"data":[{"name":"a"}],"data":{"name":"b"}})", std::nullopt},
    {"no array replaced by an array", R"({"data":"none","data":[{"name":"a"}]})",
     Records{{"a", ""}}},
    {"array key only nested", R"({"x":{"data":[{"name":"a"}]}})", std::nullopt},
    {"no such member", R"({"items":[]})", std::nullopt},
    {"member no array", R"({"data":{"name":"x"}})", std::nullopt},
    {"root an array", R"([{"data":[]}])", std::nullopt},
    {"root a string", R"("data")", std::nullopt},
    {"root null", "null", std::nullopt},
    {"empty text", "", std::nullopt},
    {"cut short", R"({"data":[{"name":)", std::nullopt},
    {"text after the root", R"({"data":[]} x)", std::nullopt},
    {"comment", R"({"data":[]/* c */})", std::nullopt},
    {"single quotes", R"({'data':[]})", std::nullopt},
    {"raw control character in a string", "{\"data\":[{\"name\":\"a\tb\"}]}", std::nullopt},
    {"512 levels", R"({"data":[)" + Nested(510) + "]}", Records{{"", ""}}},
    {"513 levels", R"({"data":[)" + Nested(511) + "]}", std::nullopt},
    {"deep inside a record's field", R"({"data":[{"name":)" + Nested(509) + R"(,"link":"l"}]})",
     Records{{"", "l"}}},
};

// Holds both readers to one table. EXPECT rather than ASSERT lets the remaining cases run after a
// mismatch, and the trace names the case that failed.
TEST(JsonRecords, GivesWhatTheWholeDocumentGives) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ViaRecords(c.text), c.expected);
        // The table itself is checked against the document.
        EXPECT_EQ(ViaDocument(c.text), c.expected);
    }
}

// Random documents of the catalogues' shape with every kind of value in every place.
TEST(JsonRecords, RandomDocumentsAgreeWithTheWholeDocument) {
    // The fixed seed lets a failing round be met again by running the same build.
    std::mt19937 random(20261217);
    const auto pick = [&](std::initializer_list<const char*> options) {
        // Each option is equally likely, so naming one twice doubles its share: {"data", "data",
        // "x"} gives "data" two times in three.
        return std::string(*(options.begin() + random() % options.size()));
    };
    // Gives a bare scalar about half the time, and otherwise the scalar wrapped in an object under
    // "name" or in an array. The wrapped "name" tests that a nested member is not taken for the
    // record's own.
    const auto value = [&](int depth) -> std::string {
        const std::string scalar = pick({"\"s\"", "\"图\"", "1", "-2.5e3", "true", "null", "\"\""});
        if (depth > 2) return scalar;
        switch (random() % 4) {
            case 0:
                return "{\"name\":" + scalar + "}";
            case 1:
                return "[" + scalar + "]";
            default:
                return scalar;
        }
    };
    for (int round = 0; round < 500; ++round) {
        std::string records;
        const int count = int(random() % 5);
        for (int i = 0; i < count; ++i) {
            if (i) records += ',';
            // About one element in five is an arbitrary value, so elements that are no object turn
            // up among the records.
            if (random() % 5 == 0) {
                records += value(1);
                continue;
            }
            records += '{';
            // Up to three members are drawn from three names, so the same field can come twice in
            // a record with values of different types, and the last one has to count.
            const int members = int(random() % 4);
            for (int m = 0; m < members; ++m) {
                if (m) records += ',';
                records += "\"" + pick({"name", "link", "other"}) + "\":" + value(2);
            }
            records += '}';
        }
        std::string text = "{";
        // With up to three root members "data" is often repeated. Every array in a round holds the
        // same records text, so a reader that added the second array to the first would show each
        // record twice.
        const int rootMembers = 1 + int(random() % 3);
        for (int m = 0; m < rootMembers; ++m) {
            if (m) text += ',';
            text += "\"" + pick({"data", "data", "x"}) +
                    "\":" + (random() % 4 ? "[" + records + "]" : value(1));
        }
        text += '}';
        SCOPED_TRACE(text);
        // Both sides may be nullopt, which counts as agreement. ASSERT ends the test at the first
        // round that differs, with its text in the trace.
        ASSERT_EQ(ViaRecords(text), ViaDocument(text));
    }
}

// Two arrays and a text member of the root read in one pass, as the document gives them: the
// records of "data" and "more" (none when the member's last value is no array), then "x".
struct RootRead {
    // Has no default of its own, so both readers create the struct with {}. Members left unset
    // then compare equal when a read stops early.
    json_records::Root root;
    Records data, more;
    std::string x;
    bool operator==(const RootRead&) const = default;
};

RootRead RootViaDocument(const std::string& text) {
    JsonDocument document;
    const bool parsed = document.Parse(QString::fromStdString(text));
    const JsonDocument::Value& root = *document.GetEngine();
    RootRead read{};
    // The document refuses the literal null too, so the text is parsed once more to tell null from
    // a fault. accept goes first because parse throws on text that is not JSON. An array nested
    // too deep passes accept but is not null, and so counts as NotJson.
    if (!parsed) {
        // Refused for its depth, or the literal null.
        read.root = nlohmann::json::accept(text) && nlohmann::json::parse(text).is_null()
                        ? json_records::Root::Null
                        : json_records::Root::NotJson;
        return read;
    }
    read.root = root.is_object() ? json_records::Root::Object : json_records::Root::Other;
    if (!root.is_object()) return read;
    // A missing member and one that is no array become an empty list, the same as "[]".
    // RootViaRecords does likewise when its found flag is false.
    read.data = ArrayOfDocument(root, "data").value_or(Records{});
    read.more = ArrayOfDocument(root, "more").value_or(Records{});
    const auto x = root.find("x");
    // Only the last value of "x" counts: {"x":"t","x":{"x":"in"}} leaves the text empty, neither
    // "t" nor "in".
    if (x != root.end() && x->is_string()) read.x = x->get<std::string>();
    return read;
}

RootRead RootViaRecords(const std::string& text) {
    Collected data, more;
    // The positions tie the results to the requests: found[0] belongs to "data", found[1] to
    // "more" and members[0] to "x". Reordering one list means reordering the reads below.
    const json_records::Records arrays[] = {{"data", kFields, data}, {"more", kFields, more}};
    constexpr std::string_view kMembers[] = {"x"};
    std::string members[1];
    bool found[2] = {};
    RootRead read{};
    read.root = json_records::ReadRoot(text, arrays, kMembers, members, found);
    // For any other root the sinks are not looked at, so records gathered before a fault do not
    // reach the comparison.
    if (read.root != json_records::Root::Object) return read;
    // The flag decides, not the sink: with {"data":[{"name":"a"}],"data":"none"} the sink may
    // still hold the first array's record, while the result must be empty.
    if (found[0]) read.data = data.records;
    if (found[1]) read.more = more.records;
    read.x = members[0];
    return read;
}

// Fixed texts cover each kind of root, repeated members and the depth limit; random ones then mix
// arrays and scalars under the same few names.
TEST(JsonRecords, RootTextsAndSeveralArraysAgreeWithTheWholeDocument) {
    const std::string fixed[] = {
        R"({"x":"t","data":[{"name":"a"}],"more":[{"link":"b"},1]})",
        R"({"more":[{"name":"m"}],"x":"1","x":"2","data":[]})",
        R"({"x":"t","x":{"x":"in"},"data":{"name":"a"}})",
        R"({"data":[{"name":"a"}],"data":"none","more":[[{"name":"in"}]]})",
        R"({"y":{"x":"deep","data":[{"name":"deep"}]}})",
        R"(["x","data"])",
        R"("x")",
        "12",
        "null",
        "",
        R"({"x":"t")",
        R"({"x":"t"} {})",
        R"({"data":[)" + Nested(510) + "]}",
        R"({"data":[)" + Nested(511) + "]}",
    };
    for (const std::string& text : fixed) {
        SCOPED_TRACE(text);
        EXPECT_EQ(RootViaRecords(text), RootViaDocument(text));
    }
    // Random documents with every kind of value in every place.
    std::mt19937 random(20261218);
    const auto pick = [&](std::initializer_list<const char*> options) {
        return std::string(*(options.begin() + random() % options.size()));
    };
    for (int round = 0; round < 500; ++round) {
        const auto scalar = [&] { return pick({"\"s\"", "\"图\"", "1", "true", "null"}); };
        const auto records = [&] {
            std::string list = "[";
            const int count = int(random() % 4);
            for (int i = 0; i < count; ++i) {
                if (i) list += ',';
                // A record may carry an "x" of its own, which must not be taken for the root's
                // text member.
                list += random() % 4 ? "{\"" + pick({"name", "link", "x"}) + "\":" + scalar() + "}"
                                     : scalar();
            }
            return list + "]";
        };
        // About one root in ten is an array. Its elements get no names below, and both readers
        // must then report Other with nothing collected.
        std::string text = random() % 10 ? "{" : "[";
        const int members = int(random() % 5);
        for (int m = 0; m < members; ++m) {
            if (m) text += ',';
            if (text.front() == '{') text += "\"" + pick({"data", "more", "x", "y"}) + "\":";
            // Lists and scalars are equally likely under any name, so an array may be replaced by
            // a scalar or the other way round, and "x" may be a list.
            text += random() % 2 ? records() : scalar();
        }
        text += text.front() == '{' ? "}" : "]";
        SCOPED_TRACE(text);
        ASSERT_EQ(RootViaRecords(text), RootViaDocument(text));
    }
}

// Shows what a sink sees that the comparisons above hide: records handed over before a failure,
// and the restarts.
TEST(JsonRecords, RecordsGivenBeforeAFaultAreToBeDropped) {
    Collected sink;
    EXPECT_FALSE(
        json_records::Read(R"({"data":[{"name":"a"},{"name":"b"},)", "data", kFields, sink));
    // The reader has no way to know the fault before it comes: the caller drops what it got.
    EXPECT_EQ(sink.records.size(), 2u);

    Collected twice;
    ASSERT_TRUE(json_records::Read(R"({"data":[{"name":"a"}],"data":[]})", "data", kFields, twice));
    // The second array is empty, so no record follows to push out the first one; the list is empty
    // only because Restart also comes for an empty array.
    EXPECT_TRUE(twice.records.empty());
    // Restart comes at the first array as well as at the repeated one, hence two for two arrays.
    EXPECT_EQ(twice.restarts, 2);
}

}  // namespace
