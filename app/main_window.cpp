#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QStyle>

#include "app/launcher_menu.h"
#include "app/main_window_layout.h"
#include "app/status_bar.h"
#include "client/resource_area.h"
#include "platform/embedded_panel.h"
#include "platform/home_browser.h"
#include "platform/message_box.h"
#include "platform/number_text.h"
#include "platform/picture_preload.h"
#include "platform/product.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "platform/web_address.h"

// The pictures live in the gui library's resources; a static library must register them itself.
static void RegisterPictures() {
    Q_INIT_RESOURCE(zhusuanban);
}

namespace {

// The status bar's part for the public-account line.
constexpr int kAccountPart = 2;

constexpr int kStatusImageCount = 5;
constexpr int kTreeImageCount = 5;

QStringList ImageFiles(const QString& folder, int count) {
    QStringList files;
    for (int i = 0; i < count; ++i) files.append(QStringLiteral(":/%1/%2.png").arg(folder).arg(i));
    return files;
}

const QString kBannerFile = QStringLiteral(":/pictures/banner.png");
const QString kQrCodeFile = QStringLiteral(":/pictures/qrcode.png");
const QString kSearchButtonFile = QStringLiteral(":/pictures/search.png");
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128};

QString IconFile(int size) {
    return QStringLiteral(":/icons/app-%1.png").arg(size);
}

// Every picture the window shows from the start, in the order the window takes them.
QStringList StartPictures() {
    QStringList files = LauncherMenu::ImageFiles();
    files << kBannerFile << kQrCodeFile << kSearchButtonFile;
    files << ImageFiles(QStringLiteral("tree"), kTreeImageCount);
    files << ImageFiles(QStringLiteral("status"), kStatusImageCount);
    for (const int size : kIconSizes) files << IconFile(size);
    return files;
}

// The window's background, with the banner's colour carried on past the QR code to the edge.
class Canvas : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xee, 0xf3, 0xf6));
        p.fillRect(QRect(0, 0, width(), MainWindowStrips{}.banner), QColor(0x1d, 0x5f, 0x7a));
    }
};

QLabel* TitleLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

void ShowInformation(QWidget* parent, const QString& text, const QString& title) {
    msg::Show(parent, text, title, msg::Icon::Information);
}

const QString kAboutText = QStringLiteral(
    "1. 本程序旨在为造价人员提供一些方便快捷的辅助计算功能和常用的数据查询功能；\r\n\r\n"
    "2. 本程序的各项计算结果仅供参考，并不代表权威和精确的数据。\r\n\r\n"
    "3. 请自行测试各项数据的准确性，如发现错误，请联系制作者进行修正和完善。");

// Note the ASCII comma after 免费 in the first line: it is the statement as published.
const QString kStatementText = QStringLiteral(
    "1. 本程序完全免费,任何人不得利用本程序从事商业活动；\r\n"
    "2. 本程序不含任何木马和病毒，但可能会被杀毒软件误报；\r\n"
    "3. 本程序的各项计算数据仅供参考，并不代表权威和精确的数据；\r\n"
    "4. 请自行验证本程序各项数据的准确性；\r\n"
    "5. 制作者不对任何因本程序可能出现的计算偏差和错误所造成的后果进行负责；\r\n"
    "6. 未经许可，任何人不得篡改本程序；\r\n"
    "7. 本程序版权归制作者所有，保留一切权利。");

