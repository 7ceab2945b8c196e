// The resource area on a plain window, offscreen.
#include "client/resource_area.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

#include "client/resource_catalogue.h"
#include "platform/cached_text_cipher.h"
#include "platform/gbk.h"
#include "platform/install_paths.h"
#include "platform/message_box.h"

namespace {

// The link is held in plain form here. WriteCatalogue enciphers it on the way to disk, so tests
// can compare an opened link with the text they put in.
struct Entry {
    QString name;
    QString url;
};

// Replaces the whole catalogue file of one kind. The JSON is put together by hand without
// escaping, so a name must hold no quote or backslash. A failed open makes QVERIFY leave this
// helper alone, and the calling test runs on to its next line.
void WriteCatalogue(int kind, const QList<Entry>& entries) {
    QString json = "{\"data\":[";
    for (int i = 0; i < entries.size(); ++i) {
        if (i) json += ',';
        json += "{\"ziyuanmingcheng\":\"" + entries[i].name + "\",\"xiazailianjie\":\"" +
                EncipherCachedText(entries[i].url) + "\",\"daxiao\":\"1M\"}";
    }
    // Local to the helper, so the file is flushed and closed on return and the area can read it
    // straight after the call.
    QFile file(resource::CatalogueFile(kind));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(gbk::Encode(json + "]}"));
}

// Tests count these from 1, so the order is part of the expectations: entry 2 is 16G101-1 with
// link a2. The first two names both contain "1-", which the search for the first of several hits
// relies on.
const QList<Entry> kAtlases = {{"04DX101-1 建筑电气常用数据", "https://dl.example.com/a1"},
                               {"16G101-1 混凝土结构", "https://dl.example.com/a2"},
                               {"15D502 等电位联结", "https://dl.example.com/a3"}};
// One name is purely Chinese and the other Latin in mixed case, so a search for "abc" can match
// entry 2 only when case is ignored.
const QList<Entry> kDocuments = {{"电缆选型手册", "https://dl.example.com/d1"},
                                 {"Cable ABC Guide", "https://dl.example.com/d2"}};

// The area's controls, found by their objectNames.
struct Controls {
    // These are borrowed pointers to widgets below the area. They dangle once the area is
    // destroyed, and init looks them up anew for each test.
    QTabWidget* tabs = nullptr;
    // Indexed by kind minus 1, the same as the tab's index: kind 1 is at 0 and kind 3 at 2.
    QTreeWidget* trees[3] = {nullptr, nullptr, nullptr};  // atlases, documents, programs
    QLineEdit* searchBox = nullptr;
    QToolButton* searchButton = nullptr;
    QMenu* menu = nullptr;
};

// An area in a window not shown yet, as at the first activation of the program's window.
struct UnpaintedArea {
    // Can take the address of window because members are built in the order of their declaration,
    // window first. The rectangles are the ones init uses, so both areas have the same layout.
    UnpaintedArea() : area(ResourcePictures{}, &window) {
        area.Place(QRect(0, 0, 150, 25), QRect(150, 0, 50, 23), QRect(0, 30, 400, 450),
                   QSize(200, 300));
    }
    // Kept apart from the constructor so that a test can call the area before its first paint and
    // see what is put off until then.
    void Show() {
        window.resize(400, 500);
        window.show();
    }

    // Must stay above area: it is built first and destroyed last, so the area never outlives its
    // window nor is deleted by it as a child.
    QWidget window;
    ResourceArea area;
};

// Gives the texts as the tree shows them, so a long name comes back cut. A tree without a root and
// a root without children both give an empty list; tests that care about the difference check
// topLevelItemCount as well.
QStringList Children(QTreeWidget* tree) {
    QStringList names;
    if (QTreeWidgetItem* root = tree->topLevelItem(0)) {
        for (int i = 0; i < root->childCount(); ++i) names << root->child(i)->text(0);
    }
    return names;
}

}  // namespace

// Qt Test runs the private slots in the order declared, with init before and cleanup after each
// test function and each data row. Tests therefore share no catalogue files, selection or recorded
// signals, and one may overwrite a catalogue without putting it back.
class ResourceAreaTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void placesItsControlsWhereTheWindowSays();
    void fillsEachTreeOnceFromItsCatalogue();
    void emptyAndMissingCataloguesShowTheRootAlone();
    void theFirstHintIsGreyBeforeAnyTabIsActivated();
    void hintsFollowTheTabInGrey();
    void focusClearsOnlyAHint();
    void selectionSetsTheSharedEntryAndTheStatus();
    void downloadNeedsASelection();
    void doubleClickOpensTheDecipheredLink();
    void rightClickSelectsBeforeTheMenuDownloads();
    void downloadUsesTheTreeTheEntryWasSelectedIn();
    void itemAlreadyCurrentInItsTreeStillBecomesTheSharedSelection();
    void changedCatalogueIsRefilledAndTheEntryFoundByName();
    void entryGoneFromTheCatalogue();
    void linksThatAreNoWebAddressesAreNotOpened();
    void search_data();
    void search();
    void searchOfNothingAsksForAName();
    void searchInAChangedCatalogueSelectsAnExistingItem();
    void menuExpandsAndCollapsesTheRoot();
    void enterInTheSearchBoxSearchesAsTheButtonDoes();
    void actionsUseTheCatalogueKeptInMemory();
    void newCatalogueRefillsAFilledTreeKeepingItsSelection();
    void newCatalogueWithoutTheSelectedEntry();
    void longNamesAreCutOnlyWhereShown();
    void rowsLookTheSameAsWholeTextAtEveryScroll();
    void rowsOfOneHeightAndAColumnAsWideAsTheWidestName();
    void theColumnFitsTheWidestOfManyNames();
    void firstFillWaitsForTheFirstPaint();
    void otherCataloguesAreReadWhenAsked();
    void otherCataloguesAskedForBeforeThePaintWaitForIt();

