// The catalogues of the resource area: drawing atlases (kind 1), documents (kind 2) and
// programs (kind 3), each a GBK JSON file the server sends, {"data":[{"ziyuanmingcheng": name,
// "xiazailianjie": link in the cached-text form}, ...]}. An entry's number is its place in
// "data", counted from 1. Reading is pure and safe on any thread.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <memory>
#include <string_view>

namespace resource {

inline constexpr int kAtlases = 1;
inline constexpr int kDocuments = 2;
inline constexpr int kPrograms = 3;

// Tab index 0 is atlases, 1 documents, anything else programs.
int KindOfTab(int tabIndex);
QString CatalogueFile(int kind);
// The grey hint the search box shows for the kind's tab.
QString SearchHint(int kind);
// True for either hint: a search box holding one counts as empty.
bool IsSearchHint(const QString& text);

// A catalogue's entries, numbered from 1 in file order. Held in a few blocks whatever their
// count: every name one after another in one text, every link in one byte array, and where
// each ends; the links as the enciphered bytes of their cached form. Tens of thousands of
// entries, each a pair of strings of its own, would take twice the memory and as many
// allocations. The ends are 32-bit: a catalogue comes from a file of tens of megabytes at most,
// and neither block outgrows its file.
class Catalogue {
public:
    qsizetype Count() const { return nameEnds_.size(); }
    bool IsEmpty() const { return nameEnds_.isEmpty(); }
    // The name of entry `number` (1 to Count()); valid while the catalogue lives.
    QStringView Name(qsizetype number) const;
    // The address of the entry's link.
    QString Link(qsizetype number) const;

    // Adds an entry at the end; the link in its enciphered form, UTF-8.
    void Append(QStringView name, std::string_view cachedLinkUtf8);
    void Append(QStringView name, const QString& cachedLink);
    // Gives back the room kept for further entries.
    void Squeeze();

private:
    QString names_;
    QByteArray links_;
    QList<quint32> nameEnds_;
    QList<quint32> linkEnds_;
};

// A name as a tree shows it: cut to kMaxShownNameLength characters, the last of them an
// ellipsis, when longer. A tree lays out the whole text of each row it measures, and a name of
// megabytes that the server sent would hold the window for seconds; the catalogue keeps every
// name whole, for the search and the download.
inline constexpr int kMaxShownNameLength = 256;
QString ShownName(QStringView name);

// Reads and parses the file; a missing, empty or unparseable file gives no entries, and so does
// anything but a regular file (a FIFO, a device) and a file past the own-file limit.
Catalogue ReadCatalogue(const QString& path);
// What tells one version of a catalogue file from the next: the link replaces the file whole
// (a new file renamed over the old one), so its identity, size or modification time changes.
// A missing file has the default stamp.
struct FileStamp {
    qint64 size = -1;
    qint64 modifiedNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const QString& path);

// The parsed catalogue of `path`, kept in memory: the file is read and parsed again only when
// its stamp changed since the last call. The same object comes back while the file stays the
// same, so a caller tells a new catalogue by the pointer. Never null. Any thread. While another
// thread reads the same file, the call waits for that read rather than reading it twice.
std::shared_ptr<const Catalogue> LoadCatalogue(const QString& path);
// The kept catalogue of `path` when the file has not changed since; nullptr otherwise (nothing
// is read). Any thread.
std::shared_ptr<const Catalogue> KeptCatalogue(const QString& path);
// Forgets every kept catalogue.
void ForgetCatalogues();

// The number of the first entry named exactly `name`; 0 when none.
int FindByName(const Catalogue& catalogue, const QString& name);
// The number of the first entry whose name contains `text`, Latin letters compared without
// regard to case; 0 when none.
int Search(const Catalogue& catalogue, const QString& text);

}  // namespace resource
