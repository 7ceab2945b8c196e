// The server road of the whole program in process: the main window made as the program makes
// it (program-wide objects, window, launcher with the server-page rule), the real liborvek and
// its socket layer, and the loopback test server. Boxes, the default browser and the home
// browser are recorded.
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "app/launcher.h"
#include "app/launcher_menu.h"
#include "app/main_window.h"
#include "app/program.h"
#include "client/link_callbacks.h"
#include "client/server_messages.h"
#include "link_fixture.h"
#include "platform/cached_text_cipher.h"
#include "platform/gbk.h"
#include "platform/home_browser.h"
#include "platform/message_box.h"
#include "platform/online_test.h"
#include "platform/shell.h"

using namespace linktest;

namespace {

std::string Gbk(const QString& text) {
    return gbk::Encode(text).toStdString();
}

// Only the version varies, so a difference between two rows of a test can come from nothing else.
QString UpdateInfoOf(const QString& version) {
    return "{\"data\":[{\"banben\":\"" + version +
           "\",\"gglj3\":\"https://dl.example.com/zsb-new.zip\",\"shouye\":\"https://"
           "home.example.com/\","
           "\"zhuangtaitiao\":\"新年快乐\"}]}";
}

// Must run before Start if the start is to find this information in the settings file.
void CacheUpdateInfo(const QString& info) {
    ini::WriteText(paths::SettingsFile(), QString::fromUtf16(server::kUpdateInfoSection),
                   QString::fromUtf16(server::kUpdateInfoKey), EncipherCachedText(info));
}

QStringList Folder1(const MainWindow& window) {
    QStringList items;
    const LauncherMenu* menu = window.Launcher();
    for (int i = 0; i < menu->ItemCount(1); ++i) {
        items << menu->ItemText(1, i) + "=" + QString::number(menu->ItemValue(1, i));
    }
    return items;
}

}  // namespace

