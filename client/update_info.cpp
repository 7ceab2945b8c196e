/*
 * Parses the update JSON once and turns the first entry of its data array into separate decisions
 * on download, home page and status text, so that one unusable address does not block the rest.
 */
#include "update_info.h"

#include "platform/json_document.h"
#include "platform/number_text.h"
#include "platform/web_address.h"

UpdateDecision ReadUpdateInfo(const QString& updateInfo, double programVersion) {
    UpdateDecision decision;
    JsonDocument document;
    if (!document.Parse(updateInfo)) return decision;
    decision.parsed = true;
    auto value = [&document](const char* key) {
        return document.GetString(QStringLiteral("data[0].") + QLatin1String(key));
    };
    const double latest = num::FromText(value("banben"));
    const QString download = web::Address(value("gglj3"));
    // Both conditions are needed: a newer version without a usable address offers nothing, nor
    // does an address with an equal version.
    decision.offerDownload = num::Greater(latest, programVersion) && !download.isEmpty();
    if (decision.offerDownload) decision.downloadUrl = download;
    const QString home = web::Address(value("shouye"));
    decision.setHomePage = !home.isEmpty();
    if (decision.setHomePage) decision.homePage = home;
    decision.statusText = value("zhuangtaitiao");
    // Only this exact text suppresses the status; an empty text still counts as one to show.
    decision.showStatus = decision.statusText != u"无";
    return decision;
}
