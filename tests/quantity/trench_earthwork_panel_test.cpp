/*
 * Runs the trench earthwork panel the way a user would and checks the volume it shows, its two
 * editable tables and the files behind them. Before each test init sets up a data home with an
 * install folder and a message recorder; Open then hosts a new panel, which loads the table files
 * or writes the defaults. A second Open within a test therefore shows what reached the disk, since
 * unsaved cells stay behind in the old panel. Widgets are found by object name, so renaming one in
 * the panel breaks these tests.
 */
#include "quantity/trench_earthwork_panel.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "platform/grid_control.h"
#include "platform/install_paths.h"
#include "platform/message_box.h"
#include "tests/support/hosted_panel_fixture.h"
#include "tests/support/own_data_home.h"
#include "tests/support/panel_layout_check.h"

// Drives the real panel offscreen over an install folder of its own: inputs, lists and table
// edits in, the volume out; the two table files saved, reloaded, refused.
class TrenchEarthworkPanelTest : public QObject, protected layout_check::HostedPanelFixture {
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after each test function and each data row, so no row
    // sees another's files.
    void init();
    void cleanup();
    void NewInstallShowsTheDefaultsAndWritesBothFilesSilently();
    void VolumeFollowsInputsListsAndChecks();
    void AnEditedCellCountsAtOnceAndSurvivesOnlyASave();
    void RestoreRewritesValuesNotHeadersAndSaves();
    void AFileThatCannotBeReadLeavesTheValuesEmptyAndTheFileAlone();
    void AFailedSaveSaysSoAndStopsAtThatTable();
    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // per row.
    void AFifoOrDeviceInATablesPlaceIsNeitherReadNorReplaced_data();
    void AFifoOrDeviceInATablesPlaceIsNeitherReadNorReplaced();
    void NoteExplainsTheFormula();
    void LayoutHoldsAtEveryWindowSize_data();
    void LayoutHoldsAtEveryWindowSize();
    void HugeInputsShowTheWholeVolume();

private:
    // Kept out of the slots, or Qt Test would run it as a test.
    void Open();
    QString Volume() { return Find<QLineEdit>("volume")->text(); }
    // The path is written out and not asked from the code under test, so a renamed file fails
    // here.
    static QString SlopeFile() { return paths::InInstallDir(QStringLiteral("sz/放坡系数设置")); }
    static QString FaceFile() { return paths::InInstallDir(QStringLiteral("sz/工作面宽设置")); }
    // Gives an empty array both for an empty file and for one that cannot be opened, so a test
    // that compares two results has to check first that one of them holds something.
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Has to outlive the panel, which reads and writes its table files in this home's install
    // folder.
    std::unique_ptr<test_home::OwnDataHome> home_;
    // Collects the message boxes the panel raises, in order, so a test can check their count,
    // text, title and icon.
    std::unique_ptr<msg::Recorder> boxes_;
};

void TrenchEarthworkPanelTest::init() {
    home_ = std::make_unique<test_home::OwnDataHome>();
    // The table files live in sz, and some tests put something there before the panel opens, so
    // the folder has to exist first.
    QVERIFY(home_->MakeInstallFolder(QStringLiteral("sz")));
    boxes_ = std::make_unique<msg::Recorder>();
}

void TrenchEarthworkPanelTest::cleanup() {
    // The panel goes first, while the recorder and the folder it works with still exist.
    host_.reset();
    boxes_.reset();
    home_.reset();
}

void TrenchEarthworkPanelTest::Open() {
    // Each call builds a new panel, which loads its tables from disk afresh.
    Host([](QWidget* area) { return new TrenchEarthworkPanel(area); });
}

