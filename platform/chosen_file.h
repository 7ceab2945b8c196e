// A file the user chose with 选择 or 选价, brought into the install folder the panel reads from.
#pragma once

#include <QString>

#include "platform/file_read.h"

class QWidget;

namespace chosen_file {

// Brings `chosen` into `folder` by folder_copy::CopyInto, asking `parent` before a file of the
// same name with other content is replaced, unless `reason` already says why the file cannot be
// used. Returns the file to read from now on; an empty text after a box has told the user why the
// chosen file cannot be used (the panel then keeps the file it shows). GUI thread only.
QString BringIn(QWidget* parent, const QString& chosen, const QString& folder, QString reason,
                qint64 maxBytes = file_read::kMaxOwnFileBytes);

}  // namespace chosen_file