private:
    // Takes a kind counted from 1, while tabs and the array count from 0.
    QTreeWidget* Tree(int kind) const { return controls_.trees[kind - 1]; }
    // Entry numbers count from 1 like SelectedIndex, so number 2 is child 1 of the root. The tree
    // must have its root, and a number past the end gives null, as it does for a tree not filled
    // yet.
    QTreeWidgetItem* EntryItem(int kind, int number) const {
        return Tree(kind)->topLevelItem(0)->child(number - 1);
    }
    // Finds an action by its exact visible label, so changing a menu text breaks the callers,
    // which use the result without a null check.
    QAction* MenuAction(const QString& text) const {
        for (QAction* a : controls_.menu->actions()) {
            if (a->text() == text) return a;
        }
        return nullptr;
    }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QWidget> window_;
    Controls controls_;
    std::unique_ptr<ResourceArea> area_;
    // Holds the message boxes raised during a test with their text, title and icon, so that a test
    // can count them and no one has to close them.
    std::unique_ptr<msg::Recorder> boxes_;
    std::unique_ptr<QSignalSpy> links_;
    // Argument 1 of a recorded signal is the status text; the tests read it with at(1).
    std::unique_ptr<QSignalSpy> texts_;
    std::unique_ptr<QSignalSpy> images_;
};

// Builds everything a test starts from: files first, then the area, then the spies, and the
// activation last. A failing check here makes Qt Test skip the test function.
void ResourceAreaTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    // Has to come before any catalogue path is asked for, so that files are written and read below
    // this test's own temporary directory and not in the user's data.
    qputenv("XDG_DATA_HOME", dir_->path().toUtf8());
    // Opening a file for writing does not create its directory, so without this WriteCatalogue
    // would fail.
    QVERIFY(QDir().mkpath(paths::InInstallDir("sz")));
    window_ = std::make_unique<QWidget>();
    ResourcePictures pictures;
    // Five icons of clearly different hues, from 0 to 240 in steps of 60, so that they can be told
    // apart when painted.
    for (int image = 0; image < 5; ++image) {
        QPixmap p(16, 16);
        p.fill(QColor::fromHsv(image * 60, 255, 255));
        pictures.tree.append(QIcon(p));
    }
    // Only atlases and documents get a file. The program catalogue stays missing on purpose, which
    // emptyAndMissingCataloguesShowTheRootAlone needs.
    WriteCatalogue(resource::kAtlases, kAtlases);
    WriteCatalogue(resource::kDocuments, kDocuments);
    area_ = std::make_unique<ResourceArea>(pictures, window_.get());
    area_->Place(QRect(0, 0, 150, 25), QRect(150, 0, 50, 23), QRect(0, 30, 400, 450),
                 QSize(200, 300));
    controls_ = Controls{};
    controls_.tabs = area_->findChild<QTabWidget*>("ResourceTabs");
    const char* trees[3] = {"AtlasTree", "DocumentTree", "ProgramTree"};
    // Fills the array in the order of the kinds, which Tree relies on.
    for (int i = 0; i < 3; ++i) controls_.trees[i] = area_->findChild<QTreeWidget*>(trees[i]);
    controls_.searchBox = area_->findChild<QLineEdit*>("ResourceSearchBox");
    controls_.searchButton = area_->findChild<QToolButton*>("ResourceSearchButton");
    controls_.menu = area_->findChild<QMenu*>("ResourceMenu");
    // Two null pointers would also compare equal here; the check that follows rules that out.
    QCOMPARE(area_->Menu(), controls_.menu);
    QVERIFY(controls_.tabs && controls_.trees[0] && controls_.trees[1] && controls_.trees[2] &&
            controls_.searchBox && controls_.searchButton && controls_.menu);
    // The recorder and the spies are in place before the activation, so they would catch anything
    // it emits. The tests that read texts_->at(0) or expect a count of 0 thus also require that
    // activating emits no status text.
    boxes_ = std::make_unique<msg::Recorder>();
    links_ = std::make_unique<QSignalSpy>(area_.get(), &ResourceArea::LinkChosen);
    texts_ = std::make_unique<QSignalSpy>(area_.get(), &ResourceArea::StatusTextChanged);
    images_ = std::make_unique<QSignalSpy>(area_.get(), &ResourceArea::StatusImageChanged);
    window_->resize(400, 500);
    window_->show();
    // As at the start: the window has been painted once before the first activation.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // With the window already painted, the atlas tree is filled within this call, so a test can
    // use EntryItem(1, n) from its first line without waiting.
    area_->ActivateResourceTab();
}

// Takes things down in reverse dependence. The area goes before the window, because a parent
// widget deletes its children and area_ would then delete the same object again. The directory
// goes last, when nothing is left to read from it.
void ResourceAreaTest::cleanup() {
    links_.reset();
    texts_.reset();
    images_.reset();
    boxes_.reset();
    area_.reset();
    window_.reset();
    dir_.reset();
    qunsetenv("XDG_DATA_HOME");
}

void ResourceAreaTest::placesItsControlsWhereTheWindowSays() {
    // The window's layout gives places in the window's coordinates, the box left of its button.
    const QRect box(835, 100, 120, 25), button(955, 101, 40, 23), tabs(830, 128, 180, 0);
    // Moves controls that init has already placed, so a second call must fully replace the first.
    // The heights of 0 must be taken as given too.
    area_->Place(box, button, tabs, QSize(170, 0));
    // Maps through all the parents in between, so the check holds whatever offset the area itself
    // has inside the window.
    const auto inWindow = [this](QWidget* control) {
        return QRect(control->mapTo(window_.get(), QPoint(0, 0)), control->size());
    };
    QCOMPARE(inWindow(controls_.searchBox), box);
    QCOMPARE(inWindow(controls_.searchButton), button);
    QCOMPARE(inWindow(controls_.tabs), tabs);
    // All three trees are sized, those on hidden tabs included. Their position is relative to the
    // tab page, so it is the same for each.
    for (QTreeWidget* tree : controls_.trees) {
        QCOMPARE(tree->size(), QSize(170, 0));
        QCOMPARE(tree->pos(), QPoint(3, 3));
    }
}