void TrenchEarthworkPanelTest::NewInstallShowsTheDefaultsAndWritesBothFilesSilently() {
    // Secures the premise: with a file already there, the check after Open would pass without the
    // panel writing anything.
    QVERIFY(!QFile::exists(SlopeFile()));
    Open();
    // Writing the defaults raises no box, unlike a save by the button.
    QCOMPARE(boxes_->boxes.size(), 0);
    QVERIFY(QFile::exists(SlopeFile()));
    QVERIFY(QFile::exists(FaceFile()));
    QCOMPARE(Volume(), QStringLiteral("0"));  // nothing computed yet
    auto* slope = Find<GridControl>("slopeTable");
    auto* face = Find<GridControl>("workingFaceTable");
    // Row 0 holds the headers, which leaves 3 soil classes here and 7 foundation kinds in the
    // other table.
    QCOMPARE(slope->rowCount(), 4);
    QCOMPARE(face->rowCount(), 8);
    QCOMPARE(slope->CellText(0, 3), QStringLiteral("机械挖土\r\n在坑内作业"));
    QCOMPARE(slope->CellText(3, 1), QStringLiteral("2"));
    QCOMPARE(face->CellText(6, 5), QStringLiteral("700"));
    QVERIFY(slope->Editable() && face->Editable());
    // Headers and row names are fixed, while the value cells between them can be edited.
    QVERIFY(slope->IsFixedCell(0, 2) && slope->IsFixedCell(2, 0) && !slope->IsFixedCell(1, 1));
    // Design heights; the grid makes a row taller where its wrapped text needs more lines.
    QVERIFY(slope->rowHeight(0) >= 38);
    QCOMPARE(slope->rowHeight(1), 30);
    QCOMPARE(face->rowHeight(7), 30);
    QCOMPARE(Find<QComboBox>("foundation")->currentText(), QStringLiteral("其他材质管道"));
    QCOMPARE(Find<QComboBox>("soilClass")->currentText(), QStringLiteral("一、二类土"));
    QVERIFY(Find<QCheckBox>("slope")->isChecked());
    QVERIFY(Find<QCheckBox>("workingFace")->isChecked());

    // A second panel reads what the first one wrote.
    Open();
    QCOMPARE(Find<GridControl>("workingFaceTable")->CellText(7, 5), QStringLiteral("600"));
    QCOMPARE(boxes_->boxes.size(), 0);
}

void TrenchEarthworkPanelTest::VolumeFollowsInputsListsAndChecks() {
    Open();
    Type("bottomWidth", QStringLiteral("1"));
    Type("depth", QStringLiteral("2"));
    Type("length", QStringLiteral("10"));
    // (1 + 2 x 0.4 + 0.5 x 2) x 2 x 10 = 56: a working face of 400 mm on both sides and a slope
    // coefficient of 0.5.
    QCOMPARE(Volume(), QStringLiteral("56.00"));
    Type("depth", QStringLiteral("1"));
    // This soil class is sloped from 1.2 m, so at 1 m the slope term drops out: 1.8 x 1 x 10 = 18.
    QCOMPARE(Volume(), QStringLiteral("18.00"));

    Find<QComboBox>("soilClass")->setCurrentIndex(1);  // 三类土, slope from 1.5 m
    Type("bottomWidth", QStringLiteral("0.6"));
    Type("depth", QStringLiteral("1.5"));
    Type("length", QStringLiteral("20"));
    // The start depth itself already counts as sloped: (0.6 + 0.8 + 0.33 x 1.5) x 1.5 x 20 =
    // 56.85.
    QCOMPARE(Volume(), QStringLiteral("56.85"));
    Find<QComboBox>("diggingMethod")->setCurrentIndex(2);  // 坑上作业: 0.67
    // Only the coefficient changes: (0.6 + 0.8 + 0.67 x 1.5) x 30 = 72.15.
    QCOMPARE(Volume(), QStringLiteral("72.15"));
    Find<QComboBox>("foundation")->setCurrentIndex(0);  // 砖基础: 200 mm
    // The two working faces shrink from 0.8 m to 0.4 m together: (0.6 + 0.4 + 1.005) x 30 = 60.15.
    QCOMPARE(Volume(), QStringLiteral("60.15"));
    Find<QCheckBox>("slope")->click();
    // Clearing a box takes its term out of the sum: 1.0 x 30 without the slope, then 0.6 x 30
    // without the working face as well.
    QCOMPARE(Volume(), QStringLiteral("30.00"));
    Find<QCheckBox>("workingFace")->click();
    QCOMPARE(Volume(), QStringLiteral("18.00"));
    Find<QLineEdit>("length")->clear();
    // A computed zero has two decimals, unlike the plain 0 of a panel that has not calculated yet.
    QCOMPARE(Volume(), QStringLiteral("0.00"));
}

