// Whole-file writes that a reader (another thread, or the next run after a crash) sees either
// before or after, never half done: the bytes go to a temporary file beside the target, which
// is then renamed over it.
//
// Only a regular file is ever replaced. A symbolic link to a regular file is written through,
// as text editors do: the file it points at gets the new bytes and the link stays. Anything
// else in the target's place (a folder, a FIFO, a device, a link to one of these or to nothing)
// is refused and left as it is.
//
// Any thread; no shared state.
#pragma once

#include <QByteArray>
#include <QString>

namespace atomic_file {

// Why a write failed, as far as the user can do something about it.
enum class Error {
    None,
    NotRegularFile,  // a folder, FIFO, device or dangling link stands in the target's place
    DiskFull,        // no room left (or the user's quota or file-size limit reached)
    ReadOnly,        // the file or its folder may not be written, or the disk is read-only
    MissingFolder,   // the folder the file belongs in does not exist
    Other,
};

// Error::None only when every byte reached the disk and the file replaced the old one; on
// failure the old file (if any) is unchanged and no temporary file is left. The folder must
// exist.
Error WriteFile(const QString& path, const QByteArray& bytes);

// What a message tells the user about a failed write: "磁盘空间已满" and the like; empty for
// Error::None.
QString ErrorText(Error error);

// The same, as a plain success flag.
bool Write(const QString& path, const QByteArray& bytes);

}  // namespace atomic_file
