// The launcher's server items: folder 1 rebuilt from the cached launcher-menu data, the
// server-page rule, the refill at activation and the step after the connect step's wait.
#include "app/launcher_server_items.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/launcher_menu.h"
#include "client/server_messages.h"
#include "platform/cached_text_cipher.h"
#include "platform/ini_file.h"
#include "platform/install_paths.h"
#include "platform/online_test.h"

namespace {

// Three entries, one for each case of the page rule: a web page, an empty page, and a local file
// address without a caption. An item's value is its entry's place counted from 1, so value 2 means
// the entry whose page is empty.
const QString kData = QStringLiteral(
    "{\"data\":[{\"miaoshu\":\"电缆载流量表\",\"shouye\":\"https://kb.example.com/ampacity\"},"
    "{\"miaoshu\":\"公称直径与几分管对照表\",\"shouye\":\"\"},"
    "{\"shouye\":\"file:///etc/passwd\"}]}");

// The text is stored enciphered, as the cache holds it. A QVERIFY that fails here leaves just this
// helper: the test is marked as failed, yet its remaining lines still run.
void CacheLauncherData(const QString& data) {
    QVERIFY(ini::WriteText(paths::SettingsFile(), QString::fromUtf16(server::kLauncherMenuSection),
                           QString::fromUtf16(server::kLauncherMenuKey), EncipherCachedText(data)));
}

// Caption and value are joined into one string per item, so a single compare checks number, order,
// captions and values.
QStringList Folder(const LauncherMenu& menu) {
    QStringList items;
    for (int i = 0; i < menu.ItemCount(LauncherMenu::kCommonDataFolder); ++i) {
        items << menu.ItemText(LauncherMenu::kCommonDataFolder, i) + "=" +
                     QString::number(menu.ItemValue(LauncherMenu::kCommonDataFolder, i));
    }
    return items;
}

}  // namespace

