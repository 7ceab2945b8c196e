/*
 * Decides where a picked file is read from, copying it into a folder when needed. The picked file
 * is read once, and those bytes serve both the comparison with an existing file and the copy.
 * Locations are compared with links resolved, and each return after a good read gives a path with
 * status Ok.
 */
#include "folder_copy.h"

#include <QDir>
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

Copied CopyInto(const QString& chosen, const QString& folder, const ConfirmReplace& confirmReplace,
                qint64 maxBytes) {
    const file_read::Result in = file_read::ReadRegularFile(chosen, maxBytes);
    if (in.status != file_read::Status::Ok) return {QString(), in.status};
    const QString source = Canonical(chosen);
    const QString dir = Canonical(folder);
    // The added slash keeps /a/data from matching /a/database/x.
    if (source.startsWith(dir + u'/')) return {chosen};
    // Named as the chosen path ends, not as a link resolves: a link new.txt to v1.txt is copied as
    // new.txt.
    const QString target = dir + u'/' + QFileInfo(chosen).fileName();
    if (Canonical(target) == source) return {chosen};
    // Something other than a file in the target's place is never replaced.
    if (file_read::IsOtherThanRegular(target)) return {chosen};
    if (QFileInfo(target).exists()) {
        const file_read::Result old = file_read::ReadRegularFile(target, maxBytes);
        if (old.status == file_read::Status::Ok && old.bytes == in.bytes) return {target};
        // An old file that is too large or unreadable is asked about too; an empty callback counts
        // as a refusal.
        if (!confirmReplace || !confirmReplace(target)) return {chosen};
    }
    return {atomic_file::Write(target, in.bytes) ? target : chosen};
}

QString UnusableFileText(const QString& chosen, const QString& reason) {
    return QStringLiteral("无法使用所选文件：\r\n") + QDir::toNativeSeparators(chosen) +
           QStringLiteral("\r\n\r\n") + reason + QStringLiteral("。\r\n当前使用的文件保持不变。");
}

QString ReplaceQuestion(const QString& target) {
    return QStringLiteral("文件夹中已有同名文件：\r\n") + QDir::toNativeSeparators(target) +
           QStringLiteral(
               "\r\n它的内容与所选文件不同（可能是您自己修改过的数据）。\r\n\r\n"
               "是否用所选文件替换它？选择“否”将保留它，直接使用所选文件。");
}

}  // namespace folder_copy
