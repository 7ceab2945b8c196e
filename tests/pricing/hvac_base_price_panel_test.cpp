/*
 * Drives the base price editor through its own widgets and checks the grid, the boxes, the message
 * boxes and the files on disk. Before each test init() puts the default price file into a fresh
 * temporary folder; the test then calls Open(), which builds the editor and points grid_ at its
 * grid. The editor starts locked, so a test that edits or saves unlocks it first. Controls are
 * looked up by object name, and a msg::Recorder in scope collects the message boxes for the test
 * to read. cleanup() drops the window before the folder it was opened on.
 */
#include "pricing/hvac_base_price_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "platform/grid_control.h"
#include "platform/message_box.h"
#include "pricing/hvac_price_file.h"
#include "tests/support/hosted_panel_fixture.h"
#include "tests/support/panel_layout_check.h"

// Drives the real editor offscreen over a price folder of its own: loading, the lock, the notes
// following the coefficients, the checks before a save and the save itself.
class HvacBasePricePanelTest : public QObject,
                               protected layout_check::WindowFixture<HvacBasePricePanel> {
    Q_OBJECT
private slots:
    // QtTest runs init() before and cleanup() after each test function, and again for each row of
    // a data-driven one. So no test sees files left by another, and the tests may run in any
    // order.
    void init();
    void cleanup();
    void OpensLockedOnTheDefaultFile();
    void UnlockingWarnsOnceAndLockingIsSilent();
    void NotesFollowTheCoefficientBoxes();
    void BadCoefficientOrUnitPriceStopsTheSave();
    void CellEditedInPlaceIsSavedUnderANewName();
    void RefusedNameWritesNothingAndKeepsTheFile_data();
    void RefusedNameWritesNothingAndKeepsTheFile();
    void UnreadableFileOpensInTheDesignState();
    void ANameWithTwoDotsInsideSaves();
    void ACharacterGbkLacksIsNamedAndNothingIsWritten();
    void LayoutAtItsOwnSize();

private:
    // The editor on `file`, saving into the price folder.
    void Open(const QString& file) {
        // Qualified because this Open() hides the fixture's. Each window has a grid of its own, so
        // grid_ has to be looked up again after every opening.
        WindowFixture::Open(file, Folder());
        grid_ = Find<GridControl>("priceGrid");
    }
    void Unlock() {
        // Takes the note that unlocking raises. It goes out of scope here, so a recorder made
        // after Unlock() starts at zero and counts just the boxes of the step under test.
        msg::Recorder boxes;
        Find<QCheckBox>("unlock")->click();
    }
    // One level below the temporary root, so that a save that climbs out through "../" leaves a
    // visible entry beside tfjg.
    QString Folder() const { return dir_->filePath(QStringLiteral("tfjg")); }
    QString DefaultPath() const { return Folder() + QStringLiteral("/自定义价格.json"); }
    // Hidden files are listed too, so a file whose name starts with a dot cannot slip past the
    // checks that nothing was written.
    QStringList FolderFiles() const { return QDir(Folder()).entryList(QDir::Files | QDir::Hidden); }
    // A file that cannot be opened gives a marker text instead of empty bytes, so a comparison
    // tells a lost file from an emptied one.
    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Owns the folder on disk: resetting it deletes the folder with all its files.
    std::unique_ptr<QTemporaryDir> dir_;
    // Borrowed from the open window; it dangles once cleanup() has reset the window and until the
    // next Open().
    GridControl* grid_ = nullptr;
};

void HvacBasePricePanelTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    // QVERIFY returns from init() on failure, and QtTest then skips the test function, so no test
    // runs on a half-made folder.
    QVERIFY(QDir().mkpath(Folder()));
    QVERIFY(
        hvac_price_file::WriteHvacPriceFile(DefaultPath(), hvac_price_file::DefaultPriceFile()));
}

void HvacBasePricePanelTest::cleanup() {
    // The order matters: the editor works on files in dir_, so it must be gone before the folder
    // is deleted.
    window_.reset();
    dir_.reset();
}

