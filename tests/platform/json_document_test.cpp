/*
 * Pins down how JsonDocument reads, stores and writes JSON, mostly through tables of rows that one
 * test body runs through. A row starts from JSON text, applies a path or a change, and compares
 * the exact text, flag or value that comes out, so member order and number format count too.
 * Handles made by copying share one store, while parsing, InitEngine and the object getters give a
 * separate one. The last part repeats reads and changes on large objects, where lookups by name
 * use an index that must follow each change.
 */
#include "platform/json_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace {

// The literals here are UTF-8. Going through fromUtf8 states that openly for Chinese text.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// parse the caller goes on with a document that holds null.
JsonDocument Parsed(const char* json) {
    JsonDocument doc;
    EXPECT_TRUE(doc.Parse(U(json))) << json;
    return doc;
}

// Works for a row type with a member called name. GoogleTest needs the names to be unique within a
// suite and free of blanks and punctuation.
template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

// ---- paths ------------------------------------------------------------------------------------

// Member "da" beside the root's own members shows which reading a path gets.
constexpr const char* kCatalogue =
    R"({"data":[{"miaoshu":"甲","n":2.50}],"da":{"x":"member da.x","data":"member da.data"},)"
    R"("x":null,"t":true,"a.b":1})";

// One path applied to one document. The resolved path is given for missing values too, because
// ResolvePath completes a path whether or not it leads anywhere.
struct PathRow {
    std::string name;
    const char* json;
    const char* path;
    const char* jsonText;  // GetJsonText
    const char* resolved;  // ResolvePath's completed path
    bool exists;
};

// Makes a failing row show its name instead of the bytes of the struct; GoogleTest picks this
// overload by the argument type.
void PrintTo(const PathRow& row, std::ostream* os) {
    *os << row.name;
}

class PathTest : public testing::TestWithParam<PathRow> {};

TEST_P(PathTest, NamesTheValue) {
    const PathRow& row = GetParam();
    JsonDocument doc = Parsed(row.json);
    EXPECT_EQ(doc.GetJsonText(U(row.path)), U(row.jsonText));
    EXPECT_EQ(doc.Exists(U(row.path)), row.exists);
    // ResolvePath writes the completed path back into its argument, so it gets a copy of its own.
    QString path = U(row.path);
    EXPECT_EQ(doc.ResolvePath(path), row.exists);
    EXPECT_EQ(path, U(row.resolved));
}

// "da" stands for the root, so "data" becomes "da.data". A path that already starts with "da." or
// "da[" is first read from the root. If that gives nothing or null, it is read as a member named
// da: "da.x" finds x null at the root, becomes "da.da.x" and gives "member da.x". "dax" has no
// separator after da and is an ordinary member. Null counts as missing, and a malformed index or
// an empty name makes the path lead nowhere.
INSTANTIATE_TEST_SUITE_P(
    JsonDocument, PathTest,
    testing::Values(
        PathRow{"EmptyPathIsRoot", R"({"a":1})", "", R"({"a":1})", "da", true},
        PathRow{"MemberThenIndexThenMember", kCatalogue, "data[0].miaoshu", "\"甲\"",
                "da.data[0].miaoshu", true},
        PathRow{"NumberKeepsShortestText", kCatalogue, "data[0].n", "2.5", "da.data[0].n", true},
        PathRow{"DataIsAlwaysTheMemberNeverTheRoot", R"({"data":[1]})", "data", "[1]", "da.data",
                true},
        PathRow{"RootNameAloneIsRoot", R"({"a":1})", "da", R"({"a":1})", "da", true},
        PathRow{"RootNameThenExistingMember", kCatalogue, "da.data",
                R"([{"miaoshu":"甲","n":2.5}])", "da.data", true},
        PathRow{"RootNameThenNullMemberFallsBelowRoot", kCatalogue, "da.x", "\"member da.x\"",
                "da.da.x", true},
        PathRow{"RootNameThenMissingEverywhere", kCatalogue, "da.y", "", "da.da.y", false},
        PathRow{"RootNameIndexOnObjectFallsBelowRoot", kCatalogue, "da[0]", "", "da.da[0]", false},
        PathRow{"RootNamePrefixWithoutSeparatorIsAMember", R"({"dax":3})", "dax", "3", "da.dax",
                true},
        PathRow{"LeadingBracketIndexesRootArray", R"([10,"b"])", "[1]", "\"b\"", "da[1]", true},
        PathRow{"RootNameIndexOnRootArray", R"([10,"b"])", "da[0]", "10", "da[0]", true},
        PathRow{"NestedIndexes", R"({"m":[[1,2],[3,4]]})", "m[1][0]", "3", "da.m[1][0]", true},
        PathRow{"NullMemberDoesNotExist", kCatalogue, "x", "", "da.x", false},
        PathRow{"IndexPastEnd", kCatalogue, "data[1]", "", "da.data[1]", false},
        PathRow{"IndexIntoObject", R"({"o":{"0":1}})", "o[0]", "", "da.o[0]", false},
        PathRow{"MemberOfArray", R"({"a":[1]})", "a.length", "", "da.a.length", false},
        PathRow{"NegativeIndex", R"({"a":[1]})", "a[-1]", "", "da.a[-1]", false},
        PathRow{"IndexNotANumber", R"({"a":[1]})", "a[x]", "", "da.a[x]", false},
        PathRow{"EmptyMemberName", kCatalogue, "data..miaoshu", "", "da.data..miaoshu", false},
        PathRow{"TextAfterBracket", kCatalogue, "data[0]miaoshu", "", "da.data[0]miaoshu", false},
        PathRow{"UnclosedBracket", R"({"a":[1]})", "a[0", "", "da.a[0", false},
        PathRow{"NameWithPointCannotBeAddressed", kCatalogue, "a.b", "", "da.a.b", false},
        PathRow{"ChineseMemberName", R"({"说明":"文"})", "说明", "\"文\"", "da.说明", true}),
    RowName<PathRow>);

// ---- copies share content ---------------------------------------------------------------------

TEST(JsonDocumentSharing, CopyAndAssignmentShareContent) {
    // Three handles on one store: one by copy construction, one by assignment, which gives up the
    // store that handle had before.
    JsonDocument first;
    JsonDocument copy(first);
    JsonDocument assigned;
    assigned = first;
    copy.SetValue("a", "1");
    EXPECT_EQ(first.GetText("a"), "1");
    EXPECT_EQ(assigned.GetText("a"), "1");
    // Clear empties the shared store itself rather than giving this handle a new one, so the other
    // two read "{}" as well.
    assigned.Clear();
    EXPECT_EQ(first.ToText(), "{}");
    EXPECT_EQ(copy.ToText(), "{}");
    EXPECT_EQ(first.GetEngine(), copy.GetEngine());
}

// second and third both shared with first. Parse and InitEngine give the calling handle a new
// store, so the later write to first reaches neither.
TEST(JsonDocumentSharing, ParseAndInitEngineEndSharingForThatHandleOnly) {
    JsonDocument first;
    JsonDocument second(first);
    JsonDocument third(first);
    second.Parse(R"({"b":2})");
    third.InitEngine();
    first.SetValue("a", "1");
    EXPECT_EQ(first.ToText(), R"({"a":"1"})");
    EXPECT_EQ(second.ToText(), R"({"b":2})");
    EXPECT_EQ(third.ToText(), "{}");
}