void TrenchEarthworkPanelTest::AnEditedCellCountsAtOnceAndSurvivesOnlyASave() {
    Open();
    Type("bottomWidth", QStringLiteral("1"));
    Type("depth", QStringLiteral("2"));
    Type("length", QStringLiteral("10"));
    // Row 1, column 2 holds the coefficient for the soil class and digging method selected on
    // opening: (1 + 0.8 + 0.75 x 2) x 20 = 66.
    EditCell(Find<GridControl>("slopeTable"), 1, 2, QStringLiteral("0.75"));
    QCOMPARE(Volume(), QStringLiteral("66.00"));
    // Row 7 is the default foundation, and a bottom width of 1 m falls in column 3: 250 mm gives
    // (1 + 0.5 + 1.5) x 20 = 60.
    EditCell(Find<GridControl>("workingFaceTable"), 7, 3, QStringLiteral("250"));
    QCOMPARE(Volume(), QStringLiteral("60.00"));

    // Not saved: a new panel has the old values.
    Open();
    QCOMPARE(Find<GridControl>("slopeTable")->CellText(1, 2), QStringLiteral("0.5"));

    EditCell(Find<GridControl>("slopeTable"), 1, 2, QStringLiteral("0.75"));
    Find<QPushButton>("saveSettings")->click();
    // A count of 1 also shows that opening twice and editing cells raised no box.
    QCOMPARE(boxes_->boxes.size(), 1);
    QCOMPARE(boxes_->boxes[0].text, QStringLiteral("保存成功！"));
    QCOMPARE(boxes_->boxes[0].title, QStringLiteral("成功："));
    QCOMPARE(boxes_->boxes[0].icon, msg::Icon::Information);
    Open();
    QCOMPARE(Find<GridControl>("slopeTable")->CellText(1, 2), QStringLiteral("0.75"));
    // The new panel needs its inputs typed again before the volume can show that the saved 0.75 is
    // used.
    Type("bottomWidth", QStringLiteral("1"));
    Type("depth", QStringLiteral("2"));
    Type("length", QStringLiteral("10"));
    QCOMPARE(Volume(), QStringLiteral("66.00"));
}

void TrenchEarthworkPanelTest::RestoreRewritesValuesNotHeadersAndSaves() {
    Open();
    auto* slope = Find<GridControl>("slopeTable");
    // A saved table whose header the user's file names otherwise.
    slope->SetCellText(0, 2, QStringLiteral("人工"));
    slope->SetCellText(2, 4, QStringLiteral("0.9"));
    // Saves without the panel's button, so the single box counted further down belongs to the
    // restore alone.
    QVERIFY(slope->SaveToFile(SlopeFile()));
    Open();
    // The earlier pointer belongs to the previous panel, so the table has to be looked up again.
    slope = Find<GridControl>("slopeTable");
    QCOMPARE(slope->CellText(0, 2), QStringLiteral("人工"));
    Type("bottomWidth", QStringLiteral("1"));
    Type("depth", QStringLiteral("2"));
    Type("length", QStringLiteral("10"));
    // Changes the table but not the file: (1 + 0.8 + 1 x 2) x 20 = 76.
    EditCell(slope, 1, 2, QStringLiteral("1"));
    QCOMPARE(Volume(), QStringLiteral("76.00"));

    Find<QPushButton>("restoreDefaults")->click();
    QCOMPARE(Volume(), QStringLiteral("56.00"));  // recomputed from the defaults
    QCOMPARE(slope->CellText(0, 2), QStringLiteral("人工"));
    QCOMPARE(slope->CellText(2, 4), QStringLiteral("0.67"));
    QCOMPARE(boxes_->boxes.size(), 1);
    QCOMPARE(boxes_->boxes[0].text, QStringLiteral("恢复默认成功！"));
    QCOMPARE(boxes_->boxes[0].title, QStringLiteral("成功："));
    QCOMPARE(boxes_->boxes[0].icon, msg::Icon::Information);
    // Opening again proves that the restore also saved: the file held 0.9 before, and 0.67 is read
    // now.
    Open();
    QCOMPARE(Find<GridControl>("slopeTable")->CellText(2, 4), QStringLiteral("0.67"));
    QCOMPARE(Find<GridControl>("slopeTable")->CellText(0, 2), QStringLiteral("人工"));
}