void HvacBasePricePanelTest::OpensLockedOnTheDefaultFile() {
    Open(DefaultPath());
    QCOMPARE(window_->windowTitle(), QStringLiteral("通风空调部件基价自定义设置"));
    QCOMPARE(window_->size(), QSize(750, 630));
    // 48 price rows and the header in row 0. Grid row r therefore shows rows[r - 1] of the price
    // file, a shift that the later tests rely on.
    QCOMPARE(grid_->rowCount(), 49);
    QCOMPARE(grid_->columnCount(), 7);
    QCOMPARE(grid_->CellText(0, 6), QStringLiteral("执行机构单价(元)"));
    QCOMPARE(grid_->CellText(48, 1), QStringLiteral("镀锌钢板消声百叶窗"));
    QCOMPARE(grid_->CellText(21, 6), QStringLiteral("673/673"));
    // At this size the type and formula columns give up a little of their 180 px to the
    // actuator column's long words.
    QCOMPARE(grid_->columnWidth(4), grid_->columnWidth(1));
    // The strict upper bound proves that the columns did shrink from 180, the lower one that they
    // did not shrink by much.
    QVERIFY(grid_->columnWidth(4) > 150 && grid_->columnWidth(4) < 180);
    QCOMPARE(grid_->item(48, 6)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    QCOMPARE(Find<QLineEdit>("aluminium")->text(), QStringLiteral("1.26"));
    QCOMPARE(Find<QLineEdit>("steel")->text(), QStringLiteral("1.58"));
    QCOMPARE(Find<QLineEdit>("galvanised")->text(), QStringLiteral("1.43"));
    QCOMPARE(Find<QLineEdit>("name")->text(), QStringLiteral("自定义价格"));
    // The text box hands its line breaks back as a bare LF whatever the file holds, so splitting
    // on LF counts the lines.
    QCOMPARE(Find<QTextEdit>("notes")->toPlainText().split(u'\n').size(), 10);
    QVERIFY(!Find<QCheckBox>("unlock")->isChecked());
    QVERIFY(!Find<QPushButton>("save")->isEnabled());
    QVERIFY(!Find<QLineEdit>("name")->isEnabled());
    QVERIFY(!Find<QLineEdit>("galvanised")->isEnabled());
    QVERIFY(!grid_->Editable());
    QVERIFY(Find<QTextEdit>("notes")->isReadOnly());
    QCOMPARE(window_->PriceFile(), DefaultPath());
}

void HvacBasePricePanelTest::UnlockingWarnsOnceAndLockingIsSilent() {
    Open(DefaultPath());
    // One recorder spans both clicks: the count is 1 after unlocking and must still be 1 after
    // locking again.
    msg::Recorder boxes;
    Find<QCheckBox>("unlock")->click();
    // QCOMPARE leaves the function when it fails, so boxes[0] is not read from an empty list.
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("重要提示："));
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::Information);
    QVERIFY(boxes.boxes[0].text.startsWith(QStringLiteral("提示：\r\n您可以自行设置所有数据")));
    QVERIFY(boxes.boxes[0].text.endsWith(QStringLiteral("请设置新的名称！")));
    QVERIFY(Find<QPushButton>("save")->isEnabled());
    QVERIFY(Find<QLineEdit>("name")->isEnabled());
    QVERIFY(Find<QLineEdit>("aluminium")->isEnabled());
    QVERIFY(grid_->Editable());
    QVERIFY(!Find<QTextEdit>("notes")->isReadOnly());

    Find<QCheckBox>("unlock")->click();
    QCOMPARE(boxes.boxes.size(), 1);
    QVERIFY(!Find<QPushButton>("save")->isEnabled());
    QVERIFY(!Find<QLineEdit>("steel")->isEnabled());
    QVERIFY(!grid_->Editable());
    QVERIFY(Find<QTextEdit>("notes")->isReadOnly());
}

void HvacBasePricePanelTest::NotesFollowTheCoefficientBoxes() {
    Open(DefaultPath());
    Unlock();
    const QString marker = QStringLiteral("铝合金通风空调部件价格计算公式调整系数为：");
    QLineEdit* aluminium = Find<QLineEdit>("aluminium");
    // Emptying the box must take the figure out of the notes but leave the marker and the
    // semicolon, between which the next figure goes.
    aluminium->clear();
    QVERIFY(Find<QTextEdit>("notes")->toPlainText().contains(marker + QStringLiteral("；")));
    // Typed key by key, the box passes through "1" and "1." before "1.3". Each step has to replace
    // the one before it; if the semicolon had been lost, the pieces would pile up behind the
    // marker.
    QTest::keyClicks(aluminium, QStringLiteral("1.3"));
    const QString notes = Find<QTextEdit>("notes")->toPlainText();
    QVERIFY(notes.contains(marker + QStringLiteral("1.3；")));
    QVERIFY(notes.contains(QStringLiteral("钢制通风空调部件价格计算公式调整系数为：1.58；")));
    // The old aluminium figure must be gone from the whole text, not just from the place behind
    // its marker.
    QVERIFY(!notes.contains(QStringLiteral("1.26")));
}

