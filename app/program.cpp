/*
 * Runs the process from start to exit and ties the main window to its server link, launcher and
 * install folders. StartProgram prepares Qt, creates the link objects, then builds, wires and
 * shows one window and runs the event loop. From there signals drive the work: activation starts
 * the connection, link replies change parts of the window, and Closing leads to
 * OnMainWindowClosing. The ServerLink is held only as a child of the window, so the closing path
 * finds it by search, not through a stored pointer.
 */
#include "program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QStyleFactory>
#include <cfenv>
#include <cstdio>

#include "app/launcher.h"
#include "app/launcher_menu.h"
#include "app/launcher_server_items.h"
#include "app/main_window.h"
#include "client/link_callbacks.h"
#include "client/resource_area.h"
#include "client/server_link.h"
#include "client/update_check.h"
#include "platform/desktop_shortcut.h"
#include "platform/gbk.h"
#include "platform/home_browser.h"
#include "platform/install_folder.h"
#include "platform/install_paths.h"
#include "platform/message_box.h"
#include "platform/product.h"
#include "platform/program_font.h"
#include "platform/qt_texts.h"
#include "platform/start_marks.h"
#include "platform/web_engine_process.h"

namespace {

// Every file and message of the program is GBK; without the converter nothing can be read.
bool CheckGbkConverter() {
    if (gbk::Available()) return true;
    const QString text =
        QStringLiteral("缺少 GBK 文字编码转换器（Qt 需带 ICU 构建），程序无法运行。");
    // The text also goes to standard error, so a start from a terminal leaves the reason there.
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    msg::Show(nullptr, text, QStringLiteral("错误"), msg::Icon::Error);
    return false;
}

// The main window's road to its server: the link's steps and what their replies change.
void AttachServerRoad(MainWindow* window) {
    auto* link = new ServerLink(window);
    QObject::connect(link, &ServerLink::LinkStatusChanged, window, &MainWindow::SetStatusText);
    QObject::connect(link, &ServerLink::ResourceTabActivationRequested, window->Resources(),
                     &ResourceArea::ActivateResourceTab);
    QObject::connect(link, &ServerLink::CatalogueArrived, window->Resources(),
                     &ResourceArea::OnCatalogueStored);
    QObject::connect(link, &ServerLink::LauncherDataArrived, window, [window](const QString& data) {
        FillLauncherMenu(*window->Launcher(), data);
    });
    QObject::connect(link, &ServerLink::WaitEnded, window, [window](const QString& updateInfo) {
        UpdateTarget target;
        target.parent = window;
        target.openLink = [window](const QString& url) { window->OpenLink(url); };
        target.setHomePage = [window](const QString& url) {
            SetHomePageUrl(url);
            window->Browser()->Navigate(url);
        };
        target.showStatus = [window](int part, int image, const QString& text) {
            window->SetStatusImage(part, image);
            window->SetStatusText(part, text);
        };
        ApplyUpdateInfo(updateInfo, kProgramVersion, target);
        // The menu step shares this handler with the update information, so it starts only after
        // ApplyUpdateInfo has returned.
        LauncherMenuStep(*window->Launcher());
    });
    QObject::connect(window, &MainWindow::FirstActivated, link, &ServerLink::ConnectStep);
    QObject::connect(window, &MainWindow::Activated, window,
                     [window] { RefillLauncherFolder(*window->Launcher()); });
    // Comes after the connections, so anything this step emits at once already has its receivers.
    link->CreationStep();
}

// The server-page rule as the first step of every click of the launcher.
void AttachServerPageRule(Launcher* launcher) {
    launcher->SetServerPageRule([launcher](const QString& text, int value, bool online) {
        return ApplyServerPageRule(text, value, online,
                                   [launcher](const QString& page, const QString& status) {
                                       launcher->ShowPage(page, status);
                                   });
    });
}

// The server link's shutdown step, the first step of closing the window.
void ShutdownServerRoad(QWidget* window) {
    // findChild searches the whole child tree and gives null for a window without a link; closing
    // then simply goes on.
    if (auto* link = window->findChild<ServerLink*>()) link->ShutdownStep();
}

}  // namespace

void CreateGlobalObjects() {
    CreateLinkObjects();
}

void DestroyGlobalObjects() {
    DestroyLinkObjects();
}

