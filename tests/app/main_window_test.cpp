/*
 * Drives the real main window through its menus, mouse, keyboard, resizing and closing, and checks
 * what the user would see or be told. Most tests get their window from NewWindow, which wires it
 * as the program does, then trigger an action and read the outcome from the window or from two
 * recorders that take the place of message boxes and of opening links. The home browser is a
 * recording one as well, so no page is loaded. Data, settings and desktop folders are redirected
 * to temporary ones before the first window is made, and the tests share those folders, so a test
 * that needs a clean state has to restore it itself.
 */
#include "app/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

#include "app/launcher_menu.h"
#include "app/main_window_layout.h"
#include "app/panel_catalogue.h"
#include "app/program.h"
#include "client/resource_catalogue.h"
#include "platform/cached_text_cipher.h"
#include "platform/desktop_shortcut.h"
#include "platform/embedded_panel.h"
#include "platform/gbk.h"
#include "platform/home_browser.h"
#include "platform/install_paths.h"
#include "platform/message_box.h"
#include "platform/panel_place.h"
#include "platform/settings.h"
#include "platform/shell.h"

namespace {

// A panel that remembers the size it last laid out its controls for.
class ProbePanel : public EmbeddedPanel {
public:
    using EmbeddedPanel::EmbeddedPanel;
    // Compared with size() to show that a resize also reached LayOutControls; it is an invalid
    // QSize until that has been called.
    QSize laidOut;

protected:
    void LayOutControls(int w, int h) override { laidOut = QSize(w, h); }
};

// Matches both texts exactly and looks one level deep. Visibility plays no part, so items of the
// hidden menus are found too. With no match it returns nullptr, which the callers that trigger the
// result directly do not expect: a renamed item ends those tests in a crash, not in a failed
// comparison.
QAction* MenuItem(QMainWindow& window, const QString& menu, const QString& item) {
    for (QAction* top : window.menuBar()->actions()) {
        if (top->text() != menu || !top->menu()) continue;
        for (QAction* action : top->menu()->actions()) {
            if (action->text() == item) return action;
        }
    }
    return nullptr;
}

// A control of the window by its objectName.
template <class Control>
Control* Named(QWidget& window, const char* name) {
    // Searches all descendants, not just direct children, and yields nullptr when the name is
    // absent or belongs to another type of control.
    return window.findChild<Control*>(QString::fromLatin1(name));
}

// The cast holds because initTestCase installs a factory that makes this type; with another
// browser it gives nullptr.
RecordingHomeBrowser* Recording(MainWindow& window) {
    return dynamic_cast<RecordingHomeBrowser*>(window.Browser());
}

// A control as a reader of a failed test knows it: its name, a button's text with it.
QString Described(const QWidget* control) {
    // Controls without a name fall back to their class name. A button gets its text appended,
    // because names can repeat: the launcher's folder buttons are told apart as
    // "qt_toolbox_toolboxbutton 常用数据" and "qt_toolbox_toolboxbutton 其它".
    QString text = control->objectName();
    if (text.isEmpty()) text = QString::fromLatin1(control->metaObject()->className());
    if (const auto* button = qobject_cast<const QAbstractButton*>(control);
        button && !button->text().isEmpty())
        text += QLatin1Char(' ') + button->text();
    return text;
}

// The part of the window `control` belongs to: its ancestor placed on the window's canvas.
QWidget* AreaOf(QWidget* control, QWidget* canvas) {
    // Climbs until the parent is the canvas, so a control lying directly on the canvas is returned
    // unchanged. For one that is not under the canvas the climb ends at its top-level window.
    while (control->parentWidget() && control->parentWidget() != canvas)
        control = control->parentWidget();
    return control;
}

}  // namespace

// Qt Test runs the private slots in the order declared here, each _data slot feeding the one of
// the same name. init and cleanup run around every data row, so recorded boxes and links never
// carry over, while the three folders last for the whole run.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void namesEveryControl();
    void showsTheInitialState();
    void menuBarHoldsTheMenusInOrder();
    void menuBoxes_data();
    void menuBoxes();
    void refreshNeedsAVisibleHomePage();
    void menuSignals();
    void contactPageOpensFromBannerAndMenu();
    void openLinkTakesOnlyWebAddresses_data();
    void openLinkTakesOnlyWebAddresses();
    void linkNoBrowserCanOpenIsTold();
    void resizeKeepsPanelsThirtyFiveSmaller();
    void narrowAndLowWindows();
    void statusBarPartsAndImages();
    void activationSignals();
    void switchingLauncherFoldersLeavesTheSearchBoxAlone();
    void everyTabStopIsSeenAndShowsTheFocus_data();
    void everyTabStopIsSeenAndShowsTheFocus();
    void homePageLoadStartsTheOtherCatalogueReads();
    void closingIsReportedOnce();
    void creationMakesTheInstallFolders();
    void unwritableInstallFolderIsToldOnce();
    void shortcutQuestionAtClose_data();
    void shortcutQuestionAtClose();
    void shortcutCreatedOnYesIsNotAskedAgain();
    void shortcutMakesTheDesktopFolderAndCarriesTheIcon();

