// Reading the program's own files. They lie in a folder that anyone with the user's rights can
// change, so a read takes regular files only (a FIFO would hold the open for ever, a device such
// as /dev/zero would never end) and never more bytes than a limit.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace file_read {

// What identifies one version of a file: a new file in its place (a rename) changes the inode,
// a write in place the size or the modification time.
struct Stamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const Stamp&) const = default;
};

enum class Status {
    Ok,
    Missing,     // no such file (or a folder on its path is missing)
    NotRegular,  // a folder, FIFO, device or socket
    TooLarge,    // more bytes than the limit
    Unreadable,  // no permission, or the read failed
};

struct Result {
    Status status = Status::Missing;
    QByteArray bytes;  // the whole file when status is Ok, else empty
    Stamp stamp;       // the file that was read, when status is Ok
};

// Bytes a reader of the program's own files takes at most (the grid files' limit too).
inline constexpr qint64 kMaxOwnFileBytes = qint64(64) << 20;

// The whole of the regular file at `path` (symbolic links followed), if it holds at most
// `maxBytes` bytes. Never blocks on a FIFO.
Result ReadRegularFile(const QString& path, qint64 maxBytes = kMaxOwnFileBytes);

// The stamp of the file at `path` (symbolic links followed), without opening it; nullopt when
// there is none.
std::optional<Stamp> StampOf(const QString& path);
// Why a file the user chose cannot be used, for a message ("文件过大" and the like); empty for
// Status::Ok.
QString StatusText(Status status);

// Whether the path names something that is not a regular file (a FIFO, a device, a folder).
bool IsOtherThanRegular(const QString& path);

}  // namespace file_read