QString ProgramIconFile() {
    return paths::InstallParent() + QStringLiteral("/icons/hicolor/256x256/apps/") +
           QString::fromUtf16(kProductName) + QStringLiteral(".png");
}

QString KeepProgramIcon() {
    QFile picture(QStringLiteral(":/icons/app.png"));
    if (!picture.open(QIODevice::ReadOnly)) return QString();
    return shortcut::KeepIcon(ProgramIconFile(), picture.readAll());
}

QString ExpectedShortcutTarget(const QString& programDir) {
    return programDir + u'/' + QString::fromUtf16(kProductName);
}

void OfferDesktopShortcut(QWidget* parent, const QString& desktopDir, const QString& programDir) {
    const QString name = QString::fromUtf16(kProductName);
    const QString file = shortcut::FilePath(desktopDir, name);
    const QString target = shortcut::ReadTarget(file);
    const QString expected = ExpectedShortcutTarget(programDir);
    // With the program in /opt/app, a shortcut to /opt/app/筑算伴 ends here without a question. One
    // to /old/筑算伴 brings the update question, and an empty target the create question.
    if (target == expected) return;
    const QString text =
        target.isEmpty() ? QStringLiteral("\r\n是否创建桌面快捷方式，以便下次能快速打开本程序？")
                         : QStringLiteral("\r\n是否更新桌面快捷方式，以便下次能快速打开本程序？");
    if (msg::Ask(parent, text, QStringLiteral("提示："), msg::Icon::Question)) {
        // KeepProgramIcon runs only after a Yes, so a declined offer writes no icon file. Its path
        // may be empty; the shortcut is written all the same.
        shortcut::Write(file, name, expected, KeepProgramIcon());
    }
}

Launcher* WireMainWindow(MainWindow* window) {
    AttachServerRoad(window);
    // The folders are made first because the write check and the handbook's move below both work
    // on the install folder.
    install::CreateFolders(paths::InstallParent(), paths::InstallDir());
    // The program runs on without its folder, but nothing it keeps would be kept: say so once.
    if (const QString folder = install::UnwritableFolder(paths::InstallDir()); !folder.isEmpty()) {
        msg::Show(window,
                  QStringLiteral("无法在文件夹中保存文件：\r\n%1\r\n设置和下载的资料将不会被保存。")
                      .arg(QDir::toNativeSeparators(folder)),
                  QStringLiteral("提示："), msg::Icon::Warning);
    }
    install::MoveHandbook(paths::ProgramDir(), paths::InstallDir());
    // The server road's handlers look up window->Launcher() when a signal arrives, not when they
    // are connected, which is why the launcher can be attached after them.
    Launcher* launcher = AttachLauncher(window);
    AttachServerPageRule(launcher);
    QObject::connect(window, &MainWindow::Closing, window,
                     [window] { OnMainWindowClosing(window); });
    return launcher;
}

void OnMainWindowClosing(QWidget* window) {
    // The link is shut down before the question is asked, so it does not stay up while the user
    // makes up their mind.
    ShutdownServerRoad(window);
    OfferDesktopShortcut(window, paths::DesktopDir(), paths::ProgramDir());
}

int StartProgram(int& argc, char** argv) {
    // Kept ahead of the QApplication constructor, since Qt WebEngine has process-wide setup that
    // must precede the application object.
    webengine::PrepareProcess();
    QApplication app(argc, argv);
    // Message boxes answer 确定, 是 and 否 like the rest of the window.
    qttexts::InstallChinese(app);
    QDir::setCurrent(paths::ProgramDir());
    // Default floating-point environment: round to nearest, every exception masked.
    std::fesetenv(FE_DFL_ENV);
    // The check needs the QApplication for its message box, and comes before the global objects so
    // that this early return leaves none of them to release.
    if (!CheckGbkConverter()) return 1;
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    programfont::Apply();

    CreateGlobalObjects();
    {
        // The enclosing block destroys the window and its child ServerLink before
        // DestroyGlobalObjects runs. Without it the window would live until the function returns
        // and outlast the link objects.
        MainWindow window;
        WireMainWindow(&window);
        startmarks::WatchWhenAsked(&window);
        app.setWindowIcon(window.windowIcon());
        window.show();
        window.activateWindow();  // desktops without a window manager leave it inactive
        app.exec();
    }
    DestroyGlobalObjects();
    return 0;
}