private:
    std::unique_ptr<MainWindow> NewWindow();
    QString ShortcutFile() const;
    QString ExpectedTarget() const;

    QTemporaryDir dataHome_;
    QTemporaryDir configHome_;
    QTemporaryDir desktop_;
    // While these live, boxes and links asked for by the window are noted here and nothing appears
    // on screen. They are made afresh for each test, so the counts compared below start from zero.
    std::unique_ptr<msg::Recorder> boxes_;
    std::unique_ptr<shell::Recorder> shell_;
};

void MainWindowTest::initTestCase() {
    QVERIFY(dataHome_.isValid() && configHome_.isValid() && desktop_.isValid());
    qputenv("XDG_DATA_HOME", dataHome_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", configHome_.path().toUtf8());
    // The desktop folder is taken from this file under XDG_CONFIG_HOME, not from a variable of its
    // own, so the test writes one that names its temporary folder.
    QFile dirs(configHome_.filePath(QStringLiteral("user-dirs.dirs")));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DESKTOP_DIR=\"" + desktop_.path().toUtf8() + "\"\n");
    dirs.close();
    // Proves the redirection before any test can write a shortcut; if it failed, the closing tests
    // would work on the user's own desktop. A failure in initTestCase makes Qt Test skip the test
    // functions.
    QCOMPARE(paths::DesktopDir(), QDir::cleanPath(desktop_.path()));
    SetHomeBrowserFactory([](QWidget* parent) { return new RecordingHomeBrowser(parent); });
}

void MainWindowTest::init() {
    boxes_ = std::make_unique<msg::Recorder>();
    shell_ = std::make_unique<shell::Recorder>();
    // The desktop folder is shared, so a shortcut made by an earlier test or row would change
    // whether the next close asks its question. Removing a file that is not there does no harm.
    QFile::remove(ShortcutFile());
}

void MainWindowTest::cleanup() {
    // Taken down in the reverse order of their making. By now the test's own window is gone, since
    // it was local to the test function.
    shell_.reset();
    boxes_.reset();
}

// The window as the program makes it: wired to the launcher, the (absent) server link and the
// disk.
std::unique_ptr<MainWindow> MainWindowTest::NewWindow() {
    auto window = std::make_unique<MainWindow>();
    WireMainWindow(window.get());
    return window;
}

QString MainWindowTest::ShortcutFile() const {
    return shortcut::FilePath(desktop_.path(), QStringLiteral("筑算伴"));
}

QString MainWindowTest::ExpectedTarget() const {
    // The folder of the running program with a fixed file name, not the name of the running file.
    // The test's own executable is called something else, which the row "another file name" relies
    // on.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/筑算伴");
}

void MainWindowTest::namesEveryControl() {
    auto window = NewWindow();
    const char* names[] = {
        "BannerPicture", "QrCodePicture",     "LauncherMenu",         "WorkArea",
        "HomeBrowser",   "ResourceSearchBox", "ResourceSearchButton", "ResourceTabs",
        "AtlasTree",     "DocumentTree",      "ProgramTree",          "StatusBar",
        "ResourceMenu"};
    for (const char* name : names) {
        QVERIFY2(window->findChild<QObject*>(QString::fromLatin1(name)), name);
    }
    // The launcher's panels are also children of the work area, so page and panels share one
    // parent and one coordinate system.
    QCOMPARE(window->Browser()->parentWidget(), window->WorkArea());
    QCOMPARE(window->Launcher()->objectName(), QStringLiteral("LauncherMenu"));
    QCOMPARE(window->WorkArea()->objectName(), QStringLiteral("WorkArea"));
}