void ResourceAreaTest::fillsEachTreeOnceFromItsCatalogue() {
    // Init has activated the atlas tab already, so this tree must be filled before the test does
    // anything.
    QTreeWidgetItem* root = Tree(1)->topLevelItem(0);
    QVERIFY(root);
    QCOMPARE(root->text(0), QString("图集下载"));
    QVERIFY(root->font(0).bold());
    QVERIFY(root->isExpanded());
    QCOMPARE(Children(Tree(1)),
             QStringList({kAtlases[0].name, kAtlases[1].name, kAtlases[2].name}));
    // The item carries its entry number counted from 1, the number SelectedIndex reports.
    for (int i = 0; i < 3; ++i) QCOMPARE(root->child(i)->data(0, Qt::UserRole).toInt(), i + 1);
    // Filled when its tab is first shown: until then its root stands alone.
    QCOMPARE(Tree(2)->topLevelItemCount(), 1);
    // The document file has been on disk since init, so an empty root shows that the filling was
    // put off and not that there was nothing to read.
    QCOMPARE(Tree(2)->topLevelItem(0)->childCount(), 0);

    controls_.tabs->setCurrentIndex(1);
    QCOMPARE(area_->CurrentKind(), 2);
    QCOMPARE(Children(Tree(2)), QStringList({kDocuments[0].name, kDocuments[1].name}));

    // Once filled, a tree keeps its entries for the run, even when its file changes.
    WriteCatalogue(resource::kAtlases, {{"新图集", "https://dl.example.com/n"}});
    // Switching tabs does not look at the file again. A search, a download or OnCatalogueStored
    // does take up a changed file, as later tests show.
    controls_.tabs->setCurrentIndex(0);
    QCOMPARE(Children(Tree(1)).size(), 3);
}

void ResourceAreaTest::emptyAndMissingCataloguesShowTheRootAlone() {
    controls_.tabs->setCurrentIndex(2);  // no program catalogue at all
    QCOMPARE(Tree(3)->topLevelItemCount(), 1);
    QCOMPARE(Tree(3)->topLevelItem(0)->text(0), QString("程序下载"));
    QCOMPARE(Tree(3)->topLevelItem(0)->childCount(), 0);

    // The root without children becomes the selection with number 0; it has nothing to fetch.
    Tree(3)->setCurrentItem(Tree(3)->topLevelItem(0));
    QCOMPARE(area_->SelectedName(), QString("程序下载"));
    QCOMPARE(area_->SelectedIndex(), 0);
    // The root counts as a chosen name that has no entry, so the answer is that the resource does
    // not exist. With no selection at all, the box asks for one instead, as
    // downloadNeedsASelection checks.
    area_->DownloadSelectedResource();
    QCOMPARE(boxes_->boxes.size(), 1);
    QCOMPARE(boxes_->boxes[0].text, QString("\r\n资源不存在！"));
    QCOMPARE(boxes_->boxes[0].title, QString("提示："));
    QCOMPARE(links_->count(), 0);
}

void ResourceAreaTest::theFirstHintIsGreyBeforeAnyTabIsActivated() {
    // A second area in the same window that is never activated, so its hint can only come from
    // construction.
    ResourceArea fresh(ResourcePictures{}, window_.get());
    auto* box = fresh.findChild<QLineEdit*>("ResourceSearchBox");
    QVERIFY(box);
    QVERIFY(resource::IsSearchHint(box->text()));
    QVERIFY(box->styleSheet().contains("128, 128, 128"));
}

void ResourceAreaTest::hintsFollowTheTabInGrey() {
    QCOMPARE(controls_.searchBox->text(), QString("请输入要搜索的图集编号"));
    QVERIFY(controls_.searchBox->styleSheet().contains("128, 128, 128"));
    // Stands for text the user typed. The change of tab must replace it with the new tab's hint.
    controls_.searchBox->setText("abc");
    controls_.tabs->setCurrentIndex(1);
    QCOMPARE(controls_.searchBox->text(), QString("请输入要搜索的资源名称"));
    controls_.tabs->setCurrentIndex(2);
    // Documents and programs share one hint, so this step checks that the text survives the change
    // and stays grey.
    QCOMPARE(controls_.searchBox->text(), QString("请输入要搜索的资源名称"));
    QVERIFY(controls_.searchBox->styleSheet().contains("128, 128, 128"));
}

void ResourceAreaTest::focusClearsOnlyAHint() {
    QFocusEvent in(QEvent::FocusIn);
    // The event is delivered directly and handled before the call returns, so the test does not
    // depend on the offscreen platform giving the window real focus.
    QCoreApplication::sendEvent(controls_.searchBox, &in);
    QCOMPARE(controls_.searchBox->text(), QString());
    // Clearing the hint also turns the colour black, or what the user types next would look like a
    // hint.
    QVERIFY(controls_.searchBox->styleSheet().contains("0, 0, 0"));
    controls_.searchBox->setText("16G");
    // The same event again, now with real text in the box: only a hint may be wiped when focus
    // returns.
    QCoreApplication::sendEvent(controls_.searchBox, &in);
    QCOMPARE(controls_.searchBox->text(), QString("16G"));
}

void ResourceAreaTest::selectionSetsTheSharedEntryAndTheStatus() {
    Tree(1)->setCurrentItem(EntryItem(1, 2));
    QCOMPARE(area_->SelectedName(), kAtlases[1].name);
    QCOMPARE(area_->SelectedIndex(), 2);
    QCOMPARE(texts_->last().at(1).toString(), "双击或右键进行下载：" + kAtlases[1].name);
    QCOMPARE(images_->last().at(1).toInt(), 4);
    // A root with entries is no selection.
    Tree(1)->setCurrentItem(Tree(1)->topLevelItem(0));
    QCOMPARE(area_->SelectedName(), kAtlases[1].name);
    QCOMPARE(area_->SelectedIndex(), 2);
}