void HvacBasePricePanelTest::BadCoefficientOrUnitPriceStopsTheSave() {
    Open(DefaultPath());
    Unlock();
    msg::Recorder boxes;
    Find<QLineEdit>("steel")->clear();
    Find<QPushButton>("save")->click();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(
        boxes.boxes[0].text,
        QStringLiteral("您设置的数据有误，请重新设置！\r\n系数不能为空且必须设置为大于0的数值！"));
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("错误："));
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::Error);
    // Polled rather than compared once, because focus may change only after the event loop has
    // run.
    QTRY_COMPARE(QApplication::focusWidget(), Find<QLineEdit>("steel"));

    // The coefficients are checked before the unit prices, so steel must be valid again for the
    // save to get as far as the rows.
    Find<QLineEdit>("steel")->setText(QStringLiteral("1.58"));
    // Rows 7 and 8 are both bad; the message and the current cell must belong to the first of
    // them, row 7.
    grid_->SetCellText(7, 2, QStringLiteral("0"));
    grid_->SetCellText(8, 2, QStringLiteral("0"));
    grid_->SetCellText(9, 3, QStringLiteral("0"));  // an adjustment of 0 is fine
    Find<QPushButton>("save")->click();
    QCOMPARE(boxes.boxes.size(), 2);
    QCOMPARE(
        boxes.boxes[1].text,
        QStringLiteral("您设置的数据有误，请重新设置！\r\n单价不能为空且必须设置为大于0的数值！"));
    QCOMPARE(grid_->currentRow(), 7);
    QCOMPARE(grid_->currentColumn(), 2);

    // Nothing was written: the file is the default still.
    QFile f(DefaultPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), hvac_price_file::DefaultPriceFileBytes());
    // The unchanged bytes rule out an overwrite, and this listing rules out a second file beside
    // the default.
    QCOMPARE(FolderFiles(), QStringList{QStringLiteral("自定义价格.json")});
}

void HvacBasePricePanelTest::CellEditedInPlaceIsSavedUnderANewName() {
    Open(DefaultPath());
    Unlock();
    // Goes through the cell's own editor instead of SetCellText(), so that a value typed by hand
    // is shown to reach the saved file.
    EditCell(grid_, 3, 2, QStringLiteral("399"));
    QTRY_COMPARE(grid_->CellText(3, 2), QStringLiteral("399"));

    Find<QLineEdit>("name")->setText(QStringLiteral("深圳2023"));
    Find<QLineEdit>("galvanised")->setText(QStringLiteral("1.5"));
    msg::Recorder boxes;
    Find<QPushButton>("save")->click();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("设置数据已成功保存！"));
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("提示："));
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::Information);
    const QString saved = Folder() + QStringLiteral("/深圳2023.json");
    QCOMPARE(window_->PriceFile(), saved);
    QVERIFY(window_->isVisible());  // the editor stays open

    // The expected file is the default with just the edits made above. Comparing whole files also
    // shows that the other rows and fields survive the way through the grid. Grid row 3 is
    // rows[2].
    hvac_price_file::PriceFile expected = hvac_price_file::DefaultPriceFile();
    expected.name = QStringLiteral("深圳2023");
    expected.rows[2].unitPrice = QStringLiteral("399");
    expected.coefficients.galvanised = QStringLiteral("1.5");
    // Nobody typed in the notes: they followed the galvanised box from 1.43 to 1.5, and the save
    // must write them that way.
    expected.notes.replace(QStringLiteral("调整系数为：1.43；"),
                           QStringLiteral("调整系数为：1.5；"));
    QCOMPARE(hvac_price_file::ReadHvacPriceFile(saved), std::optional(expected));
    // The file it was opened on is untouched.
    QCOMPARE(hvac_price_file::ReadHvacPriceFile(DefaultPath()),
             std::optional(hvac_price_file::DefaultPriceFile()));
}

void HvacBasePricePanelTest::RefusedNameWritesNothingAndKeepsTheFile_data() {
    QTest::addColumn<QString>("name");
    // Joined to the price folder, this name would land in the temporary root, which the test lists
    // at its end.
    QTest::newRow("parent folder") << QStringLiteral("../深圳");
    QTest::newRow("sub-folder") << QStringLiteral("sub/深圳");
    QTest::newRow("absolute") << QStringLiteral("/tmp/深圳价格");
    QTest::newRow("two dots") << QStringLiteral("..");
}

void HvacBasePricePanelTest::RefusedNameWritesNothingAndKeepsTheFile() {
    QFETCH(QString, name);
    Open(DefaultPath());
    Unlock();
    Find<QLineEdit>("name")->setText(name);
    msg::Recorder boxes;
    Find<QPushButton>("save")->click();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("抱歉，数据保存失败，请检查！"));
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("出错啦："));
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::Error);
    QCOMPARE(window_->PriceFile(), DefaultPath());
    QCOMPARE(FolderFiles(), QStringList{QStringLiteral("自定义价格.json")});
    // The root may hold nothing but the price folder; a file saved as "../深圳" would show up here.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("tfjg")});
}

