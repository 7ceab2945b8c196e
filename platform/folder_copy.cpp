#include "folder_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/atomic_file.h"

namespace folder_copy {

namespace {

// The path with links resolved; the cleaned absolute path when it does not exist.
QString Canonical(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

}  // namespace

QString CopyInto(const QString& chosen, const QString& folder) {
    const QString source = Canonical(chosen);
    const QString dir = Canonical(folder);
    if (source.startsWith(dir + u'/')) return chosen;
    const QString target = dir + u'/' + QFileInfo(chosen).fileName();
    if (Canonical(target) == source) return chosen;
    QFile in(chosen);
    if (!in.open(QIODevice::ReadOnly)) return chosen;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) return chosen;
    return atomic_file::Write(target, bytes) ? target : chosen;
}

}  // namespace folder_copy
