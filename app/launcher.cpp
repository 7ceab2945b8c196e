#include "launcher.h"

#include <QDialog>
#include <QFileInfo>
#include <QScopedPointer>

#include "app/launcher_items.h"
#include "app/stored_page.h"
#include "platform/embedded_panel.h"
#include "platform/home_browser.h"
#include "platform/install_folder.h"
#include "platform/install_paths.h"
#include "platform/message_box.h"
#include "platform/online_test.h"
#include "platform/settings.h"
#include "platform/shell.h"

using launcher::Click;
using launcher::Item;
using launcher::StatusAt;
using panels::PanelId;
using settings::Key;

namespace {

QString& HomePageUrlText() {
    static QString url;
    return url;
}

// The row a click on `text` runs (texts are distinct, so at most one); nullptr: none.
const Item* ItemWithText(const QString& text) {
    for (const Item& item : launcher::Items()) {
        if (item.click != Click::Nothing && text == QString::fromUtf16(item.text)) return &item;
    }
    return nullptr;
}

// Puts the controls of `panel` in the window's Tab order where the work area is: after the control
// before it (the launcher's), not after the rest of the window where a new control goes. Their
// own order stays.
void TabIntoPanel(QWidget* workArea, QWidget* panel) {
    QWidget* before = workArea->previousInFocusChain();
    while (before != workArea &&
           (workArea->isAncestorOf(before) || !(before->focusPolicy() & Qt::TabFocus)))
        before = before->previousInFocusChain();
    if (before == workArea) return;
    QList<QWidget*> controls;
    QWidget* window = workArea->window();
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (panel->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) controls << w;
    }
    for (QWidget* control : controls) {
        QWidget::setTabOrder(before, control);
        before = control;
    }
}

}  // namespace

QString HomePageUrl() {
    return HomePageUrlText();
}

void SetHomePageUrl(const QString& url) {
    HomePageUrlText() = url;
}

Launcher::Launcher(std::unique_ptr<LauncherHost> host, QObject* parent)
    : QObject(parent),
      host_(std::move(host)),
      workArea_(host_->WorkArea()),
      probe_(new online::Probe(this)) {}

Launcher::~Launcher() = default;

void Launcher::SetServerPageRule(ServerPageRule rule) {
    serverPageRule_ = std::move(rule);
}

QWidget* Launcher::OpenPanel() const {
    if (!workArea_) return nullptr;
    const auto open = workArea_->findChildren<EmbeddedPanel*>(Qt::FindDirectChildrenOnly);
    return open.isEmpty() ? nullptr : open.first();
}

bool Launcher::WaitingForOnlineTest() const {
    return probe_->Waiting();
}

void Launcher::OnLauncherItemClicked(const QString& text, int value) {
    // Whatever an earlier click still waits for is no longer wanted.
    probe_->Cancel();
    const Item* item = ItemWithText(text);
    // Design-time items carry 0 and no server element: they never take the server's road.
    const bool serverRoad = serverPageRule_ && value >= 1;
    const bool table = item && item->click == Click::Table;
    if (!serverRoad && !table) {
        if (item) Run(*item, text, false);
        return;
    }
    // A table closes what is open at once, before its test: nothing the user types while the
    // answer is awaited goes into a panel that is about to go.
    if (table) CloseAllPanels();
    probe_->Ask([this, text, value](bool online) { Answered(text, value, online); });
}

void Launcher::Answered(const QString& text, int value, bool online) {
    if (serverPageRule_ && value >= 1 && serverPageRule_(text, value, online)) return;
    // One click, one test: a server item that goes on to a table uses the same answer.
    if (const Item* item = ItemWithText(text)) Run(*item, text, online);
}

void Launcher::Run(const Item& item, const QString& text, bool online) {
    const QString status = item.status ? QString::fromUtf16(item.status) : text;
    switch (item.click) {
        case Click::Panel:
            OpenEmbedded(item, status);
            break;
        case Click::ModalPanel:
            RunModal(item, status);
            break;
        case Click::StoredPage:
            ShowStoredPage(item, status);
            break;
        case Click::Table:
            if (online) {
                ShowArticle(item, status);
            } else {
                OpenEmbedded(item, status);
            }
            break;
        case Click::Article:
            ShowArticle(item, status);
            break;
        case Click::Calculator:
        case Click::Handbook:
            StartOutsideProgram(item, text);
            break;
        case Click::Nothing:
            break;
    }
}

bool Launcher::OpenEmbedded(const Item& item, const QString& status) {
    const PanelId id = *item.panel;
    const panels::PanelFactory make = launcher::FactoryOf(id);
    if (!make || !workArea_) return false;  // not built yet: the item does nothing
    CloseAllPanels();
    if (item.statusAt == StatusAt::Before) SetActivity(status);
    QWidget* panel = make(workArea_);
    panel->setObjectName(panels::PanelName(id));
    panel->show();
    TabIntoPanel(workArea_, panel);
    if (item.statusAt == StatusAt::After) SetActivity(status);
    return true;
}