class LauncherServerItemsTest : public QObject {
    Q_OBJECT

private slots:
    // The variable is set before the first path is asked for, so that the install folder falls
    // inside this test's temporary folder. Each test thus starts without cached data and with the
    // menu's design-time items.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", dir_->path().toUtf8());
        QVERIFY(QDir().mkpath(paths::InInstallDir("sz")));
        menu_ = std::make_unique<LauncherMenu>();
    }
    void cleanup() {
        menu_.reset();
        dir_.reset();
        qunsetenv("XDG_DATA_HOME");
    }

    void fillReplacesFolderOneInDataOrder() {
        FillLauncherMenu(*menu_, kData);
        // The third entry has no miaoshu: it still takes its place, with an empty caption and the
        // value 3.
        QCOMPARE(Folder(*menu_), QStringList({"电缆载流量表=1", "公称直径与几分管对照表=2", "=3"}));
        QCOMPARE(menu_->ItemImage(LauncherMenu::kCommonDataFolder, 0), kServerItemImage);
        // Other folders are not touched.
        QVERIFY(menu_->ItemCount(LauncherMenu::kCalculationFolder) > 0);
    }

    // Broken JSON is told apart from valid JSON without entries: the first two fills must leave
    // the design-time items, the third must clear them.
    void dataThatDoesNotParseKeepsTheFolder() {
        const QStringList before = Folder(*menu_);
        QVERIFY(!before.isEmpty());
        FillLauncherMenu(*menu_, "{\"data\":[");
        FillLauncherMenu(*menu_, "");
        QCOMPARE(Folder(*menu_), before);
        FillLauncherMenu(*menu_, "{\"items\":[]}");  // parses, no data: an empty folder
        QCOMPARE(Folder(*menu_), QStringList());
    }

    void serverPageRule_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("shown");
        QTest::newRow("server item online") << true << 1 << true;
        QTest::newRow("server item offline") << false << 1 << false;
        QTest::newRow("item without page") << true << 2 << false;
        QTest::newRow("page that is a local file") << true << 3 << false;
        // Server items have the values 1 to 3 here, so 9 lies past the end of kData, and 0 in the
        // next row comes before its first entry.
        QTest::newRow("value past the data") << true << 9 << false;
        QTest::newRow("design-time item") << true << 0 << false;
    }
    void serverPageRule() {
        QFETCH(bool, online);
        QFETCH(int, value);
        QFETCH(bool, shown);
        CacheLauncherData(kData);
        QStringList pages;
        // The caption is that of the first entry in every row, so the rows with the values 2 and 3
        // also show that the entry is chosen by value and not by caption.
        const bool done =
            ApplyServerPageRule("电缆载流量表", value, online,
                                [&](const QString& a, const QString& s) { pages << a + "|" + s; });
        QCOMPARE(done, shown);
        QCOMPARE(pages, shown ? QStringList({"https://kb.example.com/ampacity|电缆载流量表"})
                              : QStringList());
    }

    void serverPageRuleWithoutCache() {
        bool called = false;
        QVERIFY(!ApplyServerPageRule("x", 1, true,
                                     [&](const QString&, const QString&) { called = true; }));
        QVERIFY(!called);
    }

    void refillOnlyAnEmptyFolder() {
        CacheLauncherData(kData);
        const QStringList designItems = Folder(*menu_);
        RefillLauncherFolder(*menu_);
        QCOMPARE(Folder(*menu_), designItems);
        menu_->RemoveAllItems(LauncherMenu::kCommonDataFolder);
        online::Switch offline(false);  // the refill does not ask
        RefillLauncherFolder(*menu_);
        QCOMPARE(Folder(*menu_).size(), 3);
        QCOMPARE(offline.tests, 0);
    }

    void emptyDataArrayStaysEmptyAtEachActivation() {
        CacheLauncherData("{\"data\":[]}");
        online::Switch net(true);
        LauncherMenuStep(*menu_);
        // The answer comes through the event loop, so the folder is polled until the step has
        // emptied it. The refill then finds an empty folder and fills it from the empty array,
        // which adds nothing.
        QTRY_COMPARE(Folder(*menu_), QStringList());
        RefillLauncherFolder(*menu_);
        QCOMPARE(Folder(*menu_), QStringList());
    }

    void menuStepOnlyWhenOnline() {
        CacheLauncherData(kData);
        const QStringList designItems = Folder(*menu_);
        {
            online::Switch net(false);
            net.holdAnswers = true;
            LauncherMenuStep(*menu_);
            // One held answer is delivered, and it says offline, so the items stay.
            QCOMPARE(net.Release(), 1);
            QCOMPARE(Folder(*menu_), designItems);
        }
        online::Switch net(true);
        net.holdAnswers = true;
        LauncherMenuStep(*menu_);
        // The step returns before the answer; the folder is rebuilt when it comes, from the data
        // cached by then.
        QCOMPARE(net.tests, 1);
        QCOMPARE(Folder(*menu_), designItems);
        CacheLauncherData("{\"data\":[{\"miaoshu\":\"后来的\",\"shouye\":\"\"}]}");
        QCOMPARE(net.Release(), 1);
        QCOMPARE(Folder(*menu_), QStringList({"后来的=1"}));
        // The step's question goes with its answer.
        QTRY_VERIFY(menu_->findChildren<online::Probe*>().isEmpty());
    }

    void menuStepAnswerAfterTheMenuHasGone() {
        CacheLauncherData(kData);
        online::Switch net(true);
        net.holdAnswers = true;
        LauncherMenuStep(*menu_);
        menu_.reset();
        // The answer held for the step finds no receiver once the menu is deleted, hence 0 here
        // against 1 in the test above.
        QCOMPARE(net.Release(), 0);
        menu_ = std::make_unique<LauncherMenu>();
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<LauncherMenu> menu_;
};

// The moc file is included because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(LauncherServerItemsTest)
#include "launcher_server_items_test.moc"
