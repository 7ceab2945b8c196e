// A catalogue as the server sends it: {"data":[{"ziyuanmingcheng":...,"xiazailianjie":...}, ...]}
// with 10,000 entries, about 1 MB. JsonDocument's parse + write is measured beside the JSON
// library's own parse + dump of the same text; ours should stay within 1.5 times the latter.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/json_document.h"

namespace {

// Built once, at the first call, and kept for the whole run, so the returned reference stays valid
// and every benchmark works on the same text. Each benchmark first calls this before its timed
// loop, which keeps the building out of the figures.
const std::string& CatalogueText() {
    static const std::string text = [] {
        nlohmann::ordered_json entries = nlohmann::ordered_json::array();
        for (int i = 0; i < 10000; ++i) {
            const std::string n = std::to_string(i);
            // Each inner pair starts with a string, so the library reads the list as an object,
            // not an array: i = 7 gives an entry whose ziyuanmingcheng is "22D101-7 电缆桥架安装". The
            // ordered type keeps that key ahead of xiazailianjie in the dumped text.
            entries.push_back({
                {"ziyuanmingcheng", "22D101-" + n + " 电缆桥架安装"},
                {"xiazailianjie", "aHR0cHM6Ly9leGFtcGxlLmNvbS8yMkQxMDEt" + n + "LnBkZg=="},
            });
        }
        return nlohmann::ordered_json{{"data", entries}}.dump();  // about 1.0 MB
    }();
    return text;
}

void LibraryParseDump(benchmark::State& state) {
    const std::string& text = CatalogueText();
    for (auto _ : state) {
        // The last argument turns exceptions off: text that cannot be parsed would give a
        // discarded value instead of a throw.
        auto value = nlohmann::ordered_json::parse(text, nullptr, false);
        std::string out = value.dump();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}

void DocumentParseToText(benchmark::State& state) {
    const QString text = QString::fromStdString(CatalogueText());
    for (auto _ : state) {
        JsonDocument doc;
        doc.Parse(text);
        QString out = doc.ToText();
        benchmark::DoNotOptimize(out);
    }
    // Counts the UTF-8 bytes, not the QString's length, so the rate compares with
    // LibraryParseDump: 电缆桥架安装 is 18 bytes in UTF-8 but 6 units in a QString.
    state.SetBytesProcessed(state.iterations() * int64_t(CatalogueText().size()));
}

void LibraryParse(benchmark::State& state) {
    const std::string& text = CatalogueText();
    for (auto _ : state) {
        auto value = nlohmann::ordered_json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(value);
    }
}

void DocumentParse(benchmark::State& state) {
    const QString text = QString::fromStdString(CatalogueText());
    for (auto _ : state) {
        // A new document for each pass, so its construction and destruction are timed too, as
        // those of the value are in LibraryParse.
        JsonDocument doc;
        benchmark::DoNotOptimize(doc.Parse(text));
    }
}

void LibraryDump(benchmark::State& state) {
    const auto value = nlohmann::ordered_json::parse(CatalogueText());
    for (auto _ : state) {
        std::string out = value.dump();
        benchmark::DoNotOptimize(out);
    }
}

void DocumentToText(benchmark::State& state) {
    JsonDocument doc;
    doc.Parse(QString::fromStdString(CatalogueText()));
    for (auto _ : state) {
        QString out = doc.ToText();
        benchmark::DoNotOptimize(out);
    }
}

// The catalogue reader's walk over every entry.
void DocumentReadEntries(benchmark::State& state) {
    JsonDocument doc;
    doc.Parse(QString::fromStdString(CatalogueText()));
    for (auto _ : state) {
        // One pass fetches 10,000 entries and reads 20,000 strings. The array is named again for
        // each entry, so the cost of finding it is part of the figure.
        const int count = doc.GetCount("data");
        for (int i = 0; i < count; ++i) {
            JsonDocument entry = doc.GetItemObject(i, "data");
            QString name = entry.GetString("ziyuanmingcheng");
            QString link = entry.GetString("xiazailianjie");
            benchmark::DoNotOptimize(name);
            benchmark::DoNotOptimize(link);
        }
    }
}

BENCHMARK(LibraryParseDump)->Unit(benchmark::kMillisecond);
BENCHMARK(DocumentParseToText)->Unit(benchmark::kMillisecond);
BENCHMARK(LibraryParse)->Unit(benchmark::kMillisecond);
BENCHMARK(DocumentParse)->Unit(benchmark::kMillisecond);
BENCHMARK(LibraryDump)->Unit(benchmark::kMillisecond);
BENCHMARK(DocumentToText)->Unit(benchmark::kMillisecond);
BENCHMARK(DocumentReadEntries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
