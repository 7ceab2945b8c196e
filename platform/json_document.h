// The program's one JSON class: a document addressed by path texts such as data[0].miaoshu.
// Texts are parsed as JSON data and stored as values; nothing is ever run.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <nlohmann/json_fwd.hpp>

// One JSON value (the root) behind a handle.
//
// Paths: the empty path names the root; otherwise member names separated by points and array
// indexes in square brackets counted from 0 ("data[0].miaoshu"); a path starting with "[" indexes
// the root array. The root may also be called "da": "da", "da.x" and "da[0]" name the root
// itself followed by the rest, but only when that names a value that is present and not null;
// otherwise the whole path is taken below the root (so "da.x" without x is member x of a member
// named da). A path exists when it names a value that is present and not null.
//
// Copying a document gives a second handle on the same content: a change through one handle is
// seen through the other. Parse and InitEngine give the handle a fresh content of its own.
// A document and the handles copied from it belong to one thread at a time.
//
// JSON text produced here is compact, members in the order they were added; strings escape
// \" \\ \b \t \n \f \r, and write other control characters and invisible format characters
// (soft hyphen, zero-width and direction marks, U+2028/2029, U+FEFF, U+FFF0-FFFF...) in the
// form \u00ad, Chinese text as it stands; numbers in the shortest text that reads back to the
// same double ("2.5", "1e+21", "1e-7"), -0 as 0, non-finite numbers as null.
//
// Nothing throws. A path that names nothing reads as an empty text, 0, false or an empty list;
// a store below a missing parent stores nothing. The changing operations return a success flag.
//
// Parsing takes time in proportion to the text, however many members an object has (a repeated
// member name keeps its first place and takes the last value). A member of a large object is
// found through an index of its names once the object has been searched a few times since the
// last change; the index goes with every change, and for good once the store has been handed
// out by GetEngine, whose holder may change it unseen.
class JsonDocument {
public:
    using Value = nlohmann::ordered_json;

    // Deeper nesting than any file or server reply of ours holds; the writer and the copies
    // recurse once per level, so a hostile text must not be able to ask for more.
    static constexpr int kMaxDepth = 512;

    // A new document holds an empty object.
    JsonDocument();
    ~JsonDocument();
    JsonDocument(const JsonDocument& other);             // shares the content
    JsonDocument& operator=(const JsonDocument& other);  // shares the content
    JsonDocument(JsonDocument&& other) noexcept;
    JsonDocument& operator=(JsonDocument&& other) noexcept;

    // A fresh content holding an empty object (ends any sharing for this handle).
    void InitEngine();
    // Parses strict JSON into a fresh content. True when the text parsed to a value other than
    // null; on failure the document holds null. Nesting deeper than 512 levels is refused.
    bool Parse(const QString& text);
    // Content := empty object, seen through every handle that shares it.
    bool Clear();
    // The compact JSON text of the root ("{}" for a new document, "null" after a failed Parse).
    QString ToText() const;

    // Stores the value at path. asJson false: the text as a JSON string, unchanged. asJson true:
    // the parsed value (an empty text counts as "{}"; text that does not parse stores nothing);
    // when path names an existing object and the new value is an object, it is merged in: each
    // new member replaces an old string, boolean, number, null or missing member, merges into an
    // old object member when it is an object itself (else replaces it), and is appended (its
    // elements, when an array) to an old array member. The empty path stores at the root.
    bool SetValue(const QString& path, const QString& value, bool asJson = false);
    // Stores the parsed JSON value of the text at path (no merging).
    bool SetExpression(const QString& path, const QString& jsonText);
    // Completes path as described above ("" -> "da", "x" -> "da.x", "[0]" -> "da[0]") and
    // returns whether it exists.
    bool ResolvePath(QString& path) const;
    bool Exists(const QString& path) const;
    // What TypeOf returns.
    static constexpr int kMissing = 0;  // missing, or null
    static constexpr int kBoolean = 1;
    static constexpr int kNumber = 2;
    static constexpr int kObject = 4;
    static constexpr int kArray = 5;
    static constexpr int kString = 6;
    static constexpr int kOtherType = -1;
    // One of the kinds above.
    int TypeOf(const QString& path) const;
    // asJson: the value's JSON text; otherwise its plain text: a string unchanged, a number as
    // above, "true"/"false", an array as its elements' plain texts joined by commas (null
    // elements empty), an object as "[object Object]". Empty when the path names nothing.
    QString GetText(const QString& path, bool asJson = false) const;
    // The member names of the object at path, in order; their count. Empty for a non-object.
    int GetMemberNames(QStringList& names, const QString& path = QString()) const;
    // The number of elements of the array at path; 0 for anything else.
    int GetCount(const QString& path = QString()) const;
    // A new, unshared document holding a copy of the value at path (null when it names nothing).
    JsonDocument GetObject(const QString& path = QString()) const;
    // Makes the value at path an array unless it is one, then appends the value (atFront:
    // inserts it before the first element). The parent of path must exist.
    bool AddItem(const QString& value, const QString& path = QString(), bool asJson = false,
                 bool atFront = false);
    // A new document holding a copy of element index of the array at path; a negative index or
    // one past the end gives a document holding null.
    JsonDocument GetItemObject(int index, const QString& path = QString()) const;
    // Element index of the array at path as JSON text or plain text; empty when missing.
    QString GetItemText(int index, const QString& path = QString(), bool asJson = false) const;
    // Element index := the value; an index at or past the end lengthens the array with nulls.
    bool SetItem(int index, const QString& path, const QString& value, bool asJson = false);
    // Removes element index, later ones moving down; a negative index counts from the end
    // (-1 is the last). An index outside the array removes nothing.
    bool RemoveItem(int index, const QString& path = QString());
    // Removes the member at path; an array element's place stays and becomes null.
    bool Delete(const QString& path);
    bool SetNumber(const QString& path, double number);
    // The number at path; 0 when missing or not a number (also for a string holding digits).
    double GetNumber(const QString& path) const;
    // The JSON text of the value at path, a string with its double quotes; empty when the path
    // names nothing. To read a string's content use GetString, never the text between quotes.
    QString GetJsonText(const QString& path = QString()) const;
    // The decoded content of the string at path: escapes such as \" \\ \/ \u4e2d resolved.
    // Anything that is not a string (missing, null, number, object...) reads as the empty text.
    QString GetString(const QString& path) const;
    // The store itself, shared with this handle, for a caller that works on the value directly.
    std::shared_ptr<Value> GetEngine() const;
    // The plain texts of the string, number and boolean values among the members or elements
    // of the value at path, in order, descending into objects and arrays when recursive; each
    // value is one entry. Returns the count.
    int GetAllValues(QStringList& values, const QString& path = QString(),
                     bool recursive = false) const;

    struct Content;  // the value and the index of its large objects' member names

private:
    explicit JsonDocument(Value&& value);

    std::shared_ptr<Content> content_;
};
