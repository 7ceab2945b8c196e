// Which version of a file a reader's result came from, so that a file is parsed once per change
// and not at every use: a later check compares the file's stamp (device, inode, size,
// modification time) with the one taken just before the read.
//
// File times come from a coarse clock: a file changed within the same few milliseconds as it
// was read may keep its stamp. A version whose file had changed that shortly before the read
// is never taken as current, so the next check reads the file again. Any thread.
#pragma once

#include <QString>
#include <optional>

#include "platform/file_read.h"

namespace file_version {

struct Version {
    file_read::Stamp stamp;
    qint64 readAtNs = 0;  // wall-clock time just before the read
};

// Taken just before reading the file at `path`; nullopt when there is no file there.
std::optional<Version> BeforeRead(const QString& path);

// Whether the file at `path` is still the version `seen` (nullopt: nothing was read, or there
// was no file: never current).
bool Current(const std::optional<Version>& seen, const QString& path);

// What a reader made of a file, kept until the file changes. One thread at a time.
template <typename T>
class Kept {
public:
    // read(path), done again only when another path is asked for or the file has changed.
    template <typename Read>
    const T& Get(const QString& path, const Read& read) {
        if (!version_ || path != path_ || !Current(version_, path)) return Reload(path, read);
        return value_;
    }
    // read(path) afresh, whatever was read before.
    template <typename Read>
    const T& Reload(const QString& path, const Read& read) {
        version_ = BeforeRead(path);
        value_ = read(path);
        path_ = path;
        return value_;
    }

private:
    T value_{};
    QString path_;
    std::optional<Version> version_;
};

}  // namespace file_version