// Calm blues and teals; the tips are pale balloons with rounded corners. Where the keyboard is
// shows in amber: a folder's button, the search button, and the work area's frame while the
// home page has the focus (the launcher's list rings its current item in the same colour).
QString StyleSheet() {
    return QStringLiteral(R"(
#MainCanvas { background: #eef3f6; }
#BannerCaption { color: #ffffff; font-weight: bold; background: transparent; }
#CalculationAreaLabel, #ResourceAreaLabel {
    color: #ffffff; font-weight: bold; padding-left: 10px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3a8fb0, stop:1 #22708f);
    border-bottom: 1px solid #1b5a73;
}
#WorkArea { background: #ffffff; border: 1px solid #a9c2d0; }
#WorkArea[pageFocus="true"] { border: 2px solid #e39b2d; }
#LauncherMenu { background: #f6fafc; }
#LauncherMenu::tab {
    color: #17435a; font-weight: bold; border: 1px solid #a9c2d0; border-radius: 2px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4fafc, stop:1 #d5e7ef);
}
#LauncherMenu::tab:selected { color: #ffffff; background: #2b7f9e; }
#LauncherMenu::tab:focus { border: 2px solid #e39b2d; }
#LauncherMenu QListWidget { background: #f6fafc; color: #1f3b4d; }
#ResourceSearchBox {
    border: 1px solid #a9c2d0; padding-left: 2px; color: #5a6e7a; background: #ffffff; font-size: 11px;
}
#ResourceSearchButton { border: none; padding: 0; }
#ResourceSearchButton:focus { border: 2px solid #e39b2d; border-radius: 4px; }
#ResourceTabs::pane { border: 1px solid #a9c2d0; background: #ffffff; }
#ResourceTabs QTabBar::tab {
    padding: 3px 2px; font-size: 12px; color: #17435a; border: 1px solid #a9c2d0; border-bottom: none;
    background: #e2eef4;
}
#ResourceTabs QTabBar::tab:selected { background: #ffffff; font-weight: bold; }
QTreeWidget { border: none; background: #ffffff; color: #1f3b4d; }
#StatusBar { background: #dde9ef; border-top: 1px solid #a9c2d0; }
#StatusBar QFrame { border-right: 1px solid #b8cdd8; }
#StatusBar QLabel { color: #1f3b4d; border: none; font-size: 11px; }
QMenuBar { background: #f4f8fa; border-bottom: 1px solid #c9d9e2; }
QMenuBar::item:selected { background: #cfe4ee; }
QToolTip {
    color: #17435a; background: #fffbe8; border: 1px solid #d8b54a; border-radius: 6px;
    padding: 4px 8px;
}
)");
}

// The window's icon in the sizes title bars, task bars and switchers ask for, each drawn at its
// size. The desktop shortcut's large picture is not decoded at every start for it.
QIcon WindowIcon(PicturePreload& pictures) {
    QIcon icon;
    for (const int size : kIconSizes) icon.addPixmap(pictures.Take(IconFile(size)));
    return icon;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    RegisterPictures();
    // Decoded on a thread of their own meanwhile. Most are taken only after the web view has been
    // made: making it keeps the window's thread waiting for the web engine, and the pictures are
    // decoded in that time.
    PicturePreload pictures(StartPictures());
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QString::fromUtf16(kProductName));
    setMinimumWidth(kMainWindowMinimumWidth);
    setStyleSheet(StyleSheet());
    BuildControls(pictures);
    setWindowIcon(WindowIcon(pictures));
    BuildMenus();
    move(50, 50);
    resize(kMainWindowDesignWidth, ClientHeight(kMainWindowDesignHeight));
    SetCaptionAndTips();
    ApplyLayout();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildControls(PicturePreload& pictures) {
    auto* canvas = new Canvas(this);
    canvas->setObjectName(QStringLiteral("MainCanvas"));
    canvas_ = canvas;
    setCentralWidget(canvas_);
    canvas_->installEventFilter(this);

    banner_ = new QLabel(canvas_);
    banner_->setObjectName(QStringLiteral("BannerPicture"));
    banner_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    banner_->installEventFilter(this);

    qrCode_ = new QLabel(canvas_);
    qrCode_->setObjectName(QStringLiteral("QrCodePicture"));
    qrCode_->setAlignment(Qt::AlignCenter);

    bannerLabel_ = new QLabel(QStringLiteral("辅助计算功能"), canvas_);
    bannerLabel_->setObjectName(QStringLiteral("BannerCaption"));
    bannerLabel_->setGeometry(0, 25, 120, 25);
    bannerLabel_->setAlignment(Qt::AlignCenter);
    bannerLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);

    calcLabel_ =
        TitleLabel(QStringLiteral("辅助计算区"), QStringLiteral("CalculationAreaLabel"), canvas_);
    resourceLabel_ =
        TitleLabel(QStringLiteral("资源下载区"), QStringLiteral("ResourceAreaLabel"), canvas_);

    launcher_ = new LauncherMenu(pictures.Take(LauncherMenu::ImageFiles()), canvas_);
    // The keyboard starts in the open folder, on its items, not on the folder's button.
    launcher_->widget(launcher_->currentIndex())->setFocus();

    workArea_ = new QFrame(canvas_);
    workArea_->setObjectName(QStringLiteral("WorkArea"));
    workArea_->setFrameShape(QFrame::StyledPanel);

    browser_ = CreateHomeBrowser(workArea_);
    browser_->move(30, 30);
    browser_->Navigate(settings::Value(settings::Key::HomePage));
    // A page draws no mark of its own when it takes the keyboard focus, and a page that could not
    // load reacts to no key: the work area's frame shows where the focus is meanwhile.
    // (The focus also moves while the window is being destroyed: the frame and the browser are
    // held here, not the window.)
    connect(qApp, &QApplication::focusChanged, workArea_,
            [area = workArea_, browser = QPointer<QWidget>(browser_)](QWidget*, QWidget* now) {
                const bool onPage =
                    browser && now && (now == browser || browser->isAncestorOf(now));
                if (area->property("pageFocus").toBool() == onPage) return;
                area->setProperty("pageFocus", onPage);
                area->style()->unpolish(area);
                area->style()->polish(area);
                area->update();
            });

    banner_->setPixmap(pictures.Take(kBannerFile));
    qrCode_->setPixmap(pictures.Take(kQrCodeFile));

    ResourcePictures resourcePictures;
    resourcePictures.searchButton = QIcon(pictures.Take(kSearchButtonFile));
    for (const QPixmap& image : pictures.Take(ImageFiles(QStringLiteral("tree"), kTreeImageCount)))
        resourcePictures.tree.append(QIcon(image));
    resources_ = new ResourceArea(resourcePictures, canvas_);
    connect(resources_, &ResourceArea::StatusTextChanged, this, &MainWindow::SetStatusText);
    connect(resources_, &ResourceArea::StatusImageChanged, this, &MainWindow::SetStatusImage);
    connect(resources_, &ResourceArea::LinkChosen, this, &MainWindow::OpenLink);
    connect(browser_, &HomeBrowser::LoadEnded, resources_, &ResourceArea::ReadOtherCatalogues);

    statusBar_ = new StatusBar(
        pictures.Take(ImageFiles(QStringLiteral("status"), kStatusImageCount)), canvas_);

    bannerLabel_->raise();
}