void MainWindowTest::showsTheInitialState() {
    auto window = NewWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("筑算伴  z3.5"));
    // Every size is there, each from a picture drawn at that size rather than scaled.
    const QList<QSize> sizes = window->windowIcon().availableSizes();
    for (const int size : {16, 24, 32, 48, 64, 128}) {
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        // availableSizes alone could not catch a wrong picture filed under a size, so each
        // picture's own dimensions are read as well.
        QImageReader picture(QStringLiteral(":/icons/app-%1.png").arg(size));
        QCOMPARE(picture.size(), QSize(size, size));
    }
    QCOMPARE(window->StatusText(2), MainWindow::PublicAccountLine());
    QVERIFY(MainWindow::PublicAccountLine().contains(QStringLiteral("筑算伴[kelvo01]")));
    // The home page is on show, yet the first part is still empty: its title comes with a request
    // to open a page or panel, not with the making of the window.
    QCOMPARE(window->StatusText(0), QString());
    QCOMPARE(window->StatusText(1), QString());

    // The whole list is compared, so a second visit during start-up fails this as surely as a
    // wrong address.
    QCOMPARE(Recording(*window)->visited, QStringList{settings::Value(settings::Key::HomePage)});
    // isHidden asks for the browser's own flag. The window has not been shown, so isVisible would
    // be false here whatever the state of the browser.
    QVERIFY(!window->Browser()->isHidden());
    QCOMPARE(window->Browser()->pos(), QPoint(30, 30));

    QCOMPARE(Named<QLineEdit>(*window, "ResourceSearchBox")->text(),
             QStringLiteral("请输入要搜索的资源名称"));
    QCOMPARE(Named<QToolButton>(*window, "ResourceSearchButton")->toolTip(),
             QStringLiteral("查找"));
    const QStringList titles = {QStringLiteral("图集下载"), QStringLiteral("资料下载"),
                                QStringLiteral("程序下载")};
    QTreeWidget* trees[] = {Named<QTreeWidget>(*window, "AtlasTree"),
                            Named<QTreeWidget>(*window, "DocumentTree"),
                            Named<QTreeWidget>(*window, "ProgramTree")};
    QCOMPARE(Named<QTabWidget>(*window, "ResourceTabs")->count(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(Named<QTabWidget>(*window, "ResourceTabs")->tabText(i), titles[i]);
        // Without a catalogue each tree holds just its root, a bold item with the same text as its
        // tab.
        QCOMPARE(trees[i]->topLevelItemCount(), 1);
        QCOMPARE(trees[i]->topLevelItem(0)->text(0), titles[i]);
        QVERIFY(trees[i]->topLevelItem(0)->font(0).bold());
        QCOMPARE(trees[i]->toolTip(), QStringLiteral("双击或右键下载"));
    }
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("BannerPicture"))->toolTip(),
             QStringLiteral("双击此处快捷加群！"));
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("QrCodePicture"))->toolTip(),
             QStringLiteral("微信扫一扫，关注公众号！"));
    QVERIFY(!window->findChild<QLabel*>(QStringLiteral("BannerPicture"))->pixmap().isNull());
    QVERIFY(!window->findChild<QLabel*>(QStringLiteral("QrCodePicture"))->pixmap().isNull());

    QStringList labels;
    // These headings are looked for by their text among all labels, so the check holds wherever
    // they are placed.
    for (QLabel* label : window->findChildren<QLabel*>()) labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("辅助计算功能")));
    QVERIFY(labels.contains(QStringLiteral("辅助计算区")));
    QVERIFY(labels.contains(QStringLiteral("资源下载区")));
}

void MainWindowTest::menuBarHoldsTheMenusInOrder() {
    auto window = NewWindow();
    QStringList menus;
    for (QAction* top : window->menuBar()->actions()) menus << top->text();
    QCOMPARE(menus, (QStringList{"首页", "关于", "联系", "赞助", "右键菜单"}));
    const QList<QAction*> tops = window->menuBar()->actions();
    QVERIFY(tops[0]->isVisible() && tops[1]->isVisible() && tops[2]->isVisible());
    // The 赞助 menu is both hidden and disabled, while 右键菜单 is only hidden: it carries the items of
    // the resource trees' context menu and is no entry for the menu bar.
    QVERIFY(!tops[3]->isVisible());
    QVERIFY(!tops[3]->isEnabled());
    QVERIFY(!tops[4]->isVisible());
    QStringList resourceItems;
    for (QAction* action : Named<QMenu>(*window, "ResourceMenu")->actions())
        resourceItems << action->text();
    QCOMPARE(resourceItems, (QStringList{"下载", "全展开", "全收缩"}));
    QVERIFY(MenuItem(*window, "首页", "打开") && MenuItem(*window, "首页", "刷新"));
    QVERIFY(MenuItem(*window, "赞助", "免费赞助"));
}

// Each row names a menu, an item in it, and the exact text and title of the box it brings up. The
// \r\n pairs belong to the expected text, so a plain \n in the program would fail the row.
void MainWindowTest::menuBoxes_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("about")
        << "关于"
        << "关于"
        << "1. 本程序旨在为造价人员提供一些方便快捷的辅助计算功能和常用的数据查询功能；\r\n\r\n"
           "2. 本程序的各项计算结果仅供参考，并不代表权威和精确的数据。\r\n\r\n"
           "3. 请自行测试各项数据的准确性，如发现错误，请联系制作者进行修正和完善。"
        << "关于：";
    QTest::newRow("version") << "关于"
                             << "版本"
                             << "当前版本为：z3.5\r\n（2023年5月30日）"
                             << "版本信息：";
    QTest::newRow("wechat") << "联系"
                            << "微信公众号：筑算伴(kelvo01)"
                            << "请用手机微信\r\n扫一扫右上角的二维码\r\n进行关注！"
                            << "欢迎关注：";
}

void MainWindowTest::menuBoxes() {
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(QString, text);
    QFETCH(QString, title);
    auto window = NewWindow();
    QAction* action = MenuItem(*window, menu, item);
    QVERIFY(action);
    action->trigger();
    QCOMPARE(boxes_->boxes.size(), 1);
    QCOMPARE(boxes_->boxes[0].text, text);
    QCOMPARE(boxes_->boxes[0].title, title);
    QCOMPARE(boxes_->boxes[0].icon, msg::Icon::Information);
    // Tells a box that merely informs from one that asks Yes or No, as the shortcut question at
    // closing does.
    QVERIFY(!boxes_->boxes[0].question);
}

