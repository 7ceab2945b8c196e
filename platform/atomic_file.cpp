#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

namespace atomic_file {
namespace {

// Makes the rename itself durable: the new directory entry survives a power cut only once the
// folder is on disk too. A folder that cannot be synced is no write failure: the data is there.
void SyncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

Error ErrorOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return Error::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return Error::ReadOnly;
        case ENOENT:
        case ENOTDIR:
            return Error::MissingFolder;
        default:
            return Error::Other;
    }
}

// Writes all of `bytes` to `fd` and makes them durable; the errno of the first failure, or 0.
int WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        done += n;
    }
    // Some file systems report a full disk only when the data is flushed.
    if (::fsync(fd) != 0 && errno != EINVAL) return errno;
    return 0;
}

}  // namespace

Error WriteFile(const QString& path, const QByteArray& bytes) {
    QByteArray target = QFile::encodeName(path);
    struct stat link {};
    const bool present = ::lstat(target.constData(), &link) == 0;
    struct stat info {};
    const bool exists = ::stat(target.constData(), &info) == 0;
    if (present && !exists) return Error::NotRegularFile;  // a link that leads nowhere
    if (exists && !S_ISREG(info.st_mode)) return Error::NotRegularFile;
    if (present && S_ISLNK(link.st_mode)) {
        // Written through: the file the link leads to is the one replaced.
        target = QFile::encodeName(QFileInfo(path).canonicalFilePath());
        if (target.isEmpty()) return Error::NotRegularFile;
    }
    // A file the user has made read-only stays as it is, although its folder would let a
    // rename replace it.
    if (exists && ::access(target.constData(), W_OK) != 0) return ErrorOf(errno);

    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : target.left(qMax(slash, qsizetype(1)));
    const QByteArray base = slash < 0 ? target : target.mid(slash + 1);
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        temporary = (slash < 0 ? QByteArray() : target.left(slash + 1)) + '.' + base + '.' +
                    QByteArray::number(QRandomGenerator::global()->generate(), 16) + ".tmp";
        // 0666 less the umask for a new file, as any program creates one.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return ErrorOf(errno);
    }
    if (fd < 0) return Error::Other;
    // The new file keeps the old one's permissions.
    if (exists) ::fchmod(fd, info.st_mode & 07777);
    int error = WriteAll(fd, bytes);
    if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return ErrorOf(error);
    }
    SyncFolder(folder);
    return Error::None;
}

QString ErrorText(Error error) {
    switch (error) {
        case Error::None:
            return QString();
        case Error::NotRegularFile:
            return QStringLiteral("文件的位置上不是普通文件（而是文件夹、管道或设备）");
        case Error::DiskFull:
            return QStringLiteral("磁盘空间已满");
        case Error::ReadOnly:
            return QStringLiteral("文件或所在文件夹是只读的");
        case Error::MissingFolder:
            return QStringLiteral("文件所在的文件夹不存在");
        case Error::Other:
            break;
    }
    return QStringLiteral("写入文件时出错");
}

bool Write(const QString& path, const QByteArray& bytes) {
    return WriteFile(path, bytes) == Error::None;
}

}  // namespace atomic_file
