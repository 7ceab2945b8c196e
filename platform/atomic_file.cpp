#include "atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace atomic_file {
namespace {

// Makes the rename itself durable: the new directory entry survives a power cut only once the
// folder is on disk too. A folder that cannot be synced is no write failure: the data is there.
void SyncFolder(const QString& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool Write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Bytes that fit the write buffer reach the disk only when it is flushed, and commit()
    // renames the file even when that last flush fails (a full disk): flush here and look.
    if (file.write(bytes) != bytes.size() || !file.flush() ||
        file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) return false;
    SyncFolder(path);
    return true;
}

}  // namespace atomic_file