void MainWindowTest::refreshNeedsAVisibleHomePage() {
    auto window = NewWindow();
    QAction* refresh = MenuItem(*window, "首页", "刷新");
    // The window is never shown in this test and the refresh must still work. The program
    // therefore has to go by whether the browser itself was hidden, not by whether it can be seen
    // on screen.
    refresh->trigger();
    QCOMPARE(Recording(*window)->refreshes, 1);
    QVERIFY(boxes_->boxes.isEmpty());

    window->Browser()->hide();
    refresh->trigger();
    // Still 1 from the first refresh: the second attempt was answered with a box and did not reach
    // the browser.
    QCOMPARE(Recording(*window)->refreshes, 1);
    QCOMPARE(boxes_->boxes.size(), 1);
    QCOMPARE(boxes_->boxes[0].text, QStringLiteral("请先打开首页，再进行刷新操作！\r\n"));
    QCOMPARE(boxes_->boxes[0].title, QStringLiteral("提示："));
    QCOMPARE(boxes_->boxes[0].icon, msg::Icon::Information);
}

void MainWindowTest::menuSignals() {
    auto window = NewWindow();
    QSignalSpy home(window.get(), &MainWindow::HomePageRequested);
    QSignalSpy closeAll(window.get(), &MainWindow::CloseAllPanelsRequested);
    MenuItem(*window, "首页", "打开")->trigger();
    QCOMPARE(home.count(), 1);
    // Checked between the two triggers, so a wrong connection of the first item shows up before
    // the second one raises the count.
    QCOMPARE(closeAll.count(), 0);
    // The item sits in a menu that is hidden and disabled, yet it can be triggered:
    // QAction::trigger looks at the action's own enabled state, not at that of the menu above it.
    MenuItem(*window, "赞助", "免费赞助")->trigger();
    QCOMPARE(closeAll.count(), 1);
    QVERIFY(boxes_->boxes.isEmpty());
}

void MainWindowTest::contactPageOpensFromBannerAndMenu() {
    auto window = NewWindow();
    window->show();
    const QString page = settings::Value(settings::Key::ContactGroupPage);
    // Guards the comparisons below. With an empty setting, or one that is no web address, OpenLink
    // would pass nothing on.
    QVERIFY(page.startsWith(QStringLiteral("http")));
    auto* banner = window->findChild<QLabel*>(QStringLiteral("BannerPicture"));
    // The point is given in the banner's own coordinates and lies well inside its 925 by 70
    // pixels. The double click opens the page once, not once per press.
    QTest::mouseDClick(banner, Qt::LeftButton, {}, QPoint(100, 30));
    QCOMPARE(shell_->urls, QStringList{page});
    MenuItem(*window, "联系", "QQ群：102030405")->trigger();
    QCOMPARE(shell_->urls, (QStringList{page, page}));
}

void MainWindowTest::openLinkTakesOnlyWebAddresses_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("https") << "https://example.com/a?b=1"
                           << QStringList{"https://example.com/a?b=1"};
    QTest::newRow("http upper-case scheme")
        << "HTTP://example.com/" << QStringList{"HTTP://example.com/"};
    QTest::newRow("spaces around") << " http://example.com/\r\n"
                                   << QStringList{"http://example.com/"};
    QTest::newRow("local file url") << "file:///etc/passwd" << QStringList{};
    QTest::newRow("bare path") << "/usr/bin/xterm" << QStringList{};
    QTest::newRow("other scheme") << "smb://host/share/setup.exe" << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("no host") << "http://" << QStringList{};
}

void MainWindowTest::openLinkTakesOnlyWebAddresses() {
    QFETCH(QString, url);
    QFETCH(QStringList, opened);
    auto window = NewWindow();
    window->OpenLink(url);
    QCOMPARE(shell_->urls, opened);
}

void MainWindowTest::linkNoBrowserCanOpenIsTold() {
    // The recorder still notes the attempt and then reports failure, so the test can tell a link
    // that was tried in vain from one that was never tried.
    shell_->canOpen = false;
    auto window = NewWindow();
    const QString page = settings::Value(settings::Key::ContactGroupPage);
    MenuItem(*window, "联系", "QQ群：102030405")->trigger();
    QCOMPARE(shell_->urls, QStringList{page});
    QCOMPARE(boxes_->boxes.size(), 1);
    // The box has to give the address itself, so that the user can still copy it into a browser.
    QVERIFY(boxes_->boxes[0].text.endsWith(page));
    QCOMPARE(boxes_->boxes[0].title, QStringLiteral("提示："));
    // An address that is no web address is not offered to anybody, so nothing is told.
    window->OpenLink(QStringLiteral("file:///etc/passwd"));
    QCOMPARE(boxes_->boxes.size(), 1);
}

