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

constexpr std::string_view kFields[] = {"name", "link"};

struct Collected : json_records::Sink {
    void Restart() override {
        records.clear();
        ++restarts;
    }
    void Record(std::span<const std::string> fields) override {
        records.emplace_back(fields.begin(), fields.end());
    }
    Records records;
    int restarts = 0;
};

// What the whole document gives, read as the program read such files before: the member
// "data" of the root object, and of each of its elements the string members asked for.
std::optional<Records> ViaDocument(const std::string& text) {
    JsonDocument document;
    if (!document.Parse(QString::fromStdString(text))) return std::nullopt;
    const JsonDocument::Value& root = *document.GetEngine();
    if (!root.is_object()) return std::nullopt;
    const auto data = root.find("data");
    if (data == root.end() || !data->is_array()) return std::nullopt;
    Records records;
    for (const JsonDocument::Value& element : *data) {
        std::vector<std::string> record;
        for (std::string_view field : kFields) {
            const auto member =
                element.is_object() ? element.find(std::string(field)) : element.end();
            record.push_back(element.is_object() && member != element.end() && member->is_string()
                                 ? member->get<std::string>()
                                 : std::string());
        }
        records.push_back(record);
    }
    return records;
}

std::optional<Records> ViaRecords(const std::string& text) {
    Collected sink;
    if (!json_records::Read(text, "data", kFields, sink)) return std::nullopt;
    return sink.records;
}

std::string Nested(int levels) {
    return std::string(std::size_t(levels), '[') + std::string(std::size_t(levels), ']');
}

struct Case {
    const char* what;
    std::string text;
    std::optional<Records> expected;
};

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
    std::mt19937 random(20261217);
    const auto pick = [&](std::initializer_list<const char*> options) {
        return std::string(*(options.begin() + random() % options.size()));
    };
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
            if (random() % 5 == 0) {
                records += value(1);
                continue;
            }
            records += '{';
            const int members = int(random() % 4);
            for (int m = 0; m < members; ++m) {
                if (m) records += ',';
                records += "\"" + pick({"name", "link", "other"}) + "\":" + value(2);
            }
            records += '}';
        }
        std::string text = "{";
        const int rootMembers = 1 + int(random() % 3);
        for (int m = 0; m < rootMembers; ++m) {
            if (m) text += ',';
            text += "\"" + pick({"data", "data", "x"}) +
                    "\":" + (random() % 4 ? "[" + records + "]" : value(1));
        }
        text += '}';
        SCOPED_TRACE(text);
        ASSERT_EQ(ViaRecords(text), ViaDocument(text));
    }
}

TEST(JsonRecords, RecordsGivenBeforeAFaultAreToBeDropped) {
    Collected sink;
    EXPECT_FALSE(
        json_records::Read(R"({"data":[{"name":"a"},{"name":"b"},)", "data", kFields, sink));
    // The reader has no way to know the fault before it comes: the caller drops what it got.
    EXPECT_EQ(sink.records.size(), 2u);

    Collected twice;
    ASSERT_TRUE(json_records::Read(R"({"data":[{"name":"a"}],"data":[]})", "data", kFields, twice));
    EXPECT_TRUE(twice.records.empty());
    EXPECT_EQ(twice.restarts, 2);
}

}  // namespace