void ResourceAreaTest::downloadNeedsASelection() {
    // The tree is 200 by 300, so this point lies inside it but below the three rows. No item is
    // hit and none has been selected, since filling a tree selects nothing.
    QTest::mouseDClick(Tree(1)->viewport(), Qt::LeftButton, {}, QPoint(150, 280));
    QCOMPARE(boxes_->boxes.size(), 1);
    QCOMPARE(boxes_->boxes[0].text, QString("请先选择要下载的文件"));
    QCOMPARE(boxes_->boxes[0].title, QString("错误："));
    QCOMPARE(boxes_->boxes[0].icon, msg::Icon::Warning);
    QCOMPARE(links_->count(), 0);
}

void ResourceAreaTest::doubleClickOpensTheDecipheredLink() {
    // The last entry is chosen so that a download going by the first row or by the clicked point
    // would give another link than a3.
    Tree(1)->setCurrentItem(EntryItem(1, 3));
    // Anywhere in the tree, empty space included.
    QTest::mouseDClick(Tree(1)->viewport(), Qt::LeftButton, {}, QPoint(150, 280));
    QCOMPARE(links_->count(), 1);
    QCOMPARE(links_->at(0).at(0).toString(), QString("https://dl.example.com/a3"));
    QVERIFY(boxes_->boxes.isEmpty());
}

void ResourceAreaTest::rightClickSelectsBeforeTheMenuDownloads() {
    Tree(1)->setCurrentItem(EntryItem(1, 1));
    const QRect rect = Tree(1)->visualItemRect(EntryItem(1, 2));
    // Emitting the signal directly stands for a right click; its point is in the viewport's
    // coordinates, as visualItemRect gives them. Entry 1 is current before, so the link a2 further
    // down proves that the click moved the selection.
    emit Tree(1)->customContextMenuRequested(rect.center());
    QCOMPARE(area_->SelectedIndex(), 2);
    // The menu may open after the signal has returned, so the test waits for it. It is then hidden
    // and its action triggered directly, which needs no mouse position.
    QTRY_VERIFY(controls_.menu->isVisible());
    controls_.menu->hide();
    MenuAction("下载")->trigger();
    QCOMPARE(links_->count(), 1);
    QCOMPARE(links_->at(0).at(0).toString(), QString("https://dl.example.com/a2"));

    // Beside the items nothing happens.
    const int before = texts_->count();
    // The point is below the last row. No new status text means that the selection was not set
    // again.
    emit Tree(1)->customContextMenuRequested(QPoint(150, 290));
    QCOMPARE(texts_->count(), before);
}

void ResourceAreaTest::downloadUsesTheTreeTheEntryWasSelectedIn() {
    // The choice made here has to outlive the change of tab. Number 2 also exists among the
    // documents with link d2, so using the visible tree would open the wrong one.
    Tree(1)->setCurrentItem(EntryItem(1, 2));
    controls_.tabs->setCurrentIndex(1);
    // The documents' tree has its own entry 2, but the selection is the atlas one.
    QTest::mouseDClick(Tree(2)->viewport(), Qt::LeftButton, {}, QPoint(150, 280));
    QCOMPARE(links_->count(), 1);
    QCOMPARE(links_->at(0).at(0).toString(), QString("https://dl.example.com/a2"));
}

void ResourceAreaTest::itemAlreadyCurrentInItsTreeStillBecomesTheSharedSelection() {
    // Atlas entry 2 stays the atlas tree's current item while a document becomes the shared
    // selection.
    Tree(1)->setCurrentItem(EntryItem(1, 2));
    controls_.tabs->setCurrentIndex(1);
    Tree(2)->setCurrentItem(EntryItem(2, 1));
    QCOMPARE(area_->SelectedKind(), resource::kDocuments);
    controls_.tabs->setCurrentIndex(0);
    // The tree's own current item is still entry 2, and Qt reports no change when the current item
    // is set to itself. A selection driven by that signal alone would stay on the document, so the
    // click must set it explicitly.
    QCOMPARE(Tree(1)->currentItem(), EntryItem(1, 2));

    // A right click on it makes it the selection again, so the menu downloads what was clicked.
    emit Tree(1)->customContextMenuRequested(Tree(1)->visualItemRect(EntryItem(1, 2)).center());
    QCOMPARE(area_->SelectedKind(), resource::kAtlases);
    QCOMPARE(area_->SelectedIndex(), 2);
    QCOMPARE(texts_->last().at(1).toString(), "双击或右键进行下载：" + kAtlases[1].name);
    controls_.menu->hide();
    MenuAction("下载")->trigger();
    QCOMPARE(links_->count(), 1);
    QCOMPARE(links_->at(0).at(0).toString(), QString("https://dl.example.com/a2"));

    // A search hit that is already its tree's current item becomes the selection too.
    controls_.tabs->setCurrentIndex(1);
    Tree(2)->setCurrentItem(EntryItem(2, 2));
    controls_.tabs->setCurrentIndex(0);
    controls_.searchBox->setText("16G101");
    QTest::mouseClick(controls_.searchButton, Qt::LeftButton);
    QCOMPARE(area_->SelectedKind(), resource::kAtlases);
    QCOMPARE(area_->SelectedIndex(), 2);
    area_->DownloadSelectedResource();
    // One link came from the menu, one from the search, which opens its hit at once, and one from
    // this download; the last is therefore at index 2.
    QCOMPARE(links_->count(), 3);
    QCOMPARE(links_->at(2).at(0).toString(), QString("https://dl.example.com/a2"));
}

void ResourceAreaTest::changedCatalogueIsRefilledAndTheEntryFoundByName() {
    Tree(1)->setCurrentItem(EntryItem(1, 2));
    // The chosen name moves from place 2 to place 3 and gets a new link. Place 2 now holds 15D502,
    // so looking the entry up by number would open a3.
    WriteCatalogue(resource::kAtlases, {{"新图集", "https://dl.example.com/new"},
                                        {kAtlases[2].name, kAtlases[2].url},
                                        {kAtlases[1].name, "https://dl.example.com/a2-v2"}});
    // The download notices the changed file, refills the tree, finds the entry by name and only
    // then opens the link. Tree, current item and SelectedIndex must all agree on 3 afterwards.
    area_->DownloadSelectedResource();
    QCOMPARE(links_->count(), 1);
    QCOMPARE(links_->at(0).at(0).toString(), QString("https://dl.example.com/a2-v2"));
    QCOMPARE(Children(Tree(1)), QStringList({"新图集", kAtlases[2].name, kAtlases[1].name}));
    QCOMPARE(Tree(1)->currentItem(), EntryItem(1, 3));
    QCOMPARE(area_->SelectedIndex(), 3);
}

