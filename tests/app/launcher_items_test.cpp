// The launcher's table walked row by row with the real panels: every text is unique, every
// panel has exactly one row, and every row whose panel is built opens that panel.
#include "app/launcher_items.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/launcher.h"
#include "app/launcher_menu.h"
#include "app/panel_catalogue.h"
#include "platform/embedded_panel.h"
#include "platform/home_browser.h"
#include "platform/message_box.h"
#include "platform/online_test.h"

using launcher::Click;
using launcher::Item;
using panels::PanelId;

namespace {

// Stands in for the main window: it hands the launcher the work area and browser it was given and
// keeps the last activity text. The status begins as "start", so a test can tell an untouched
// status from one the launcher has set.
class Host : public LauncherHost {
public:
    Host(QWidget* workArea, HomeBrowser* browser) : workArea_(workArea), browser_(browser) {}
    QWidget* WorkArea() const override { return workArea_; }
    HomeBrowser* Browser() const override { return browser_; }
    void SetStatusText(int part, const QString& text) override {
        if (part == Launcher::kActivityPart) status = text;
    }
    void SetStatusImage(int, int) override {}
    void OpenLink(const QString&) override {}

    QString status = QStringLiteral("start");

private:
    QWidget* workArea_;
    HomeBrowser* browser_;
};

// Every panel id, the embedded ones and the modal ones.
constexpr int kPanelCount = static_cast<int>(PanelId::AmountInWords) + 1;

// Nothing counts as holding a panel: a row that does not react to clicks must still name the panel
// it stands for, and everyPanelHasOneRow compares this answer with the row's panel field in both
// directions.
bool HoldsPanel(Click click) {
    return click == Click::Panel || click == Click::ModalPanel || click == Click::Table ||
           click == Click::Nothing;
}

}  // namespace

// Checks the launcher's table first as plain data, then by making each built panel, and last by
// clicking the rows through a real Launcher. The data checks come down to two keys: the text, by
// which a click finds its row, and the panel id, by which FactoryOf and ItemOfPanel do.
class LauncherItemsTest : public QObject {
    Q_OBJECT

private slots:
    // Redirects the user data folder before any panel is made, so that the panels do not work in
    // the user's own folder.
    void initTestCase() {
        QVERIFY(home_.isValid());
        qputenv("XDG_DATA_HOME", home_.path().toUtf8());
    }

    void textsAreUnique() {
        QSet<QString> seen;
        for (const Item& item : launcher::Items()) {
            const QString text = QString::fromUtf16(item.text);
            // A row outside the folders has no text to click, so it must be inert; it is left out
            // of the uniqueness check and of the count below.
            if (item.folder == launcher::kNoFolder) {
                QVERIFY2(text.isEmpty(), qPrintable(text));
                QCOMPARE(item.click, Click::Nothing);
                continue;
            }
            QVERIFY(!text.isEmpty());
            QVERIFY2(!seen.contains(text), qPrintable(text + QStringLiteral(" stands twice")));
            seen.insert(text);
            QVERIFY2(item.folder >= 0 && item.folder < LauncherMenu::kFolderCount,
                     qPrintable(text));
            QVERIFY2(item.image >= 0 && item.image < LauncherMenu::kImageCount, qPrintable(text));
            QVERIFY2(item.click != Click::Nothing, qPrintable(text));
        }
        // 13 calculations, 5 tables and 4 others.
        QCOMPARE(seen.size(), 22);
    }

    void everyPanelHasOneRow() {
        // Walking the ids by number relies on PanelId running from 0 without gaps and ending with
        // AmountInWords; an id added after that one would not be visited.
        for (int i = 0; i < kPanelCount; ++i) {
            const auto id = static_cast<PanelId>(i);
            const QString name = panels::PanelName(id);
            int rows = 0;
            for (const Item& item : launcher::Items()) {
                if (item.panel != id) continue;
                ++rows;
                // Compares addresses, not contents: the lookup must return the table's own
                // element, and Items() must give the same storage on each call.
                QCOMPARE(launcher::ItemOfPanel(id), &item);
                QVERIFY2(panels::IsModal(id) == (item.click == Click::ModalPanel),
                         qPrintable(name));
            }
            QVERIFY2(rows == 1, qPrintable(QStringLiteral("%1 has %2 rows").arg(name).arg(rows)));
        }
        // The same rules seen from the rows, which also covers rows without a panel: such a row
        // may not have a factory, and an article is present exactly when the click is Table or
        // Article.
        for (const Item& item : launcher::Items()) {
            const QString text = QString::fromUtf16(item.text);
            QVERIFY2(HoldsPanel(item.click) == item.panel.has_value(), qPrintable(text));
            QVERIFY2(item.panel.has_value() || !item.make, qPrintable(text));
            const bool needsArticle = item.click == Click::Table || item.click == Click::Article;
            QVERIFY2(needsArticle == item.article.has_value(), qPrintable(text));
        }
    }