void MainWindow::BuildMenus() {
    QMenuBar* bar = menuBar();

    QMenu* home = bar->addMenu(QStringLiteral("首页"));
    connect(home->addAction(QStringLiteral("打开")), &QAction::triggered, this,
            &MainWindow::HomePageRequested);
    connect(home->addAction(QStringLiteral("刷新")), &QAction::triggered, this,
            &MainWindow::RefreshHomePage);

    QMenu* about = bar->addMenu(QStringLiteral("关于"));
    connect(about->addAction(QStringLiteral("关于")), &QAction::triggered, this,
            [this] { ShowInformation(this, kAboutText, QStringLiteral("关于：")); });
    connect(about->addAction(QStringLiteral("声明")), &QAction::triggered, this,
            [this] { ShowInformation(this, kStatementText, QStringLiteral("声明：")); });
    connect(about->addAction(QStringLiteral("版本")), &QAction::triggered, this, [this] {
        ShowInformation(this,
                        QStringLiteral("当前版本为：z") + num::Plain(kProgramVersion) +
                            QStringLiteral("\r\n（2023年5月30日）"),
                        QStringLiteral("版本信息："));
    });

    QMenu* contact = bar->addMenu(QStringLiteral("联系"));
    connect(contact->addAction(QStringLiteral("QQ群：102030405")), &QAction::triggered, this,
            [this] { OpenLink(settings::Value(settings::Key::ContactGroupPage)); });
    connect(contact->addAction(QStringLiteral("微信公众号：筑算伴(kelvo01)")), &QAction::triggered,
            this, [this] {
                ShowInformation(
                    this, QStringLiteral("请用手机微信\r\n扫一扫右上角的二维码\r\n进行关注！"),
                    QStringLiteral("欢迎关注："));
            });

    // Kept for the day sponsorship opens; hidden and disabled until then.
    QMenu* sponsor = bar->addMenu(QStringLiteral("赞助"));
    connect(sponsor->addAction(QStringLiteral("免费赞助")), &QAction::triggered, this,
            &MainWindow::CloseAllPanelsRequested);
    sponsor->menuAction()->setVisible(false);
    sponsor->menuAction()->setEnabled(false);

    // The resource trees' pop-up menu; only ever shown at the mouse pointer.
    bar->addMenu(resources_->Menu())->setVisible(false);
}