void ResourceAreaTest::entryGoneFromTheCatalogue() {
    Tree(1)->setCurrentItem(EntryItem(1, 3));
    WriteCatalogue(resource::kAtlases, {{kAtlases[0].name, kAtlases[0].url}});
    // The tree is refilled even though the download fails, so it ends up showing the one entry
    // left.
    area_->DownloadSelectedResource();
    QCOMPARE(links_->count(), 0);
    QCOMPARE(boxes_->boxes.size(), 1);
    QCOMPARE(boxes_->boxes[0].text, QString("\r\n资源不存在！"));
    QCOMPARE(Children(Tree(1)), QStringList({kAtlases[0].name}));
}

void ResourceAreaTest::linksThatAreNoWebAddressesAreNotOpened() {
    // Written before the documents' tab is first shown, so the first fill already reads these
    // entries. One link has a scheme other than the web's and the other has none.
    WriteCatalogue(resource::kDocuments,
                   {{"本地", "file:///etc/passwd"}, {"程序", "/usr/bin/xterm"}});
    controls_.tabs->setCurrentIndex(1);
    Tree(2)->setCurrentItem(EntryItem(2, 1));
    area_->DownloadSelectedResource();
    Tree(2)->setCurrentItem(EntryItem(2, 2));
    area_->DownloadSelectedResource();
    QCOMPARE(links_->count(), 0);
}

// Each row runs with its own init and cleanup, so a hit in one row cannot leave a selection behind
// for the next.
void ResourceAreaTest::search_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hit");  // 0: none
    QTest::addColumn<QString>("url");
    // Typed in lower case against 16G101-1, so the match must ignore case.
    QTest::newRow("atlas number") << 0 << "16g101" << 2 << "https://dl.example.com/a2";
    // Contained in entries 1 and 2; the search stops at the first in catalogue order, giving a1.
    QTest::newRow("first of several") << 0 << "1-" << 1 << "https://dl.example.com/a1";
    QTest::newRow("chinese") << 0 << "等电位" << 3 << "https://dl.example.com/a3";
    QTest::newRow("case of latin") << 1 << "abc" << 2 << "https://dl.example.com/d2";
    QTest::newRow("miss") << 1 << "光缆" << 0 << "";
    // The atlas exists, but the documents' tab is shown and a search covers only the catalogue of
    // the current tab.
    QTest::newRow("other tab's entry") << 1 << "16G101" << 0 << "";
}

void ResourceAreaTest::search() {
    QFETCH(int, tab);
    QFETCH(QString, text);
    QFETCH(int, hit);
    QFETCH(QString, url);
    controls_.tabs->setCurrentIndex(tab);
    const int kind = tab + 1;
    controls_.searchBox->setText(text);
    QTest::mouseClick(controls_.searchButton, Qt::LeftButton);
    // The first text announces the search and the last gives its outcome, so both ends of the list
    // are checked.
    QCOMPARE(texts_->at(0).at(1).toString(), "向本地库发起查找资源：" + text);
    if (hit) {
        // A hit selects its entry and opens the link at once; no separate download is needed.
        QCOMPARE(links_->count(), 1);
        QCOMPARE(links_->at(0).at(0).toString(), url);
        QCOMPARE(Tree(kind)->currentItem(), EntryItem(kind, hit));
        QCOMPARE(area_->SelectedIndex(), hit);
        QVERIFY(texts_->last().at(1).toString().startsWith("双击或右键进行下载："));
        QVERIFY(boxes_->boxes.isEmpty());
    } else {
        QCOMPARE(links_->count(), 0);
        QCOMPARE(texts_->last().at(1).toString(), "抱歉！资源库中暂时没有找到您要的资源：" + text);
        QCOMPARE(boxes_->boxes.size(), 1);
        QCOMPARE(boxes_->boxes[0].text, QString("抱歉！资源库中暂时没有找到您要的资源！\r\n"));
        QCOMPARE(boxes_->boxes[0].title, QString("抱歉，未找到："));
        QCOMPARE(boxes_->boxes[0].icon, msg::Icon::Information);
        // A miss leaves the selection as it was, which in a fresh area is none with number 0.
        QCOMPARE(area_->SelectedIndex(), 0);
    }
}

void ResourceAreaTest::searchOfNothingAsksForAName() {
    // The atlas tab is shown throughout, so the third text is another tab's hint. It counts as
    // nothing typed as well, or it would be searched for as a name.
    for (const QString& text :
         {QString(), QString("请输入要搜索的图集编号"), QString("请输入要搜索的资源名称")}) {
        boxes_->boxes.clear();
        controls_.searchBox->setText(text);
        area_->SearchResource();
        QCOMPARE(boxes_->boxes.size(), 1);
        QCOMPARE(boxes_->boxes[0].text, QString("\r\n资源名称不可为空，请输入！"));
        QCOMPARE(boxes_->boxes[0].title, QString("提示："));
        QCOMPARE(controls_.searchBox->text(), QString());  // the hint is gone
    }
    QCOMPARE(links_->count(), 0);
    // The empty text is refused before the search is announced, so the status bar hears nothing of
    // it.
    QCOMPARE(texts_->count(), 0);
}