    void panelNamesAreTheirClassesInClosingOrder() {
        // The names are the windows' object names, which the layout and the closing go by; each
        // comes from the class its row makes, so renaming a class would rename its window.
        const QStringList embedded = {
            "PipeSupportPanel",       "TraySupportPanel",        "PaintInsulationPanel",
            "CablePricePanel",        "HvacComponentPanel",      "InchSizeTablePanel",
            "PipeDiameterTablePanel", "SupportSpacingPanel",     "DuctSheetThicknessPanel",
            "BrickHandholePanel",     "TrenchEarthworkPanel",    "NonStandardWellPanel",
            "SpecialSymbolsPanel",    "DelayPenaltyPanel",       "ConsultingFeePanel",
            "PipeWeightPricePanel",   "CableResidualValuePanel", "CableProcurementPricePanel"};
        QStringList closing;
        for (PanelId id : panels::EmbeddedPanels()) {
            QVERIFY(!panels::IsModal(id));
            closing << panels::PanelName(id);
        }
        QCOMPARE(closing, embedded);
        QVERIFY(panels::IsModal(PanelId::AmountInWords));
        QCOMPARE(panels::PanelName(PanelId::AmountInWords), QStringLiteral("AmountInWordsPanel"));
        for (const Item& item : launcher::Items()) {
            if (!item.make) continue;
            QWidget owner;
            // Declared after its owner and so destroyed first; the panel then leaves the owner's
            // child list and is not deleted twice.
            std::unique_ptr<QWidget> made(item.make(&owner));
            // className() gives the nearest class that has Q_OBJECT, so a panel without the macro
            // would report its base class and fail here.
            QCOMPARE(QString::fromLatin1(made->metaObject()->className()),
                     panels::PanelName(*item.panel));
        }
    }

    void everyRowWithAPanelOpensIt_data() {
        QTest::addColumn<int>("row");
        const auto items = launcher::Items();
        for (int row = 0; row < int(items.size()); ++row) {
            // Rows without a panel get no test of their own; the index kept for the others is
            // their place in the full table.
            if (!items[row].panel) continue;
            QTest::addRow("%s", qPrintable(panels::PanelName(*items[row].panel))) << row;
        }
    }

    // Opens one row's panel in a window built like the program's. A row takes one of four ways: no
    // factory, no click, a modal dialog, or a panel embedded in the work area.
    void everyRowWithAPanelOpensIt() {
        QFETCH(int, row);
        const Item& item = launcher::Items()[row];
        const PanelId id = *item.panel;
        const QString name = panels::PanelName(id);
        msg::Recorder boxes;
        online::Switch offline(false);

        QWidget window;
        window.setObjectName(QStringLiteral("MainWindow"));
        window.resize(1010, 650);
        auto* workArea = new QFrame(&window);
        workArea->setGeometry(168, 105, 655, 470);
        auto* browser = new RecordingHomeBrowser(workArea);
        auto hostOwner = std::make_unique<Host>(workArea, browser);
        // The launcher takes ownership of the host, so this plain pointer is kept for reading the
        // status; it is good for as long as the launcher lives, which is to the end of the test.
        Host* host = hostOwner.get();
        Launcher launcher(std::move(hostOwner));
        window.show();
        // Something is open before the click: the panel of the item replaces it.
        QPointer<EmbeddedPanel> before = new EmbeddedPanel(workArea);
        // Hidden by hand after the window is shown, so that the checks below can tell whether the
        // click brought the browser back: a modal row must, an unbuilt or embedded one must not.
        browser->hide();

        QCOMPARE(bool(launcher::FactoryOf(id)), item.make != nullptr);
        const QString text = QString::fromUtf16(item.text);
        if (!item.make) {
            // Not built yet: the item does nothing.
            if (item.click != Click::Nothing) launcher.OnLauncherItemClicked(text, 0);
            QVERIFY(before);
            QCOMPARE(host->status, QStringLiteral("start"));
            QVERIFY(browser->isHidden());
            return;
        }
        if (item.click == Click::Nothing) {
            // No item opens it; made like the others, it embeds itself in the work area.
            QWidget* panel = launcher::FactoryOf(id)(workArea);
            QVERIFY(qobject_cast<EmbeddedPanel*>(panel));
            QCOMPARE(panel->parentWidget(), workArea);
            return;
        }
        if (item.click == Click::ModalPanel) {
            QString shown;
            bool wasDialog = false;
            // The click on a modal row returns only when its dialog closes, so the timer has to be
            // running beforehand to close it from inside the dialog's event loop. A tick that
            // finds no dialog yet just waits for the next one.
            auto* closer = new QTimer(&window);
            connect(closer, &QTimer::timeout, closer, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal) return;
                // Only recorded here and checked after the click: a failing QVERIFY inside the
                // lambda would leave the lambda alone, with the dialog still open.
                shown = modal->objectName();
                wasDialog = qobject_cast<QDialog*>(modal) != nullptr;
                modal->close();
                closer->stop();
            });
            closer->start(10);
            launcher.OnLauncherItemClicked(text, 0);
            QCOMPARE(shown, name);
            QVERIFY(wasDialog);
            // The QPointer turns null when its panel is deleted, so this proves that the earlier
            // panel is gone and not merely hidden.
            QVERIFY(!before);
            QVERIFY(browser->isVisible());
            return;
        }
        launcher.OnLauncherItemClicked(text, 0);
        // A table opens its panel when the online test has answered offline.
        QTRY_VERIFY(!launcher.WaitingForOnlineTest());
        QVERIFY(!before);
        QWidget* open = launcher.OpenPanel();
        QVERIFY(open);
        QCOMPARE(open->objectName(), name);
        QCOMPARE(open->parentWidget(), workArea);
        QVERIFY(open->isVisible());
        QVERIFY(browser->isHidden());
        // A row without a status text of its own shows its item text instead.
        QCOMPARE(host->status, item.status ? QString::fromUtf16(item.status) : text);
    }

private:
    // A member, so that the folder outlives initTestCase and stays in place for all the tests; it
    // is removed with the test object.
    QTemporaryDir home_;
};

// Supplies a main with a QApplication, which the widgets need; the moc include below is there
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(LauncherItemsTest)
#include "launcher_items_test.moc"