void TrenchEarthworkPanelTest::AFileThatCannotBeReadLeavesTheValuesEmptyAndTheFileAlone() {
    // JSON that breaks off after a key, so parsing it has to fail.
    const QByteArray corrupt("{\"format\": \"zsb-grid\", \"rows\": ");
    {
        QFile file(SlopeFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(corrupt);
    }
    Open();
    // A file that cannot be read is not announced on opening; its headers still appear, above
    // empty value cells.
    QCOMPARE(boxes_->boxes.size(), 0);
    auto* slope = Find<GridControl>("slopeTable");
    QCOMPARE(slope->CellText(0, 1), QStringLiteral("放坡起点(m)"));
    QCOMPARE(slope->CellText(1, 0), QStringLiteral("一、二类土"));
    QCOMPARE(slope->CellText(1, 2), QString());
    // Defaults are written only where a file is missing. Written over an unreadable one, they
    // would destroy what the user might still recover.
    QCOMPARE(Bytes(SlopeFile()), corrupt);
    // The working-face table has no file yet and gets its defaults.
    QCOMPARE(Find<GridControl>("workingFaceTable")->CellText(7, 3), QStringLiteral("400"));
    // Empty cells count as 0: no slope, the working face still counts.
    Type("bottomWidth", QStringLiteral("1"));
    Type("depth", QStringLiteral("2"));
    Type("length", QStringLiteral("10"));
    // (1 + 0.8 + 0 x 2) x 2 x 10 = 36.
    QCOMPARE(Volume(), QStringLiteral("36.00"));
}

void TrenchEarthworkPanelTest::AFifoOrDeviceInATablesPlaceIsNeitherReadNorReplaced_data() {
    // The test takes the kind apart by its ends: the start picks FIFO or device, and a final
    // "link" puts a symbolic link in the table's place.
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to a FIFO") << "fifo link";
    QTest::newRow("device node") << "device";
    QTest::newRow("link to a device node") << "device link";
}

// Before, a FIFO hung the panel as it opened, and a save through a link replaced the device
// node it led to with a grid file and said "保存成功！".
void TrenchEarthworkPanelTest::AFifoOrDeviceInATablesPlaceIsNeitherReadNorReplaced() {
    QFETCH(QString, kind);
    // The special file lies beside the table's name when a link leads to it.
    const bool link = kind.endsWith(QStringLiteral("link"));
    const QString special = link ? paths::InInstallDir(QStringLiteral("sz/special")) : SlopeFile();
    // The system calls below take the name as bytes, and this variable keeps those bytes alive for
    // each constData call.
    const QByteArray name = QFile::encodeName(special);
    // Opening a FIFO for reading normally blocks until a writer comes, and none comes here. Making
    // a device node usually needs privileges, so a row is skipped where mknod fails.
    if (kind.startsWith(QStringLiteral("fifo"))) {
        QCOMPARE(mkfifo(name.constData(), 0600), 0);
    } else if (mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
        // A node of its own with the numbers of /dev/null: a failure harms no real device.
        QSKIP("device nodes cannot be made here");
    }
    // QFile::link takes the target first and the name of the link second.
    if (link) QVERIFY(QFile::link(special, SlopeFile()));
    Open();
    QCOMPARE(boxes_->boxes.size(), 0);
    QCOMPARE(Find<GridControl>("slopeTable")->CellText(1, 2), QString());

    Find<QPushButton>("saveSettings")->click();
    QCOMPARE(boxes_->boxes.size(), 1);
    // The save has to fail here, because a grid file can only take this place by destroying the
    // special file or the link to it.
    QCOMPARE(boxes_->boxes[0].text, QStringLiteral("保存失败！"));
    struct stat info {};
    // lstat does not follow links, so this examines the special file itself; a regular file
    // written in its place would fail the type check below.
    QCOMPARE(lstat(name.constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode));
    // A save that replaced the link with a file would leave the special file untouched, so the
    // link needs a check of its own.
    if (link) QVERIFY(QFileInfo(SlopeFile()).isSymLink());
}

void TrenchEarthworkPanelTest::AFailedSaveSaysSoAndStopsAtThatTable() {
    // A folder in the slope table's place: it cannot be read, and no file can replace it.
    QVERIFY(QDir().mkpath(SlopeFile()));
    Open();
    QCOMPARE(boxes_->boxes.size(), 0);
    const QByteArray faceBefore = Bytes(FaceFile());
    // Without this, the comparison after the save could pass on two empty results.
    QVERIFY(!faceBefore.isEmpty());
    // Makes the table differ from its file, so a save that reached it would change the bytes.
    EditCell(Find<GridControl>("workingFaceTable"), 7, 3, QStringLiteral("450"));

    Find<QPushButton>("saveSettings")->click();
    QCOMPARE(boxes_->boxes.size(), 1);
    QCOMPARE(boxes_->boxes[0].text, QStringLiteral("保存失败！"));
    QCOMPARE(boxes_->boxes[0].title, QStringLiteral("失败："));
    QCOMPARE(boxes_->boxes[0].icon, msg::Icon::Error);
    QCOMPARE(Bytes(FaceFile()), faceBefore);  // the second table was not saved
    QCOMPARE(Find<GridControl>("workingFaceTable")->CellText(7, 3), QStringLiteral("450"));

    // The defaults reach both tables even though the slope file still cannot be written; only the
    // message tells of the failure.
    Find<QPushButton>("restoreDefaults")->click();
    QCOMPARE(boxes_->boxes.size(), 2);
    QCOMPARE(boxes_->boxes[1].text, QStringLiteral("恢复默认失败！"));
    QCOMPARE(boxes_->boxes[1].title, QStringLiteral("失败："));
    QCOMPARE(boxes_->boxes[1].icon, msg::Icon::Error);
    QCOMPARE(Find<GridControl>("slopeTable")->CellText(1, 2), QStringLiteral("0.5"));
    QCOMPARE(Find<GridControl>("workingFaceTable")->CellText(7, 3), QStringLiteral("400"));
}

void TrenchEarthworkPanelTest::NoteExplainsTheFormula() {
    Open();
    Find<QPushButton>("note")->click();
    QCOMPARE(boxes_->boxes.size(), 1);
    QCOMPARE(boxes_->boxes[0].title, QStringLiteral("沟槽土方计算说明："));
    QCOMPARE(boxes_->boxes[0].icon, msg::Icon::Information);
    QVERIFY(boxes_->boxes[0].text.contains(QStringLiteral("V挖=(B＋2C＋KH)×H×L")));
}

void TrenchEarthworkPanelTest::LayoutHoldsAtEveryWindowSize_data() {
    QTest::addColumn<QSize>("window");
    // Each size becomes a row named like 800x600, so a failure tells which window it was.
    for (const QSize& size : layout_check::CheckedWindowSizes()) {
        QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
}

void TrenchEarthworkPanelTest::LayoutHoldsAtEveryWindowSize() {
    QFETCH(QSize, window);
    Open();
    Type("bottomWidth", QStringLiteral("1"));
    Type("depth", QStringLiteral("2"));
    Type("length", QStringLiteral("10"));
    host_->Resize(window);
    QWidget* panel = host_->panel();
    const QStringList problems = layout_check::Problems(panel);
    // Joins the problems into one failure text, so a single run shows everything wrong at this
    // size.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    // Column widths follow the tables' widths; the kinds' column is the widest.
    auto* slope = Find<GridControl>("slopeTable");
    auto* face = Find<GridControl>("workingFaceTable");
    // Truncated to whole pixels: a table 600 px wide gets 600 / 6 - 2 = 98 px here.
    QCOMPARE(slope->columnWidth(3), int(slope->width() / 6.0 - 2));
    QCOMPARE(face->columnWidth(2), int(face->width() / 7.0));
    // The first column takes two of seven shares less 20 px: in a table 700 px wide that is 180
    // px, against 100 px for column 2.
    QCOMPARE(face->columnWidth(0), int(face->width() / 7.0 * 2 - 20));
    // The working-face group takes the height left below the slope table.
    QVERIFY(panel->height() - face->parentWidget()->geometry().bottom() - 1 <= 10);
    // The slope table shows every row whole, however its headers wrap.
    int rows = 0;
    // The header's height depends on how its text wraps at this width, so the real heights are
    // added up instead of the design heights.
    for (int r = 0; r < slope->rowCount(); ++r) rows += slope->rowHeight(r);
    QVERIFY(slope->rowHeight(0) >= 38 && slope->rowHeight(1) >= 30);
    QVERIFY2(slope->viewport()->height() >= rows,
             qPrintable(QStringLiteral("%1 of %2 px of rows in view")
                            .arg(slope->viewport()->height())
                            .arg(rows)));
}

void TrenchEarthworkPanelTest::HugeInputsShowTheWholeVolume() {
    // A new panel for each size, so nothing typed or selected for the previous size carries over.
    for (const QSize& window : layout_check::CheckedWindowSizes()) {
        Open();
        host_->Resize(window);
        // 99,999 m wide and deep: a length of 9999 m would give 1.5e14 m3, more digits than a
        // double holds to the cent, so its fourth digit is refused like a letter.
        Type("bottomWidth", QStringLiteral("99999"));
        Type("depth", QStringLiteral("99999"));
        // Typed last, with width and depth already in place, because the limit depends on the
        // volume that the inputs give together.
        Type("length", QString(8, u'9'));
        QCOMPARE(Find<QLineEdit>("length")->text(), QStringLiteral("999"));
        QVERIFY(layout_check::ShowsWholeText(Find<QLineEdit>("bottomWidth")));
        Find<QComboBox>("diggingMethod")->setCurrentIndex(2);  // 0.75
        Find<QComboBox>("foundation")->setCurrentIndex(4);     // 1000 mm
        // (99999 + 2 + 74999.25) x 99999 x 999
        QCOMPARE(Volume(), QStringLiteral("17482350149750.25"));
        // The field can hold the right text and still cut it off, so visibility is checked apart
        // from the value.
        QVERIFY2(layout_check::ShowsWholeText(Find<QLineEdit>("volume")), qPrintable(Volume()));
    }
}

// QTEST_MAIN supplies main with the application object that widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TrenchEarthworkPanelTest)
#include "trench_earthwork_panel_test.moc"