void MainWindow::SetCaptionAndTips() {
    setWindowTitle(QString::fromUtf16(kProductName) + QStringLiteral("  z") +
                   num::Plain(kProgramVersion));
    SetStatusText(kAccountPart, PublicAccountLine());
    banner_->setToolTip(QStringLiteral("双击此处快捷加群！"));
    qrCode_->setToolTip(QStringLiteral("微信扫一扫，关注公众号！"));
}

QString MainWindow::PublicAccountLine() {
    return QStringLiteral("筑算伴[kelvo01]版权所有 欢迎关注");
}

int MainWindow::MenuBarHeight() const {
    return menuBar()->sizeHint().height();
}

int MainWindow::OuterHeight() const {
    return height() - MenuBarHeight() + kMainWindowFrameAllowance;
}

int MainWindow::ClientHeight(int outerHeight) const {
    return outerHeight - kMainWindowFrameAllowance + MenuBarHeight();
}

void MainWindow::ApplyLayout() {
    const MainWindowGeometry g = LayOutMainWindow(width(), OuterHeight());
    if (g.windowWidth != width()) {
        resize(g.windowWidth, height());  // lays out again from the new size
        return;
    }
    banner_->setGeometry(g.banner);
    qrCode_->setGeometry(g.qrCode);
    calcLabel_->setGeometry(g.calcLabel);
    launcher_->setGeometry(g.launcher);
    workArea_->setGeometry(g.workArea);
    resourceLabel_->setGeometry(g.resourceLabel);
    resources_->Place(g.searchBox, g.searchButton, g.tabs, g.tree);
    browser_->setGeometry(g.homeBrowser);
    const int statusHeight = MainWindowStrips{}.statusBar;
    statusBar_->setGeometry(0, std::max(0, height() - MenuBarHeight() - statusHeight),
                            g.statusBarWidth, statusHeight);
    statusBar_->SetPartWidths(g.statusParts[0], g.statusParts[1], g.statusParts[2]);
    for (EmbeddedPanel* panel :
         workArea_->findChildren<EmbeddedPanel*>(Qt::FindDirectChildrenOnly)) {
        panel->FollowWorkArea();
    }
}

void MainWindow::RefreshHomePage() {
    if (!browser_->isHidden()) {
        browser_->Refresh();
    } else {
        ShowInformation(this, QStringLiteral("请先打开首页，再进行刷新操作！\r\n"),
                        QStringLiteral("提示："));
    }
}

QWidget* MainWindow::WorkArea() const {
    return workArea_;
}
HomeBrowser* MainWindow::Browser() const {
    return browser_;
}
LauncherMenu* MainWindow::Launcher() const {
    return launcher_;
}
ResourceArea* MainWindow::Resources() const {
    return resources_;
}

void MainWindow::SetStatusText(int part, const QString& text) {
    statusBar_->SetText(part, text);
}
void MainWindow::SetStatusImage(int part, int image) {
    statusBar_->SetImage(part, image);
}
QString MainWindow::StatusText(int part) const {
    return statusBar_->Text(part);
}
int MainWindow::StatusImage(int part) const {
    return statusBar_->Image(part);
}

void MainWindow::OpenLink(const QString& url) {
    // Only web addresses reach the default browser: a link that names a local file or another
    // scheme would otherwise be run by the desktop's open verb.
    const QString address = web::Address(url);
    if (!address.isEmpty()) shell::OpenLinkOrSay(this, address);
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        if (!activatedOnce_) {
            activatedOnce_ = true;
            emit FirstActivated();
        }
        emit Activated();
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == banner_ && event->type() == QEvent::MouseButtonDblClick) {
        OpenLink(settings::Value(settings::Key::ContactGroupPage));
        return true;
    }
    if (watched == canvas_ && event->type() == QEvent::Resize) ApplyLayout();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ApplyLayout();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!closingDone_) {
        closingDone_ = true;
        emit Closing();
    }
    QMainWindow::closeEvent(event);
}