void ResourceAreaTest::searchInAChangedCatalogueSelectsAnExistingItem() {
    // The tree shows three entries; the file now holds five, the hit being the fifth.
    QList<Entry> grown = kAtlases;
    // Appended after the known three, so the hit is number 5 and has no item in the tree as it
    // stands.
    grown << Entry{"09S304 卫生设备", "https://dl.example.com/a4"}
          << Entry{"18D802 建筑电气", "https://dl.example.com/a5"};
    WriteCatalogue(resource::kAtlases, grown);
    controls_.searchBox->setText("18D802");
    // The tree must be refilled before the hit is selected: with three children, child 4 of the
    // root would be null.
    area_->SearchResource();
    QCOMPARE(links_->count(), 1);
    QCOMPARE(links_->at(0).at(0).toString(), QString("https://dl.example.com/a5"));
    QCOMPARE(Children(Tree(1)).size(), 5);
    QCOMPARE(Tree(1)->currentItem()->text(0), QString("18D802 建筑电气"));
    QCOMPARE(area_->SelectedIndex(), 5);
}

void ResourceAreaTest::menuExpandsAndCollapsesTheRoot() {
    QTreeWidgetItem* root = Tree(1)->topLevelItem(0);
    // A filled root starts out expanded, so collapsing comes first; expanding first would show no
    // change.
    MenuAction("全收缩")->trigger();
    QVERIFY(!root->isExpanded());
    MenuAction("全展开")->trigger();
    QVERIFY(root->isExpanded());
}

void ResourceAreaTest::enterInTheSearchBoxSearchesAsTheButtonDoes() {
    // Focus comes before the text, because gaining it clears the hint. Return is tried here and
    // the keypad's Enter below, as Qt gives them different key codes.
    controls_.searchBox->setFocus();
    controls_.searchBox->setText("15d502");
    QTest::keyClick(controls_.searchBox, Qt::Key_Return);
    QCOMPARE(links_->count(), 1);
    QCOMPARE(links_->at(0).at(0).toString(), QString("https://dl.example.com/a3"));
    QCOMPARE(Tree(1)->currentItem(), EntryItem(1, 3));

    // An empty box asks for a name, as the button does.
    controls_.searchBox->clear();
    QTest::keyClick(controls_.searchBox, Qt::Key_Enter);
    QCOMPARE(boxes_->boxes.size(), 1);
    QCOMPARE(boxes_->boxes[0].text, QString("\r\n资源名称不可为空，请输入！"));
}

void ResourceAreaTest::actionsUseTheCatalogueKeptInMemory() {
    // The atlas file changes under the program without becoming a new file: same place, size
    // and time. Only a program that reads the file at every action sees the change.
    const QString file = resource::CatalogueFile(resource::kAtlases);
    const QByteArray path = QFile::encodeName(file);
    // Keeps the file's times with their nanoseconds, to be put back after the edit.
    struct stat before {};
    QCOMPARE(::stat(path.constData(), &before), 0);
    QFile changed(file);
    // Opened for reading and writing, so the file is neither cut to nothing nor replaced and keeps
    // its inode.
    QVERIFY(changed.open(QIODevice::ReadWrite));
    QByteArray bytes = changed.readAll();
    const QByteArray from = gbk::Encode("16G101-1"), to = gbk::Encode("99X999-9");
    // Equal lengths let the new number overwrite the old one in place, so the size does not
    // change.
    QCOMPARE(from.size(), to.size());
    bytes.replace(from, to);
    // Reading everything left the position at the end; without going back, the bytes would be
    // appended.
    QVERIFY(changed.seek(0));
    QCOMPARE(changed.write(bytes), qint64(bytes.size()));
    // Closing flushes the write. It must happen before the times are restored, since a later write
    // would move them again.
    changed.close();
    const timespec times[2] = {before.st_atim, before.st_mtim};
    // Sets access and modification time back exactly. The inode's change time cannot be set this
    // way and does move, so the area must not judge the file by it.
    QCOMPARE(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);

    controls_.searchBox->setText("16G101");
    // On disk the name now reads 99X999-9, so this search can only hit in the catalogue kept in
    // memory. The download after it must use the same copy.
    area_->SearchResource();
    QCOMPARE(links_->count(), 1);
    QCOMPARE(links_->at(0).at(0).toString(), QString("https://dl.example.com/a2"));
    area_->DownloadSelectedResource();
    QCOMPARE(links_->count(), 2);
    QCOMPARE(Children(Tree(1))[1], kAtlases[1].name);
    QVERIFY(boxes_->boxes.isEmpty());
}

void ResourceAreaTest::newCatalogueRefillsAFilledTreeKeepingItsSelection() {
    controls_.tabs->setCurrentIndex(1);
    Tree(2)->setCurrentItem(EntryItem(2, 2));  // the documents' tree holds the selection
    controls_.tabs->setCurrentIndex(0);
    Tree(1)->setCurrentItem(EntryItem(1, 2));  // the shared selection: atlas 16G101-1
    // Counted after the selections, which emit texts themselves, so the later comparison covers
    // the refill alone.
    const int textsBefore = texts_->count();

    // The server's new atlas catalogue, with the selected entry moved from place 2 to 3.
    const QList<Entry> atlases = {{"新图集", "https://dl.example.com/n"},
                                  kAtlases[0],
                                  {kAtlases[1].name, "https://dl.example.com/a2-v2"}};
    WriteCatalogue(resource::kAtlases, atlases);
    // Refills the tree that is already shown. The entry is found again by name, moving from 2 to
    // 3, and the current item follows it.
    area_->OnCatalogueStored(resource::kAtlases);
    QCOMPARE(Children(Tree(1)), QStringList({"新图集", kAtlases[0].name, kAtlases[1].name}));
    QCOMPARE(Tree(1)->currentItem(), EntryItem(1, 3));
    QCOMPARE(area_->SelectedKind(), resource::kAtlases);
    QCOMPARE(area_->SelectedIndex(), 3);
    QCOMPARE(area_->SelectedName(), kAtlases[1].name);
    QCOMPARE(texts_->count(), textsBefore);  // the status bar is left as it was
    area_->DownloadSelectedResource();
    QCOMPARE(links_->last().at(0).toString(), QString("https://dl.example.com/a2-v2"));

    // A tree whose entry is not the shared selection keeps its own entry, and the shared
    // selection stays the atlas one.
    WriteCatalogue(resource::kDocuments, {kDocuments[1], {"新资料", "https://dl.example.com/d3"}});
    area_->OnCatalogueStored(resource::kDocuments);
    QCOMPARE(Children(Tree(2)), QStringList({kDocuments[1].name, "新资料"}));
    // The documents' own entry moves from place 2 to place 1. Restoring it must not make it the
    // shared selection, although it becomes the current item of its tree.
    QCOMPARE(Tree(2)->currentItem(), EntryItem(2, 1));
    QCOMPARE(area_->SelectedKind(), resource::kAtlases);
    QCOMPARE(area_->SelectedIndex(), 3);

    // A tree not filled yet waits for its tab; a store of the same file again changes nothing.
    WriteCatalogue(resource::kPrograms, {{"程序1", "https://dl.example.com/p1"}});
    area_->OnCatalogueStored(resource::kPrograms);
    QCOMPARE(Tree(3)->topLevelItem(0)->childCount(), 0);
    QTreeWidgetItem* shown = EntryItem(1, 1);
    area_->OnCatalogueStored(resource::kAtlases);
    // The same item object shows that the tree was not rebuilt when the file had not changed.
    QCOMPARE(EntryItem(1, 1), shown);
    controls_.tabs->setCurrentIndex(2);
    QCOMPARE(Children(Tree(3)), QStringList({"程序1"}));
}