// Each test first changes settings or replies as it needs and then calls Start, which builds the
// window. From there the replies arrive through the event loop, so results are polled with a
// bounded wait, and the recorders show what would have reached the user's screen or browser.
class ProgramServerRoadTest : public QObject {
    Q_OBJECT

private slots:
    // The window is not made here, because some tests must still change the host, the port or the
    // cached update information before it starts. The recorders are in place by then, so that no
    // box or browser opens for real.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        server_ = std::make_unique<testserver::TestServer>(kKey);
        QVERIFY(StartStandardServer(*server_, dir_->path()));
        boxes_ = std::make_unique<msg::Recorder>();
        shell_ = std::make_unique<shell::Recorder>();
        online_ = std::make_unique<online::Switch>(true);
        // Every home browser made from now on is a recording one, which is what makes the
        // static_cast of the window's Browser() in the tests valid.
        SetHomeBrowserFactory([](QWidget* parent) { return new RecordingHomeBrowser(parent); });
    }

    // The order matters: the closing step and the window go while the recorders still stand, so a
    // box raised on closing is caught. The global objects follow the window that was wired to
    // them, and the server and the folder go last. A test that failed before Start has no window,
    // hence the check.
    void cleanup() {
        if (window_) {
            OnMainWindowClosing(window_.get());  // the shutdown step, then the shortcut offer
            window_.reset();
        }
        DestroyGlobalObjects();
        SetHomeBrowserFactory({});
        online_.reset();
        shell_.reset();
        boxes_.reset();
        server_.reset();
        dir_.reset();
        qunsetenv("XDG_DATA_HOME");
    }

    void firstStartOfTheDayStoresEveryReply() {
        Start();
        QTRY_COMPARE_WITH_TIMEOUT(window_->StatusText(0), QString("服务器连接成功！"), kWaitMs);
        // Makes sure that five messages are there before they are read by index. The hello comes
        // first, then the requests for the three catalogues and the price list, in a fixed order.
        QVERIFY(server_->WaitForMessages(5, std::chrono::milliseconds(kWaitMs)));
        const auto received = server_->Received();
        QCOMPARE(received[0].header, server::kMsgHello);
        QCOMPARE(received[1].header, server::kMsgProgramCatalogue);
        QCOMPARE(received[2].header, server::kMsgAtlasCatalogue);
        QCOMPARE(received[3].header, server::kMsgDocumentCatalogue);
        QCOMPARE(received[4].header, server::kMsgCablePriceList);

        // The launcher's second folder is rebuilt from the unasked launcher data.
        QTRY_COMPARE_WITH_TIMEOUT(Folder1(*window_),
                                  QStringList({"电缆载流量表=1", "钢材理论重量=2"}), kWaitMs);
        // The same function filled the server in init, so these are the very bytes that were sent,
        // and the files must hold them unchanged.
        const Replies r = StandardReplies();
        QTRY_COMPARE_WITH_TIMEOUT(ReadFile(server::ProgramCatalogueFile()).toStdString(),
                                  r.programs, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(ReadFile(server::AtlasCatalogueFile()).toStdString(), r.atlases,
                                  kWaitMs);
        // The atlas tab, shown since the start without a catalogue, shows the new one at once.
        auto* atlases = window_->findChild<QTreeWidget*>("AtlasTree");
        // Three children because the standard atlas catalogue has three entries; child 2 is the
        // last of them, 图集3, as children count from 0 and names from 1.
        QTRY_COMPARE_WITH_TIMEOUT(atlases->topLevelItem(0)->childCount(), 3, kWaitMs);
        QCOMPARE(atlases->topLevelItem(0)->child(2)->text(0), QString("图集3"));
        // A tab first shown after its catalogue came shows the new entries.
        window_->findChild<QTabWidget*>("ResourceTabs")->setCurrentIndex(2);
        auto* programs = window_->findChild<QTreeWidget*>("ProgramTree");
        QTreeWidgetItem* root = programs->topLevelItem(0);
        QVERIFY(root);
        QCOMPARE(root->childCount(), 4);
        QCOMPARE(root->child(3)->text(0), QString("程序4"));

        // Double click on an entry: its deciphered link goes to the default browser.
        programs->setCurrentItem(root->child(1));
        QCOMPARE(window_->StatusText(0), QString("双击或右键进行下载：程序2"));
        // Item views take mouse events on their viewport, and visualItemRect gives the place in
        // the viewport's coordinates.
        QTest::mouseDClick(programs->viewport(), Qt::LeftButton, {},
                           programs->visualItemRect(root->child(1)).center());
        // The catalogue holds this link enciphered, so finding it in plain text shows that it was
        // deciphered on the way; the list also proves that it was opened just once.
        QCOMPARE(shell_->urls, QStringList({"https://dl.example.com/程序2"}));
    }

    void serverItemShowsItsPageWhenOnline() {
        Start();
        // Two items mean that the server's launcher data has replaced the folder; a click before
        // that would hit a design-time item.
        QTRY_COMPARE_WITH_TIMEOUT(Folder1(*window_).size(), 2, kWaitMs);
        auto* browser = static_cast<RecordingHomeBrowser*>(window_->Browser());
        // Item 0 of folder 1 has the value 1 and so leads to the first entry, the one with a page.
        // The online question is answered later, so the address is polled.
        window_->Launcher()->ClickItem(1, 0);
        QTRY_COMPARE_WITH_TIMEOUT(browser->Address(), QString("https://kb.example.com/a"), kWaitMs);
        QVERIFY(browser->isVisible());
        QCOMPARE(window_->StatusText(0), QString("电缆载流量表"));
        QCOMPARE(window_->StatusImage(0), 4);
    }

    void newerVersionIsOffered_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("offered");
        QTest::newRow("newer") << "3.6" << true;
        QTest::newRow("same") << "3.5" << false;
        QTest::newRow("older") << "3.0" << false;
    }
    void newerVersionIsOffered() {
        QFETCH(QString, version);
        QFETCH(bool, offered);
        const QString info = UpdateInfoOf(version);
        // The cache and the hello reply carry the same information, so the outcome is the same
        // whichever of the two the start reads.
        CacheUpdateInfo(info);
        server_->SetReply(server::kMsgHello, Gbk(info));
        // The recorder answers yes to the offer, which sends the download link to the shell
        // recorder. In the rows without an offer this answer stays unused.
        boxes_->answers = {true};
        Start();
        // The greeting in the second status field is the sign that the update information has been
        // applied; the checks below rely on it and do not wait themselves.
        QTRY_COMPARE_WITH_TIMEOUT(window_->StatusText(1), QString("新年快乐"), kWaitMs);
        QCOMPARE(window_->StatusImage(1), 0);
        QCOMPARE(static_cast<RecordingHomeBrowser*>(window_->Browser())->Address(),
                 QString("https://home.example.com/"));
        QCOMPARE(HomePageUrl(), QString("https://home.example.com/"));
        if (offered) {
            QCOMPARE(boxes_->boxes.size(), 1);
            QCOMPARE(boxes_->boxes[0].text, QString("\r\n发现有新版本，\r\n\r\n是否下载？"));
            QCOMPARE(boxes_->boxes[0].title, QString("更新信息："));
            QVERIFY(boxes_->boxes[0].question);
            QCOMPARE(shell_->urls, QStringList({"https://dl.example.com/zsb-new.zip"}));
        } else {
            QVERIFY(boxes_->boxes.isEmpty());
            QVERIFY(shell_->urls.isEmpty());
        }
    }

    void unreachableServerShowsTheFailure() {
        // A second server is started and stopped just to learn a port on which nobody listens any
        // more.
        testserver::TestServer closed(kKey);
        QVERIFY(closed.Start());
        const int deadPort = closed.Port();
        closed.Stop();
        ini::WriteText(paths::SettingsFile(), QString::fromUtf16(settings::kSection), "ServerPort",
                       QString::number(deadPort));
        Start();
        QTRY_COMPARE_WITH_TIMEOUT(window_->StatusText(0), QString("服务器连接失败，请检查网络！"),
                                  kWaitMs);
        // The fixture's own server is still running, so no connection to it shows that the changed
        // port was used.
        QCOMPARE(server_->Connections(), 0);
    }

    // The port still points at the running server, so the failure comes from the host alone: a
    // host of nothing but blanks counts as empty.
    void emptyHostShowsTheFailureAtOnce() {
        ini::WriteText(paths::SettingsFile(), QString::fromUtf16(settings::kSection), "ServerHost",
                       QString::fromUtf8("　 "));  // full-width and ASCII blanks
        Start();
        QTRY_COMPARE_WITH_TIMEOUT(window_->StatusText(0), QString("服务器连接失败，请检查网络！"),
                                  kWaitMs);
    }

private:
    // The global objects must exist before the window, and the wiring is done before the window is
    // first shown. The activation is sent by hand so that it does not depend on the window system;
    // sendEvent handles it before it returns, so the event may live on the stack.
    void Start() {
        CreateGlobalObjects();
        window_ = std::make_unique<MainWindow>();
        WireMainWindow(window_.get());
        window_->show();
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(window_.get(), &activate);
    }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<testserver::TestServer> server_;
    std::unique_ptr<msg::Recorder> boxes_;
    std::unique_ptr<shell::Recorder> shell_;
    std::unique_ptr<online::Switch> online_;
    // Null until Start. Declared last, so it would also be destroyed first, before the recorders
    // and the server.
    std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(ProgramServerRoadTest)
#include "program_server_road_test.moc"
