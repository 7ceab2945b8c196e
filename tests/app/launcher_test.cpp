/*
 * Tests of what a click in the launcher does: which panel, dialog, page or outside program
 * follows, in which order, and with which status text. The tests call the Launcher directly,
 * mostly through OnLauncherItemClicked, and read the outcome from a fake host, a recording browser
 * and the shared event log gEvents. Settings and panel factories are set up once for the run,
 * while window, browser, host and launcher are made anew for each test. gHost must point at the
 * current host before a test panel or dialog is made, because their constructors read its status.
 * Answers of the online test come through online::Switch, so tests that need one either wait for
 * it or hold it back and release it.
 */
#include "app/launcher.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <vector>

#include "app/panel_catalogue.h"
#include "app/stored_page.h"
#include "platform/embedded_panel.h"
#include "platform/home_browser.h"
#include "platform/ini_file.h"
#include "platform/install_folder.h"
#include "platform/install_paths.h"
#include "platform/message_box.h"
#include "platform/online_test.h"
#include "platform/settings.h"
#include "platform/shell.h"

using panels::PanelId;

namespace {

// What happened, in order: panels and dialogs made and destroyed, with the status text that the
// status bar showed when each was made.
QStringList gEvents;

// Stands between the launcher and the window: it hands out the work area and the browser, and
// keeps the status, image and links that the launcher sends so that tests can compare them. It
// owns neither widget; both go with the test's window.
class FakeHost : public LauncherHost {
public:
    FakeHost(QWidget* workArea, HomeBrowser* browser) : workArea_(workArea), browser_(browser) {}
    QWidget* WorkArea() const override { return workArea_; }
    HomeBrowser* Browser() const override { return browser_; }
    void SetStatusText(int part, const QString& text) override {
        // Texts for other parts are dropped, so the log holds the activity part alone and tests
        // can compare it as a whole.
        if (part != Launcher::kActivityPart) return;
        status = text;
        // Shown() is read at the moment of the call, so an entry tells whether the status came
        // before or after the content. A panel item logs "管道支吊架计算 over nothing", as its status is
        // set first; a table offline logs its text "over InchSizeTablePanel", as the panel is
        // already there.
        statusLog.append(QStringLiteral("%1 over %2").arg(text, Shown()));
    }
    void SetStatusImage(int part, int value) override {
        if (part == Launcher::kActivityPart) image = value;
    }
    void OpenLink(const QString& url) override { links.append(url); }

    QString status = QStringLiteral("start");
    int image = -1;
    QStringList links;
    // Each status text with what the work area showed when it was set.
    QStringList statusLog;

private:
    // The open panel, the page in the browser, or "nothing".
    QString Shown() const {
        // A panel is reported ahead of the browser, so an entry that names a page also shows that
        // no panel was left open at that moment.
        const auto panels = workArea_->findChildren<EmbeddedPanel*>(Qt::FindDirectChildrenOnly);
        if (!panels.isEmpty()) return panels.first()->objectName();
        // isVisible() is false while a parent is hidden, so this works only because init() shows
        // the window.
        if (browser_->isVisible()) return browser_->Address();
        return QStringLiteral("nothing");
    }

    QWidget* workArea_;
    HomeBrowser* browser_;
};

// The panel factories are made in initTestCase(), before there is a host, and receive only a
// parent widget. Through this pointer the panels they make find the host of the running test.
// init() sets it and cleanup() clears it.
FakeHost* gHost = nullptr;

// Logs its making and its destruction to gEvents, which lets tests compare the exact order in
// which the old panel goes and the new one comes.
class TestPanel : public EmbeddedPanel {
public:
    // The name goes into the log only; the object name is not set here. Whoever makes the panel
    // has to set it afterwards, as init() does by hand, because Embedded(), Brick() and the
    // "destroy" entry all read the object name.
    TestPanel(QWidget* workArea, const QString& name) : EmbeddedPanel(workArea) {
        // The status at this moment shows the order of steps: "under start" means that the panel
        // was made before the launcher set a status.
        gEvents.append(QStringLiteral("make %1 under %2").arg(name, gHost->status));
    }
    ~TestPanel() override { gEvents.append(QStringLiteral("destroy %1").arg(objectName())); }
    QSize laidOut;

protected:
    void LayOutControls(int w, int h) override { laidOut = QSize(w, h); }
};

// Closes itself, so a click that runs it modally returns without a user.
class TestDialog : public QDialog {
public:
    explicit TestDialog(QWidget* parent) : QDialog(parent) {
        gEvents.append(QStringLiteral("make dialog under %1").arg(gHost->status));
        gEvents.append(QStringLiteral("dialog parent %1").arg(parent->objectName()));
        // The timer fires only once an event loop runs, which for a modal run is the dialog's own
        // loop, so the check sees the dialog as it is shown. accept() then ends that loop; without
        // it the test would hang. With this as the context object, the call is dropped if the
        // dialog is destroyed first.
        QTimer::singleShot(0, this, [this] {
            gEvents.append(isModal() && isVisible() ? QStringLiteral("dialog shown modal")
                                                    : QStringLiteral("dialog not modal"));
            accept();
        });
    }
    ~TestDialog() override { gEvents.append(QStringLiteral("destroy dialog")); }
};

// Returns the bytes as hex, so that a comparison is exact to the byte and a failure prints
// legibly. A file that cannot be opened gives the same result as an empty one.
QString ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().toHex()) : QString();
}

}  // namespace

class LauncherTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dispatchTable_data();
    void dispatchTable();
    void unknownTextDoesNothing();
    void unbuiltPanelDoesNothing();
    void onePanelAtATime();
    void closeAllPanelsInListedOrder();
    void homePage();
    void modalPanelThenHomePage();
    void outsidePrograms_data();
    void outsidePrograms();
    void missingCalculatorNamesTheProgramLookedFor();
    void storedPageWrittenWhenMissing();
    void storedPageExistingFileLeftAlone();
    void storedPageShownWhenItCannotBeWritten();
    void serverPageRuleComesFirst();
    void tableActsWhenTheAnswerComes_data();
    void tableActsWhenTheAnswerComes();
    void laterClickSupersedesAWaitingOne();
    void serverItemWaitsForItsAnswer_data();
    void serverItemWaitsForItsAnswer();

private:
    // The panel that init() opens, or null once it has been destroyed, so tests use it to ask
    // whether the launcher closed what was open.
    QWidget* Brick() const;
    // Names of the panels directly in the work area. Tests compare the whole list, so a second
    // panel left open fails them as well.
    QStringList Embedded() const;

    // home_ and factories_ last for the whole run; window_ and launcher_ last for one test. The
    // raw pointers own nothing: workArea_ and browser_ belong to the window, and host_ belongs to
    // the launcher, so host_ must not be used after launcher_ is reset.
    QTemporaryDir home_;
    std::unique_ptr<QWidget> window_;
    QFrame* workArea_ = nullptr;
    RecordingHomeBrowser* browser_ = nullptr;
    FakeHost* host_ = nullptr;
    std::unique_ptr<Launcher> launcher_;
    std::vector<std::unique_ptr<panels::ScopedFactory>> factories_;
};

void LauncherTest::initTestCase() {
    QVERIFY(home_.isValid());
    // Has to come before the first use of the paths functions, so that the settings file and the
    // install folder fall inside the temporary directory and not in the user's own data.
    qputenv("XDG_DATA_HOME", home_.path().toUtf8());
    // mkpath() also makes the missing parents, so the install folder itself exists before a test
    // writes a file into it.
    QVERIFY(QDir().mkpath(paths::InInstallDir(QStringLiteral("sz"))));
    const QString section = QString::fromUtf16(settings::kSection);
    QVERIFY(ini::WriteText(paths::SettingsFile(), section, QStringLiteral("HomePage"),
                           QStringLiteral("https://home.example/")));
    // One article address is set and the others keep their defaults, so the dispatch table covers
    // both an address from the settings and a default one.
    QVERIFY(ini::WriteText(paths::SettingsFile(), section, QStringLiteral("ArticleInchSize"),
                           QStringLiteral("https://articles.example/inch")));
    // Every panel is a test panel here; the dialog stands in for the modal one.
    for (PanelId id : panels::EmbeddedPanels()) {
        // The name is captured by value, because the factory is called long after this loop has
        // ended.
        const QString name = panels::PanelName(id);
        factories_.push_back(std::make_unique<panels::ScopedFactory>(
            id, [name](QWidget* parent) { return new TestPanel(parent, name); }));
    }
    // The factory passes its parent on to the dialog, which logs that parent's name;
    // modalPanelThenHomePage() uses this to check that the dialog belongs to the main window and
    // not to the work area.
    factories_.push_back(std::make_unique<panels::ScopedFactory>(
        PanelId::AmountInWords, [](QWidget* parent) { return new TestDialog(parent); }));
}

void LauncherTest::init() {
    gEvents.clear();
    window_ = std::make_unique<QWidget>();
    window_->setObjectName(QStringLiteral("MainWindow"));
    window_->resize(1010, 650);
    workArea_ = new QFrame(window_.get());
    workArea_->setGeometry(168, 105, 655, 470);
    browser_ = new RecordingHomeBrowser(workArea_);
    browser_->setGeometry(30, 30, 595, 410);
    auto host = std::make_unique<FakeHost>(workArea_, browser_);
    // Both pointers are taken before the host is moved into the launcher, since the unique_ptr is
    // null afterwards.
    host_ = gHost = host.get();
    launcher_ = std::make_unique<Launcher>(std::move(host));
    window_->show();
    // A panel is open before every click (the one no launcher item opens).
    auto* brick = new TestPanel(workArea_, QStringLiteral("BrickHandholePanel"));
    // The constructor only logs the name, so it is set here; Brick() finds the panel by it.
    brick->setObjectName(QStringLiteral("BrickHandholePanel"));
    brick->show();
    // The browser starts hidden, so a visible browser later on is the launcher's doing. Clearing
    // the log after that drops the entry for making this panel, and expected event lists can begin
    // with its destruction.
    browser_->hide();
    gEvents.clear();
}

