#include "main_window_layout.h"

#include <algorithm>

#include "platform/panel_place.h"

namespace {

// A computed coordinate or size as a control stores it: truncated toward zero.
int Stored(double value) {
    return static_cast<int>(value);
}
// A size as a control stores it: truncated, and never negative.
int StoredSize(double value) {
    return std::max(0, Stored(value));
}

// Between the QR code and the window's right edge, for the frame.
constexpr int kQrCodeGap = 15;

}  // namespace

MainWindowGeometry LayOutMainWindow(int width, int height, const MainWindowStrips& strips) {
    MainWindowGeometry g;

    // 1. The window is never narrower than its minimum; the height has no minimum.
    const int w = std::max(width, kMainWindowMinimumWidth);
    const int h = height;
    g.windowWidth = w;

    // 2. The banner fills the width but for the QR code's corner (and the frame beside it); the
    //    QR code is square, as high as the banner.
    const int qrSide = strips.banner;
    const double qrLeft = double(w) - qrSide - kQrCodeGap;
    g.banner = QRect(0, 0, StoredSize(qrLeft), strips.banner);
    g.qrCode = QRect(Stored(qrLeft), 0, qrSide, qrSide);

    // 3. The calculation area's title under the banner, the launcher under that.
    g.calcLabel = QRect(0, strips.banner, 0, strips.calcLabel);
    g.launcher.moveTo(0, strips.banner + strips.calcLabel);

    // 4. The launcher takes a sixth of the width and the height left by the strips and the
    //    window's frame.
    g.launcher.setHeight(StoredSize(double(h) - strips.banner - strips.statusBar -
                                    kMainWindowFrameAllowance - strips.calcLabel));
    g.launcher.setWidth(StoredSize(double(w) / 6));

    // 5. WorkArea beside the launcher, a little lower and shorter.
    g.workArea = QRect(g.launcher.width(), g.launcher.top() + 1, StoredSize(double(w) / 2 + 150),
                       StoredSize(double(g.launcher.height()) - 6));

    // 6. The calculation title spans launcher and WorkArea.
    g.calcLabel.setWidth(g.launcher.width() + g.workArea.width());

    // 7. The resource title takes the rest of the width.
    g.resourceLabel = QRect(g.calcLabel.width(), g.calcLabel.top(),
                            StoredSize(double(w) - g.calcLabel.width()), strips.resourceLabel);

    // 8. The search box under the resource title, leaving room for its button.
    g.searchBox = QRect(g.resourceLabel.left(), g.resourceLabel.top() + g.resourceLabel.height(),
                        StoredSize(double(g.resourceLabel.width()) - 55), strips.searchBox);

    // 9. The search button right of the box.
    g.searchButton = QRect(g.searchBox.left() + g.searchBox.width() + 1, g.searchBox.top() + 1, 40,
                           strips.searchButton);

    // 10. The resource tabs under the search box, ending level with WorkArea.
    g.tabs = QRect(g.resourceLabel.left() + 1, g.searchBox.top() + g.searchBox.height(),
                   StoredSize(double(g.resourceLabel.width()) - 3),
                   StoredSize(double(g.workArea.height()) - g.searchBox.height()));

    // 11. Each tree inside its tab page.
    g.tree =
        QSize(StoredSize(double(g.tabs.width()) - 10), StoredSize(double(g.tabs.height()) - 32));

    // 12. HomeBrowser keeps its place 30,30 inside WorkArea.
    g.homeBrowser = QRect(30, 30, StoredSize(double(g.workArea.width()) - 60),
                          StoredSize(double(g.workArea.height()) - 60));

    // 13. The status bar's parts: activity under the launcher's double width, the account line
    //     under the resource tabs, the server's text between them.
    g.statusBarWidth = w;
    g.statusParts[0] = g.launcher.width() * 2;
    g.statusParts[2] = g.tabs.width();
    g.statusParts[1] = std::max(0, w - g.tabs.width() - g.launcher.width() * 2);

    // 14. Every embedded panel takes its place in WorkArea.
    g.panel = panel_place::SizeIn(g.workArea.size());
    return g;
}
