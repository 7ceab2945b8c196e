// Bringing a file the user picked into one of the install folder's sub-folders (coefficient and
// contract files are kept there so that the next run finds them).
// Any thread; no shared state.
#pragma once

#include <QString>

namespace folder_copy {

// The path to read `chosen` from after it was brought into `folder`:
// - `chosen` already lies in `folder` or below it (however the path is spelt: "..", doubled
//   slashes, symbolic links): nothing is copied and `chosen` is returned;
// - otherwise it is copied to `folder`/<its file name>, replacing a file of that name
//   atomically (the old file stays whole when the copy fails), and the copy's path is returned;
// - the copy fails (unreadable source, read-only folder): nothing changes and `chosen` is
//   returned, so the file is read where it lies.
// A file that already is the target (a link to it, say) is never emptied or destroyed.
QString CopyInto(const QString& chosen, const QString& folder);

}  // namespace folder_copy