void MainWindowTest::resizeKeepsPanelsThirtyFiveSmaller() {
    auto window = NewWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Added straight to the work area without the launcher: the window has to size any panel it
    // finds there, not only those it was told about. The work area owns it, so nothing here
    // deletes it.
    auto* panel = new ProbePanel(window->WorkArea());
    panel->show();
    QCOMPARE(window->Launcher()->size(), QSize(168, 476));
    QCOMPARE(window->WorkArea()->size(), QSize(655, 470));
    QCOMPARE(panel->size(), QSize(620, 435));

    // Goes up, then back down to the design size and lower, so growing and shrinking are both
    // covered. For 1400 by 900 the work area is 1400 / 2 + 150 = 850 wide and the panel 815.
    const QSize sizes[] = {{1235, 777}, {1400, 900}, {1010, 650}, {1100, 500}};
    for (const QSize& size : sizes) {
        window->resize(size);
        QCOMPARE(window->size(), size);
        // The layout counts an allowance for caption, menu bar and frame; only the menu bar is
        // inside.
        const int outerHeight =
            size.height() - window->menuBar()->sizeHint().height() + kMainWindowFrameAllowance;
        const QSize area = window->WorkArea()->size();
        // The 180 is what the strips take from the outer height, as in 650 - 180 = 470. 1235 / 2
        // is an integer division here too, giving 617 + 150 = 767.
        QCOMPARE(area, QSize(size.width() / 2 + 150, outerHeight - 180));
        const QSize margin(panel_place::kMargin, panel_place::kMargin);
        QCOMPARE(panel->size(), area - margin);
        QCOMPARE(panel->laidOut, area - margin);
        QCOMPARE(panel->pos(), QPoint(panel_place::kPosition, panel_place::kPosition));
        // The browser keeps 30 pixels free on each side, a panel 35 in all, so the two are sized
        // by separate rules.
        QCOMPARE(window->Browser()->size(), area - QSize(60, 60));
    }
}

void MainWindowTest::narrowAndLowWindows() {
    auto window = NewWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* panel = new ProbePanel(window->WorkArea());
    panel->show();
    // The width springs back to the minimum, and the launcher follows the corrected width: 1010 /
    // 6 = 168, where 800 / 6 would be 133.
    window->resize(800, 650);
    QCOMPARE(window->width(), 1010);
    QCOMPARE(window->Launcher()->width(), 168);

    window->resize(1010, 120);
    // Unlike the width, the height has no lower limit at this size. It is the controls inside that
    // stop at 0 instead of going negative.
    QCOMPARE(window->height(), 120);
    QCOMPARE(window->Launcher()->height(), 0);
    QCOMPARE(window->WorkArea()->height(), 0);
    QCOMPARE(panel->height(), 0);
    QCOMPARE(window->Browser()->height(), 0);
    QCOMPARE(Named<QTabWidget>(*window, "ResourceTabs")->height(), 0);
}

void MainWindowTest::statusBarPartsAndImages() {
    auto window = NewWindow();
    window->SetStatusText(0, QStringLiteral("管道支吊架计算"));
    window->SetStatusImage(0, 4);
    window->SetStatusText(1, QStringLiteral("服务器的消息"));
    window->SetStatusImage(1, 0);
    QCOMPARE(window->StatusText(0), QStringLiteral("管道支吊架计算"));
    QCOMPARE(window->StatusImage(0), 4);
    QCOMPARE(window->StatusText(1), QStringLiteral("服务器的消息"));
    QCOMPARE(window->StatusImage(1), 0);
    // -1 stands for a part without an image. 0 cannot serve for that, being the valid first image
    // set on part 1 just above.
    QCOMPARE(window->StatusImage(2), -1);
    // An index beyond the images clears the one shown before; keeping image 4 would fail the next
    // line.
    window->SetStatusImage(0, 99);
    QCOMPARE(window->StatusImage(0), -1);
    // There are parts 0 to 2. Writing to part 3 must be ignored and reading it must give an empty
    // text, with no access outside the parts.
    window->SetStatusText(3, QStringLiteral("ignored"));
    QCOMPARE(window->StatusText(3), QString());

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QWidget* bar = window->findChild<QWidget*>(QStringLiteral("StatusBar"));
    QCOMPARE(bar->width(), 1010);
    // The three widths, 336 + 490 + 184, make up the full 1010 of the bar.
    QCOMPARE(bar->findChild<QWidget*>(QStringLiteral("StatusPart0"))->width(), 336);
    QCOMPARE(bar->findChild<QWidget*>(QStringLiteral("StatusPart1"))->width(), 490);
    QCOMPARE(bar->findChild<QWidget*>(QStringLiteral("StatusPart2"))->width(), 184);
    // QRect::bottom is top + height - 1, so the bar's last row of pixels is height() - 1 and the
    // launcher's bottom needs + 1 to equal the bar's top.
    QCOMPARE(bar->geometry().bottom(), window->centralWidget()->height() - 1);
    // Launcher and status bar meet: the strips fill the window's height exactly.
    QCOMPARE(window->Launcher()->geometry().bottom() + 1, bar->geometry().top());
}

void MainWindowTest::activationSignals() {
    auto window = NewWindow();
    // Both spies are set before show, since showing the window may already activate it and a later
    // spy would miss that signal.
    QSignalSpy first(window.get(), &MainWindow::FirstActivated);
    QSignalSpy every(window.get(), &MainWindow::Activated);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(first.count(), 1);
    QCOMPARE(every.count(), 1);

    // Another window has to take over first: activating a window that is active already is no
    // change and would send no signal. The counts then part, FirstActivated staying at 1 while
    // Activated goes to 2.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(first.count(), 1);
    QCOMPARE(every.count(), 2);
}

