// Whole-file writes that a reader (another thread, or the next run after a crash) sees either
// before or after, never half done: the bytes go to a temporary file beside the target, which
// is then renamed over it.
#pragma once

#include <QByteArray>
#include <QString>

namespace atomic_file {

// True only when every byte reached the disk and the file replaced the old one; on failure the
// old file (if any) is unchanged and no temporary file is left. The folder must exist.
bool Write(const QString& path, const QByteArray& bytes);

}  // namespace atomic_file
