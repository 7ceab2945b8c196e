#include "ini_file.h"

#include <time.h>

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStringDecoder>
#include <optional>

#include "atomic_file.h"
#include "file_read.h"
#include "gbk.h"

namespace ini {

namespace {

QMutex& FileLock() {
    static QMutex lock;
    return lock;
}

// A settings file is small; one this large is not ours to read or to replace.
constexpr qint64 kMaxIniBytes = file_read::kMaxOwnFileBytes;

const QString kUtf16Text = QStringLiteral(
    "文件是UTF-16（Unicode）编码，本程序只能读取GBK（ANSI）或UTF-"
    "8编码的文件，请另存为其中一种后再选择");

// One line of a file: its text, and the bytes it is written with. A line that a write does not
// set keeps its bytes and its line ending exactly as they were stored.
struct Line {
    QString text;
    QByteArray bytes;   // GBK, without the ending
    QByteArray ending;  // "\r\n", "\n", "\r", or empty for a last line without one
};

using Lines = QList<Line>;

Line NewLine(const QString& text) {
    return {text, gbk::Encode(text), QByteArrayLiteral("\r\n")};
}

// A file saved as UTF-8 by a text editor: it has the byte-order mark, or it reads as UTF-8 and
// not as GBK. Bytes that read either way are GBK, as the program writes them.
bool IsUtf8File(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return true;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);  // decoding happens on conversion
    Q_UNUSED(text);
    return !utf8.hasError() && !gbk::IsValid(bytes);
}

// The lines of a file's bytes. A UTF-8 file's lines are taken into GBK at once, so that the next
// write stores the file in GBK, without loss for every character GBK has.
Lines Parse(const QByteArray& bytes) {
    const bool utf8 = IsUtf8File(bytes);
    const qsizetype begin = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    Lines lines;
    gbk::Decoder decode;
    qsizetype at = begin;
    while (at < bytes.size()) {
        qsizetype end = at;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
        Line line;
        const QByteArray stored = bytes.mid(at, end - at);
        if (utf8) {
            line.text = QString::fromUtf8(stored);
            line.bytes = gbk::Encode(line.text);
        } else {
            line.text = decode(stored);
            line.bytes = stored;
        }
        qsizetype next = end;
        if (next < bytes.size() && bytes[next++] == '\r' && next < bytes.size() &&
            bytes[next] == '\n')
            ++next;
        line.ending = bytes.mid(end, next - end);
        lines.append(line);
        at = next;
    }
    return lines;
}

QByteArray Serialize(const Lines& lines) {
    QByteArray out;
    for (const Line& line : lines) out += line.bytes + line.ending;
    return out;
}

// The files read so far, each kept with the stamp of the version it was read from: a lookup
// reads a file again only when it has changed (the settings file is asked for at every use).
struct Cached {
    file_read::Stamp stamp;
    qint64 readAtNs = 0;  // wall-clock time just before the file was read
    Lines lines;
};

// File times come from a coarse clock: a file changed within the same few milliseconds as it
// was read may keep its stamp. A copy is trusted only when the file had not changed for this
// long before it was read; otherwise the next lookup reads it again.
constexpr qint64 kRacyWindowNs = 100'000'000;

qint64 NowNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

QHash<QString, Cached>& Cache() {
    static QHash<QString, Cached> cache;
    return cache;
}

// Few files are ever read through here; a cache that grows past this many is simply emptied.
constexpr qsizetype kMaxCachedFiles = 64;

void Remember(const QString& path, const file_read::Stamp& stamp, qint64 readAtNs,
              const Lines& lines) {
    QHash<QString, Cached>& cache = Cache();
    if (cache.size() >= kMaxCachedFiles && !cache.contains(path)) cache.clear();
    cache.insert(path, Cached{stamp, readAtNs, lines});
}

// The lines of the file at `path`; `usable` is false when something is there that must not be
// read or replaced (a FIFO, a device, a folder, a file past the limit, one that cannot be read).
// A missing file has no lines and is usable. The caller holds FileLock.
Lines Load(const QString& path, bool* usable = nullptr, file_read::Status* status = nullptr) {
    if (usable) *usable = true;
    if (status) *status = file_read::Status::Ok;
    const std::optional<file_read::Stamp> stamp = file_read::StampOf(path);
    QHash<QString, Cached>& cache = Cache();
    if (!stamp) {
        cache.remove(path);
        return {};
    }
    if (const auto it = cache.constFind(path); it != cache.constEnd() && it->stamp == *stamp &&
                                               stamp->modifiedNs + kRacyWindowNs < it->readAtNs)
        return it->lines;
    const qint64 readAtNs = NowNs();
    const file_read::Result read = file_read::ReadRegularFile(path, kMaxIniBytes);
    if (read.status != file_read::Status::Ok) {
        cache.remove(path);
        if (usable) *usable = read.status == file_read::Status::Missing;
        if (status) *status = read.status;
        return {};
    }
    const Lines lines = Parse(read.bytes);
    Remember(path, read.stamp, readAtNs, lines);
    return lines;
}

atomic_file::Error StoreReporting(const QString& path, const Lines& lines) {
    const QByteArray bytes = Serialize(lines);
    const qint64 writtenAtNs = NowNs();
    const atomic_file::Error error = atomic_file::WriteFile(path, bytes);
    if (error != atomic_file::Error::None) return error;
    if (const std::optional<file_read::Stamp> stamp = file_read::StampOf(path))
        Remember(path, *stamp, writtenAtNs, Parse(bytes));
    return error;
}

bool Store(const QString& path, const Lines& lines) {
    return StoreReporting(path, lines) == atomic_file::Error::None;
}

bool SameName(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// "[name]" -> name; anything else -> null.
QString SectionOf(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(u'[')) return QString();
    const qsizetype close = t.indexOf(u']');
    if (close < 0) return QString();
    return t.mid(1, close - 1).trimmed();
}

bool IsSection(const QString& line) {
    return !SectionOf(line).isNull();
}

QString KeyOf(const QString& line) {
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

QString ValueOf(const QString& line) {
    QString v = line.mid(line.indexOf(u'=') + 1).trimmed();
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) {
        v = v.mid(1, v.size() - 2);
    }
    return v;
}

// [first, end) line range of the section's body, or first == -1 when missing.
struct Range {
    qsizetype header = -1;
    qsizetype end = -1;
};

Range FindSection(const Lines& lines, const QString& section) {
    Range r;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (r.header < 0) {
            const QString name = SectionOf(lines[i].text);
            if (!name.isNull() && SameName(name, section)) r.header = i;
        } else if (IsSection(lines[i].text)) {
            r.end = i;
            return r;
        }
    }
    if (r.header >= 0) r.end = lines.size();
    return r;
}

