/*
 * Starts the copy only when the caller passed no reason against the file, and leads both kinds of
 * refusal, the caller's and the copy's, to one error box, so an empty path is returned only after
 * that box.
 */
#include "chosen_file.h"

#include "platform/folder_copy.h"
#include "platform/message_box.h"

namespace chosen_file {

QString BringIn(QWidget* parent, const QString& chosen, const QString& folder, QString reason,
                qint64 maxBytes) {
    folder_copy::Copied copied;
    if (reason.isEmpty()) {
        copied = folder_copy::CopyInto(
            chosen, folder,
            [parent](const QString& target) {
                return msg::Ask(parent, folder_copy::ReplaceQuestion(target),
                                folder_copy::kReplaceTitle);
            },
            maxBytes);
        if (copied.path.isEmpty()) reason = file_read::StatusText(copied.status);
    }
    if (copied.path.isEmpty()) {
        msg::Show(parent, folder_copy::UnusableFileText(chosen, reason),
                  folder_copy::kUnusableFileTitle, msg::Icon::Error);
    }
    return copied.path;
}

}  // namespace chosen_file