// The launcher goes first because its host holds plain pointers to widgets that die with the
// window. Resetting it again is harmless when a test has already done so. gHost is cleared last,
// so that it does not outlast the host for long or reach the next test.
void LauncherTest::cleanup() {
    launcher_.reset();
    window_.reset();
    gHost = nullptr;
}

QWidget* LauncherTest::Brick() const {
    return workArea_->findChild<QWidget*>(QStringLiteral("BrickHandholePanel"));
}

QStringList LauncherTest::Embedded() const {
    QStringList names;
    for (auto* panel : workArea_->findChildren<EmbeddedPanel*>(Qt::FindDirectChildrenOnly))
        names.append(panel->objectName());
    return names;
}

// Each row gives either a panel or a page, and the other column stays empty; dispatchTable()
// chooses its checks by whether the panel is empty.
void LauncherTest::dispatchTable_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("panel");     // the panel that is open afterwards
    QTest::addColumn<QString>("page");      // or the page HomeBrowser shows
    QTest::addColumn<QString>("status");    // StatusBar part 0, with image 4
    QTest::addColumn<bool>("statusFirst");  // status set before the panel is made
    QTest::addColumn<int>("onlineTests");

    const auto article = [](settings::Key key) { return settings::Default(key); };
    const QString stored = QStringLiteral("(stored page)");
    struct PanelRow {
        const char* text;
        const char* panel;
        const char* status;
    };
    const PanelRow panelRows[] = {
        {"管道支吊架", "PipeSupportPanel", "管道支吊架计算"},
        {"桥架支吊架", "TraySupportPanel", "桥架支吊架计算"},
        {"刷油绝热", "PaintInsulationPanel", "刷油绝热计算"},
        {"电缆价格系数换算", "CablePricePanel", "电缆价格系数换算"},
        {"通风空调部件价格计算", "HvacComponentPanel", "通风空调部件价格计算"},
        {"非定型井", "NonStandardWellPanel", "非定型井计算"},
        {"沟槽土方", "TrenchEarthworkPanel", "沟槽土方计算"},
        {"特殊符号", "SpecialSymbolsPanel", "特殊符号"},
        {"工程延期罚款计算", "DelayPenaltyPanel", "工程延期罚款计算"},
        {"前期咨询收费计算", "ConsultingFeePanel", "前期咨询收费计算"},
        {"管道重量及价格换算", "PipeWeightPricePanel", "管道重量及价格换算"},
        {"电缆残值计算", "CableResidualValuePanel", "电缆残值计算"},
        {"深圳工务署电缆战采价计算", "CableProcurementPricePanel", "深圳工务署电缆战采价计算"},
    };
    // The 13 items run once offline and once online, 26 cases in all, with the same expected
    // result and 0 online tests.
    for (const PanelRow& row : panelRows) {
        // Panels never ask whether the machine is online.
        for (const bool online : {false, true}) {
            QTest::addRow("%s %s", row.panel, online ? "online" : "offline")
                << QString::fromUtf8(row.text) << online << QString::fromUtf8(row.panel)
                << QString() << QString::fromUtf8(row.status) << true << 0;
        }
    }
    struct TableRow {
        const char* text;
        const char* panel;  // offline; empty: the article all the same
        QString article;
    };
    const TableRow tableRows[] = {
        {"公称直径与几分管对照表", "InchSizeTablePanel",
         QStringLiteral("https://articles.example/inch")},
        {"管材公称直径与外径对照表", "PipeDiameterTablePanel",
         article(settings::Key::ArticlePipeDiameter)},
        {"管道支吊架最大间距表", "SupportSpacingPanel",
         article(settings::Key::ArticleSupportSpacing)},
        {"钢板风管板材厚度表", "DuctSheetThicknessPanel", article(settings::Key::ArticleDuctSheet)},
        {"抗震支吊架最大间距表", "", article(settings::Key::ArticleSeismicSpacing)},
    };
    // With a panel, the outcome depends on the answer: "公称直径与几分管对照表" shows its article online and
    // InchSizeTablePanel offline, with 1 test either way. Without a panel there is nothing to
    // choose, so "抗震支吊架最大间距表" shows its article in both cases and 0 tests are expected.
    for (const TableRow& row : tableRows) {
        const QString text = QString::fromUtf8(row.text);
        const bool hasPanel = *row.panel != '\0';
        QTest::addRow("%s online", row.text)
            << text << true << QString() << row.article << text << false << (hasPanel ? 1 : 0);
        QTest::addRow("%s offline", row.text)
            << text << false << QString::fromUtf8(row.panel) << (hasPanel ? QString() : row.article)
            << text << false << (hasPanel ? 1 : 0);
    }
    QTest::addRow("stored page") << QStringLiteral("基业配电箱箱体价格计算") << true << QString()
                                 << stored << QStringLiteral("基业配电箱箱体价格计算") << false
                                 << 0;
}