qsizetype FindKey(const Lines& lines, const Range& r, const QString& key) {
    for (qsizetype i = r.header + 1; i < r.end; ++i) {
        const QString k = KeyOf(lines[i].text);
        if (!k.isNull() && SameName(k, key)) return i;
    }
    return -1;
}

}  // namespace

QString ReadText(const QString& path, const QString& section, const QString& key,
                 const QString& fallback) {
    QMutexLocker locker(&FileLock());
    const Lines lines = Load(path);
    const Range r = FindSection(lines, section);
    if (r.header < 0) return fallback;
    const qsizetype at = FindKey(lines, r, key);
    return at < 0 ? fallback : ValueOf(lines[at].text);
}

// Adds a line at `at`; a last line without an ending gets one before a line follows it.
void InsertLine(Lines& lines, qsizetype at, const QString& text) {
    if (at > 0 && lines[at - 1].ending.isEmpty()) lines[at - 1].ending = QByteArrayLiteral("\r\n");
    lines.insert(at, NewLine(text));
}

// Sets one key in the lines, as WriteText describes.
void SetEntry(Lines& lines, const QString& section, const QString& key, const QString& value) {
    const QString entry = key.trimmed() + u'=' + value;
    const Range r = FindSection(lines, section);
    if (r.header < 0) {
        InsertLine(lines, lines.size(), u'[' + section.trimmed() + u']');
        InsertLine(lines, lines.size(), entry);
    } else if (const qsizetype at = FindKey(lines, r, key); at >= 0) {
        Line& line = lines[at];
        line.text = entry;
        line.bytes = gbk::Encode(entry);
    } else {
        // After the section's last non-blank line, so blank separators stay between sections.
        qsizetype insert = r.end;
        while (insert > r.header + 1 && lines[insert - 1].text.trimmed().isEmpty()) --insert;
        InsertLine(lines, insert, entry);
    }
}