void MainWindowTest::homePageLoadStartsTheOtherCatalogueReads() {
    // Puts a catalogue with a single entry where the program keeps the one for documents. The link
    // in it is enciphered and the whole text GBK-encoded, so reading it back takes both steps in
    // reverse.
    const QString documents = resource::CatalogueFile(resource::kDocuments);
    QVERIFY(QDir().mkpath(QFileInfo(documents).path()));
    QFile file(documents);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(gbk::Encode("{\"data\":[{\"ziyuanmingcheng\":\"电缆选型手册\",\"xiazailianjie\":\"" +
                           EncipherCachedText("https://dl.example.com/d1") + "\"}]}"));
    file.close();
    // Drops what earlier tests' windows may have read. Otherwise the check that nothing is kept
    // yet could fail on an old catalogue, or the wait at the end succeed on one.
    resource::ForgetCatalogues();
    auto window = NewWindow();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Showing and activating the window must not read this catalogue yet; without this check the
    // test could not tell what started the read.
    QVERIFY(!resource::KeptCatalogue(documents));
    // The page's load has ended: the tabs not shown get their catalogues read in the background.
    emit Recording(*window)->LoadEnded();
    // The read runs in the background and finishes at no fixed moment, hence the polling. The
    // count of 1 shows that the entry was parsed and not just that a file was found.
    QTRY_VERIFY(resource::KeptCatalogue(documents));
    QCOMPARE(resource::KeptCatalogue(documents)->Count(), 1);
}

void MainWindowTest::switchingLauncherFoldersLeavesTheSearchBoxAlone() {
    auto window = NewWindow();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* searchBox = Named<QLineEdit>(*window, "ResourceSearchBox");
    // Holds the hint text. Should the focus pass through the search box, the hint could vanish, so
    // the text is compared as well as the focus.
    const QString hint = searchBox->text();
    LauncherMenu* launcher = window->Launcher();
    // The user has clicked an item of the first folder, then opens the others in turn.
    launcher->widget(0)->setFocus();
    QVERIFY(launcher->widget(0)->hasFocus());
    QList<QAbstractButton*> folderButtons;
    for (QAbstractButton* button : launcher->findChildren<QAbstractButton*>()) {
        // The folder buttons are direct children of the launcher; buttons inside a folder's page
        // have another parent and are left out.
        if (button->parentWidget() == launcher) folderButtons << button;
    }
    QCOMPARE(folderButtons.size(), LauncherMenu::kFolderCount);
    // Ends on folder 0, which was open at the start, so each folder is opened once by a click that
    // really changes the page.
    for (int folder : {1, 2, 0}) {
        QTest::mouseClick(folderButtons[folder], Qt::LeftButton);
        QCOMPARE(launcher->currentIndex(), folder);
        QVERIFY(!searchBox->hasFocus());
        QCOMPARE(searchBox->text(), hint);
        // The keyboard stays in the launcher, in the folder now open.
        QCOMPARE(QApplication::focusWidget(), launcher->widget(folder));
    }

    // Focus elsewhere (the search box, typed into) stays there too.
    searchBox->setFocus();
    searchBox->setText(QStringLiteral("16G"));
    QTest::mouseClick(folderButtons[1], Qt::LeftButton);
    // The focus moves into the newly opened folder only if it was in the launcher before. A user
    // typing in the search box keeps both the focus and the "16G".
    QVERIFY(searchBox->hasFocus());
    QCOMPARE(searchBox->text(), QStringLiteral("16G"));
}

// The stops in the order Tab reaches them, beginning with the open folder's list. That folder's
// own button, 便捷计算, comes last: it lies before its list, so the round reaches it just before
// closing. The two rows differ only in the middle, where an open panel's controls replace the home
// browser.
void MainWindowTest::everyTabStopIsSeenAndShowsTheFocus_data() {
    QTest::addColumn<bool>("panel");
    QTest::addColumn<QStringList>("stops");
    const QString folder = QStringLiteral("qt_toolbox_toolboxbutton ");
    const QStringList launcher = {"LauncherFolder0", folder + "常用数据", folder + "其它"};
    const QStringList resources = {"ResourceSearchBox", "ResourceSearchButton",
                                   "qt_tabwidget_tabbar", "AtlasTree", folder + "便捷计算"};
    QTest::newRow("the home page") << false << launcher + QStringList{"HomeBrowser"} + resources;
    QTest::newRow("a panel open") << true
                                  << launcher + QStringList{"PanelInput", "PanelButton 计算"} +
                                         resources;
}

