#include "launcher.h"

#include <QDialog>
#include <QFileInfo>
#include <QScopedPointer>

#include "app/stored_page.h"
#include "platform/embedded_panel.h"
#include "platform/home_browser.h"
#include "platform/install_paths.h"
#include "platform/message_box.h"
#include "platform/online_test.h"
#include "platform/settings.h"
#include "platform/shell.h"

using panels::PanelId;
using settings::Key;

namespace {

QString& HomePageUrlText() {
    static QString url;
    return url;
}

// The handbook program lives in the install folder; it is opened with the desktop's open verb.
constexpr char16_t kHandbookFile[] = u"广联达五金手册.exe";

}  // namespace

QString HomePageUrl() {
    return HomePageUrlText();
}

void SetHomePageUrl(const QString& url) {
    HomePageUrlText() = url;
}

// One row of the dispatch table.
struct Launcher::Row {
    enum Action {
        Panel,       // close; open the embedded panel
        Modal,       // close; run the modal panel
        StoredPage,  // close; write the stored page when missing and show it
        Table,       // close; online: the web article, offline: the table panel
        Article,     // close; the web article, online or not
        Calculator,  // start the desktop calculator, then the home page
        Handbook,    // open the handbook program, then the home page
    };
    const char16_t* text;
    Action action;
    const char16_t* status;  // nullptr: the item's own text
    PanelId panel;           // Panel, Modal, Table
    Key article;             // Table, Article
};

namespace {

using Row = Launcher::Row;

// The launcher's items in the order they are compared with a clicked item's text.
// clang-format off
const Launcher::Row kDispatchTable[] = {
    {u"管道支吊架",               Row::Panel,      u"管道支吊架计算", PanelId::PipeSupport,           {}},
    {u"桥架支吊架",               Row::Panel,      u"桥架支吊架计算", PanelId::TraySupport,           {}},
    {u"刷油绝热",                 Row::Panel,      u"刷油绝热计算",   PanelId::PaintInsulation,       {}},
    {u"电缆价格系数换算",         Row::Panel,      nullptr,           PanelId::CablePrice,            {}},
    {u"通风空调部件价格计算",     Row::Panel,      nullptr,           PanelId::HvacComponent,         {}},
    {u"基业配电箱箱体价格计算",   Row::StoredPage, nullptr,           {},                             {}},
    {u"非定型井",                 Row::Panel,      u"非定型井计算",   PanelId::NonStandardWell,       {}},
    {u"沟槽土方",                 Row::Panel,      u"沟槽土方计算",   PanelId::TrenchEarthwork,       {}},
    {u"公称直径与几分管对照表",   Row::Table,      nullptr,           PanelId::InchSizeTable,         Key::ArticleInchSize},
    {u"管材公称直径与外径对照表", Row::Table,      nullptr,           PanelId::PipeDiameterTable,     Key::ArticlePipeDiameter},
    {u"管道支吊架最大间距表",     Row::Table,      nullptr,           PanelId::SupportSpacing,        Key::ArticleSupportSpacing},
    {u"钢板风管板材厚度表",       Row::Table,      nullptr,           PanelId::DuctSheetThickness,    Key::ArticleDuctSheet},
    {u"抗震支吊架最大间距表",     Row::Article,    nullptr,           {},                             Key::ArticleSeismicSpacing},
    {u"小写金额转大写",           Row::Modal,      nullptr,           PanelId::AmountInWords,         {}},
    {u"计算器",                   Row::Calculator, nullptr,           {},                             {}},
    {u"五金手册",                 Row::Handbook,   nullptr,           {},                             {}},
    {u"特殊符号",                 Row::Panel,      nullptr,           PanelId::SpecialSymbols,        {}},
    {u"工程延期罚款计算",         Row::Panel,      nullptr,           PanelId::DelayPenalty,          {}},
    {u"前期咨询收费计算",         Row::Panel,      nullptr,           PanelId::ConsultingFee,         {}},
    {u"管道重量及价格换算",       Row::Panel,      nullptr,           PanelId::PipeWeightPrice,       {}},
    {u"电缆残值计算",             Row::Panel,      nullptr,           PanelId::CableResidualValue,    {}},
    {u"深圳工务署电缆战采价计算", Row::Panel,      nullptr,           PanelId::CableProcurementPrice, {}},
};
// clang-format on

}  // namespace

Launcher::Launcher(std::unique_ptr<LauncherHost> host, QObject* parent)
    : QObject(parent), host_(std::move(host)), workArea_(host_->WorkArea()) {}