bool WriteText(const QString& path, const QString& section, const QString& key,
               const QString& value) {
    QMutexLocker locker(&FileLock());
    bool usable = true;
    Lines lines = Load(path, &usable);
    if (!usable) return false;
    SetEntry(lines, section, key, value);
    return Store(path, lines);
}

atomic_file::Error WriteTexts(const QString& path, const QList<Entry>& entries) {
    QMutexLocker locker(&FileLock());
    bool usable = true;
    file_read::Status status = file_read::Status::Ok;
    Lines lines = Load(path, &usable, &status);
    if (!usable) {
        return status == file_read::Status::NotRegular ? atomic_file::Error::NotRegularFile
                                                       : atomic_file::Error::Other;
    }
    for (const Entry& e : entries) SetEntry(lines, e.section, e.key, e.value);
    return StoreReporting(path, lines);
}

bool RemoveKey(const QString& path, const QString& section, const QString& key) {
    QMutexLocker locker(&FileLock());
    bool usable = true;
    Lines lines = Load(path, &usable);
    if (!usable) return false;
    const Range r = FindSection(lines, section);
    if (r.header < 0) return true;
    const qsizetype at = FindKey(lines, r, key);
    if (at < 0) return true;
    lines.removeAt(at);
    return Store(path, lines);
}

QString UnusableReason(const QString& path) {
    const file_read::Result read = file_read::ReadRegularFile(path, kMaxIniBytes);
    if (read.status != file_read::Status::Ok) return file_read::StatusText(read.status);
    // Neither GBK nor UTF-8 text holds a zero byte; UTF-16 text of Latin letters is half zeros.
    if (read.bytes.startsWith("\xFF\xFE") || read.bytes.startsWith("\xFE\xFF") ||
        read.bytes.contains('\0'))
        return kUtf16Text;
    return QString();
}

QStringList SectionNames(const QString& path) {
    QMutexLocker locker(&FileLock());
    QStringList names;
    for (const Line& line : Load(path)) {
        const QString name = SectionOf(line.text);
        if (!name.isNull()) names << name;
    }
    return names;
}

QList<Section> Sections(const QString& path) {
    QMutexLocker locker(&FileLock());
    QList<Section> sections;
    for (const Line& line : Load(path)) {
        if (const QString name = SectionOf(line.text); !name.isNull()) {
            sections.append({name, {}});
        } else if (const QString k = KeyOf(line.text);
                   !sections.isEmpty() && !k.isNull() && !k.startsWith(u';')) {
            sections.last().entries.append({k, ValueOf(line.text)});
        }
    }
    return sections;
}

QList<QPair<QString, QString>> SectionEntries(const QString& path, const QString& section) {
    QMutexLocker locker(&FileLock());
    const Lines lines = Load(path);
    const Range r = FindSection(lines, section);
    QList<QPair<QString, QString>> entries;
    if (r.header < 0) return entries;
    for (qsizetype i = r.header + 1; i < r.end; ++i) {
        const QString k = KeyOf(lines[i].text);
        if (!k.isNull() && !k.startsWith(u';')) entries.append({k, ValueOf(lines[i].text)});
    }
    return entries;
}

}  // namespace ini