// maker is destroyed at the end of the block; the store has to live on as long as survivor holds
// it.
TEST(JsonDocumentSharing, ContentOutlivesTheHandleThatMadeIt) {
    JsonDocument survivor;
    {
        JsonDocument maker = Parsed(R"({"k":"v"})");
        survivor = maker;
    }
    EXPECT_EQ(survivor.GetString("k"), "v");
}

TEST(JsonDocumentSharing, EngineIsTheSharedStore) {
    JsonDocument doc;
    // The engine is a pointer to the store itself, not a copy, so a value set through it is read
    // by the document at once. The integer 5 comes back as the double 5.0.
    auto engine = doc.GetEngine();
    (*engine)["k"] = 5;
    EXPECT_EQ(doc.GetNumber("k"), 5.0);
}

TEST(JsonDocumentSharing, MovedFromHandleStaysUsable) {
    JsonDocument source = Parsed(R"({"k":1})");
    JsonDocument target(std::move(source));
    EXPECT_EQ(target.ToText(), R"({"k":1})");
    // After the move, source must take a write without crashing, and the write must go to a store
    // of its own: target still reads as before.
    EXPECT_TRUE(source.SetValue("x", "y"));  // NOLINT(bugprone-use-after-move): checked on purpose
    EXPECT_EQ(target.ToText(), R"({"k":1})");
}

// Unlike a copied handle, what GetItemObject and GetObject return can be changed without touching
// the document it came from.
TEST(JsonDocumentSharing, ObjectsAndItemsAreUnsharedCopies) {
    JsonDocument doc = Parsed(R"({"data":[{"m":"a"}],"o":{"m":"b"}})");
    JsonDocument item = doc.GetItemObject(0, "data");
    JsonDocument object = doc.GetObject("o");
    item.SetValue("m", "changed");
    object.SetValue("m", "changed");
    EXPECT_EQ(doc.ToText(), R"({"data":[{"m":"a"}],"o":{"m":"b"}})");
}

// ---- storing ----------------------------------------------------------------------------------

struct StoreRow {
    std::string name;
    const char* json;  // starting content
    // Performs the change and passes on the success flag that the call returned.
    std::function<bool(JsonDocument&)> change;
    bool flag;          // the success flag
    const char* after;  // ToText afterwards
};

void PrintTo(const StoreRow& row, std::ostream* os) {
    *os << row.name;
}

class StoreTest : public testing::TestWithParam<StoreRow> {};

// Flag and content are checked separately, since a call could report failure and still have
// altered something.
TEST_P(StoreTest, LeavesExpectedContent) {
    const StoreRow& row = GetParam();
    JsonDocument doc = Parsed(row.json);
    EXPECT_EQ(row.change(doc), row.flag);
    EXPECT_EQ(doc.ToText(), U(row.after));
}

using D = JsonDocument&;

// Without the asJson flag the text is stored as a string, never parsed. A path may create its last
// step but nothing above it: "o.p" fails on {} and works on {"o":{}}. With asJson, an object
// stored onto an object is merged into it, while any other pairing replaces the old value.
// SetExpression parses as well but replaces without merging. Text that does not parse stores
// nothing and returns false.
INSTANTIATE_TEST_SUITE_P(
    SetValue, StoreTest,
    testing::Values(
        StoreRow{"TextStoredAsStringUnchanged", "{}",
                 [](D d) { return d.SetValue("s", U(R"(a\b "q" 'ap')")); }, true,
                 R"({"s":"a\\b \"q\" 'ap'"})"},
        StoreRow{"LineBreaksKept", "{}", [](D d) { return d.SetValue("s", "1\r\n2"); }, true,
                 R"({"s":"1\r\n2"})"},
        StoreRow{"ReplacingKeepsMemberPlace", R"({"a":1,"b":2})",
                 [](D d) { return d.SetValue("a", "x"); }, true, R"({"a":"x","b":2})"},
        StoreRow{"NewMemberGoesLast", R"({"b":2,"a":1})", [](D d) { return d.SetValue("c", "x"); },
                 true, R"({"b":2,"a":1,"c":"x"})"},
        StoreRow{"NestedMemberWithExistingParent", R"({"o":{}})",
                 [](D d) { return d.SetValue("o.p", "x"); }, true, R"({"o":{"p":"x"}})"},
        StoreRow{"MissingParentStoresNothing", "{}", [](D d) { return d.SetValue("o.p", "x"); },
                 false, "{}"},
        StoreRow{"NullParentStoresNothing", R"({"o":null})",
                 [](D d) { return d.SetValue("o.p", "x"); }, false, R"({"o":null})"},
        StoreRow{"StringParentStoresNothing", R"({"o":"s"})",
                 [](D d) { return d.SetValue("o.p", "x"); }, false, R"({"o":"s"})"},
        StoreRow{"MemberOfArrayStoresNothing", R"({"a":[]})",
                 [](D d) { return d.SetValue("a.p", "x"); }, false, R"({"a":[]})"},
        StoreRow{"IndexPastEndLengthensWithNulls", R"({"a":[1]})",
                 [](D d) { return d.SetValue("a[2]", "x"); }, true, R"({"a":[1,null,"x"]})"},
        StoreRow{"AsJsonStoresParsedValue", "{}",
                 [](D d) { return d.SetValue("v", R"([1,{"k":true}])", true); }, true,
                 R"({"v":[1,{"k":true}]})"},
        StoreRow{"AsJsonUnparsableStoresNothing", R"({"v":1})",
                 [](D d) { return d.SetValue("v", "{oops", true); }, false, R"({"v":1})"},
        StoreRow{"AsJsonEmptyTextIsEmptyObject", "{}",
                 [](D d) { return d.SetValue("v", "", true); }, true, R"({"v":{}})"},
        StoreRow{
            "AsJsonMergesIntoObject",
            R"({"o":{"s":"old","b":false,"n":1,"z":null,"keep":"k","arr":[1],"sub":{"x":1,"y":2}}})",
            [](D d) {
                // Inside a merge the plain values are replaced, arrays are joined ([1] and [2,3]
                // give [1,2,3]), and sub is merged in turn, so x stays, y becomes 9 and w is
                // added. keep is not named and stays; add is new and goes last.
                return d.SetValue(
                    "o",
                    R"({"s":"new","b":true,"n":2,"z":"set","arr":[2,3],"sub":{"y":9,"w":0},"add":1})",
                    true);
            },
            true,
            R"({"o":{"s":"new","b":true,"n":2,"z":"set","keep":"k","arr":[1,2,3],"sub":{"x":1,"y":9,"w":0},"add":1}})"},
        StoreRow{"AsJsonMergeAppendsScalarToArray", R"({"o":{"arr":[1]}})",
                 [](D d) { return d.SetValue("o", R"({"arr":2})", true); }, true,
                 R"({"o":{"arr":[1,2]}})"},
        StoreRow{"AsJsonMergeReplacesObjectByScalar", R"({"o":{"sub":{"x":1}}})",
                 [](D d) { return d.SetValue("o", R"({"sub":"flat"})", true); }, true,
                 R"({"o":{"sub":"flat"}})"},
        StoreRow{"AsJsonMergesIntoRoot", R"({"a":1})",
                 [](D d) { return d.SetValue("", R"({"b":2})", true); }, true, R"({"a":1,"b":2})"},
        StoreRow{"TextAtRootReplacesContent", R"({"a":1})", [](D d) { return d.SetValue("", "x"); },
                 true, R"("x")"},
        StoreRow{"AsJsonEmptyTextIntoObjectChangesNothing", R"({"o":{"a":1}})",
                 [](D d) { return d.SetValue("o", "", true); }, true, R"({"o":{"a":1}})"},
        StoreRow{"AsJsonNonObjectReplacesObject", R"({"o":{"a":1}})",
                 [](D d) { return d.SetValue("o", "[1]", true); }, true, R"({"o":[1]})"},
        StoreRow{"AsJsonIntoArrayReplacesIt", R"({"a":[1,2]})",
                 [](D d) { return d.SetValue("a", R"({"k":1})", true); }, true, R"({"a":{"k":1}})"},
        StoreRow{"ExpressionStoresWithoutMerging", R"({"o":{"a":1}})",
                 [](D d) { return d.SetExpression("o", R"({"b":2})"); }, true, R"({"o":{"b":2}})"},
        StoreRow{"ExpressionUnparsableStoresNothing", R"({"o":1})",
                 [](D d) { return d.SetExpression("o", "alert(1)"); }, false, R"({"o":1})"},
        StoreRow{"NumberStored", "{}", [](D d) { return d.SetNumber("n", 2.5); }, true,
                 R"({"n":2.5})"},
        StoreRow{"NonFiniteNumberWrittenAsNull", "{}",
                 [](D d) { return d.SetNumber("n", std::numeric_limits<double>::infinity()); },
                 true, R"({"n":null})"}),
    RowName<StoreRow>);