// A harmless name with two dots in it saves ("x..y" was refused before).
void HvacBasePricePanelTest::ANameWithTwoDotsInsideSaves() {
    Open(DefaultPath());
    Unlock();
    Find<QLineEdit>("name")->setText(QStringLiteral("深圳..2023"));
    msg::Recorder boxes;
    Find<QPushButton>("save")->click();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("设置数据已成功保存！"));
    // The dots stay as typed and the extension is appended, which gives "深圳..2023.json".
    QCOMPARE(window_->PriceFile(), Folder() + QStringLiteral("/深圳..2023.json"));
}

// A cell typed with a character GBK lacks: the save names it and writes nothing (before, the
// file got "?" and the editor said it had saved).
void HvacBasePricePanelTest::ACharacterGbkLacksIsNamedAndNothingIsWritten() {
    Open(DefaultPath());
    Unlock();
    // The name box is left alone, so a save would go to this very file. Its bytes are kept to show
    // that a refusal does not touch it.
    const QByteArray before = Bytes(DefaultPath());
    grid_->SetCellText(3, 1, QStringLiteral("铝合금风口"));
    msg::Recorder boxes;
    Find<QPushButton>("save")->click();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::Error);
    QVERIFY2(boxes.boxes[0].text.contains(QStringLiteral("“금”(U+AE08)")),
             qPrintable(boxes.boxes[0].text));
    QCOMPARE(Bytes(DefaultPath()), before);
    QCOMPARE(FolderFiles(), QStringList{QStringLiteral("自定义价格.json")});
}

void HvacBasePricePanelTest::UnreadableFileOpensInTheDesignState() {
    Open(Folder() + QStringLiteral("/none.json"));
    // No such file was written. The grid then holds the header and one blank row, and the name box
    // a preset name.
    QCOMPARE(grid_->rowCount(), 2);
    QCOMPARE(grid_->CellText(0, 1), QStringLiteral("类型"));
    QVERIFY(grid_->CellText(1, 1).isEmpty());
    QCOMPARE(Find<QLineEdit>("name")->text(), QStringLiteral("深圳市2021年1月通风部件信息价"));
    QVERIFY(Find<QLineEdit>("aluminium")->text().isEmpty());
    QVERIFY(Find<QTextEdit>("notes")->toPlainText().isEmpty());

    // A save then needs the coefficients and the one row's unit price typed in.
    Unlock();
    // An empty coefficient stops the save, so all three have to be filled.
    for (const char* box : {"aluminium", "steel", "galvanised"}) {
        Find<QLineEdit>(box)->setText(QStringLiteral("1"));
    }
    grid_->SetCellText(1, 1, QStringLiteral("钢制阀"));
    grid_->SetCellText(1, 2, QStringLiteral("100"));
    msg::Recorder boxes;
    Find<QPushButton>("save")->click();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("设置数据已成功保存！"));
    // After a save PriceFile() names the file just written, so the test need not build the path
    // from the preset name.
    const auto saved = hvac_price_file::ReadHvacPriceFile(window_->PriceFile());
    QVERIFY(saved.has_value());
    QCOMPARE(saved->name, QStringLiteral("深圳市2021年1月通风部件信息价"));
    // The header in row 0 must not be saved as a price row. The cast gives both sides of QCOMPARE
    // the same type.
    QCOMPARE(int(saved->rows.size()), 1);
    QCOMPARE(saved->rows[0].type, QStringLiteral("钢制阀"));
}

void HvacBasePricePanelTest::LayoutAtItsOwnSize() {
    Open(DefaultPath());
    // Lets pending layout events run, so that the final sizes are measured.
    QCoreApplication::processEvents();
    QStringList problems = layout_check::Problems(window_.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    Unlock();
    // A second look with long values in the boxes, since a layout that fits the default texts may
    // still cut longer ones.
    Find<QLineEdit>("name")->setText(QStringLiteral("深圳市2023年12月通风空调部件信息价（含税）"));
    Find<QLineEdit>("aluminium")->setText(QStringLiteral("1.2345678"));
    QCoreApplication::processEvents();
    problems = layout_check::Problems(window_.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

// Supplies main() with a QApplication. The class is declared in a .cpp, so the moc output has to
// be included after it.
QTEST_MAIN(HvacBasePricePanelTest)
#include "hvac_base_price_panel_test.moc"
