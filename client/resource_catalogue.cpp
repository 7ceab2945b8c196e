#include "resource_catalogue.h"

#include <QHash>
#include <mutex>

#include "platform/cached_text_cipher.h"
#include "platform/file_read.h"
#include "platform/gbk.h"
#include "platform/json_document.h"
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

Catalogue ReadCatalogue(const QString& path) {
    Catalogue catalogue;
    // Only a regular file, and never more than a bounded number of bytes.
    file_read::Result read = file_read::ReadRegularFile(path);
    if (read.status != file_read::Status::Ok) return catalogue;
    catalogue.bytes = std::move(read.bytes);
    JsonDocument document;
    if (!document.Parse(gbk::Decode(catalogue.bytes))) return catalogue;
    const int count = document.GetCount(QStringLiteral("data"));
    catalogue.entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString at = QStringLiteral("data[%1].").arg(i);
        catalogue.entries.append({document.GetString(at + QStringLiteral("ziyuanmingcheng")),
                                  document.GetString(at + QStringLiteral("xiazailianjie"))});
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
QHash<QString, Kept> gKept;  // by path, under gKeptLock

}  // namespace

std::shared_ptr<const Catalogue> LoadCatalogue(const QString& path) {
    const FileStamp before = StampOf(path);
    {
        std::lock_guard guard(gKeptLock);
        const auto kept = gKept.constFind(path);
        if (kept != gKept.cend() && kept->stamp == before) return kept->catalogue;
    }
    // Parsed outside the lock: a slow read of one file does not hold up the others.
    auto catalogue = std::make_shared<const Catalogue>(ReadCatalogue(path));
    // A file replaced during the read is not kept under either stamp: the next call reads again.
    if (StampOf(path) == before) {
        std::lock_guard guard(gKeptLock);
        gKept.insert(path, {before, catalogue});
    }
    return catalogue;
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
        if (FoldLatin(catalogue.entries[i].name).contains(wanted)) return i + 1;
    }
    return 0;
}

}  // namespace resource