void ResourceAreaTest::newCatalogueWithoutTheSelectedEntry() {
    Tree(1)->setCurrentItem(EntryItem(1, 3));
    WriteCatalogue(resource::kAtlases, {kAtlases[0], kAtlases[1]});
    area_->OnCatalogueStored(resource::kAtlases);
    QCOMPARE(Children(Tree(1)), QStringList({kAtlases[0].name, kAtlases[1].name}));
    // When the current child is removed, Qt may leave no current item or move to the root. Both
    // are accepted, as a root with entries is no selection.
    QVERIFY(!Tree(1)->currentItem() || Tree(1)->currentItem() == Tree(1)->topLevelItem(0));
    // The name is kept although its entry is gone, so the download reports it as missing and does
    // not fall back on a neighbour.
    QCOMPARE(area_->SelectedName(), kAtlases[2].name);
    area_->DownloadSelectedResource();
    QCOMPARE(links_->count(), 0);
    QCOMPARE(boxes_->boxes.size(), 1);
    QCOMPARE(boxes_->boxes[0].text, QString("\r\n资源不存在！"));
}

// The tree lays out only the part of each row it can show; what it shows must be what the
// whole text would show, wherever the tree is scrolled to, the selected row included.
void ResourceAreaTest::rowsLookTheSameAsWholeTextAtEveryScroll() {
    QList<Entry> wide;
    // Row i ends in i letters W, so the rows run from none to 29 and are cut at different places
    // when scrolled.
    for (int i = 0; i < 30; ++i) {
        wide.append({QStringLiteral("GB 50%1 建筑给水排水及采暖工程施工质量验收规范 Wide-%2")
                         .arg(i)
                         .arg(QString(i, u'W')),
                     "https://dl.example.com/w"});
    }
    WriteCatalogue(resource::kDocuments, wide);
    controls_.tabs->setCurrentIndex(1);
    QTreeWidget* tree = Tree(2);
    tree->setCurrentItem(EntryItem(2, 3));
    // Lets the pending layout run, so that the scroll bar's range is final before it is read.
    QCoreApplication::processEvents();
    QScrollBar* sideways = tree->horizontalScrollBar();
    QVERIFY(sideways->maximum() > tree->viewport()->width());  // rows far wider than the tree
    // The view does not own its delegate, so the tree's own one is remembered here and put back
    // after each comparison.
    QAbstractItemDelegate* own = tree->itemDelegate();
    QStyledItemDelegate whole;
    // The left end, a place in the middle and the right end: text is then cut on the right, on
    // both sides or on the left.
    for (const int scroll : {0, sideways->maximum() / 3, sideways->maximum()}) {
        sideways->setValue(scroll);
        const QImage shown = tree->viewport()->grab().toImage();
        tree->setItemDelegate(&whole);
        const QImage expected = tree->viewport()->grab().toImage();
        // Put back before the check, because a failing check returns at once and would leave the
        // tree with a delegate that dies with this function.
        tree->setItemDelegate(own);
        QVERIFY2(shown == expected, qPrintable(QString("scrolled to %1").arg(scroll)));
    }
}

void ResourceAreaTest::longNamesAreCutOnlyWhereShown() {
    // A name of 4 MB, as the server may send one within its pack limit, ending in its number.
    const QString huge = QString(2 * 1024 * 1024, QChar(u'图')) + "HUGE-7";
    WriteCatalogue(resource::kDocuments,
                   {kDocuments[0], {huge, "https://dl.example.com/huge"}, kDocuments[1]});
    controls_.tabs->setCurrentIndex(1);
    Tree(2)->grab();  // painted, the long row included
    QTreeWidgetItem* item = EntryItem(2, 2);
    // The limit includes the ellipsis: the shown text is one character less of the name plus that
    // mark, hence the chopped(1) in the prefix check.
    QCOMPARE(item->text(0).size(), resource::kMaxShownNameLength);
    QVERIFY(item->text(0).endsWith(u'\u2026'));
    QVERIFY(huge.startsWith(item->text(0).chopped(1)));
    QCOMPARE(EntryItem(2, 1)->text(0), kDocuments[0].name);  // short names stay whole

    // The search looks at the whole name; the selection holds it whole, the status bar cut.
    controls_.searchBox->setText("huge-7");
    // The searched text stands at the very end, far behind the cut, so a search in the items'
    // texts would miss it.
    area_->SearchResource();
    QCOMPARE(Tree(2)->currentItem(), item);
    QCOMPARE(area_->SelectedName(), huge);
    QCOMPARE(texts_->last().at(1).toString(), "双击或右键进行下载：" + item->text(0));
    QCOMPARE(links_->last().at(0).toString(), QString("https://dl.example.com/huge"));
    // Downloads find it by its whole name in a new file too.
    WriteCatalogue(resource::kDocuments, {{huge, "https://dl.example.com/huge-2"}});
    // The new file holds only this entry, so its number falls from 2 to 1. Keeping the whole name
    // matters here, since the cut one would not equal any name in the file.
    area_->DownloadSelectedResource();
    QCOMPARE(links_->last().at(0).toString(), QString("https://dl.example.com/huge-2"));
    QCOMPARE(area_->SelectedIndex(), 1);
}

