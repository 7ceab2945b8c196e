#include "app/launcher_menu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>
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
    void keysOpenTheCurrentItem_data();
    void keysOpenTheCurrentItem();
    void mouseAndKeysMoveOneHighlight();
    void keysOpenEveryFolder_data();
    void keysOpenEveryFolder();
    void focusedListRingsItsCurrentItem();
};

namespace {

QListWidget* Folder(LauncherMenu& menu, int folder) {
    return menu.findChild<QListWidget*>(QStringLiteral("LauncherFolder%1").arg(folder));
}

// Shows the menu in a window of its own; true once that window is active, with the keyboard.
bool ShowActive(LauncherMenu& menu) {
    menu.resize(200, 600);
    menu.show();
    return QTest::qWaitForWindowActive(&menu);
}

// The button that opens `folder`.
QAbstractButton* FolderButton(LauncherMenu& menu, int folder) {
    for (QAbstractButton* button :
         menu.findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->text() == menu.itemText(folder)) return button;
    }
    return nullptr;
}

// Presses `key` where the keyboard focus is, and returns where it is then.
QWidget* Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    return QApplication::focusWidget();
}

// The rows of `list` drawn on the highlight colour, from a picture of the list as shown: a
// point just inside each item's left edge, half way down, is highlight or background.
QList<int> HighlightedRows(QListWidget* list) {
    const QImage shot = list->viewport()->grab().toImage();
    const QColor background = shot.pixelColor(1, 1);
    QList<int> rows;
    for (int row = 0; row < list->count(); ++row) {
        const QRect cell = list->visualItemRect(list->item(row));
        const QPoint inside(cell.left() + 6, cell.center().y());
        if (!shot.rect().contains(inside)) continue;
        if (shot.pixelColor(inside) != background) rows << row;
    }
    return rows;
}

}  // namespace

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

void LauncherMenuTest::keysOpenTheCurrentItem_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("Enter of the keypad")
        << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
}

// The keyboard reaches every item: the arrows move through a folder, Enter or Space opens the
// item reached, as a click on it does.
void LauncherMenuTest::keysOpenTheCurrentItem() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    LauncherMenu menu;
    QVERIFY(ShowActive(menu));
    QListWidget* list = Folder(menu, LauncherMenu::kCalculationFolder);
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 2);
    QSignalSpy clicks(&menu, &LauncherMenu::ItemClicked);
    QTest::keyClick(list, Qt::Key(key), modifiers);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks[0][0].toString(), QStringLiteral("刷油绝热"));
    QCOMPARE(clicks[0][1].toInt(), 0);
    // With a modifier the key is not an opening.
    QTest::keyClick(list, Qt::Key(key), modifiers | Qt::ControlModifier);
    QCOMPARE(clicks.count(), 1);
}

// The item under the mouse and the item the arrows reach are one and the same: never two
// items look highlighted.
void LauncherMenuTest::mouseAndKeysMoveOneHighlight() {
    LauncherMenu menu;
    QVERIFY(ShowActive(menu));
    QListWidget* list = Folder(menu, LauncherMenu::kCalculationFolder);
    QVERIFY(HighlightedRows(list).size() <= 1);

    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(HighlightedRows(list), QList<int>{1});

    // The mouse comes to rest on item 3: it is the one highlighted, and the arrows go on from it.
    const QPoint onThird = list->visualItemRect(list->item(3)).center();
    QTest::mouseMove(list->viewport(), onThird - QPoint(0, 5));
    QTest::mouseMove(list->viewport(), onThird);
    QTRY_COMPARE(HighlightedRows(list), QList<int>{3});
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 4);
    QCOMPARE(HighlightedRows(list), QList<int>{4});

    QSignalSpy clicks(&menu, &LauncherMenu::ItemClicked);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks[0][0].toString(), menu.ItemText(LauncherMenu::kCalculationFolder, 4));
}

void LauncherMenuTest::keysOpenEveryFolder_data() {
    keysOpenTheCurrentItem_data();
}

// Tab reaches every folder's button, and the key opens that folder; the next Tab goes into the
// folder just opened, whose items the key opens. Shift+Tab goes back over the closed folders.
void LauncherMenuTest::keysOpenEveryFolder() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    LauncherMenu menu;
    QVERIFY(ShowActive(menu));
    Folder(menu, LauncherMenu::kCalculationFolder)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(Folder(menu, LauncherMenu::kCalculationFolder)->hasFocus());
    QSignalSpy clicks(&menu, &LauncherMenu::ItemClicked);
    for (int folder : {LauncherMenu::kCommonDataFolder, LauncherMenu::kOtherFolder}) {
        QCOMPARE(Press(Qt::Key_Tab), FolderButton(menu, folder));
        QCOMPARE(menu.currentIndex(), folder - 1);
        // The folder opens and the focus stays on its button.
        QCOMPARE(Press(Qt::Key(key), modifiers), FolderButton(menu, folder));
        QCOMPARE(menu.currentIndex(), folder);
        QCOMPARE(Press(Qt::Key_Tab), Folder(menu, folder));
        Press(Qt::Key_End);
        Press(Qt::Key(key), modifiers);
        QCOMPARE(clicks.count(), folder);
        QCOMPARE(clicks.last()[0].toString(), menu.ItemText(folder, menu.ItemCount(folder) - 1));
    }
    QCOMPARE(Press(Qt::Key_Backtab, Qt::ShiftModifier), FolderButton(menu, 2));
    QCOMPARE(Press(Qt::Key_Backtab, Qt::ShiftModifier), FolderButton(menu, 1));
    QCOMPARE(Press(Qt::Key_Backtab, Qt::ShiftModifier), FolderButton(menu, 0));
    Press(Qt::Key(key), modifiers);
    QCOMPARE(menu.currentIndex(), LauncherMenu::kCalculationFolder);
    QCOMPARE(Press(Qt::Key_Tab), Folder(menu, LauncherMenu::kCalculationFolder));
    QCOMPARE(clicks.count(), 2);
}

// The list that has the keyboard focus rings its current item; without the focus it looks as it
// did, the current item still highlighted.
void LauncherMenuTest::focusedListRingsItsCurrentItem() {
    LauncherMenu menu;
    QVERIFY(ShowActive(menu));
    QListWidget* list = Folder(menu, LauncherMenu::kCalculationFolder);
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    Press(Qt::Key_Down);
    const QImage focused = list->viewport()->grab().toImage();
    QCOMPARE(Press(Qt::Key_Tab), FolderButton(menu, LauncherMenu::kCommonDataFolder));
    const QImage left = list->viewport()->grab().toImage();
    QCOMPARE(HighlightedRows(list), QList<int>{1});
    QVERIFY(focused != left);
    // Only the current item's look changes.
    QImage focusedElsewhere = focused;
    QImage leftElsewhere = left;
    for (QImage* image : {&focusedElsewhere, &leftElsewhere}) {
        QPainter erase(image);
        erase.fillRect(list->visualItemRect(list->item(1)), Qt::black);
    }
    QCOMPARE(focusedElsewhere, leftElsewhere);
    // Back in the list, the ring is back.
    QCOMPARE(Press(Qt::Key_Backtab, Qt::ShiftModifier), list);
    QCOMPARE(list->viewport()->grab().toImage(), focused);
}

QTEST_MAIN(LauncherMenuTest)
#include "launcher_menu_test.moc"
