/*
 * Reads a whole file into memory under a size limit, and stamps a file without reading it. The
 * reader opens the path once and takes type, size, stamp and bytes from that one descriptor, so a
 * file renamed over the path meanwhile cannot mix two files. Failures come back as a status, which
 * StatusText words for the user.
 */
#include "file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace file_read {
namespace {

Stamp StampFrom(const struct stat& info) {
    Stamp stamp;
    stamp.device = quint64(info.st_dev);
    stamp.inode = quint64(info.st_ino);
    stamp.size = qint64(info.st_size);
    // Whole seconds and the rest in one number: 2 s and 5 ns give 2000000005.
    stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

Status StatusOfErrno(int error) {
    // ENOTDIR means that a part of the path is not a folder; other errors, such as EACCES, do not
    // show that the file is missing.
    return (error == ENOENT || error == ENOTDIR) ? Status::Missing : Status::Unreadable;
}

}  // namespace

Result ReadRegularFile(const QString& path, qint64 maxBytes) {
    Result result;
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO with no writer returns at once instead of waiting for one.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.status = StatusOfErrno(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.status = Status::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        result.status = Status::NotRegular;
    } else if (qint64(info.st_size) > maxBytes) {
        result.status = Status::TooLarge;
    } else {
        // Taken before the bytes, so that a write during the read can show up as a difference in a
        // later comparison.
        result.stamp = StampFrom(info);
        // The size may change while it is read: read up to one byte past the limit.
        QByteArray bytes;
        bytes.resize(qsizetype(info.st_size));
        qint64 have = 0;
        result.status = Status::Ok;
        for (;;) {
            // A full buffer does not prove the end of the file. With 10 bytes and a limit of 100
            // it grows to 101, the next read returns 0 and the result is cut back to 10; filling
            // all 101 means too large.
            if (have == bytes.size()) {
                if (have > maxBytes) {
                    result.status = Status::TooLarge;
                    break;
                }
                bytes.resize(qsizetype(qMin(maxBytes + 1, have + 65536)));
            }
            const ssize_t n = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.status = Status::Unreadable;
                break;
            }
            if (n == 0) break;
            have += n;
        }
        if (result.status == Status::Ok && have > maxBytes) result.status = Status::TooLarge;
        if (result.status == Status::Ok) {
            bytes.resize(qsizetype(have));
            result.bytes = std::move(bytes);
        }
    }
    ::close(fd);
    return result;
}

std::optional<Stamp> StampOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    return StampFrom(info);
}

QString StatusText(file_read::Status status) {
    switch (status) {
        case file_read::Status::Ok:
            return QString();
        case file_read::Status::Missing:
            return QStringLiteral("文件不存在");
        case file_read::Status::NotRegular:
            return QStringLiteral("它不是普通文件（而是文件夹、管道或设备）");
        case file_read::Status::TooLarge:
            return QStringLiteral("文件过大");
        case file_read::Status::Unreadable:
            break;
    }
    return QStringLiteral("无法读取该文件（没有权限或读取出错）");
}

bool IsOtherThanRegular(const QString& path) {
    struct stat info {};
    // False also when stat fails, so it does not prove that a file is there.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode);
}

}  // namespace file_read