// SetItem fills a gap with nulls: index 3 on two elements gives [1,2,null,"x"]. AddItem turns a
// missing or non-array target into an array first, but not when the new item fails to parse.
// RemoveItem counts negative indexes from the end, so -2 of [1,2,3] removes 2, and -3 on two
// elements lies before the start. Delete on an element leaves null in its place, so later indexes
// do not shift.
INSTANTIATE_TEST_SUITE_P(
    Items, StoreTest,
    testing::Values(
        StoreRow{"SetItemPastEndPadsWithNull", R"({"a":[1,2]})",
                 [](D d) { return d.SetItem(3, "a", "x"); }, true, R"({"a":[1,2,null,"x"]})"},
        StoreRow{"SetItemReplaces", R"({"a":[1,2]})",
                 [](D d) { return d.SetItem(0, "a", R"({"k":1})", true); }, true,
                 R"({"a":[{"k":1},2]})"},
        StoreRow{"SetItemNegativeStoresNothing", R"({"a":[1,2]})",
                 [](D d) { return d.SetItem(-1, "a", "x"); }, false, R"({"a":[1,2]})"},
        StoreRow{"SetItemOnObjectStoresNothing", R"({"a":{}})",
                 [](D d) { return d.SetItem(0, "a", "x"); }, false, R"({"a":{}})"},
        StoreRow{"SetItemUnparsableStoresNothing", R"({"a":[1]})",
                 [](D d) { return d.SetItem(0, "a", "[", true); }, false, R"({"a":[1]})"},
        StoreRow{"AddItemAppends", R"({"a":[1]})",
                 [](D d) { return d.AddItem(R"({"k":1})", "a", true); }, true,
                 R"({"a":[1,{"k":1}]})"},
        StoreRow{"AddItemAtFront", R"({"a":[1]})",
                 [](D d) { return d.AddItem("x", "a", false, true); }, true, R"({"a":["x",1]})"},
        StoreRow{"AddItemMakesMissingMemberAnArray", "{}",
                 [](D d) { return d.AddItem("x", "list"); }, true, R"({"list":["x"]})"},
        StoreRow{"AddItemReplacesNonArray", R"({"a":{"k":1}})",
                 [](D d) { return d.AddItem("x", "a"); }, true, R"({"a":["x"]})"},
        StoreRow{"AddItemAtRootMakesItAnArray", R"({"a":1})", [](D d) { return d.AddItem("x"); },
                 true, R"(["x"])"},
        StoreRow{"AddItemMissingParentStoresNothing", "{}",
                 [](D d) { return d.AddItem("x", "o.list"); }, false, "{}"},
        StoreRow{"AddItemUnparsableLeavesMemberAlone", R"({"a":"s"})",
                 [](D d) { return d.AddItem("{", "a", true); }, false, R"({"a":"s"})"},
        StoreRow{"RemoveFirst", R"([1,2,3])", [](D d) { return d.RemoveItem(0); }, true, "[2,3]"},
        StoreRow{"RemoveMinusOneIsLast", R"([1,2,3])", [](D d) { return d.RemoveItem(-1); }, true,
                 "[1,2]"},
        StoreRow{"RemoveMinusTwo", R"({"a":[1,2,3]})", [](D d) { return d.RemoveItem(-2, "a"); },
                 true, R"({"a":[1,3]})"},
        StoreRow{"RemovePastEndRemovesNothing", R"([1,2])", [](D d) { return d.RemoveItem(2); },
                 false, "[1,2]"},
        StoreRow{"RemoveBeforeStartRemovesNothing", R"([1,2])",
                 [](D d) { return d.RemoveItem(-3); }, false, "[1,2]"},
        StoreRow{"RemoveFromObjectRemovesNothing", R"({"a":1})",
                 [](D d) { return d.RemoveItem(0); }, false, R"({"a":1})"},
        StoreRow{"DeleteMemberKeepsOrder", R"({"a":1,"b":2,"c":3})",
                 [](D d) { return d.Delete("b"); }, true, R"({"a":1,"c":3})"},
        StoreRow{"DeleteElementLeavesNull", R"({"a":[1,2,3]})",
                 [](D d) { return d.Delete("a[1]"); }, true, R"({"a":[1,null,3]})"},
        StoreRow{"DeleteMissingChangesNothing", R"({"a":1})", [](D d) { return d.Delete("b"); },
                 false, R"({"a":1})"},
        StoreRow{"DeleteRootChangesNothing", R"({"a":1})", [](D d) { return d.Delete(""); }, false,
                 R"({"a":1})"}),
    RowName<StoreRow>);

// The program's own first use: a setting text with a backslash, then a list of objects.
TEST(JsonDocumentStore, TextThenAppendedObjectWriteCompactly) {
    JsonDocument doc;
    // A new document is an empty object, not null, so members can be stored without a parse first.
    EXPECT_EQ(doc.ToText(), "{}");
    doc.SetValue(U("说明"), U("a\\b"));
    // The member list does not exist yet; the first AddItem creates it as an array.
    doc.AddItem(R"({"k":1})", "list", true);
    EXPECT_EQ(doc.ToText(), U(R"({"说明":"a\\b","list":[{"k":1}]})"));
}

