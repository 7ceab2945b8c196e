// The launcher attached to the real main window: clicks on the real launcher menu, the menu
// items that reach the launcher, and the open panel following the window's size.
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "app/launcher.h"
#include "app/launcher_menu.h"
#include "app/main_window.h"
#include "app/panel_catalogue.h"
#include "platform/embedded_panel.h"
#include "platform/home_browser.h"
#include "platform/online_test.h"
#include "platform/panel_place.h"
#include "platform/settings.h"

using panels::PanelId;

namespace {

// Stands in for a real panel and keeps the size it was last told to lay out for, so a test can
// tell a panel whose controls were arranged anew from one that was merely resized. Until the first
// call laidOut is a default QSize, which is invalid and matches no real size.
class SizedPanel : public EmbeddedPanel {
public:
    using EmbeddedPanel::EmbeddedPanel;
    QSize laidOut;

protected:
    void LayOutControls(int w, int h) override { laidOut = QSize(w, h); }
};

}  // namespace

// Each test makes its own MainWindow, attaches the launcher by hand and drives it with
// ClickItem(folder, item), both counted from 0. Replacing the panels through ScopedFactory keeps
// the tests on the launcher and the window, away from what a real panel calculates.
class LauncherWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        // Set before a window exists, so that whatever is looked up under XDG_DATA_HOME lands in
        // the temporary folder and not among the user's own data.
        qputenv("XDG_DATA_HOME", home_.path().toUtf8());
        SetHomeBrowserFactory([](QWidget* parent) { return new RecordingHomeBrowser(parent); });
    }
    void cleanupTestCase() { SetHomeBrowserFactory({}); }

    void clickOpensPanelInWorkArea() {
        // Declared before the window and therefore destroyed after it: the replacement stays in
        // force for as long as the launcher can open a panel.
        const panels::ScopedFactory tray(PanelId::TraySupport,
                                         [](QWidget* parent) { return new SizedPanel(parent); });
        MainWindow window;
        AttachLauncher(&window);
        window.show();
        QCOMPARE(window.Launcher()->ItemText(0, 1), QStringLiteral("桥架支吊架"));
        window.Launcher()->ClickItem(0, 1);
        // The factory gives the panel no objectName, so finding it under this one also shows that
        // opening a panel names it and puts it inside the work area.
        auto* panel = window.WorkArea()->findChild<SizedPanel*>(QStringLiteral("TraySupportPanel"));
        QVERIFY(panel);
        QVERIFY(panel->isVisible());
        QVERIFY(window.Browser()->isHidden());
        QCOMPARE(window.StatusText(0), QStringLiteral("桥架支吊架计算"));
        QCOMPARE(window.StatusImage(0), 4);

        // 首页 > 打开 closes it and shows the home page.
        emit window.HomePageRequested();
        // No event loop runs between the signal and this check, so the panel must be gone when the
        // signal returns; one merely queued for deletion would still be found.
        QVERIFY(!window.WorkArea()->findChild<SizedPanel*>());
        QVERIFY(window.Browser()->isVisible());
        QCOMPARE(window.Browser()->Address(), settings::Default(settings::Key::HomePage));
        QCOMPARE(window.StatusText(0), QStringLiteral("首页"));

        // The hidden 免费赞助 closes everything and leaves the work area empty.
        window.Launcher()->ClickItem(0, 1);
        emit window.CloseAllPanelsRequested();
        QVERIFY(!window.WorkArea()->findChild<SizedPanel*>());
        QVERIFY(window.Browser()->isHidden());
    }

    void panelFollowsWindowSize_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design size") << QSize(1010, 650);
        QTest::newRow("larger") << QSize(1400, 900);
        QTest::newRow("narrower than allowed") << QSize(800, 700);
        QTest::newRow("low") << QSize(1100, 420);
    }

    void panelFollowsWindowSize() {
        QFETCH(QSize, size);
        const panels::ScopedFactory well(PanelId::NonStandardWell,
                                         [](QWidget* parent) { return new SizedPanel(parent); });
        MainWindow window;
        AttachLauncher(&window);
        window.show();
        window.Launcher()->ClickItem(0, 9);  // "非定型井"
        auto* panel = static_cast<SizedPanel*>(
            window.WorkArea()->findChild<SizedPanel*>(QStringLiteral("NonStandardWellPanel")));
        QVERIFY(panel);
        window.resize(size);
        QCoreApplication::processEvents();
        // Read back rather than worked out from the row, because the window may not take the size
        // asked for: 800 wide becomes 1010, which gives a work area of 655 and a panel of 620.
        const QSize area = window.WorkArea()->size();
        const QSize margin(panel_place::kMargin, panel_place::kMargin);
        QVERIFY(area.width() > margin.width());
        QCOMPARE(panel->size(), area - margin);
        QCOMPARE(panel->pos(), QPoint(panel_place::kPosition, panel_place::kPosition));
        QCOMPARE(panel->laidOut, area - margin);
    }

    void tableOfflineAndOnline() {
        const panels::ScopedFactory spacing(PanelId::SupportSpacing,
                                            [](QWidget* parent) { return new SizedPanel(parent); });
        MainWindow window;
        AttachLauncher(&window);
        window.show();
        const int item = 2;  // "管道支吊架最大间距表"
        QCOMPARE(window.Launcher()->ItemText(1, item), QStringLiteral("管道支吊架最大间距表"));
        {
            // The argument is the online state. The inner block ends this switch before the next
            // one is made, so the two never overlap.
            online::Switch offline(false);
            window.Launcher()->ClickItem(1, item);
            // Polled, since the panel need not be there yet when ClickItem returns.
            QTRY_VERIFY(
                window.WorkArea()->findChild<SizedPanel*>(QStringLiteral("SupportSpacingPanel")));
        }
        online::Switch online(true);
        window.Launcher()->ClickItem(1, item);
        // The panel left from the offline click must go at once, while the article's address is
        // waited for because it may arrive only after further events.
        QVERIFY(!window.WorkArea()->findChild<SizedPanel*>());
        QTRY_COMPARE(window.Browser()->Address(),
                     settings::Default(settings::Key::ArticleSupportSpacing));
        QCOMPARE(window.StatusText(0), QStringLiteral("管道支吊架最大间距表"));
    }

    // The keyboard opens a modal panel from the list; once the user has closed it with Escape, the
    // window is active again and the keyboard back in the list, its focus shown.
    void keyboardComesBackFromAModalPanel() {
        const panels::ScopedFactory amount(PanelId::AmountInWords, [](QWidget* parent) {
            auto* dialog = new QDialog(parent);
            // Queued before the dialog is on screen, so the key press fires once an event loop
            // runs, here the modal dialog's own. Without it nobody would close the dialog and the
            // test would hang.
            QTimer::singleShot(0, dialog, [dialog] { QTest::keyClick(dialog, Qt::Key_Escape); });
            return dialog;
        });
        MainWindow window;
        AttachLauncher(&window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        LauncherMenu* menu = window.Launcher();
        menu->setCurrentIndex(LauncherMenu::kOtherFolder);
        QWidget* list = menu->widget(LauncherMenu::kOtherFolder);
        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasFocus());
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(menu->ItemText(LauncherMenu::kOtherFolder, 0), QStringLiteral("小写金额转大写"));
        QTest::keyClick(list, Qt::Key_Return);
        // The key click comes back only after the modal dialog has ended, so this needs no
        // waiting.
        QVERIFY(!window.findChild<QDialog*>());
        QCOMPARE(window.StatusText(0), QStringLiteral("首页"));
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QTRY_VERIFY(list->hasFocus());
    }

private:
    QTemporaryDir home_;
};

QTEST_MAIN(LauncherWindowTest)
#include "launcher_window_test.moc"
