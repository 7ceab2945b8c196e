/*
 * Carries out what ReadUpdateInfo decided, in a fixed order: the download question, the home page,
 * then the status text.
 */
#include "update_check.h"

#include "platform/message_box.h"
#include "update_info.h"

void ApplyUpdateInfo(const QString& updateInfo, double programVersion, const UpdateTarget& target) {
    const UpdateDecision decision = ReadUpdateInfo(updateInfo, programVersion);
    if (!decision.parsed) return;
    // The box appears only when there is something to offer. A refusal skips just the link, and
    // the steps below still run.
    if (decision.offerDownload &&
        msg::Ask(target.parent, QStringLiteral("\r\n发现有新版本，\r\n\r\n是否下载？"),
                 QStringLiteral("更新信息："), msg::Icon::Question)) {
        target.openLink(decision.downloadUrl);
    }
    if (decision.setHomePage) target.setHomePage(decision.homePage);
    if (decision.showStatus) {
        target.showStatus(kUpdateStatusPart, kUpdateStatusImage, decision.statusText);
    }
}