void LauncherTest::dispatchTable() {
    QFETCH(QString, text);
    QFETCH(bool, online);
    QFETCH(QString, panel);
    QFETCH(QString, page);
    QFETCH(QString, status);
    QFETCH(bool, statusFirst);
    QFETCH(int, onlineTests);
    // The row holds only a marker; the real path is asked for here.
    if (page == QStringLiteral("(stored page)")) page = stored_page::Path();

    // Stands in for the real online test while it is in scope. It gives the chosen answer and
    // counts in tests how often it was asked.
    online::Switch network(online);
    launcher_->OnLauncherItemClicked(text, 0);
    // Runs the event loop until the answer has arrived. Items that ask nothing pass at once.
    QTRY_VERIFY(!launcher_->WaitingForOnlineTest());

    QCOMPARE(network.tests, onlineTests);
    QCOMPARE(host_->status, status);
    QCOMPARE(host_->image, 4);
    QVERIFY2(!Brick(), "the open panel is closed first");
    if (!panel.isEmpty()) {
        QCOMPARE(Embedded(), QStringList{panel});
        QCOMPARE(launcher_->OpenPanel()->objectName(), panel);
        QVERIFY(launcher_->OpenPanel()->isVisible());
        QVERIFY(browser_->isHidden());
        QVERIFY(browser_->visited.isEmpty());
        // Panel items set the status first, for example "make PipeSupportPanel under 管道支吊架计算";
        // table items make the panel first, giving "make InchSizeTablePanel under start". The
        // comparison of the whole log also proves that the old panel was destroyed before the new
        // one was made.
        const QString made = QStringLiteral("make %1 under %2")
                                 .arg(panel, statusFirst ? status : QStringLiteral("start"));
        QCOMPARE(gEvents, (QStringList{QStringLiteral("destroy BrickHandholePanel"), made}));
    } else {
        QCOMPARE(Embedded(), QStringList{});
        QVERIFY(!launcher_->OpenPanel());
        QVERIFY(browser_->isVisible());
        QCOMPARE(browser_->visited, QStringList{page});
    }
}

void LauncherTest::unknownTextDoesNothing() {
    online::Switch network(true);
    // Near misses: an empty text, one character too few, a trailing space, and the name of a
    // folder instead of an item. The text has to match exactly, and without a match the open
    // panel, the status and the browser stay as they were.
    for (const QString& text : {QString(), QStringLiteral("管道支吊"),
                                QStringLiteral("管道支吊架 "), QStringLiteral("常用数据")}) {
        launcher_->OnLauncherItemClicked(text, 0);
    }
    QVERIFY(Brick());
    QCOMPARE(host_->status, QStringLiteral("start"));
    QCOMPARE(host_->image, -1);
    QVERIFY(browser_->visited.isEmpty());
    QCOMPARE(network.tests, 0);
}

void LauncherTest::unbuiltPanelDoesNothing() {
    // An empty factory makes the panel unavailable for the length of this test. The test panels
    // must be back when these objects go out of scope, as later tests open PipeSupportPanel again.
    const panels::ScopedFactory pipe(PanelId::PipeSupport, {});
    const panels::ScopedFactory inch(PanelId::InchSizeTable, {});
    const panels::ScopedFactory words(PanelId::AmountInWords, {});
    online::Switch network(false);
    launcher_->OnLauncherItemClicked(QStringLiteral("管道支吊架"), 0);
    launcher_->OnLauncherItemClicked(QStringLiteral("小写金额转大写"), 0);
    // Panel and dialog items have to find out that nothing can be built before they close the open
    // panel or set the status; otherwise the click would leave an empty work area.
    QVERIFY(Brick());
    QCOMPARE(host_->status, QStringLiteral("start"));
    QVERIFY(browser_->isHidden());
    QVERIFY(gEvents.isEmpty());

    // A table closes what is open before its test; offline, with no panel, nothing follows.
    launcher_->OnLauncherItemClicked(QStringLiteral("公称直径与几分管对照表"), 0);
    QTRY_VERIFY(!launcher_->WaitingForOnlineTest());
    QVERIFY(!Brick());
    QCOMPARE(host_->status, QStringLiteral("start"));
    QVERIFY(browser_->isHidden());
    QVERIFY(Embedded().isEmpty());

    // Online, the table's article needs no panel.
    network.isOnline = true;
    launcher_->OnLauncherItemClicked(QStringLiteral("公称直径与几分管对照表"), 0);
    QTRY_VERIFY(!launcher_->WaitingForOnlineTest());
    QCOMPARE(browser_->visited, QStringList{QStringLiteral("https://articles.example/inch")});
}

