// The program's only top-level window: the banner, the calculation area (LauncherMenu and
// WorkArea, where HomeBrowser or one panel is shown), the resource area, the menus and the
// three-part status bar. Every control carries its role's name as its objectName. The window
// places its controls and reports what happens to it through signals; the program wires it to
// the launcher, the server and the disk (program.h).
// GUI thread only.
#pragma once

#include <QMainWindow>

class HomeBrowser;
class LauncherMenu;
class PicturePreload;
class QFrame;
class QLabel;
class ResourceArea;
class StatusBar;

// The program's version, shown as "3.5".
inline constexpr double kProgramVersion = 3.5;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds the controls, then sets the caption, the public-account line and the tips. The
    // window is not shown.
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The frame that holds HomeBrowser or the one open panel.
    QWidget* WorkArea() const;
    HomeBrowser* Browser() const;
    LauncherMenu* Launcher() const;
    ResourceArea* Resources() const;

    // The status bar's parts are numbered 0, 1, 2 from the left. Part 0 shows the current
    // activity (usually with image 4), part 1 the server's text (image 0), part 2 the
    // public-account line. An image outside the status bar's image list shows no picture.
    void SetStatusText(int part, const QString& text);
    void SetStatusImage(int part, int image);
    QString StatusText(int part) const;
    int StatusImage(int part) const;

    // Opens a web address in the user's default browser; says so in a box when no browser can.
    // Anything but an http or https address with a host is ignored.
    void OpenLink(const QString& url);

    // The public-account line of status part 2.
    static QString PublicAccountLine();

signals:
    // Menu 首页 > 打开.
    void HomePageRequested();
    // The hidden menu item 免费赞助.
    void CloseAllPanelsRequested();
    // The window's first activation (emitted before Activated of that activation).
    void FirstActivated();
    // Every activation of the window.
    void Activated();
    // The user closes the window (once, before it goes; the event loop still runs).
    void Closing();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls(PicturePreload& pictures);
    void BuildMenus();
    void SetCaptionAndTips();
    void ApplyLayout();
    int MenuBarHeight() const;
    // The window's height as the layout counts it (with caption, menu bar and frame), and back.
    int OuterHeight() const;
    int ClientHeight(int outerHeight) const;
    void RefreshHomePage();

    QWidget* canvas_ = nullptr;
    QLabel* banner_ = nullptr;
    QLabel* qrCode_ = nullptr;
    QLabel* bannerLabel_ = nullptr;
    QLabel* calcLabel_ = nullptr;
    QLabel* resourceLabel_ = nullptr;
    LauncherMenu* launcher_ = nullptr;
    QFrame* workArea_ = nullptr;
    HomeBrowser* browser_ = nullptr;
    ResourceArea* resources_ = nullptr;
    StatusBar* statusBar_ = nullptr;
    bool activatedOnce_ = false;
    bool closingDone_ = false;
};
