#include "app/launcher_menu.h"

#include <QSignalSpy>
#include <QTest>

class LauncherMenuTest : public QObject {
    Q_OBJECT

private slots:
    void hasThreeFoldersWithTheirDesignItems_data();
    void hasThreeFoldersWithTheirDesignItems();
    void addAndRemoveItems();
    void clickReportsTextAndValue();
    void outOfRangeQueriesAreEmpty();
};

void LauncherMenuTest::hasThreeFoldersWithTheirDesignItems_data() {
    QTest::addColumn<int>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("images");
    QTest::newRow("便捷计算") << 0 << "便捷计算"
                              << QStringList{"管道支吊架",
                                             "桥架支吊架",
                                             "刷油绝热",
                                             "电缆价格系数换算",
                                             "通风空调部件价格计算",
                                             "基业配电箱箱体价格计算",
                                             "管道重量及价格换算",
                                             "电缆残值计算",
                                             "深圳工务署电缆战采价计算",
                                             "非定型井",
                                             "沟槽土方",
                                             "工程延期罚款计算",
                                             "前期咨询收费计算"}
                              << QList<int>{0, 1, 2, 3, 12, 17, 15, 16, 19, 20, 8, 18, 10};
    QTest::newRow("常用数据") << 1 << "常用数据"
                              << QStringList{"公称直径与几分管对照表", "管材公称直径与外径对照表",
                                             "管道支吊架最大间距表", "抗震支吊架最大间距表",
                                             "钢板风管板材厚度表"}
                              << QList<int>{5, 5, 5, 5, 5};
    QTest::newRow("其它") << 2 << "其它"
                          << QStringList{"小写金额转大写", "计算器", "五金手册", "特殊符号"}
                          << QList<int>{10, 13, 11, 14};
}

void LauncherMenuTest::hasThreeFoldersWithTheirDesignItems() {
    QFETCH(int, folder);
    QFETCH(QString, name);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, images);
    LauncherMenu menu;
    QCOMPARE(menu.count(), 3);
    QCOMPARE(menu.itemText(folder), name);
    QCOMPARE(menu.ItemCount(folder), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(menu.ItemText(folder, i), texts[i]);
        QCOMPARE(menu.ItemImage(folder, i), images[i]);
        QCOMPARE(menu.ItemValue(folder, i), 0);
    }
}

void LauncherMenuTest::addAndRemoveItems() {
    LauncherMenu menu;
    menu.RemoveAllItems(LauncherMenu::kCommonDataFolder);
    QCOMPARE(menu.ItemCount(LauncherMenu::kCommonDataFolder), 0);
    QCOMPARE(menu.ItemCount(LauncherMenu::kCalculationFolder), 13);
    menu.AddItem(LauncherMenu::kCommonDataFolder, QStringLiteral("国标图集"), 5, 1);
    menu.AddItem(LauncherMenu::kCommonDataFolder, QString(), 5, 2);
    QCOMPARE(menu.ItemCount(LauncherMenu::kCommonDataFolder), 2);
    QCOMPARE(menu.ItemText(LauncherMenu::kCommonDataFolder, 0), QStringLiteral("国标图集"));
    QCOMPARE(menu.ItemValue(LauncherMenu::kCommonDataFolder, 0), 1);
    QCOMPARE(menu.ItemText(LauncherMenu::kCommonDataFolder, 1), QString());
    QCOMPARE(menu.ItemValue(LauncherMenu::kCommonDataFolder, 1), 2);
    // An unknown folder takes nothing and holds nothing.
    menu.AddItem(7, QStringLiteral("x"), 0, 0);
    QCOMPARE(menu.ItemCount(7), 0);
}

void LauncherMenuTest::clickReportsTextAndValue() {
    LauncherMenu menu;
    menu.AddItem(LauncherMenu::kCommonDataFolder, QStringLiteral("服务器条目"), 5, 3);
    QSignalSpy clicks(&menu, &LauncherMenu::ItemClicked);
    menu.ClickItem(LauncherMenu::kOtherFolder, 1);
    menu.ClickItem(LauncherMenu::kCommonDataFolder, 5);
    menu.ClickItem(LauncherMenu::kCommonDataFolder, 6);  // no such item
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(clicks[0][0].toString(), QStringLiteral("计算器"));
    QCOMPARE(clicks[0][1].toInt(), 0);
    QCOMPARE(clicks[1][0].toString(), QStringLiteral("服务器条目"));
    QCOMPARE(clicks[1][1].toInt(), 3);
}

void LauncherMenuTest::outOfRangeQueriesAreEmpty() {
    LauncherMenu menu;
    QCOMPARE(menu.ItemText(0, 99), QString());
    QCOMPARE(menu.ItemValue(0, -1), 0);
    QCOMPARE(menu.ItemImage(-1, 0), -1);
    QCOMPARE(menu.ItemCount(3), 0);
}

QTEST_MAIN(LauncherMenuTest)
#include "launcher_menu_test.moc"
