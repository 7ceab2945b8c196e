// The server's update information: {"data":[{"banben": latest version, "gglj3": its download
// address, "shouye": the home page, "zhuangtaitiao": a status text, "无" for none}]}, every value
// a JSON string. Pure: what the program should do with it, decided without a window.
#pragma once

#include <QString>

struct UpdateDecision {
    bool parsed = false;         // false: nothing changes at all
    bool offerDownload = false;  // a newer version with a web address to fetch it from
    QString downloadUrl;
    bool setHomePage = false;  // only a web address becomes the home page
    QString homePage;
    bool showStatus = false;  // status bar part 1, image 0
    QString statusText;
};

UpdateDecision ReadUpdateInfo(const QString& updateInfo, double programVersion);
