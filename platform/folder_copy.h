// Bringing a file the user picked into one of the install folder's sub-folders (coefficient,
// contract and price files are kept there so that the next run finds them).
// Any thread; no shared state; `confirmReplace` is called on the calling thread.
#pragma once

#include <QString>
#include <functional>

#include "platform/file_read.h"

namespace folder_copy {

struct Copied {
    QString path;  // the file to read from now on; empty when the chosen file cannot be used
    file_read::Status status = file_read::Status::Ok;  // why it cannot, when `path` is empty
};

// Asked before a file of the chosen file's name but of other content is replaced in the folder
// (it may hold the user's own edits); `target` is that file. False keeps it.
using ConfirmReplace = std::function<bool(const QString& target)>;

// Where to read `chosen` from after it was brought into `folder`:
// - `chosen` is read through the bounded reader first: anything but a regular file of at most
//   `maxBytes` (a FIFO, a device, a folder, a larger file, one that cannot be read) is not
//   used; nothing is copied and `status` says why;
// - `chosen` already lies in `folder` or below it (however the path is spelt: "..", doubled
//   slashes, symbolic links): nothing is copied and `chosen` is returned;
// - a file of its name in `folder` with the same bytes: that file is returned;
// - otherwise it is copied to `folder`/<its file name> and the copy's path is returned; a file
//   of that name with other bytes is replaced (atomically) only when `confirmReplace` agrees;
// - the user keeps the old file, or the copy fails (a read-only folder, something other than
//   a regular file in the target's place): nothing changes and `chosen` is returned, so the
//   file is read where it lies.
// A file that already is the target (a link to it, say) is never emptied or destroyed.
Copied CopyInto(const QString& chosen, const QString& folder, const ConfirmReplace& confirmReplace,
                qint64 maxBytes = file_read::kMaxOwnFileBytes);

// The boxes of a choice: the chosen file cannot be used (`reason`, e.g. file_read::StatusText),
// and the question before a file of its name with other content is replaced.
QString UnusableFileText(const QString& chosen, const QString& reason);
inline const QString kUnusableFileTitle = QStringLiteral("无法使用所选文件：");
QString ReplaceQuestion(const QString& target);
inline const QString kReplaceTitle = QStringLiteral("替换文件：");

}  // namespace folder_copy
