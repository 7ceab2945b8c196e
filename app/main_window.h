// The program's only top-level window: the banner, the calculation area (LauncherMenu and
// WorkArea, where HomeBrowser or one panel is shown), the resource area, the menus and the
// three-part status bar. Every control carries its role's name as its objectName.
// GUI thread only.
#pragma once

#include <QIcon>
#include <QList>
#include <QMainWindow>

class HomeBrowser;
class LauncherMenu;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class StatusBar;
struct MainWindowGeometry;

// The program's version, shown as "3.5".
inline constexpr double kProgramVersion = 3.5;
// The product name: the window's design caption and the desktop shortcut's name.
inline constexpr char16_t kProductName[] = u"筑算伴";

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds the controls, then runs the creation steps (caption, status line, install folders,
    // handbook move, tips). The window is not shown.
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The frame that holds HomeBrowser or the one open panel.
    QWidget* WorkArea() const;
    HomeBrowser* Browser() const;
    LauncherMenu* Launcher() const;

    // The status bar's parts are numbered 0, 1, 2 from the left. Part 0 shows the current
    // activity (usually with image 4), part 1 the server's text (image 0), part 2 the
    // public-account line. An image outside the status bar's image list shows no picture.
    void SetStatusText(int part, const QString& text);
    void SetStatusImage(int part, int image);
    QString StatusText(int part) const;
    int StatusImage(int part) const;

    // Opens a web address in the user's default browser.
    void OpenLink(const QString& url);

    // The resource area's controls and its pop-up menu ("下载", "全展开", "全收缩").
    QLineEdit* ResourceSearchBox() const;
    QToolButton* ResourceSearchButton() const;
    QTabWidget* ResourceTabs() const;
    QTreeWidget* AtlasTree() const;
    QTreeWidget* DocumentTree() const;
    QTreeWidget* ProgramTree() const;
    QMenu* ResourceMenu() const;
    // Image `image` of the resource trees' image list (0 root, 3 selected entry, 4 entry).
    QIcon TreeImage(int image) const;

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

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildResourceArea(QWidget* canvas);
    void BuildMenus();
    void OnMainWindowCreated();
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
    QLineEdit* searchBox_ = nullptr;
    QToolButton* searchButton_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTreeWidget* trees_[3] = {nullptr, nullptr, nullptr};
    StatusBar* statusBar_ = nullptr;
    QMenu* resourceMenu_ = nullptr;
    QList<QIcon> treeImages_;
    bool activatedOnce_ = false;
    bool closingDone_ = false;
};