void ResourceAreaTest::rowsOfOneHeightAndAColumnAsWideAsTheWidestName() {
    // The longest name in characters is not the widest on the screen.
    WriteCatalogue(resource::kPrograms,
                   {{"iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii", "https://a.example/1"},
                    {"工程量清单计价软件升级包", "https://a.example/2"},
                    {"WWW", "https://a.example/3"}});
    controls_.tabs->setCurrentIndex(2);
    QTreeWidget* tree = Tree(3);
    QVERIFY(tree->uniformRowHeights());
    // The width the area set by itself, taken before Qt measures the column. The two must be
    // equal, neither too narrow nor too wide.
    const int sized = tree->columnWidth(0);
    tree->resizeColumnToContents(0);  // lays out every row of this small tree
    QCOMPARE(sized, tree->columnWidth(0));
}

void ResourceAreaTest::theColumnFitsTheWidestOfManyNames() {
    // More names than the sizing lays out whole: the widest must be found by its estimate among
    // Latin names nearly as wide, whatever ideographs and full-width marks it holds.
    const QString widest = "建筑电气工程施工质量验收规范（第二版）兀";
    const QFontMetrics metrics(Tree(3)->font());
    QString latin;
    // Adds letters until one more would reach nine tenths of the widest name. The Latin names thus
    // come close in width without passing it, so a rough estimate has to rank them correctly.
    while (metrics.horizontalAdvance(latin + 'M') < metrics.horizontalAdvance(widest) * 9 / 10)
        latin += 'M';
    QList<Entry> entries;
    for (int i = 0; i < 12; ++i)
        entries.append({latin + QString::number(i % 10), "https://a.example/"});
    // Put in the middle, as the eighth of 13, so that neither measuring the first rows nor the
    // last ones alone would find it.
    entries.insert(7, {widest, "https://a.example/w"});
    WriteCatalogue(resource::kPrograms, entries);
    controls_.tabs->setCurrentIndex(2);
    QTreeWidget* tree = Tree(3);
    QCOMPARE(Children(tree).size(), 13);
    const int sized = tree->columnWidth(0);
    tree->resizeColumnToContents(0);
    QCOMPARE(sized, tree->columnWidth(0));
}

void ResourceAreaTest::firstFillWaitsForTheFirstPaint() {
    UnpaintedArea unpainted;
    ResourceArea& area = unpainted.area;
    auto* tree = area.findChild<QTreeWidget*>("AtlasTree");
    // The window is still hidden. The hint appears at once, while reading the catalogue is put off
    // so that it does not delay the first picture.
    area.ActivateResourceTab();
    QCOMPARE(tree->topLevelItem(0)->childCount(), 0);
    QCOMPARE(area.findChild<QLineEdit*>("ResourceSearchBox")->text(),
             QString("请输入要搜索的图集编号"));

    // What the tree held when it was painted first.
    struct FirstPaint : QObject {
        QTreeWidget* tree = nullptr;
        int entries = -1;
        // A filter sees the event before the viewport does, so it counts what is about to be
        // painted. Only the first paint is noted, and returning false lets the painting go on.
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && entries < 0)
                entries = tree->topLevelItem(0)->childCount();
            return false;
        }
    } firstPaint;
    firstPaint.tree = tree;
    // Installed before the window is shown, or the first paint could be missed. Entries would then
    // stay -1 and the last check would fail.
    tree->viewport()->installEventFilter(&firstPaint);
    unpainted.Show();
    // The fill follows the paint from the event loop, so the test waits for it and then looks back
    // at what the first paint saw.
    QTRY_COMPARE(Children(tree).size(), 3);
    QCOMPARE(firstPaint.entries, 0);
}

void ResourceAreaTest::otherCataloguesAreReadWhenAsked() {
    const QString documents = resource::CatalogueFile(resource::kDocuments);
    QTRY_COMPARE(Children(Tree(1)).size(), kAtlases.size());
    // The directory is new for each test, so a catalogue kept from an earlier test has another
    // path and cannot count here.
    QVERIFY(!resource::KeptCatalogue(documents));
    area_->ReadOtherCatalogues();
    // The request may return before the reading is done, so the result is waited for.
    QTRY_VERIFY(resource::KeptCatalogue(documents));
    // A click on the tab only fills the tree, from the catalogue kept.
    const auto kept = resource::KeptCatalogue(documents);
    controls_.tabs->setCurrentIndex(1);
    QCOMPARE(Children(Tree(2)).size(), kDocuments.size());
    // Still the same kept catalogue: a second read would have put a new one in its place.
    QCOMPARE(resource::KeptCatalogue(documents), kept);
}

void ResourceAreaTest::otherCataloguesAskedForBeforeThePaintWaitForIt() {
    UnpaintedArea unpainted;
    ResourceArea& area = unpainted.area;
    area.ActivateResourceTab();
    area.ReadOtherCatalogues();
    const QString documents = resource::CatalogueFile(resource::kDocuments);
    // Nothing may be read while the window is unpainted. The area from init has been painted, but
    // it was not asked for other catalogues, so it cannot have put this one in memory.
    QVERIFY(!resource::KeptCatalogue(documents));
    unpainted.Show();
    QTRY_COMPARE(Children(area.findChild<QTreeWidget*>("AtlasTree")).size(), kAtlases.size());
    // The request made before the paint is remembered and carried out without being repeated.
    QTRY_VERIFY(resource::KeptCatalogue(documents));
}

QTEST_MAIN(ResourceAreaTest)
#include "resource_area_test.moc"