// A failed parse leaves the root null, and null takes no members, so writes are refused instead of
// starting a new object unnoticed. Clear brings back the empty object.
TEST(JsonDocumentStore, FailedParseHoldsNullUntilClear) {
    JsonDocument doc;
    EXPECT_FALSE(doc.Parse("junk"));
    EXPECT_FALSE(doc.SetValue("a", "1"));
    EXPECT_FALSE(doc.AddItem("1", "list"));
    EXPECT_EQ(doc.ToText(), "null");
    EXPECT_TRUE(doc.Clear());
    EXPECT_TRUE(doc.SetValue("a", "1"));
    EXPECT_EQ(doc.ToText(), R"({"a":"1"})");
}

// ---- writing ----------------------------------------------------------------------------------

struct EscapeRow {
    std::string name;
    QString value;
    const char* json;
};

void PrintTo(const EscapeRow& row, std::ostream* os) {
    *os << row.name;
}

class EscapeTest : public testing::TestWithParam<EscapeRow> {};

TEST_P(EscapeTest, StringWrittenAsTheProgramWritesIt) {
    const EscapeRow& row = GetParam();
    JsonDocument doc;
    doc.SetValue("s", row.value);
    EXPECT_EQ(doc.GetJsonText("s"), U(row.json));
    // Member names go through the same writer, and the text reads back to the same string.
    JsonDocument keyed;
    // The value serves as a path here, so a row containing "." or "[" would be split into steps
    // instead of becoming one member name.
    keyed.SetValue(row.value, "v");
    EXPECT_EQ(keyed.ToText(), U("{") + U(row.json) + U(R"(:"v"})"));
    JsonDocument back;
    // Reading the text back shows that the escaping loses nothing, whichever characters are
    // written as they are.
    ASSERT_TRUE(back.Parse(doc.ToText()));
    EXPECT_EQ(back.GetString("s"), row.value);
}

// One character (fromUcs4 would take a leading U+FEFF for a byte-order mark and drop it).
QString Ch(char32_t c) {
    // Values below 0x10000 fit in one QChar; the others need a surrogate pair, which fromUcs4
    // makes.
    return c < 0x10000 ? QString(QChar(char16_t(c))) : QString::fromUcs4(&c, 1);
}

