// The update check: once per run, after the connect step's wait, the server's update
// information offers a newer version, sets the home page and fills status bar part 1.
// GUI thread only.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// What the update check acts on.
struct UpdateTarget {
    QWidget* parent = nullptr;                        // of the question box
    std::function<void(const QString&)> openLink;     // the default browser
    std::function<void(const QString&)> setHomePage;  // the home page address and HomeBrowser
    std::function<void(int part, int image, const QString& text)> showStatus;
};

// The status bar part and image of the server's text.
inline constexpr int kUpdateStatusPart = 1;
inline constexpr int kUpdateStatusImage = 0;

// programVersion: this program's own version; a larger one (by more than 1e-7) is newer.
void ApplyUpdateInfo(const QString& updateInfo, double programVersion, const UpdateTarget& target);