void LauncherTest::onePanelAtATime() {
    launcher_->OnLauncherItemClicked(QStringLiteral("管道支吊架"), 0);
    // QPointer turns null when the widget is deleted. It is checked straight after the next click,
    // with no event loop run by the test, so a deletion merely left to deleteLater() would not
    // pass.
    QPointer<QWidget> first = launcher_->OpenPanel();
    launcher_->OnLauncherItemClicked(QStringLiteral("桥架支吊架"), 0);
    QVERIFY(!first);
    QCOMPARE(Embedded(), QStringList{QStringLiteral("TraySupportPanel")});
    // The same item again makes a new panel in place of the old one.
    QPointer<QWidget> second = launcher_->OpenPanel();
    launcher_->OnLauncherItemClicked(QStringLiteral("桥架支吊架"), 0);
    QVERIFY(!second);
    QCOMPARE(Embedded(), QStringList{QStringLiteral("TraySupportPanel")});
    // The page closes it too, and the hidden browser comes back.
    launcher_->ShowHomePage();
    QCOMPARE(Embedded(), QStringList{});
    QVERIFY(browser_->isVisible());
}

void LauncherTest::closeAllPanelsInListedOrder() {
    // Panels that were somehow all open at once go in the listed order, whatever their age.
    delete Brick();
    const auto& order = panels::EmbeddedPanels();
    // The panels are made in reverse, so their age runs opposite to the expected order. Closing
    // them in the order of the work area's children would log the exact reverse and fail.
    for (auto id = order.rbegin(); id != order.rend(); ++id) {
        auto* panel = new TestPanel(workArea_, panels::PanelName(*id));
        panel->setObjectName(panels::PanelName(*id));
    }
    browser_->show();
    gEvents.clear();
    launcher_->CloseAllPanels();
    QStringList expected;
    for (PanelId id : order) expected.append(QStringLiteral("destroy ") + panels::PanelName(id));
    QCOMPARE(gEvents, expected);
    // Pins the length of the list, as the comparison above would also hold if both sides had lost
    // the same panel.
    QCOMPARE(order.size(), size_t(18));
    // The browser was shown just before, so closing the panels is what hid it. It is only hidden:
    // it must still be a child of the work area, ready to be shown again.
    QVERIFY(browser_->isHidden());
    QCOMPARE(browser_->parentWidget(), workArea_);
}

void LauncherTest::homePage() {
    launcher_->ShowHomePage();
    QVERIFY(!Brick());
    QCOMPARE(browser_->visited, QStringList{QStringLiteral("https://home.example/")});
    QVERIFY(browser_->isVisible());
    QCOMPARE(host_->status, QStringLiteral("首页"));
    QCOMPARE(host_->image, 4);

    // The address set here takes precedence over the one in the settings, and an empty one lifts
    // it again. It is not part of the launcher, so leaving it set would also change the home page
    // for later tests.
    SetHomePageUrl(QStringLiteral("https://update.example/home"));
    launcher_->ShowHomePage();
    SetHomePageUrl(QString());
    launcher_->ShowHomePage();
    QCOMPARE(browser_->visited, (QStringList{QStringLiteral("https://home.example/"),
                                             QStringLiteral("https://update.example/home"),
                                             QStringLiteral("https://home.example/")}));
}

void LauncherTest::modalPanelThenHomePage() {
    online::Switch network(true);
    launcher_->OnLauncherItemClicked(QStringLiteral("小写金额转大写"), 0);
    // The dialog is made, shown and destroyed within the click. Its status is set before it is
    // made, and once it closes the home page follows and replaces that status with its own.
    QCOMPARE(gEvents,
             (QStringList{QStringLiteral("destroy BrickHandholePanel"),
                          QStringLiteral("make dialog under 小写金额转大写"),
                          QStringLiteral("dialog parent MainWindow"),
                          QStringLiteral("dialog shown modal"), QStringLiteral("destroy dialog")}));
    QCOMPARE(browser_->visited, QStringList{QStringLiteral("https://home.example/")});
    QVERIFY(browser_->isVisible());
    QCOMPARE(host_->status, QStringLiteral("首页"));
    QCOMPARE(network.tests, 0);
}

void LauncherTest::outsidePrograms_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("answer");

    // When the program is present no question is asked, so the answer of that row plays no part.
    for (const char* text : {"计算器", "五金手册"}) {
        QTest::addRow("%s present", text) << QString::fromUtf8(text) << true << false;
        QTest::addRow("%s missing, Yes", text) << QString::fromUtf8(text) << false << true;
        QTest::addRow("%s missing, No", text) << QString::fromUtf8(text) << false << false;
    }
}

