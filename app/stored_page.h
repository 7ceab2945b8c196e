// The stored distribution-box enclosure price calculator: a single-file web page (MHTML archive)
// built into the program and written into the install folder when it is not there, so that
// HomeBrowser can show it by its path. A file that exists is never rewritten: the user may have
// changed it.
#pragma once

#include <QByteArray>
#include <QString>

namespace stored_page {

inline constexpr char16_t kFileName[] = u"基业配电箱箱体价格计算器.mht";

// The page's path in the install folder.
QString Path();
// The built-in page, byte for byte.
QByteArray Bytes();
// Writes the built-in page to `path` when nothing exists there (atomically: a failed write leaves
// no partial file). True when the file exists afterwards.
bool WriteWhenMissing(const QString& path);

}  // namespace stored_page
