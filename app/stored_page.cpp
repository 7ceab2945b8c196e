#include "stored_page.h"

#include <QFile>

#include "platform/atomic_file.h"
#include "platform/file_read.h"
#include "platform/install_paths.h"

// The page is a resource of this static library: referencing its initialiser keeps it linked.
static void InitStoredPageResource() {
    Q_INIT_RESOURCE(stored_page);
}

namespace stored_page {

QString Path() {
    return paths::InInstallDir(QString::fromUtf16(kFileName));
}

QByteArray Bytes() {
    static const bool registered = (InitStoredPageResource(), true);
    Q_UNUSED(registered);
    QFile resource(QStringLiteral(":/stored_page/page.mht"));
    if (!resource.open(QIODevice::ReadOnly)) return {};
    return resource.readAll();
}

bool WriteWhenMissing(const QString& path) {
    // A page already there is kept as it is; a folder, FIFO or device in its place is no page.
    if (file_read::IsOtherThanRegular(path)) return false;
    if (file_read::StampOf(path)) return true;
    const QByteArray bytes = Bytes();
    return !bytes.isEmpty() && atomic_file::Write(path, bytes);
}

}  // namespace stored_page