void LauncherTest::outsidePrograms() {
    QFETCH(QString, text);
    QFETCH(bool, present);
    QFETCH(bool, answer);
    const bool calculator = text == QStringLiteral("计算器");
    const QString handbook = paths::InInstallDir(QString::fromUtf16(install::kHandbookFile));
    // The handbook is looked up as a real file, so one left over by a case that failed halfway
    // would make a "missing" case find it.
    QFile::remove(handbook);
    shell::Recorder desktop;
    msg::Recorder boxes;
    boxes.answers = {answer};
    if (present) {
        // The calculator's presence is simulated through the recorder's list, whereas the handbook
        // needs a file; an empty one is enough, since it is only recorded as opened.
        if (calculator) {
            desktop.existing.append(QStringLiteral("gnome-calculator"));
        } else {
            QFile file(handbook);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }

    launcher_->OnLauncherItemClicked(text, 0);

    if (present) {
        QCOMPARE(desktop.started,
                 calculator ? QStringList{QStringLiteral("gnome-calculator")} : QStringList{});
        QCOMPARE(desktop.opened, calculator ? QStringList{} : QStringList{handbook});
        QVERIFY(boxes.boxes.isEmpty());
        // The home page closes the open panel; the status names the program, not the page.
        QVERIFY(!Brick());
        QCOMPARE(browser_->visited, QStringList{QStringLiteral("https://home.example/")});
        QVERIFY(browser_->isVisible());
        QCOMPARE(host_->status, text);
        QCOMPARE(host_->image, 4);
        QVERIFY(host_->links.isEmpty());
        QFile::remove(handbook);
        return;
    }
    QVERIFY(desktop.started.isEmpty());
    QVERIFY(desktop.opened.isEmpty());
    // Yes brings a second box with advice after the download link has been opened; No ends after
    // the question.
    QCOMPARE(boxes.boxes.size(), answer ? 2 : 1);
    const msg::Recorder::Box& question = boxes.boxes[0];
    QCOMPARE(question.text,
             calculator ? QStringLiteral("计算器不存在：找不到程序“gnome-calculator”（设置 "
                                         "CalculatorProgram），是否重新下载？")
                        : QStringLiteral("五金手册不存在，可能被您或杀毒软件误删，是否重新下载？"));
    QCOMPARE(question.title, QStringLiteral("提示："));
    QCOMPARE(question.icon, msg::Icon::Question);
    QVERIFY(question.question);
    if (answer) {
        QCOMPARE(host_->links,
                 QStringList{settings::Default(calculator ? settings::Key::CalculatorDownload
                                                          : settings::Key::HandbookDownload)});
        const msg::Recorder::Box& advice = boxes.boxes[1];
        QCOMPARE(
            advice.text,
            calculator
                ? QStringLiteral(
                      "请安装下载后的计算器，或在设置 CalculatorProgram 中填写它的程序名或"
                      "路径，然后再次点击“计算器”即可！")
                : QStringLiteral(
                      "请将下载后的五金手册与本程序放在同个文件夹中，然后退出并重启本程序即可！"));
        QCOMPARE(advice.title, QStringLiteral("提示："));
        QCOMPARE(advice.icon, msg::Icon::Information);
        QVERIFY(!advice.question);
    } else {
        QVERIFY(host_->links.isEmpty());
    }
    // Either way the open panel stays, and so does the status.
    QVERIFY(Brick());
    QVERIFY(browser_->isHidden());
    QCOMPARE(host_->status, QStringLiteral("start"));
}

// The program looked for is the one the settings name, and the question names it.
void LauncherTest::missingCalculatorNamesTheProgramLookedFor() {
    const QString section = QString::fromUtf16(settings::kSection);
    QVERIFY(ini::WriteText(paths::SettingsFile(), section, QStringLiteral("CalculatorProgram"),
                           QStringLiteral("galculator")));
    shell::Recorder desktop;
    // The usual calculator is available here, yet it must not be started: the program named in the
    // settings is not silently replaced by another.
    desktop.existing.append(QStringLiteral("gnome-calculator"));
    msg::Recorder boxes;
    boxes.answers = {false};
    launcher_->OnLauncherItemClicked(QStringLiteral("计算器"), 0);
    // The setting is emptied before the checks, because a failing check leaves the function at
    // once and later tests would still look for galculator.
    QVERIFY(ini::WriteText(paths::SettingsFile(), section, QStringLiteral("CalculatorProgram"),
                           QString()));
    QVERIFY(desktop.started.isEmpty());
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral(
                 "计算器不存在：找不到程序“galculator”（设置 CalculatorProgram），是否重新下载？"));
}

void LauncherTest::storedPageWrittenWhenMissing() {
    const QString path = stored_page::Path();
    // Earlier tests may already have written the page, and only a missing file makes the launcher
    // write it.
    QFile::remove(path);
    const QByteArray page = stored_page::Bytes();
    // These checks cover the stored bytes themselves: the header at the start, a multipart body
    // with an HTML part, and the closing boundary at the end. A page cut short would fail the last
    // one.
    QVERIFY(page.startsWith("From: <Saved by Blink>\r\n"));
    QVERIFY(page.contains("Content-Type: multipart/related;"));
    QVERIFY(page.contains("Content-Type: text/html\r\n"));
    QVERIFY(page.endsWith("--\r\n"));

    launcher_->OnLauncherItemClicked(QStringLiteral("基业配电箱箱体价格计算"), 0);
    QCOMPARE(ReadAll(path), QString::fromLatin1(page.toHex()));
    QCOMPARE(browser_->Address(), path);
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("基业配电箱箱体价格计算器.mht"));
    QCOMPARE(QFileInfo(path).absolutePath(), paths::InstallDir());
}

