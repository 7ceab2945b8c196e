// Where the main window's controls go for a given window size.
//
// A pure function of the sizes, so the arithmetic is tested without a display. Every quotient
// and sum is formed in floating point and truncated toward zero when it becomes a coordinate;
// each rule reads what the earlier rules have just set. A very low window would give negative
// heights: every size is clamped at 0 when it is set, and later rules read the clamped value.
#pragma once

#include <QRect>
#include <QSize>

// The fixed heights of the window's strips (they never change with the window's size).
struct MainWindowStrips {
    int banner = 70;         // BannerPicture and QrCodePicture
    int calcLabel = 25;      // "辅助计算区"
    int resourceLabel = 25;  // "资源下载区"
    int searchBox = 25;      // ResourceSearchBox
    int searchButton = 23;   // ResourceSearchButton
    int statusBar = 25;      // StatusBar
};

struct MainWindowGeometry {
    int windowWidth = 0;  // the width the window must have (never below kMinimumWidth)
    QRect banner;
    QRect qrCode;
    QRect calcLabel;
    QRect resourceLabel;
    QRect launcher;
    QRect workArea;
    QRect searchBox;
    QRect searchButton;
    QRect tabs;
    QSize tree;         // each of the three resource trees, inside its tab page
    QRect homeBrowser;  // inside WorkArea
    int statusBarWidth = 0;
    int statusParts[3] = {0, 0, 0};  // widths of the status bar's parts, from the left
    QSize panel;                     // every embedded panel of WorkArea
};

inline constexpr int kMainWindowMinimumWidth = 1010;
inline constexpr int kMainWindowDesignWidth = 1010;
inline constexpr int kMainWindowDesignHeight = 650;
// What the window's own frame, caption and menu bar take of its outer height, as the layout
// counts it: the strips, the launcher and the status bar fill the rest exactly.
inline constexpr int kMainWindowFrameAllowance = 54;

// `width` and `height` are the window's size; the design sizes of the controls that the rules do
// not touch (the search box's width before the rules, the banner's height, ...) come from
// `strips` and the design places.
MainWindowGeometry LayOutMainWindow(int width, int height, const MainWindowStrips& strips = {});
