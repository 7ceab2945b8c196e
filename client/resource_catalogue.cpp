#include "resource_catalogue.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <utility>

#include "platform/cached_text_cipher.h"
#include "platform/file_read.h"
#include "platform/gbk.h"
#include "platform/json_records.h"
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

namespace {

// Names and links are never longer than the file they come from.
static_assert(file_read::kMaxOwnFileBytes <= std::numeric_limits<quint32>::max());

// Where entry `number` starts in a block, and how long it is, from where each entry ends.
std::pair<qsizetype, qsizetype> Span(const QList<quint32>& ends, qsizetype number) {
    const qsizetype start = number > 1 ? ends[number - 2] : 0;
    return {start, ends[number - 1] - start};
}

}  // namespace

QStringView Catalogue::Name(qsizetype number) const {
    const auto [start, length] = Span(nameEnds_, number);
    return QStringView(names_).sliced(start, length);
}

QString Catalogue::Link(qsizetype number) const {
    const auto [start, length] = Span(linkEnds_, number);
    return DecipherCachedBytes(links_.sliced(start, length));
}

void Catalogue::Append(QStringView name, std::string_view cachedLinkUtf8) {
    names_.append(name);
    links_.append(
        CachedTextBytes(QByteArrayView(cachedLinkUtf8.data(), qsizetype(cachedLinkUtf8.size()))));
    Q_ASSERT(names_.size() <= std::numeric_limits<quint32>::max() &&
             links_.size() <= std::numeric_limits<quint32>::max());
    nameEnds_.append(quint32(names_.size()));
    linkEnds_.append(quint32(links_.size()));
}

void Catalogue::Append(QStringView name, const QString& cachedLink) {
    const QByteArray utf8 = cachedLink.toUtf8();
    Append(name, std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

void Catalogue::Squeeze() {
    names_.squeeze();
    links_.squeeze();
    nameEnds_.squeeze();
    linkEnds_.squeeze();
}

QString ShownName(QStringView name) {
    if (name.size() <= kMaxShownNameLength) return name.toString();
    qsizetype keep = kMaxShownNameLength - 1;
    // Never half of a character outside the basic plane.
    if (name.at(keep - 1).isHighSurrogate()) --keep;
    return name.first(keep).toString() + u'\u2026';
}

namespace {

// Builds a catalogue from the records of its file as they are read.
class CatalogueBuilder : public json_records::Sink {
public:
    explicit CatalogueBuilder(Catalogue& catalogue) : catalogue_(catalogue) {}

    void Restart() override { catalogue_ = Catalogue(); }
    void Record(std::span<const std::string> fields) override {
        // The name into a buffer kept from entry to entry: no allocation of its own.
        const std::string& name = fields[0];
        name_.resize(qsizetype(name.size()));
        QChar* end = decoder_.appendToBuffer(name_.data(),
                                             QByteArrayView(name.data(), qsizetype(name.size())));
        catalogue_.Append(QStringView(name_.constData(), end - name_.constData()), fields[1]);
    }

private:
    Catalogue& catalogue_;
    // As json_writer::FromUtf8 reads: a leading U+FEFF is part of the name.
    QStringDecoder decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                      QStringDecoder::Flag::ConvertInitialBom};
    QString name_;
};

}  // namespace

Catalogue ReadCatalogue(const QString& path) {
    Catalogue catalogue;
    // Only a regular file, and never more than a bounded number of bytes.
    file_read::Result read = file_read::ReadRegularFile(path);
    if (read.status != file_read::Status::Ok) return catalogue;
    QString text = gbk::Decode(read.bytes);
    read.bytes = QByteArray();
    const QByteArray utf8 = text.toUtf8();
    text = QString();
    // The entries as the text is read: the file's tree of values is never built. A member that
    // is missing or no string reads as empty; the entry keeps its place.
    static constexpr std::string_view kFields[] = {"ziyuanmingcheng", "xiazailianjie"};
    CatalogueBuilder builder(catalogue);
    if (!json_records::Read(std::string_view(utf8.constData(), std::size_t(utf8.size())), "data",
                            kFields, builder)) {
        return Catalogue();
    }
    catalogue.Squeeze();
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
QHash<QString, Kept> gKept;     // by path, under gKeptLock
QSet<QString> gBeingRead;       // paths a thread is reading and parsing now, under gKeptLock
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
            // Another thread is reading the file (a worker filling a tree, say, while the window
            // searches): its result is this one's too, unless the file changed meanwhile.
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
    for (qsizetype n = 1; n <= catalogue.Count(); ++n) {
        if (catalogue.Name(n) == name) return int(n);
    }
    return 0;
}

int Search(const Catalogue& catalogue, const QString& text) {
    const QString wanted = FoldLatin(text);
    for (qsizetype n = 1; n <= catalogue.Count(); ++n) {
        const QStringView name = catalogue.Name(n);
        // Qt's own comparison without case folds more letters than A to Z, so it passes every
        // name that holds the text and, rarely, one that does not: only those are folded and
        // looked at again. Folding every name would copy the whole catalogue at each search.
        if (name.contains(text, Qt::CaseInsensitive) && FoldLatin(name.toString()).contains(wanted))
            return int(n);
    }
    return 0;
}

}  // namespace resource