// Tab goes round controls the user sees, each showing that it has the focus: nothing that only
// holds others takes it, every folder of the launcher is reached, and an open panel comes where
// the home page was.
void MainWindowTest::everyTabStopIsSeenAndShowsTheFocus() {
    QFETCH(bool, panel);
    QFETCH(QStringList, stops);
    // The replacement panel holds one input and one button, so the expected stops are known.
    // Neither the panel nor its layout may appear as a stop. It is made before the window so that
    // it outlasts it.
    const panels::ScopedFactory tray(panels::PanelId::TraySupport, [](QWidget* workArea) {
        auto* made = new EmbeddedPanel(workArea);
        auto* column = new QVBoxLayout(made);
        auto* input = new QLineEdit(made);
        input->setObjectName(QStringLiteral("PanelInput"));
        auto* button = new QPushButton(QStringLiteral("计算"), made);
        button->setObjectName(QStringLiteral("PanelButton"));
        column->addWidget(input);
        column->addWidget(button);
        return made;
    });
    auto window = NewWindow();
    // The program's web view takes the focus: so does the browser that stands in for it.
    window->Browser()->setFocusPolicy(Qt::StrongFocus);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QWidget* canvas = window->centralWidget();
    // The keyboard starts in the open folder.
    QWidget* first = window->Launcher()->widget(LauncherMenu::kCalculationFolder);
    QTRY_VERIFY(first->hasFocus());
    if (panel) {
        // Home goes to item 0, Down to item 1, and Return opens it, so the panel is opened without
        // the mouse and without setting the row directly.
        QTest::keyClick(first, Qt::Key_Home);
        QTest::keyClick(first, Qt::Key_Down);
        QTest::keyClick(first, Qt::Key_Return);  // 桥架支吊架
        QVERIFY(window->WorkArea()->findChild<EmbeddedPanel*>());
        // Opening a panel leaves the keyboard in the launcher, so both rows start their round from
        // the same control.
        QVERIFY(first->hasFocus());
    }

    QStringList reached;
    QWidget* stop = first;
    // The limit keeps the test from running forever if Tab never comes back to the first control.
    // In that case 30 names are collected and the final comparison shows where the round went
    // astray.
    for (int presses = 0; presses < 30; ++presses) {
        reached << Described(stop);
        // isVisible is still true for a control clipped away or without any area, so the region
        // that can really be painted must not be empty either.
        QVERIFY2(stop->isVisible() && !stop->visibleRegion().isEmpty(), qPrintable(reached.last()));
        // Its part of the window looks different with the focus and without it.
        const QRect area = AreaOf(stop, canvas)->geometry();
        // Takes the whole area and not just the control, because the focus may be shown around it,
        // for instance by a frame drawn by a parent.
        const QImage focused = canvas->grab(area).toImage();
        stop->clearFocus();
        QVERIFY2(canvas->grab(area).toImage() != focused, qPrintable(reached.last()));
        // The picture without focus needed the focus gone, so it is given back before Tab is
        // pressed; otherwise the round would not continue from this control.
        stop->setFocus(Qt::TabFocusReason);
        QTest::keyClick(stop, Qt::Key_Tab);
        stop = QApplication::focusWidget();
        QVERIFY(stop);
        // Leaves before the first control is added again, so each stop of a complete round is
        // listed once.
        if (stop == first) break;
    }
    QCOMPARE(reached, stops);
}

void MainWindowTest::closingIsReportedOnce() {
    // The window alone, unwired: it reports its closing and does nothing else.
    MainWindow window;
    QSignalSpy closing(&window, &MainWindow::Closing);
    window.show();
    QVERIFY(window.close());
    QCOMPARE(closing.count(), 1);
    // Shown again so that the second close is a real one. The count must stay at 1, or work tied
    // to closing would be done twice.
    window.show();
    window.close();
    QCOMPARE(closing.count(), 1);
    QVERIFY(boxes_->boxes.isEmpty());
    // The question and the shortcut come from the wiring, which this window does not have, so
    // closing it leaves no trace on the desktop.
    QVERIFY(!QFileInfo::exists(ShortcutFile()));
}

void MainWindowTest::creationMakesTheInstallFolders() {
    auto window = NewWindow();
    const QString install = paths::InstallDir();
    // Checked first, so that the folders looked for below are certain to be the temporary ones and
    // not those of an installed program.
    QVERIFY(install.startsWith(QDir::cleanPath(dataHome_.path())));
    for (const char* sub : {"sz", "tfjg", "dlxs", "dlzcj"}) {
        QVERIFY2(QFileInfo(install + u'/' + QLatin1String(sub)).isDir(), sub);
    }
    // Besides the folders, the window's start-up leaves this file in dlxs; isFile fails if a
    // folder of that name was made instead.
    QVERIFY(QFileInfo(install + QStringLiteral("/dlxs/自定义.ini")).isFile());
}

void MainWindowTest::unwritableInstallFolderIsToldOnce() {
    {
        auto window = NewWindow();
        // The counter-check: with a folder that can be written no box appears, so the box further
        // down is due to the blocker alone.
        QVERIFY(boxes_->boxes.isEmpty());
    }
    // A file stands where the install folder belongs: one box names it, and the program goes on.
    QTemporaryDir other;
    QVERIFY(other.isValid());
    qputenv("XDG_DATA_HOME", other.path().toUtf8());
    // The path is asked for after the variable has changed and so lies in the new folder. A plain
    // file there makes creating the folder fail whatever rights the user has, even for root.
    QFile blocker(paths::InstallDir());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    {
        auto window = NewWindow();
        QCOMPARE(boxes_->boxes.size(), 1);
        QVERIFY(boxes_->boxes[0].text.contains(paths::InstallDir()));
        QCOMPARE(boxes_->boxes[0].icon, msg::Icon::Warning);
        window->show();
        QTRY_VERIFY(window->isVisible());
        // Showing the window must not bring the message a second time.
        QCOMPARE(boxes_->boxes.size(), 1);
    }
    // The environment belongs to the whole process, so the tests that follow need their shared
    // data folder back.
    qputenv("XDG_DATA_HOME", dataHome_.path().toUtf8());
}