void LauncherTest::storedPageExistingFileLeftAlone() {
    const QString path = stored_page::Path();
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("changed by the user\r\n");
    file.close();
    // Content and modification time are both kept, so that rewriting the file with the same bytes
    // would be noticed too.
    const QString before = ReadAll(path);
    const QDateTime modified = QFileInfo(path).lastModified();

    launcher_->OnLauncherItemClicked(QStringLiteral("基业配电箱箱体价格计算"), 0);
    launcher_->OnLauncherItemClicked(QStringLiteral("基业配电箱箱体价格计算"), 0);
    QCOMPARE(ReadAll(path), before);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    QCOMPARE(browser_->visited, (QStringList{path, path}));
    // Removes the altered page, so that later tests do not find it in place of the stored one.
    QFile::remove(path);
}

void LauncherTest::storedPageShownWhenItCannotBeWritten() {
    // The install folder's name is taken by a file: the page cannot be written.
    QTemporaryDir other;
    QFile blocker(other.path() + QStringLiteral("/kelvo"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_DATA_HOME", other.path().toUtf8());
    // The path follows the changed variable at once, so stored_page::Path() must not keep a result
    // from an earlier call.
    const QString path = stored_page::Path();
    QVERIFY(!stored_page::WriteWhenMissing(path));
    launcher_->OnLauncherItemClicked(QStringLiteral("基业配电箱箱体价格计算"), 0);
    // Put back as soon as the click is done, as the remaining checks use the path already fetched.
    // They expect the click to go on despite the failed write: the browser is sent to the path and
    // the status is set.
    qputenv("XDG_DATA_HOME", home_.path().toUtf8());
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(browser_->visited, QStringList{path});
    QCOMPARE(host_->status, QStringLiteral("基业配电箱箱体价格计算"));
}

void LauncherTest::serverPageRuleComesFirst() {
    QList<QPair<QString, bool>> asked;
    // The rule returns true when it has dealt with the click and false to let it go on by its
    // text. It refers to the local list, so the launcher must get no further server clicks after
    // this function returns; cleanup() destroys it.
    launcher_->SetServerPageRule([&](const QString& text, int value, bool online) {
        asked.append({QStringLiteral("%1 %2").arg(text).arg(value), online});
        return value == 2;
    });
    online::Switch network(true);
    // The rule shows a page: the click is done, nothing is dispatched by the text.
    launcher_->OnLauncherItemClicked(QStringLiteral("管道支吊架"), 2);
    QTRY_VERIFY(!launcher_->WaitingForOnlineTest());
    QVERIFY(Brick());
    QCOMPARE(host_->status, QStringLiteral("start"));
    // A design-time item never asks the rule, nor the online test.
    launcher_->OnLauncherItemClicked(QStringLiteral("管道支吊架"), 0);
    QCOMPARE(Embedded(), QStringList{QStringLiteral("PipeSupportPanel")});
    // A server item the rule passes on goes on by its text once answered.
    network.isOnline = false;
    // The rule is asked offline too and is given the answer. With value 1 it returns false, so the
    // text opens the panel. Of the three clicks only those with value 2 and value 1 cause a test,
    // hence the count of 2 below.
    launcher_->OnLauncherItemClicked(QStringLiteral("桥架支吊架"), 1);
    QTRY_COMPARE(Embedded(), QStringList{QStringLiteral("TraySupportPanel")});
    QCOMPARE(asked, (QList<QPair<QString, bool>>{{QStringLiteral("管道支吊架 2"), true},
                                                 {QStringLiteral("桥架支吊架 1"), false}}));
    QCOMPARE(network.tests, 2);
}

void LauncherTest::tableActsWhenTheAnswerComes_data() {
    QTest::addColumn<bool>("online");
    QTest::addColumn<QStringList>("statusLog");
    const QString text = QStringLiteral("公称直径与几分管对照表");
    QTest::newRow("online: the article, then the status")
        << true << QStringList{text + QStringLiteral(" over https://articles.example/inch")};
    QTest::newRow("offline: the panel, then the status")
        << false << QStringList{text + QStringLiteral(" over InchSizeTablePanel")};
}

void LauncherTest::tableActsWhenTheAnswerComes() {
    QFETCH(bool, online);
    QFETCH(QStringList, statusLog);
    online::Switch network(online);
    // Answers are kept until Release(), so the state between question and answer can be examined.
    network.holdAnswers = true;
    launcher_->OnLauncherItemClicked(QStringLiteral("公称直径与几分管对照表"), 0);

    // Asked, not answered: the open panel has gone, nothing new is shown, the status waits.
    QVERIFY(launcher_->WaitingForOnlineTest());
    QCOMPARE(network.Held(), 1);
    QVERIFY(!Brick());
    QVERIFY(Embedded().isEmpty());
    QVERIFY(browser_->isHidden());
    QVERIFY(browser_->visited.isEmpty());
    QVERIFY(host_->statusLog.isEmpty());
    // Shows that the click is truly waiting for the answer and not just for a pending event.
    QCoreApplication::processEvents();
    QVERIFY(host_->statusLog.isEmpty());

    QCOMPARE(network.Release(), 1);
    QVERIFY(!launcher_->WaitingForOnlineTest());
    QCOMPARE(host_->statusLog, statusLog);
    QCOMPARE(host_->image, 4);
    if (online) {
        QVERIFY(Embedded().isEmpty());
        QVERIFY(browser_->isVisible());
    } else {
        QVERIFY(browser_->visited.isEmpty());
        QCOMPARE(gEvents, (QStringList{QStringLiteral("destroy BrickHandholePanel"),
                                       QStringLiteral("make InchSizeTablePanel under start")}));
    }
}

void LauncherTest::laterClickSupersedesAWaitingOne() {
    online::Switch network(false);
    network.holdAnswers = true;
    const QString inch = QStringLiteral("公称直径与几分管对照表");
    const QString spacing = QStringLiteral("管道支吊架最大间距表");

    // A second table while the first waits: only the second one's answer acts.
    launcher_->OnLauncherItemClicked(inch, 0);
    launcher_->OnLauncherItemClicked(spacing, 0);
    // The first question is not withdrawn: both answers are still held. Release() returns how many
    // of them reached a waiting click, so 2 held and 1 returned means that the outdated answer was
    // dropped on arrival.
    QCOMPARE(network.Held(), 2);
    QCOMPARE(network.Release(), 1);
    QCOMPARE(Embedded(), QStringList{QStringLiteral("SupportSpacingPanel")});
    QCOMPARE(host_->statusLog, QStringList{spacing + QStringLiteral(" over SupportSpacingPanel")});

    // A panel while a table waits: the panel opens at once, and the table's answer is dropped.
    host_->statusLog.clear();
    launcher_->OnLauncherItemClicked(inch, 0);
    launcher_->OnLauncherItemClicked(QStringLiteral("管道支吊架"), 0);
    QVERIFY(!launcher_->WaitingForOnlineTest());
    QCOMPARE(Embedded(), QStringList{QStringLiteral("PipeSupportPanel")});
    QCOMPARE(network.Release(), 0);
    QCOMPARE(Embedded(), QStringList{QStringLiteral("PipeSupportPanel")});
    QCOMPARE(host_->statusLog, QStringList{QStringLiteral("管道支吊架计算 over nothing")});

    // The launcher going while a click waits: the answer finds nobody.
    launcher_->OnLauncherItemClicked(inch, 0);
    // The host goes with the launcher, so from here on only the switch may be asked. An answer
    // must not be delivered to the destroyed launcher, and Release() therefore returns 0.
    launcher_.reset();
    QCOMPARE(network.Release(), 0);
}

void LauncherTest::serverItemWaitsForItsAnswer_data() {
    QTest::addColumn<bool>("online");
    QTest::addColumn<QStringList>("statusLog");
    QTest::newRow("online: the server's page")
        << true << QStringList{QStringLiteral("电缆载流量表 over https://kb.example/a")};
    QTest::newRow("offline: by its text") << false << QStringList{};
}

void LauncherTest::serverItemWaitsForItsAnswer() {
    QFETCH(bool, online);
    QFETCH(QStringList, statusLog);
    // A server item named like no launcher item: its page when online, nothing offline.
    launcher_->SetServerPageRule([this](const QString& text, int value, bool isOnline) {
        if (value != 1 || !isOnline) return false;
        launcher_->ShowPage(QStringLiteral("https://kb.example/a"), text);
        return true;
    });
    online::Switch network(online);
    network.holdAnswers = true;
    launcher_->OnLauncherItemClicked(QStringLiteral("电缆载流量表"), 1);
    // Not a table: what is open stays until the answer.
    QVERIFY(launcher_->WaitingForOnlineTest());
    QVERIFY(Brick());
    QCOMPARE(network.Release(), 1);
    QCOMPARE(host_->statusLog, statusLog);
    // Online, the page closed the open panel. Offline, the rule declines and the text matches no
    // item, so the panel stays and no status is set.
    QCOMPARE(bool(Brick()), !online);
    // One test per click, also when the item goes on to a table by its text.
    launcher_->OnLauncherItemClicked(QStringLiteral("钢板风管板材厚度表"), 1);
    QCOMPARE(network.Release(), 1);
    QCOMPARE(network.tests, 2);
    QCOMPARE(Embedded(),
             online ? QStringList{} : QStringList{QStringLiteral("DuctSheetThicknessPanel")});
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(LauncherTest)
#include "launcher_test.moc"
