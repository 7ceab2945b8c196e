#include "resource_catalogue.h"

#include <QHash>
#include <QSet>
#include <condition_variable>
#include <mutex>

#include "platform/cached_text_cipher.h"
#include "platform/file_read.h"
#include "platform/gbk.h"
#include "platform/json_document.h"
#include "platform/json_writer.h"
#include "server_messages.h"

namespace resource {

namespace {

// Only the Latin letters fold; every other character (Chinese ones above all) compares as is.
QString FoldLatin(QString text) {
    for (QChar& c : text) {
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return text;
}

}  // namespace

int KindOfTab(int tabIndex) {
    if (tabIndex == 0) return kAtlases;
    if (tabIndex == 1) return kDocuments;
    return kPrograms;
}

QString CatalogueFile(int kind) {
    if (kind == kAtlases) return server::AtlasCatalogueFile();
    if (kind == kDocuments) return server::DocumentCatalogueFile();
    return server::ProgramCatalogueFile();
}

QString SearchHint(int kind) {
    return kind == kAtlases ? QStringLiteral("请输入要搜索的图集编号")
                            : QStringLiteral("请输入要搜索的资源名称");
}

bool IsSearchHint(const QString& text) {
    return text == SearchHint(kAtlases) || text == SearchHint(kDocuments);
}

QString Entry::Link() const {
    return DecipherCachedText(cachedLink);
}

QString ShownName(const QString& name) {
    if (name.size() <= kMaxShownNameLength) return name;
    qsizetype keep = kMaxShownNameLength - 1;
    // Never half of a character outside the basic plane.
    if (name.at(keep - 1).isHighSurrogate()) --keep;
    return name.left(keep) + u'\u2026';
}

Catalogue ReadCatalogue(const QString& path) {
    Catalogue catalogue;
    // Only a regular file, and never more than a bounded number of bytes.
    const file_read::Result read = file_read::ReadRegularFile(path);
    if (read.status != file_read::Status::Ok) return catalogue;
    JsonDocument document;
    if (!document.Parse(gbk::Decode(read.bytes))) return catalogue;
    // The entries straight from the parsed value: a lookup by path text for each of tens of
    // thousands of members would cost as much as the parse itself.
    const JsonDocument::Value& root = *document.GetEngine();
    if (!root.is_object()) return catalogue;
    const auto data = root.find("data");
    if (data == root.end() || !data->is_array()) return catalogue;
    // A member that is missing or no string reads as empty; the entry keeps its place.
    const auto text = [](const JsonDocument::Value& entry, const char* key) {
        if (!entry.is_object()) return QString();
        const auto member = entry.find(key);
        return member != entry.end() && member->is_string()
                   ? json_writer::FromUtf8(member->get_ref<const std::string&>())
                   : QString();
    };
    catalogue.entries.reserve(qsizetype(data->size()));
    for (const JsonDocument::Value& entry : *data) {
        catalogue.entries.append({text(entry, "ziyuanmingcheng"), text(entry, "xiazailianjie")});
    }
    return catalogue;
}

FileStamp StampOf(const QString& path) {
    const std::optional<file_read::Stamp> found = file_read::StampOf(path);
    if (!found) return {};
    FileStamp stamp;
    stamp.size = found->size;
    stamp.modifiedNs = found->modifiedNs;
    stamp.inode = found->inode;
    stamp.device = found->device;
    return stamp;
}

namespace {

struct Kept {
    FileStamp stamp;
    std::shared_ptr<const Catalogue> catalogue;
};

std::mutex gKeptLock;
QHash<QString, Kept> gKept;   // by path, under gKeptLock
QSet<QString> gBeingRead;     // paths a thread is reading and parsing now, under gKeptLock
std::condition_variable gRead;  // with gKeptLock: a read of a path ended

// The kept catalogue of `path` when it was read from the file as `stamp` shows it now.
std::shared_ptr<const Catalogue> KeptUnderLock(const QString& path, const FileStamp& stamp) {
    const auto kept = gKept.constFind(path);
    return kept != gKept.cend() && kept->stamp == stamp ? kept->catalogue : nullptr;
}

}  // namespace

std::shared_ptr<const Catalogue> LoadCatalogue(const QString& path) {
    const FileStamp before = StampOf(path);
    {
        std::unique_lock guard(gKeptLock);
        for (;;) {
            if (auto kept = KeptUnderLock(path, before)) return kept;
            if (!gBeingRead.contains(path)) break;
            // Another thread is reading the file (at start, the reader of the cached
            // catalogues): its result is this one's too, unless the file changed meanwhile.
            gRead.wait(guard);
        }
        gBeingRead.insert(path);
    }
    // Parsed outside the lock: a slow read of one file does not hold up the others.
    auto catalogue = std::make_shared<const Catalogue>(ReadCatalogue(path));
    const bool unchanged = StampOf(path) == before;
    {
        std::lock_guard guard(gKeptLock);
        gBeingRead.remove(path);
        // A file replaced during the read is not kept under either stamp: the next call reads
        // again.
        if (unchanged) gKept.insert(path, {before, catalogue});
    }
    gRead.notify_all();
    return catalogue;
}

std::shared_ptr<const Catalogue> KeptCatalogue(const QString& path) {
    const FileStamp now = StampOf(path);
    std::lock_guard guard(gKeptLock);
    return KeptUnderLock(path, now);
}

void ForgetCatalogues() {
    std::lock_guard guard(gKeptLock);
    gKept.clear();
}

int FindByName(const Catalogue& catalogue, const QString& name) {
    for (int i = 0; i < catalogue.entries.size(); ++i) {
        if (catalogue.entries[i].name == name) return i + 1;
    }
    return 0;
}

int Search(const Catalogue& catalogue, const QString& text) {
    const QString wanted = FoldLatin(text);
    for (int i = 0; i < catalogue.entries.size(); ++i) {
        const QString& name = catalogue.entries[i].name;
        // Qt's own comparison without case folds more letters than A to Z, so it passes every
        // name that holds the text and, rarely, one that does not: only those are folded and
        // looked at again. Folding every name would copy the whole catalogue at each search.
        if (name.contains(text, Qt::CaseInsensitive) && FoldLatin(name).contains(wanted))
            return i + 1;
    }
    return 0;
}

}  // namespace resource