void MainWindowTest::shortcutQuestionAtClose_data() {
    QTest::addColumn<QString>("existingTarget");  // "" = no shortcut file
    QTest::addColumn<QString>("question");        // "" = no question
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("targetAfter");
    // Only an exact match with this path counts as up to date. A missing shortcut leads to the
    // question about creating one, any other target to the one about updating. After Yes the
    // target is always this path, after No the file stays as it was.
    const QString expected = ExpectedTarget();
    const QString create = QStringLiteral("\r\n是否创建桌面快捷方式，以便下次能快速打开本程序？");
    const QString update = QStringLiteral("\r\n是否更新桌面快捷方式，以便下次能快速打开本程序？");
    QTest::newRow("points at the program") << expected << "" << false << expected;
    QTest::newRow("missing, No") << "" << create << false << "";
    QTest::newRow("missing, Yes") << "" << create << true << expected;
    QTest::newRow("another copy, Yes") << "/opt/other/筑算伴" << update << true << expected;
    QTest::newRow("another copy, No")
        << "/opt/other/筑算伴" << update << false << "/opt/other/筑算伴";
    QTest::newRow("another file name")
        << QCoreApplication::applicationFilePath() << update << true << expected;
    // Paths are compared with regard to letter case, so the same path in capitals is taken for
    // another target. The answer is No, hence the capitals remain in the file.
    QTest::newRow("differs in letter case")
        << expected.toUpper() << update << false << expected.toUpper();
}

void MainWindowTest::shortcutQuestionAtClose() {
    QFETCH(QString, existingTarget);
    QFETCH(QString, question);
    QFETCH(bool, answer);
    QFETCH(QString, targetAfter);
    if (!existingTarget.isEmpty()) {
        // Written with the program's own function, so the file has the form that the check at
        // closing reads. init has already removed the file for rows that want none.
        QVERIFY(
            shortcut::Write(ShortcutFile(), QStringLiteral("筑算伴"), existingTarget, QString()));
    }
    // Queued before the window is closed, since the question comes up inside close() and the
    // recorder has to answer it at once.
    boxes_->answers = {answer};
    auto window = NewWindow();
    window->show();
    QVERIFY(window->close());

    if (question.isEmpty()) {
        QVERIFY(boxes_->boxes.isEmpty());
    } else {
        QCOMPARE(boxes_->boxes.size(), 1);
        QCOMPARE(boxes_->boxes[0].text, question);
        QCOMPARE(boxes_->boxes[0].title, QStringLiteral("提示："));
        QCOMPARE(boxes_->boxes[0].icon, msg::Icon::Question);
        QVERIFY(boxes_->boxes[0].question);
    }
    // For a row without a shortcut the target read is empty, which equals the "" that stands for
    // no file.
    QCOMPARE(shortcut::ReadTarget(ShortcutFile()), targetAfter);
}

void MainWindowTest::shortcutCreatedOnYesIsNotAskedAgain() {
    boxes_->answers = {true};
    {
        auto window = NewWindow();
        window->show();
        window->close();
    }
    QCOMPARE(boxes_->boxes.size(), 1);
    // A second window, as at the next start of the program: it must recognise the shortcut written
    // by the first one. Just one answer was queued and the count stays at 1.
    auto window = NewWindow();
    window->show();
    window->close();
    QCOMPARE(boxes_->boxes.size(), 1);
    // Closing once more (the window is being torn down) asks nothing a second time.
    window->close();
    QCOMPARE(boxes_->boxes.size(), 1);
}

void MainWindowTest::shortcutMakesTheDesktopFolderAndCarriesTheIcon() {
    // A fresh account: the desktop folder the user-dirs settings name does not exist yet.
    QVERIFY(QDir(desktop_.path()).removeRecursively());
    // Removes an icon left by an earlier test, so the one compared below was written by this
    // close.
    QFile::remove(ProgramIconFile());
    boxes_->answers = {true};
    {
        auto window = NewWindow();
        window->show();
        // One Yes has to create the desktop folder, the shortcut in it and the icon file the
        // shortcut points to.
        window->close();
    }
    QCOMPARE(boxes_->boxes.size(), 1);
    QCOMPARE(shortcut::ReadTarget(ShortcutFile()), ExpectedTarget());
    QFile entry(ShortcutFile());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    // Compares whole lines, so a longer path that merely begins with the expected one would not
    // pass.
    QVERIFY(entry.readAll().split('\n').contains("Icon=" + ProgramIconFile().toUtf8()));
    QFile icon(ProgramIconFile());
    QFile picture(QStringLiteral(":/icons/app.png"));
    QVERIFY(icon.open(QIODevice::ReadOnly) && picture.open(QIODevice::ReadOnly));
    const QByteArray kept = icon.readAll();
    // Two empty files would be equal as well, so the comparison with the built-in picture counts
    // only once this holds.
    QVERIFY(!kept.isEmpty());
    QCOMPARE(kept, picture.readAll());
    // The next close asks nothing.
    auto window = NewWindow();
    window->show();
    window->close();
    QCOMPARE(boxes_->boxes.size(), 1);
}

// Makes a QApplication, which the widgets need, and runs the slots. The moc file is included below
// because a class with Q_OBJECT that is defined in a source file needs its generated code in the
// same unit.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