Launcher::~Launcher() = default;

void Launcher::SetServerPageRule(ServerPageRule rule) {
    serverPageRule_ = std::move(rule);
}

QWidget* Launcher::OpenPanel() const {
    if (!workArea_) return nullptr;
    const auto open = workArea_->findChildren<EmbeddedPanel*>(Qt::FindDirectChildrenOnly);
    return open.isEmpty() ? nullptr : open.first();
}

void Launcher::OnLauncherItemClicked(const QString& text, int value) {
    if (serverPageRule_ && serverPageRule_(text, value)) return;
    for (const Row& row : kDispatchTable) {
        if (text == QString::fromUtf16(row.text)) Run(row, text);
    }
}

void Launcher::Run(const Row& row, const QString& text) {
    const QString status = row.status ? QString::fromUtf16(row.status) : text;
    switch (row.action) {
        case Row::Panel:
            OpenEmbedded(row.panel, status);
            break;
        case Row::Modal:
            RunModal(row.panel, status);
            break;
        case Row::StoredPage:
            ShowStoredPage(status);
            break;
        case Row::Table:
            if (online::IsOnline()) {
                ShowPage(settings::Value(row.article), status);
            } else if (OpenEmbedded(row.panel, QString())) {
                SetActivity(status);
            }
            break;
        case Row::Article:
            ShowPage(settings::Value(row.article), status);
            break;
        case Row::Calculator:
        case Row::Handbook:
            StartOutsideProgram(row, text);
            break;
    }
}

bool Launcher::OpenEmbedded(PanelId id, const QString& status) {
    const panels::PanelFactory make = panels::FactoryOf(id);
    if (!make || !workArea_) return false;  // not built yet: the item does nothing
    CloseAllPanels();
    if (!status.isEmpty()) SetActivity(status);
    QWidget* panel = make(workArea_);
    panel->setObjectName(panels::PanelName(id));
    panel->show();
    return true;
}

bool Launcher::RunModal(PanelId id, const QString& status) {
    const panels::PanelFactory make = panels::FactoryOf(id);
    if (!make || !workArea_) return false;
    CloseAllPanels();
    SetActivity(status);
    QScopedPointer<QWidget> window(make(workArea_->window()));
    window->setObjectName(panels::PanelName(id));
    if (auto* dialog = qobject_cast<QDialog*>(window.data())) dialog->exec();
    // The modal panel asks for the home page when it has closed.
    window.reset();
    ShowHomePage();
    return true;
}

void Launcher::ShowStoredPage(const QString& status) {
    const QString path = stored_page::Path();
    // A page that cannot be written is pointed at all the same; the browser reports it missing.
    stored_page::WriteWhenMissing(path);
    ShowPage(path, status);
}

void Launcher::StartOutsideProgram(const Row& row, const QString& text) {
    const bool calculator = row.action == Row::Calculator;
    QString program;
    if (calculator) {
        program = shell::Get().FindProgram(settings::Value(Key::CalculatorProgram));
    } else {
        const QString handbook = paths::InInstallDir(QString::fromUtf16(kHandbookFile));
        if (QFileInfo(handbook).isFile()) program = handbook;
    }
    if (!program.isEmpty()) {
        if (calculator) {
            shell::Get().StartProgram(program, {});
        } else {
            shell::Get().OpenPath(program);
        }
        ShowHomePage();
        SetActivity(text);
        return;
    }
    QWidget* parent = workArea_ ? workArea_->window() : nullptr;
    const QString title = QStringLiteral("提示：");
    const QString question =
        calculator ? QStringLiteral("计算器不存在，可能被您或杀毒软件误删，是否重新下载？")
                   : QStringLiteral("五金手册不存在，可能被您或杀毒软件误删，是否重新下载？");
    if (!msg::Ask(parent, question, title, msg::Icon::Question)) return;
    host_->OpenLink(settings::Value(calculator ? Key::CalculatorDownload : Key::HandbookDownload));
    const QString advice =
        calculator
            ? QStringLiteral(
                  "请将下载后的计算器与本程序放在同个文件夹中，然后退出并重启本程序即可！")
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
    CloseAllPanels();
    if (HomeBrowser* browser = host_->Browser()) {
        browser->Navigate(address);
        browser->show();
    }
    SetActivity(status);
}

void Launcher::SetActivity(const QString& text) {
    host_->SetStatusImage(kActivityPart, kActivityImage);
    host_->SetStatusText(kActivityPart, text);
}