bool Launcher::RunModal(const Item& item, const QString& status) {
    const PanelId id = *item.panel;
    const panels::PanelFactory make = launcher::FactoryOf(id);
    if (!make || !workArea_) return false;
    CloseAllPanels();
    if (item.statusAt == StatusAt::Before) SetActivity(status);
    QScopedPointer<QWidget> window(make(workArea_->window()));
    window->setObjectName(panels::PanelName(id));
    if (auto* dialog = qobject_cast<QDialog*>(window.data())) dialog->exec();
    // The main window takes the keyboard back: a desktop without a window manager leaves no
    // window active once the panel has closed, and the keys would then go on where no focus shows.
    if (workArea_) workArea_->window()->activateWindow();
    if (item.statusAt == StatusAt::After) SetActivity(status);
    // The modal panel asks for the home page when it has closed.
    window.reset();
    ShowHomePage();
    return true;
}

void Launcher::ShowStoredPage(const Item& item, const QString& status) {
    const QString path = stored_page::Path();
    // A page that cannot be written is pointed at all the same; the browser reports it missing.
    stored_page::WriteWhenMissing(path);
    ShowPageWithStatus(path, status, item.statusAt == StatusAt::Before);
}

void Launcher::ShowArticle(const Item& item, const QString& status) {
    ShowPageWithStatus(settings::Value(*item.article), status, item.statusAt == StatusAt::Before);
}

void Launcher::StartOutsideProgram(const Item& item, const QString& text) {
    const bool calculator = item.click == Click::Calculator;
    QString program;
    if (calculator) {
        program = shell::Get().FindProgram(settings::Value(Key::CalculatorProgram));
    } else {
        const QString handbook = paths::InInstallDir(QString::fromUtf16(install::kHandbookFile));
        if (QFileInfo(handbook).isFile()) program = handbook;
    }
    if (!program.isEmpty()) {
        if (calculator) {
            shell::Get().StartProgram(program, {});
        } else {
            shell::OpenPathOrSay(workArea_ ? workArea_->window() : nullptr, program);
        }
        ShowHomePage();
        SetActivity(text);
        return;
    }
    QWidget* parent = workArea_ ? workArea_->window() : nullptr;
    const QString title = QStringLiteral("提示：");
    // The calculator is the desktop's, looked up by the name the settings give it: the message
    // names that program, which is what the user has to install or set.
    const QString question =
        calculator ? QStringLiteral("计算器不存在：找不到程序“%1”（设置 %2），是否重新下载？")
                         .arg(settings::Value(Key::CalculatorProgram),
                              settings::Name(Key::CalculatorProgram))
                   : QStringLiteral("五金手册不存在，可能被您或杀毒软件误删，是否重新下载？");
    if (!msg::Ask(parent, question, title, msg::Icon::Question)) return;
    host_->OpenLink(settings::Value(calculator ? Key::CalculatorDownload : Key::HandbookDownload));
    const QString advice =
        calculator
            ? QStringLiteral(
                  "请安装下载后的计算器，或在设置 %1 中填写它的程序名或路径，然后再次"
                  "点击“计算器”即可！")
                  .arg(settings::Name(Key::CalculatorProgram))
            : QStringLiteral(
                  "请将下载后的五金手册与本程序放在同个文件夹中，然后退出并重启本程序即可！");
    msg::Show(parent, advice, title, msg::Icon::Information);
}

void Launcher::CloseAllPanels() {
    if (HomeBrowser* browser = host_->Browser()) browser->hide();
    if (!workArea_) return;
    for (PanelId id : panels::EmbeddedPanels()) {
        const auto found = workArea_->findChildren<EmbeddedPanel*>(panels::PanelName(id),
                                                                   Qt::FindDirectChildrenOnly);
        qDeleteAll(found);
    }
    // Whatever else was embedded goes too: at most one panel shares the work area.
    qDeleteAll(workArea_->findChildren<EmbeddedPanel*>(Qt::FindDirectChildrenOnly));
}

void Launcher::ShowHomePage() {
    const QString url = HomePageUrl();
    ShowPage(url.isEmpty() ? settings::Value(Key::HomePage) : url, QStringLiteral("首页"));
}

void Launcher::ShowPage(const QString& address, const QString& status) {
    ShowPageWithStatus(address, status, false);
}

void Launcher::ShowPageWithStatus(const QString& address, const QString& status, bool statusFirst) {
    CloseAllPanels();
    if (statusFirst) SetActivity(status);
    if (HomeBrowser* browser = host_->Browser()) {
        browser->Navigate(address);
        browser->show();
    }
    if (!statusFirst) SetActivity(status);
}

void Launcher::SetActivity(const QString& text) {
    host_->SetStatusImage(kActivityPart, kActivityImage);
    host_->SetStatusText(kActivityPart, text);
}