INSTANTIATE_TEST_SUITE_P(
    JsonDocument, EscapeTest,
    testing::Values(
        EscapeRow{"Quote", "a\"b", R"("a\"b")"}, EscapeRow{"Backslash", "a\\b", R"("a\\b")"},
        EscapeRow{"Backspace", "\b", R"("\b")"}, EscapeRow{"Tab", "\t", R"("\t")"},
        EscapeRow{"LineFeed", "\n", R"("\n")"}, EscapeRow{"FormFeed", "\f", R"("\f")"},
        EscapeRow{"CarriageReturn", "\r", R"("\r")"},
        EscapeRow{"Nul", QString(QChar(0)), R"("\u0000")"},
        EscapeRow{"OtherControl", Ch(0x1F), R"("\u001f")"},
        EscapeRow{"Delete", Ch(0x7F), R"("\u007f")"},
        EscapeRow{"C1Control", Ch(0x85) + Ch(0x9F), R"("\u0085\u009f")"},
        EscapeRow{"NoBreakSpaceUnchanged", Ch(0xA0), "\"\u00a0\""},
        EscapeRow{"SoftHyphen", Ch(0xAD), R"("\u00ad")"},
        EscapeRow{"ArabicMarks", Ch(0x600) + Ch(0x604) + Ch(0x605), "\"\\u0600\\u0604\u0605\""},
        EscapeRow{"SyriacMark", Ch(0x70F), R"("\u070f")"},
        EscapeRow{"KhmerVowels", Ch(0x17B4) + Ch(0x17B5) + Ch(0x17B6), "\"\\u17b4\\u17b5\u17b6\""},
        EscapeRow{"ZeroWidth", Ch(0x200B) + Ch(0x200C) + Ch(0x200F) + Ch(0x2010),
                  "\"\u200b\\u200c\\u200f\u2010\""},
        EscapeRow{"Separators", Ch(0x2027) + Ch(0x2028) + Ch(0x202F) + Ch(0x2030),
                  "\"\u2027\\u2028\\u202f\u2030\""},
        EscapeRow{"InvisibleOperators", Ch(0x205F) + Ch(0x2060) + Ch(0x206F) + Ch(0x2070),
                  "\"\u205f\\u2060\\u206f\u2070\""},
        EscapeRow{"ByteOrderMark", Ch(0xFEFF), R"("\ufeff")"},
        EscapeRow{"Specials", Ch(0xFFEF) + Ch(0xFFF0) + Ch(0xFFFD) + Ch(0xFFFF),
                  "\"\uffef\\ufff0\\ufffd\\uffff\""},
        EscapeRow{"ChineseUnchanged", U("电缆桥架"), "\"电缆桥架\""},
        EscapeRow{"SlashUnchanged", "http://a/b", R"("http://a/b")"},
        EscapeRow{"BeyondBasicPlaneUnchanged", Ch(0x1F600), "\"\U0001F600\""}),
    RowName<EscapeRow>);

TEST(JsonDocumentWriter, ParsedEscapesRewrittenInTheProgramsForm) {
    JsonDocument doc = Parsed(R"({"s":"\/\u00AD\u4e2d\u0041\ud83d\ude00"})");
    EXPECT_EQ(doc.ToText(), U("{\"s\":\"/\\u00ad中A\U0001F600\"}"));
}

// Blanks and line breaks between tokens go, and members stay in the order z, a, m instead of being
// sorted.
TEST(JsonDocumentWriter, CompactInInsertionOrder) {
    JsonDocument doc = Parsed(" { \"z\" : [ 1 , { } , [ ] ] ,\n \"a\" : \"x\" , \"m\" : false } ");
    EXPECT_EQ(doc.ToText(), R"({"z":[1,{},[]],"a":"x","m":false})");
}

// The second "a" overwrites the value where the first one stands, so a stays ahead of b.
TEST(JsonDocumentWriter, DuplicateMemberKeepsFirstPlaceLastValue) {
    EXPECT_EQ(Parsed(R"({"a":1,"b":2,"a":3})").ToText(), R"({"a":3,"b":2})");
}

// A double and the shortest text that reads back as the same double.
struct NumberRow {
    std::string name;
    double value;
    const char* text;
};

void PrintTo(const NumberRow& row, std::ostream* os) {
    *os << row.name;
}

class NumberTest : public testing::TestWithParam<NumberRow> {};

// For a number the JSON text and the plain text are the same.
TEST_P(NumberTest, ShortestScriptStyleText) {
    const NumberRow& row = GetParam();
    JsonDocument doc;
    doc.SetNumber("n", row.value);
    EXPECT_EQ(doc.GetJsonText("n"), row.text);
    EXPECT_EQ(doc.GetText("n"), row.text);
}

INSTANTIATE_TEST_SUITE_P(
    JsonDocument, NumberTest,
    testing::Values(NumberRow{"Zero", 0.0, "0"}, NumberRow{"NegativeZero", -0.0, "0"},
                    NumberRow{"Whole", 100, "100"}, NumberRow{"Half", 2.5, "2.5"},
                    NumberRow{"Negative", -123.456, "-123.456"}, NumberRow{"Tenth", 0.1, "0.1"},
                    NumberRow{"SumOfTenths", 0.1 + 0.2, "0.30000000000000004"},
                    NumberRow{"Third", 1.0 / 3, "0.3333333333333333"},
                    NumberRow{"LargestPlain", 1e20, "100000000000000000000"},
                    NumberRow{"PlainWithManyZeros", 1.2345678901234568e20, "123456789012345680000"},
                    NumberRow{"ExponentFrom1e21", 1e21, "1e+21"},
                    NumberRow{"ExponentWithFraction", 1.5e300, "1.5e+300"},
                    NumberRow{"Largest", 1.7976931348623157e308, "1.7976931348623157e+308"},
                    NumberRow{"SmallestPlain", 1e-6, "0.000001"},
                    NumberRow{"SmallPlainDigits", 1.25e-6, "0.00000125"},
                    NumberRow{"ExponentBelow1e6", 1e-7, "1e-7"},
                    NumberRow{"NegativeSmall", -1.5e-7, "-1.5e-7"},
                    NumberRow{"Denormal", 5e-324, "5e-324"},
                    NumberRow{"TwoToThe53", 9007199254740992.0, "9007199254740992"},
                    NumberRow{"NaN", std::nan(""), "null"},
                    NumberRow{"MinusInfinity", -std::numeric_limits<double>::infinity(), "null"}),
    RowName<NumberRow>);

// A number as it stands in JSON text and the text it is written back as, both inside an array.
struct ParsedNumberRow {
    std::string name;
    const char* json;
    const char* text;
};

void PrintTo(const ParsedNumberRow& row, std::ostream* os) {
    *os << row.name;
}

class ParsedNumberTest : public testing::TestWithParam<ParsedNumberRow> {};

TEST_P(ParsedNumberTest, WrittenAsTheDoubleItReadsAs) {
    EXPECT_EQ(Parsed(GetParam().json).ToText(), GetParam().text);
}

// Integers are written as the nearest double too. 9007199254740993 is 2^53 + 1, which no double
// can hold, so it comes out as ...992. The largest unsigned 64-bit value rounds to 2^64, whose
// shortest digits are padded with zeros to 18446744073709552000.
INSTANTIATE_TEST_SUITE_P(
    JsonDocument, ParsedNumberTest,
    testing::Values(
        ParsedNumberRow{"TrailingZeroDropped", "[2.50]", "[2.5]"},
        ParsedNumberRow{"ExponentInput", "[1E3]", "[1000]"},
        ParsedNumberRow{"NegativeZeroInteger", "[-0]", "[0]"},
        ParsedNumberRow{"NegativeZeroFloat", "[-0.0]", "[0]"},
        ParsedNumberRow{"SmallFraction", "[0.0000001]", "[1e-7]"},
        ParsedNumberRow{"IntegerBeyondDoublePrecision", "[9007199254740993]", "[9007199254740992]"},
        ParsedNumberRow{"LargestUnsigned", "[18446744073709551615]", "[18446744073709552000]"},
        ParsedNumberRow{"SmallestInteger", "[-9223372036854775808]", "[-9223372036854776000]"},
        ParsedNumberRow{"HugeInteger", "[12345678901234567890123]", "[1.2345678901234568e+22]"}),
    RowName<ParsedNumberRow>);

// ---- reading ----------------------------------------------------------------------------------

struct TypeRow {
    std::string name;
    const char* path;
    // 0 is null or missing, 1 a boolean, 2 a number of whatever kind, 4 an object, 5 an array and
    // 6 a string.
    int type;
};

void PrintTo(const TypeRow& row, std::ostream* os) {
    *os << row.name;
}

class TypeOfTest : public testing::TestWithParam<TypeRow> {};

// One document holds a member for each kind, so a row needs just a path and a code. "m" is absent
// and gives the same 0 as null.
TEST_P(TypeOfTest, Code) {
    JsonDocument doc = Parsed(
        R"({"b":true,"i":1,"f":1.5,"u":18446744073709551615,"o":{},"a":[],"s":"","z":null})");
    EXPECT_EQ(doc.TypeOf(GetParam().path), GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(JsonDocument, TypeOfTest,
                         testing::Values(TypeRow{"Root", "", 4}, TypeRow{"Boolean", "b", 1},
                                         TypeRow{"Integer", "i", 2}, TypeRow{"Float", "f", 2},
                                         TypeRow{"Unsigned", "u", 2}, TypeRow{"Object", "o", 4},
                                         TypeRow{"Array", "a", 5}, TypeRow{"EmptyString", "s", 6},
                                         TypeRow{"Null", "z", 0}, TypeRow{"Missing", "m", 0}),
                         RowName<TypeRow>);

// Parsing cannot produce a binary value, so it is put in through the engine. It gets the code -1
// and is written as null, which keeps the output valid JSON.
TEST(JsonDocumentRead, TypeOfAKindJsonCannotHold) {
    JsonDocument doc;
    (*doc.GetEngine())["bin"] = nlohmann::ordered_json::binary({1, 2});
    EXPECT_EQ(doc.TypeOf("bin"), -1);
    EXPECT_EQ(doc.ToText(), R"({"bin":null})");
}

// The same value read in both forms, to show where plain text and JSON text part.
struct TextRow {
    std::string name;
    const char* path;
    const char* plain;  // GetText without asJson
    const char* json;   // GetText with asJson
};

void PrintTo(const TextRow& row, std::ostream* os) {
    *os << row.name;
}

class TextTest : public testing::TestWithParam<TextRow> {};

TEST_P(TextTest, PlainAndJsonText) {
    JsonDocument doc = Parsed(
        R"({"s":"a\"b\\c","n":-2.50,"t":true,"f":false,"a":[1,null,"x",{},[2,[3]]],"o":{"k":1},"z":null})");
    EXPECT_EQ(doc.GetText(GetParam().path), U(GetParam().plain));
    EXPECT_EQ(doc.GetText(GetParam().path, true), U(GetParam().json));
}

// Plain text follows JavaScript string conversion. The array gives "1,,x,[object Object],2,3":
// null becomes an empty place, an object a fixed text, and nested arrays are joined the same way,
// which hides their brackets. A null value or a missing one gives empty text in both forms, not
// "null".
INSTANTIATE_TEST_SUITE_P(
    JsonDocument, TextTest,
    testing::Values(TextRow{"StringUnescapedWithoutQuotes", "s", R"(a"b\c)", R"("a\"b\\c")"},
                    TextRow{"Number", "n", "-2.5", "-2.5"}, TextRow{"True", "t", "true", "true"},
                    TextRow{"False", "f", "false", "false"},
                    TextRow{"ArrayJoinedByCommas", "a", "1,,x,[object Object],2,3",
                            R"([1,null,"x",{},[2,[3]]])"},
                    TextRow{"Object", "o", "[object Object]", R"({"k":1})"},
                    TextRow{"Null", "z", "", ""}, TextRow{"Missing", "m", "", ""}),
    RowName<TextRow>);

// Element 2 is null and gives empty text even as JSON. Index -1 is out of range here; it does not
// mean the last element as it does for RemoveItem.
TEST(JsonDocumentRead, ItemTexts) {
    JsonDocument doc = Parsed(R"({"a":["x",{"k":1},null]})");
    EXPECT_EQ(doc.GetItemText(0, "a"), "x");
    EXPECT_EQ(doc.GetItemText(0, "a", true), R"("x")");
    EXPECT_EQ(doc.GetItemText(1, "a"), "[object Object]");
    EXPECT_EQ(doc.GetItemText(1, "a", true), R"({"k":1})");
    EXPECT_EQ(doc.GetItemText(2, "a", true), "");
    EXPECT_EQ(doc.GetItemText(3, "a"), "");
    EXPECT_EQ(doc.GetItemText(-1, "a"), "");
    EXPECT_EQ(doc.GetItemText(0, "missing"), "");
}

// The catalogue reader's walk: count the entries, take each one, read its fields.
TEST(JsonDocumentRead, ItemObjectOfCatalogueEntry) {
    JsonDocument doc = Parsed(R"({"data":[{"miaoshu":"甲"}]})");
    EXPECT_EQ(doc.GetCount("data"), 1);
    // The entry becomes the root of its own document, so its fields are read by bare names without
    // the "data[0]." part.
    JsonDocument entry = doc.GetItemObject(0, "data");
    EXPECT_EQ(entry.GetJsonText("miaoshu"), U("\"甲\""));
    EXPECT_EQ(entry.GetString("miaoshu"), U("甲"));
}

// An index out of range, a missing member and an object in place of an array give a document
// holding null rather than an empty object. The member named "0" in o is not taken for element 0.
TEST(JsonDocumentRead, ItemObjectOutsideTheArrayHoldsNull) {
    JsonDocument doc = Parsed(R"({"data":[1,2],"o":{"0":1}})");
    for (int index : {-1, -2, 2, 100}) {
        EXPECT_EQ(doc.GetItemObject(index, "data").ToText(), "null") << index;
    }
    EXPECT_EQ(doc.GetItemObject(0, "o").ToText(), "null");
    EXPECT_EQ(doc.GetItemObject(0, "missing").ToText(), "null");
    // A valid index on the same array, to show that the nulls above come from the index and not
    // from the array.
    EXPECT_EQ(doc.GetItemObject(1, "data").ToText(), "2");
}

// The copy need not be an object: a string or a number becomes the root of the new document. The
// empty path copies the whole content.
TEST(JsonDocumentRead, ObjectCopiesAnyValue) {
    JsonDocument doc = Parsed(R"({"s":"x","n":1.5,"o":{"k":[1]}})");
    EXPECT_EQ(doc.GetObject("s").ToText(), R"("x")");
    EXPECT_EQ(doc.GetObject("n").ToText(), "1.5");
    EXPECT_EQ(doc.GetObject("o").ToText(), R"({"k":[1]})");
    EXPECT_EQ(doc.GetObject("").ToText(), doc.ToText());
    EXPECT_EQ(doc.GetObject("missing").ToText(), "null");
    // A document holding null can still be asked and simply counts nothing.
    EXPECT_EQ(doc.GetObject("missing").GetCount(""), 0);
}

// The store itself can hold infinity as a number, but the copy has null in its place, hence type 0
// instead of 2.
TEST(JsonDocumentRead, ObjectCopyDropsNumbersJsonCannotHold) {
    JsonDocument doc;
    doc.SetNumber("n", std::numeric_limits<double>::infinity());
    EXPECT_EQ(doc.GetObject("").TypeOf("n"), 0);
}

// Members of an object and characters of a string are not counted. The empty path means the root,
// so it gives 0 for the object and 2 for "[1,2]".
TEST(JsonDocumentRead, CountOnlyOfArrays) {
    JsonDocument doc = Parsed(R"({"a":[1,2,3],"o":{"x":1},"s":"abc","e":[]})");
    EXPECT_EQ(doc.GetCount("a"), 3);
    EXPECT_EQ(doc.GetCount("e"), 0);
    EXPECT_EQ(doc.GetCount("o"), 0);
    EXPECT_EQ(doc.GetCount("s"), 0);
    EXPECT_EQ(doc.GetCount("missing"), 0);
    EXPECT_EQ(doc.GetCount(""), 0);
    EXPECT_EQ(Parsed("[1,2]").GetCount(""), 2);
}

// Nothing is converted: the string "12" and the value true both give 0, the same as a missing
// member. A caller that must tell these from a real 0 has to check the type.
TEST(JsonDocumentRead, NumberOnlyOfNumbers) {
    JsonDocument doc = Parsed(R"({"n":2.5,"i":-3,"s":"12","b":true})");
    EXPECT_EQ(doc.GetNumber("n"), 2.5);
    EXPECT_EQ(doc.GetNumber("i"), -3.0);
    EXPECT_EQ(doc.GetNumber("s"), 0.0);
    EXPECT_EQ(doc.GetNumber("b"), 0.0);
    EXPECT_EQ(doc.GetNumber("missing"), 0.0);
}

TEST(JsonDocumentRead, MemberNamesInOrder) {
    JsonDocument doc = Parsed(R"({"z":1,"说明":null,"a":{"q":1}})");
    // Starts with an old entry to show that the list is replaced and not added to.
    QStringList names{"stale"};
    EXPECT_EQ(doc.GetMemberNames(names), 3);
    EXPECT_EQ(names, (QStringList{"z", U("说明"), "a"}));
    EXPECT_EQ(doc.GetMemberNames(names, "a"), 1);
    EXPECT_EQ(names, QStringList{"q"});
    // z is a number and has no members; the list must be emptied rather than keep "q" from the
    // call before.
    EXPECT_EQ(doc.GetMemberNames(names, "z"), 0);
    EXPECT_TRUE(names.isEmpty());
}

// Without recursion, values directly inside count and objects or arrays are passed over, so o is
// skipped. With recursion its contents appear at its place, between "x" and "false". Nulls are
// left out both ways, which makes o.c give 1 of its 2 elements. A path to a plain value gives none
// and empties the list.
TEST(JsonDocumentRead, AllValuesFlatAndRecursive) {
    JsonDocument doc = Parsed(R"({"a":"x","o":{"b":2.5,"c":[true,null]},"d":false,"e":null})");
    QStringList values;
    EXPECT_EQ(doc.GetAllValues(values), 2);
    EXPECT_EQ(values, (QStringList{"x", "false"}));
    EXPECT_EQ(doc.GetAllValues(values, "", true), 4);
    EXPECT_EQ(values, (QStringList{"x", "2.5", "true", "false"}));
    EXPECT_EQ(doc.GetAllValues(values, "o.c"), 1);
    EXPECT_EQ(doc.GetAllValues(values, "a"), 0);
    EXPECT_TRUE(values.isEmpty());
}

// A value holding the text once used internally to join values stays one value.
TEST(JsonDocumentRead, AllValuesKeepsEachValueWhole) {
    JsonDocument doc;
    doc.SetValue("a", U("前[2020年7月20日20时0分0秒]后"));
    // An empty string is a value and is counted, unlike null.
    doc.SetValue("b", "");
    QStringList values;
    EXPECT_EQ(doc.GetAllValues(values), 2);
    EXPECT_EQ(values, (QStringList{U("前[2020年7月20日20时0分0秒]后"), ""}));
}

// ---- decoded strings --------------------------------------------------------------------------

struct StringRow {
    std::string name;
    const char* json;  // the value of member v
    QString decoded;
};

void PrintTo(const StringRow& row, std::ostream* os) {
    *os << row.name;
}

class StringValueTest : public testing::TestWithParam<StringRow> {};

TEST_P(StringValueTest, DecodedContent) {
    // Puts the value into an object as member v. The temporary string lives until the end of the
    // full expression, so the pointer stays valid for the parse.
    JsonDocument doc = Parsed((std::string(R"({"v":)") + GetParam().json + "}").c_str());
    EXPECT_EQ(doc.GetString("v"), GetParam().decoded);
}

// Escapes are resolved and an escaped quote does not end the text early. A leading byte order mark
// is content and stays. Values that are not strings give empty text; the number 12 is not turned
// into "12", as GetText would do.
INSTANTIATE_TEST_SUITE_P(
    JsonDocument, StringValueTest,
    testing::Values(StringRow{"Plain", R"("abc")", "abc"},
                    StringRow{"EscapedQuoteKeepsTheRest", R"("say \"hi\" now")", "say \"hi\" now"},
                    StringRow{"EscapedSlashInLink", R"("aHR0cDovL2E\/Yg==")", "aHR0cDovL2E/Yg=="},
                    StringRow{"Backslash", R"("a\\b")", "a\\b"},
                    StringRow{"UnicodeEscape", R"("\u7535\u7f06")", U("电缆")},
                    StringRow{"LeadingByteOrderMarkKept", R"("\ufeffx")",
                              QString(QChar(0xFEFF)) + "x"},
                    StringRow{"Empty", R"("")", ""}, StringRow{"Number", "12", ""},
                    StringRow{"Boolean", "true", ""}, StringRow{"Null", "null", ""},
                    StringRow{"Object", R"({"a":"b"})", ""}, StringRow{"Array", R"(["a"])", ""}),
    RowName<StringRow>);

// A missing member reads as empty, and an index at the root reaches a string inside an array.
TEST(JsonDocumentRead, StringOfMissingPathIsEmpty) {
    EXPECT_EQ(Parsed(R"({"v":"x"})").GetString("w"), "");
    EXPECT_EQ(Parsed(R"(["x"])").GetString("[0]"), "x");
}

// ---- parsing ----------------------------------------------------------------------------------

struct FailedParseRow {
    std::string name;
    std::string text;
};

void PrintTo(const FailedParseRow& row, std::ostream* os) {
    *os << row.name;
}

class FailedParseTest : public testing::TestWithParam<FailedParseRow> {};

TEST_P(FailedParseTest, HoldsNullAndReadsNothing) {
    // Begins with valid content, so the checks below also show that nothing of it survives a
    // failed parse.
    JsonDocument doc = Parsed(R"({"data":[1,2]})");
    EXPECT_FALSE(doc.Parse(QString::fromStdString(GetParam().text)));
    EXPECT_EQ(doc.ToText(), "null");
    // The root by its empty path and by its name, the member that existed before, and an index.
    // Each getter must give its empty answer for them, not fail.
    for (const char* path : {"", "da", "data", "[0]"}) {
        EXPECT_EQ(doc.GetCount(path), 0) << path;
        EXPECT_EQ(doc.GetJsonText(path), "") << path;
        EXPECT_EQ(doc.GetText(path), "") << path;
        EXPECT_EQ(doc.GetString(path), "") << path;
        EXPECT_FALSE(doc.Exists(path)) << path;
        EXPECT_EQ(doc.TypeOf(path), 0) << path;
    }
}

// A valid "null" counts as failure too, because it leaves the same state as a failed parse. The
// rest must be strict JSON: no comments, single quotes, bare names or trailing commas. 1e400
// exceeds the largest double, about 1.8e308. 513 levels are one more than allowed, and 200000 open
// brackets must be refused without exhausting the stack.
INSTANTIATE_TEST_SUITE_P(
    JsonDocument, FailedParseTest,
    testing::Values(FailedParseRow{"NullLiteral", "null"}, FailedParseRow{"Empty", ""},
                    FailedParseRow{"Blank", " \n"}, FailedParseRow{"Junk", "junk"},
                    FailedParseRow{"Unclosed", R"({"data":[1,2])"},
                    FailedParseRow{"TrailingComma", "[1,]"},
                    FailedParseRow{"SingleQuotes", "{'a':1}"}, FailedParseRow{"BareNames", "{a:1}"},
                    FailedParseRow{"Comment", "// c\n{}"}, FailedParseRow{"ScriptCall", "alert(1)"},
                    FailedParseRow{"NaN", "NaN"}, FailedParseRow{"LeadingZero", "01"},
                    FailedParseRow{"TextAfterValue", "{} x"},
                    FailedParseRow{"LoneSurrogateEscape", R"(["\ud800"])"},
                    FailedParseRow{"RawControlInString", "[\"a\tb\"]"},
                    FailedParseRow{"NumberBeyondDoubleRange", "[1e400]"},
                    FailedParseRow{"NestedTooDeep", std::string(513, '[') + std::string(513, ']')},
                    FailedParseRow{"NestedFarTooDeep", std::string(200000, '[')}),
    RowName<FailedParseRow>);

// The root may be a plain value or false; what Parse reports is whether something other than null
// was read, not whether it is an object.
TEST(JsonDocumentParse, AnyValueOtherThanNullParses) {
    for (const char* text : {"5", R"("s")", "[]", "{}", "false", " [1] "}) {
        JsonDocument doc;
        EXPECT_TRUE(doc.Parse(text)) << text;
    }
}

// 512 levels are the deepest nesting allowed, one less than the row that fails above. The second
// text has 1000 brackets and an escaped quote inside a string, so the nesting count must neither
// count those brackets nor take that quote for the end of the string.
TEST(JsonDocumentParse, DeepButAllowedNesting) {
    const std::string text = std::string(512, '[') + std::string(512, ']');
    JsonDocument doc;
    ASSERT_TRUE(doc.Parse(QString::fromStdString(text)));
    EXPECT_EQ(doc.ToText().toStdString(), text);
    // Brackets inside strings do not count as nesting.
    EXPECT_TRUE(doc.Parse(QString::fromStdString("[\"" + std::string(1000, '[') + "\\\"\"]")));
}

// ---- large objects ----------------------------------------------------------------------------

// An object of `count` members k0, k1 ... whose values are their numbers, then `tail` (members
// written after them, with their leading comma).
std::string ManyMembers(int count, const std::string& tail = std::string()) {
    // For count 2 and the tail ,"z":0 the result is {"k0":0,"k1":1,"z":0}. A tail needs a count of
    // at least 1, since its leading comma would otherwise follow the brace.
    std::string text = "{";
    for (int i = 0; i < count; ++i) {
        if (i) text += ',';
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + tail + "}";
}

// Must spell the names as ManyMembers does, or the lookups would miss.
QString Key(int i) {
    return QStringLiteral("k%1").arg(i);
}

// Below and above the size from which an object's names are indexed.
class RepeatedNameTest : public testing::TestWithParam<int> {};

// The tail repeats k1 twice and z once. Each name must keep its first place and take its last
// value, whether the repeat is of an early member or of one just added. The count has to be at
// least 2, or k1 would not be among the first members.
TEST_P(RepeatedNameTest, KeepsFirstPlaceLastValue) {
    const int count = GetParam();
    JsonDocument doc;
    ASSERT_TRUE(doc.Parse(QString::fromStdString(
        ManyMembers(count, R"(,"k1":"again","z":0,"k1":"last","z":{"y":1})"))));
    EXPECT_EQ(doc.GetString("k1"), "last");
    EXPECT_EQ(doc.GetText("z", true), R"({"y":1})");
    QStringList names;
    // The count original names plus z; repeats add nothing.
    ASSERT_EQ(doc.GetMemberNames(names), count + 1);
    EXPECT_EQ(names[1], "k1");
    EXPECT_EQ(names.last(), "z");
    std::string expected = ManyMembers(count, R"(,"z":{"y":1})");
    // Six is the length of "k1":1 with its quotes. The closing quote in the search text keeps it
    // from matching k10 or k11.
    expected.replace(expected.find(R"("k1":1)"), 6, R"("k1":"last")");
    EXPECT_EQ(doc.ToText().toStdString(), expected);
}

INSTANTIATE_TEST_SUITE_P(JsonDocument, RepeatedNameTest, testing::Values(3, 31, 32, 1000));

// A hundred thousand members, each read in turn, and a repeat: the parse and the lookups take
// time in proportion to the members (each was a search from the front: minutes for this object).
TEST(JsonDocumentLargeObject, EveryMemberReadInOrder) {
    constexpr int kCount = 100000;
    JsonDocument doc;
    ASSERT_TRUE(doc.Parse(
        QString::fromStdString(ManyMembers(kCount, R"(,"k7":"seven","nested":{"list":[1,2]})"))));
    for (int i = 0; i < kCount; ++i) {
        // k7 was overwritten by the string "seven" in the tail, so as a number it would read 0; it
        // is checked after the loop.
        if (i == 7) continue;
        ASSERT_EQ(doc.GetNumber(Key(i)), double(i)) << i;
    }
    EXPECT_EQ(doc.GetString("k7"), "seven");
    EXPECT_EQ(doc.GetCount("nested.list"), 2);
    // The names end at k99999, so this one is just past the last.
    EXPECT_FALSE(doc.Exists(Key(kCount)));
    QStringList names;
    // The extra name is nested; the repeated k7 adds none.
    ASSERT_EQ(doc.GetMemberNames(names), kCount + 1);
    EXPECT_EQ(names[kCount - 1], Key(kCount - 1));
    EXPECT_EQ(names[kCount], "nested");
}

// The member index sees every change made after it was built, through any handle.
TEST(JsonDocumentLargeObject, ChangesAfterReadsAreSeen) {
    JsonDocument doc;
    ASSERT_TRUE(doc.Parse(QString::fromStdString(ManyMembers(100, R"(,"list":[0])"))));
    // Shares the store with doc, so a change made through either handle has to show in the other.
    JsonDocument other(doc);
    // Looks up each of the 100 names, so that the changes below meet an object that has been read
    // by name already. A failed ASSERT leaves just the lambda.
    auto readAll = [&] {
        for (int i = 0; i < 100; ++i) ASSERT_TRUE(doc.Exists(Key(i))) << i;
    };
    readAll();
    // Removing k3 moves each later member up by one. An index still holding the old positions
    // would find k5 when asked for k4, which the next lines would notice.
    EXPECT_TRUE(other.Delete("k3"));
    EXPECT_FALSE(doc.Exists("k3"));
    EXPECT_EQ(doc.GetNumber("k4"), 4.0);
    for (int i = 4; i < 100; ++i) ASSERT_EQ(doc.GetNumber(Key(i)), double(i)) << i;
    // k3 returns as a new member at the end, not at its old place, and must be found there.
    doc.SetValue("k3", "back");
    EXPECT_EQ(doc.GetString("k3"), "back");
    // Here the change goes the other way: stored through doc and read through other.
    EXPECT_TRUE(doc.SetValue("added", "a"));
    EXPECT_EQ(other.GetString("added"), "a");
    // Replaces a value without moving any member; the lookup must give the new array and not the
    // old number 50.
    EXPECT_TRUE(doc.SetExpression("k50", "[5]"));
    EXPECT_EQ(doc.GetCount("k50"), 1);
    EXPECT_TRUE(doc.AddItem("1", "list", true, true));
    EXPECT_EQ(doc.GetItemText(0, "list"), "1");
    EXPECT_TRUE(doc.SetNumber("k99", 9.5));
    EXPECT_EQ(doc.GetNumber("k99"), 9.5);
    // A merge at the root changes one existing member and adds another in a single call.
    EXPECT_TRUE(doc.SetValue("", R"({"k0":"merged","new":1})", true));
    EXPECT_EQ(doc.GetString("k0"), "merged");
    EXPECT_EQ(doc.GetNumber("new"), 1.0);
    EXPECT_TRUE(doc.Clear());
    // The shared store was emptied through doc, so other must not find names from before.
    EXPECT_FALSE(other.Exists("k1"));
}

// A store handed out may be changed where the document cannot see it.
TEST(JsonDocumentLargeObject, ChangesThroughTheEngineAreSeen) {
    JsonDocument doc;
    ASSERT_TRUE(doc.Parse(QString::fromStdString(ManyMembers(100))));
    // Reads each name several times before the engine is handed out, so the changes below meet
    // whatever the document has remembered by then.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 100; ++i) ASSERT_TRUE(doc.Exists(Key(i)));
    }
    auto engine = doc.GetEngine();
    // Erases directly in the store, with no call on the document that could tell it. The members
    // after k3 move up by one, which is why k99 is checked below.
    engine->erase("k3");
    (*engine)["fresh"] = 1;
    // Repeated rounds show that the right answers also hold once the reads themselves may have led
    // to a new index.
    for (int round = 0; round < 3; ++round) {
        EXPECT_FALSE(doc.Exists("k3"));
        EXPECT_EQ(doc.GetNumber("fresh"), 1.0);
        EXPECT_EQ(doc.GetNumber("k99"), 99.0);
    }
    (*engine)["later"] = 2;
    // The engine pointer is still held, so the store can change between two reads. What the
    // document remembers from the rounds above must not hide the new member.
    EXPECT_EQ(doc.GetNumber("later"), 2.0);
}

}  // namespace
