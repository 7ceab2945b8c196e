// Any text given to Parse: no crash, no leak, and what ToText writes reads back to the same value
// (numbers compared as the doubles they stand for) and is written again the same way.
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/json_document.h"

namespace {

bool SameValue(const JsonDocument::Value& a, const JsonDocument::Value& b) {
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        auto ib = b.begin();
        for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key() || !SameValue(ia.value(), ib.value())) return false;
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!SameValue(a[i], b[i])) return false;
        }
        return true;
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    JsonDocument doc;
    if (!doc.Parse(text)) {
        if (doc.ToText() != QStringLiteral("null") || doc.GetCount() != 0) __builtin_trap();
        return 0;
    }
    const QString written = doc.ToText();
    JsonDocument back;
    if (!back.Parse(written)) __builtin_trap();
    if (back.ToText() != written) __builtin_trap();
    if (!SameValue(*doc.GetEngine(), *back.GetEngine())) __builtin_trap();

    // The reading operations over whatever shape arrived.
    QStringList list;
    doc.GetMemberNames(list);
    for (const QString& name : list) {
        doc.GetString(name);
        doc.GetText(name);
    }
    doc.GetAllValues(list, QString(), true);
    for (int i = 0; i < doc.GetCount() && i < 8; ++i) doc.GetItemObject(i).ToText();
    // A merge of the document into a copy of itself.
    JsonDocument copy = doc.GetObject();
    copy.SetValue(QString(), written, true);
    copy.ToText();
    return 0;
}
