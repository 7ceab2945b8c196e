/*
 * Runs the price panel in a hosted window with a data home of its own and checks its prices,
 * labels, message boxes and files. init() sets up the data home first and then hosts the panel,
 * which at once loads the default price file or writes it if there is none. A test then fills the
 * boxes, picks a shape, presses the compute button and reads the results from the grid cells.
 * Recorders collect the message boxes and the opened addresses. panel_ and grid_ point into the
 * hosted window, so a test that hosts a new panel must look them up again or use pointers of its
 * own.
 */
#include "pricing/hvac_component_panel.h"

#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "platform/gbk.h"
#include "platform/grid_control.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "pricing/hvac_base_price_panel.h"
#include "pricing/hvac_price_file.h"
#include "tests/support/grid_touch.h"
#include "tests/support/hosted_panel_fixture.h"
#include "tests/support/own_data_home.h"
#include "tests/support/panel_layout_check.h"
#include "tests/support/unusable_file.h"

// Drives the real panel offscreen, over a price folder of its own: loading files, pricing rows,
// the shape rule, the checks of the boxes, choosing a file and the base price editor.
class HvacComponentPanelTest : public QObject, protected layout_check::HostedPanelFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void NewPanelWritesAndShowsTheDefaultFile();
    void AnExistingDefaultFileIsNotRewritten();
    void PricesTheSquareRows();
    void ShapesRelabelClearAndMoveTheCurrentCell_data();
    void ShapesRelabelClearAndMoveTheCurrentCell();
    void BadFirstBoxIsResetAndComputesAtOnce();
    void HiddenThirdBoxIsStillChecked();
    void NotesAndDownload();
    void ChosenFileIsCopiedInAndLongFilesKeepThePlainLook();
    void AnUnusableChosenFileChangesNothingAndSaysWhy_data();
    void AnUnusableChosenFileChangesNothingAndSaysWhy();
    void AnUnreadableCurrentFileEmptiesTheRowsAndTheLabelSaysSo();
    void AFileInASubFolderIsReadWhereItLies();
    void AnOutsideFileOfAKnownNameIsCopiedOnlyWhenAsked();
    void EditorSaveUnderANewNameBecomesTheCurrentFile();
    void LayoutShowsEveryControlAndDigit_data();
    void LayoutShowsEveryControlAndDigit();
    void CtrlEndLeavesOneCellHighlighted();

private:
    // Uses the real button, so the checks of the boxes run before any pricing, as they do for a
    // user.
    void Compute() { Find<QPushButton>("compute")->click(); }
    QString Cell(int r, int c) { return grid_->CellText(r, c); }
    // Lies inside the temporary data home; home_ must exist before this is called.
    QString Folder() const { return home_->filePath(QStringLiteral("kelvo/tfjg")); }
    QString DefaultPath() const { return Folder() + QStringLiteral("/自定义价格.json"); }
    // QVERIFY and QCOMPARE return from this helper alone: a failed write marks the test as failed,
    // but the caller goes on.
    static void Put(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }

    // Owns the data home. It must be there before a panel is built and must outlast it.
    std::unique_ptr<test_home::OwnDataHome> home_;
    // Both pointers are borrowed from the hosted window and go stale when host_ is reset.
    HvacComponentPanel* panel_ = nullptr;
    GridControl* grid_ = nullptr;
};

namespace {

const QColor kBlue(0, 0, 255);

// The factory handed to Host(): it builds the panel inside the work area that the host passes in.
QWidget* Make(QWidget* area) {
    return new HvacComponentPanel(area);
}

// A cell without an item counts as not blue, so a row that was never styled gives false instead of
// a null access.
bool IsBlue(GridControl* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item && item->foreground().color() == kBlue;
}

// A price file of n rows of the same steel damper.
QByteArray LongFile(int n) {
    // The three coefficients differ, so a price shows which one was used. At 1 m by 1 m the steel
    // coefficient 2 gives (541 + 70) x 2 = 1222, where the others would give 611 or 1833.
    hvac_price_file::PriceFile file;
    file.name = QStringLiteral("长文件");
    for (int i = 0; i < n; ++i) {
        file.rows.push_back({QStringLiteral("钢制矩形防火阀"), QStringLiteral("541"),
                             QStringLiteral("70"), QStringLiteral("A*B*单价+调整金额"),
                             QStringLiteral("WS-K"), QStringLiteral("73")});
    }
    file.coefficients = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    // Encoded in GBK because the bytes are written to disk as they are and have to read like a
    // real price file.
    return gbk::Encode(hvac_price_file::BuildHvacPriceText(file));
}

}  // namespace

void HvacComponentPanelTest::init() {
    // Comes before Host(): the panel looks for its price folder while it is being built, so the
    // temporary home must already be in place.
    home_ = std::make_unique<test_home::OwnDataHome>();
    QVERIFY(home_->isValid());
    QVERIFY(QDir().mkpath(Folder()));
    Host(&Make);
    // The cast holds because Make(), passed just above, builds exactly this type.
    panel_ = static_cast<HvacComponentPanel*>(host_->panel());
    grid_ = Find<GridControl>("priceGrid");
}

void HvacComponentPanelTest::cleanup() {
    // The panel goes first, while the folder it works on still exists.
    host_.reset();
    home_.reset();
}

void HvacComponentPanelTest::NewPanelWritesAndShowsTheDefaultFile() {
    // Nothing has been pressed yet: init() merely built the panel, and that alone must have
    // written the file.
    QFile written(DefaultPath());
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), hvac_price_file::DefaultPriceFileBytes());
    QCOMPARE(panel_->PriceFile(), DefaultPath());

    // The header in row 0 and 48 price rows, so grid row r stands for row r of the file counted
    // from 1.
    QCOMPARE(grid_->rowCount(), 49);
    // Three more than in the editor: the results go to columns 5, 8 and 9, which pushes the
    // actuator and its unit price to columns 6 and 7.
    QCOMPARE(grid_->columnCount(), 10);
    QCOMPARE(Cell(0, 0), QStringLiteral("序号"));
    QCOMPARE(Cell(0, 9), QStringLiteral("带执行机构价格（元）"));
    QCOMPARE(Cell(1, 0), QStringLiteral("1"));
    QCOMPARE(Cell(1, 1), QStringLiteral("铝合金单层活动百叶风口"));
    QCOMPARE(Cell(21, 6), QStringLiteral("WSDj-K/WSDj-FK"));
    QCOMPARE(Cell(21, 7), QStringLiteral("673/673"));
    QCOMPARE(Cell(48, 4), QStringLiteral("A*B*单价+调整金额"));
    // Loading a file does not price it; the result columns stay empty until the compute button is
    // pressed.
    QVERIFY(Cell(1, 5).isEmpty());
    QVERIFY(!grid_->Editable());
    QCOMPARE(grid_->columnWidth(1), 180);
    QVERIFY(IsBlue(grid_, 1, 5));
    QVERIFY(IsBlue(grid_, 48, 9));
    // Column 8 holds a result too but keeps the ordinary colour; the price columns 5 and 9 are the
    // blue ones.
    QVERIFY(!IsBlue(grid_, 48, 8));
    QCOMPARE(grid_->item(30, 1)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    // A type on two lines gets a row tall enough for both.
    QVERIFY(grid_->rowHeight(31) > grid_->rowHeight(7));

    QCOMPARE(Find<QLabel>("fileLabel")->text(), QStringLiteral("（当前选用价格文件：自定义价格)"));
    QCOMPARE(Find<QComboBox>("shape")->currentText(), QStringLiteral("方形"));
    QCOMPARE(Find<QLabel>("thirdLabel")->text(), QStringLiteral("直径D："));
    // The square shape needs two sides, so the third box is hidden, though it still exists and
    // keeps a text.
    QVERIFY(!Find<QLineEdit>("third")->isVisible());
    QVERIFY(Find<QLineEdit>("first")->isVisible());
    QCOMPARE(Find<QLineEdit>("first")->text(), QStringLiteral("1000"));
}

void HvacComponentPanelTest::AnExistingDefaultFileIsNotRewritten() {
    // The panel hosted by init() has already written the default file. It has to go before the
    // file is replaced and a second panel is started on it.
    host_.reset();
    const QByteArray mine = LongFile(2);
    Put(DefaultPath(), mine);
    Host(&Make);
    // The old pointers died with the first host, so both are fetched again from the new one.
    panel_ = static_cast<HvacComponentPanel*>(host_->panel());
    grid_ = Find<GridControl>("priceGrid");
    QCOMPARE(grid_->rowCount(), 3);
    // The label shows the name stored inside the file, not the file's name on disk, which is still
    // 自定义价格.json.
    QCOMPARE(Find<QLabel>("fileLabel")->text(), QStringLiteral("（当前选用价格文件：长文件)"));
    QFile f(DefaultPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Byte for byte the same, so the panel has neither put the default in its place nor written it
    // out anew.
    QCOMPARE(f.readAll(), mine);
}

void HvacComponentPanelTest::PricesTheSquareRows() {
    Compute();
    // Both sides are 1000 mm, so the area is 1 square metre: (1 x 200 + 18) x 1.26 = 274.68.
    QCOMPARE(Cell(1, 5), QStringLiteral("274.68"));
    // This row has no actuator, so its count stays empty instead of showing 0.
    QVERIFY(Cell(1, 8).isEmpty());
    QCOMPARE(Cell(15, 5), QStringLiteral("965.38"));
    QCOMPARE(Cell(15, 8), QStringLiteral("1"));
    // The price of 965.38 and one actuator at 73.
    QCOMPARE(Cell(15, 9), QStringLiteral("1038.38"));
    QCOMPARE(Cell(21, 5), QStringLiteral("1143.92"));
    // A row with two actuator types shows two totals, one for each unit price: 1143.92 + 673 on
    // either side of the slash.
    QCOMPARE(Cell(21, 9), QStringLiteral("1816.92/1816.92"));
    QCOMPARE(Cell(29, 5), QStringLiteral("1330.56"));
    QCOMPARE(Cell(48, 5), QStringLiteral("1678.82"));
    // Rows 13 and 41 belong to other shapes and must stay empty while the square is chosen.
    QVERIFY(Cell(13, 5).isEmpty());
    QVERIFY(Cell(41, 5).isEmpty());

    // The actuators keep their fraction: 2000 x 1000 mm gives N = 1.67, shown as 2.
    Find<QLineEdit>("first")->setText(QStringLiteral("2000"));
    Compute();
    QCOMPARE(Cell(15, 5), QStringLiteral("1820.16"));
    QCOMPARE(Cell(15, 8), QStringLiteral("2"));
    // The area is now 2 square metres: (2 x 541 + 70) x 1.58 = 1820.16. The unrounded count of
    // 1.6667 adds 73 x 1.6667 = 121.67; the 2 shown in column 8 would add 146.
    QCOMPARE(Cell(15, 9), QStringLiteral("1941.83"));
}

void HvacComponentPanelTest::ShapesRelabelClearAndMoveTheCurrentCell_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("thirdShown");
    // `row` is a row that the shape prices and `price` its expected result; `currentRow` is where
    // the current cell must stand afterwards, which may be another row.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("price");
    QTest::addColumn<int>("currentRow");
    QTest::newRow("rectangle") << 1
                               << QStringList{QStringLiteral("边长A："), QStringLiteral("边长B："),
                                              QStringLiteral("长度L：")}
                               << true << 45 << QStringLiteral("2832.83") << 48;
    QTest::newRow("box") << 2
                         << QStringList{QStringLiteral("长度L："), QStringLiteral("宽度W："),
                                        QStringLiteral("高度H：")}
                         << true << 46 << QStringLiteral("1904.76") << 48;
    QTest::newRow("round") << 3
                           << QStringList{QStringLiteral("直径D："), QStringLiteral("长度L："),
                                          QStringLiteral("直径D：")}
                           << false << 13 << QStringLiteral("1239.95") << 13;
}

void HvacComponentPanelTest::ShapesRelabelClearAndMoveTheCurrentCell() {
    QFETCH(int, shape);
    QFETCH(QStringList, labels);
    QFETCH(bool, thirdShown);
    QFETCH(int, row);
    QFETCH(QString, price);
    QFETCH(int, currentRow);

    // Neither 1500 nor 700 is the preset 1000, so the checks below can tell a box that was reset
    // from one that was left alone.
    Find<QLineEdit>("first")->setText(QStringLiteral("1500"));
    Find<QLineEdit>("third")->setText(QStringLiteral("700"));
    Compute();
    QCOMPARE(Cell(1, 5), QStringLiteral("400.68"));  // (1.5 x 200 + 18) x 1.26
    // Makes sure there is a result to clear; otherwise the empty cells below would prove nothing.
    QVERIFY(!Cell(15, 9).isEmpty());

    Find<QComboBox>("shape")->setCurrentIndex(shape);
    QVERIFY(Cell(1, 5).isEmpty());  // every result cleared
    QVERIFY(Cell(15, 8).isEmpty());
    QVERIFY(Cell(15, 9).isEmpty());
    QCOMPARE(Find<QLabel>("firstLabel")->text(), labels[0]);
    QCOMPARE(Find<QLabel>("secondLabel")->text(), labels[1]);
    QCOMPARE(Find<QLabel>("thirdLabel")->text(), labels[2]);
    QCOMPARE(Find<QLineEdit>("third")->isVisible(), thirdShown);
    QCOMPARE(Find<QLabel>("thirdUnit")->isVisible(), thirdShown);
    QCOMPARE(Find<QLineEdit>("first")->text(), QStringLiteral("1000"));
    // A hidden third box keeps its text.
    QCOMPARE(Find<QLineEdit>("third")->text(), thirdShown ? QStringLiteral("1000") : "700");

    // The boxes are not filled again: the expected prices rest on the 1000 mm that the change of
    // shape put back.
    Compute();
    QCOMPARE(Cell(row, 5), price);
    QCOMPARE(grid_->currentRow(), currentRow);
    QCOMPARE(grid_->currentColumn(), 5);
}

void HvacComponentPanelTest::BadFirstBoxIsResetAndComputesAtOnce() {
    msg::Recorder boxes;
    Find<QComboBox>("shape")->setCurrentIndex(1);
    Find<QLineEdit>("first")->setText(QStringLiteral("0"));
    // Both boxes are bad on purpose, to show what happens to the second one once the first has
    // been reported.
    Find<QLineEdit>("third")->setText(QStringLiteral("0"));
    Compute();
    // The check ends at the first bad box, so a single message appears although the third box
    // holds 0 as well.
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral(
                 "您设置的数据有误，请重新设置！\r\n\r\n边长A：不能为空且必须设置为大于0的数值！"));
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("错误："));
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::Error);
    // The reported box gets 1000 back and the pricing goes on in the same press, with the 0 still
    // in the third box.
    QCOMPARE(Find<QLineEdit>("first")->text(), QStringLiteral("1000"));
    QCOMPARE(Find<QLineEdit>("third")->text(), QStringLiteral("0"));  // not checked
    // A length of 0 gives a price of "0.00"; the cell is filled, unlike that of a row the shape
    // does not price.
    QCOMPARE(Cell(41, 5), QStringLiteral("0.00"));                    // L = 0
    QCOMPARE(Cell(44, 5), QStringLiteral("541.97"));                  // (0 + 379) x 1.43
}

void HvacComponentPanelTest::HiddenThirdBoxIsStillChecked() {
    msg::Recorder boxes;
    // The rectangle shows the third box. Going back to the square hides it, and hiding does not
    // reset its text, so the 0 stays.
    Find<QComboBox>("shape")->setCurrentIndex(1);
    Find<QLineEdit>("third")->setText(QStringLiteral("0"));
    Find<QComboBox>("shape")->setCurrentIndex(0);
    QVERIFY(!Find<QLineEdit>("third")->isVisible());
    Compute();
    QCOMPARE(boxes.boxes.size(), 1);
    // The message names the box by its rectangle label, the last shape that showed it.
    QVERIFY(boxes.boxes[0].text.contains(QStringLiteral("长度L：不能为空")));
    QCOMPARE(Find<QLineEdit>("third")->text(), QStringLiteral("1000"));
    // Unlike a bad first box, a bad third box ends the press after the reset; the price comes with
    // the next one.
    QVERIFY(Cell(1, 5).isEmpty());  // nothing computed
    Compute();
    // Still one message: the box was reset to 1000, so the second press passes the check.
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(Cell(1, 5), QStringLiteral("274.68"));
}

void HvacComponentPanelTest::NotesAndDownload() {
    msg::Recorder boxes;
    // Catches the address the panel asks to open, so the test can read it back.
    shell::Recorder shell;
    Find<QPushButton>("notes")->click();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text, hvac_price_file::DefaultPriceFile().notes);
    // The break between the two lines is CR LF, so the box shows the notes as the file holds them.
    QVERIFY(boxes.boxes[0].text.contains(QStringLiteral("仅供参考。\r\n1. 价格计算公式")));
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("说明："));
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::Information);
    Find<QPushButton>("download")->click();
    // Comparing the whole list shows that one press asks for exactly one address, the one from the
    // settings.
    QCOMPARE(shell.urls, QStringList{settings::Value(settings::Key::HvacPriceDownload)});
    QVERIFY(shell.urls[0].startsWith(QStringLiteral("https://")));
}

void HvacComponentPanelTest::ChosenFileIsCopiedInAndLongFilesKeepThePlainLook() {
    // Lies outside the price folder, which is what makes the panel copy the file in.
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("长文件.txt"));
    Put(chosen, LongFile(60));
    panel_->UsePriceFile(chosen);
    const QString copy = Folder() + QStringLiteral("/长文件.txt");
    QCOMPARE(panel_->PriceFile(), copy);
    QVERIFY(QFile::exists(copy));
    // The file is copied and not moved, so the chosen one must still be there.
    QVERIFY(QFile::exists(chosen));
    // 60 rows and the header; the grid grows beyond the 49 rows of the default file.
    QCOMPARE(grid_->rowCount(), 61);
    QCOMPARE(Find<QLabel>("fileLabel")->text(), QStringLiteral("（当前选用价格文件：长文件)"));

    Compute();
    QCOMPARE(Cell(5, 5), QStringLiteral("1222.00"));  // (541 + 70) x 2
    QCOMPARE(Cell(60, 5), QStringLiteral("1222.00"));
    // 1222.00 and one actuator at 73; the last row is priced although it lies beyond the styled
    // ones.
    QCOMPARE(Cell(60, 9), QStringLiteral("1295.00"));
    // The grid's look was set on its first 49 rows only.
    QVERIFY(IsBlue(grid_, 48, 5));
    // Row 48 is the last of the first 49, counting the header as row 0; the added rows have no
    // blue price cells.
    QVERIFY(!IsBlue(grid_, 49, 5));
    QVERIFY(!IsBlue(grid_, 60, 9));

    // Choosing the copy itself, under another spelling of its path, keeps it whole.
    panel_->UsePriceFile(Folder() + QStringLiteral("/./长文件.txt"));
    QCOMPARE(grid_->rowCount(), 61);
    QFile f(copy);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The panel must see that the source and the target are one file: replacing the copy with
    // itself could leave it empty or gone.
    QCOMPARE(f.readAll(), LongFile(60));
}

void HvacComponentPanelTest::AnUnusableChosenFileChangesNothingAndSaysWhy_data() {
    // Comes first because it declares the columns "kind" and "reason", which the row added below
    // fills in.
    unusable_file::AddRows();
    QTest::newRow("cut short") << "short"
                               << "JSON格式有误";
}

// Before, such a file emptied the rows while the label still named the file shown before, and
// nothing was said (a FIFO hung the window).
void HvacComponentPanelTest::AnUnusableChosenFileChangesNothingAndSaysWhy() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString chosen = Folder() + QStringLiteral("/坏.json");
    // A file that ends in the middle of its JSON is made here; the other kinds come from the
    // shared helper, which gets the default file's text to work from.
    if (kind == "short") {
        Put(chosen, "{\"文件信息\":");
    } else {
        QVERIFY(unusable_file::Make(kind, chosen,
                                    gbk::Decode(hvac_price_file::DefaultPriceFileBytes())));
    }
    // Prices are computed first, so that the test can tell "nothing changed" from "the same file
    // was loaded again", which would clear them.
    Compute();
    msg::Recorder boxes;
    panel_->UsePriceFile(chosen);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("无法使用所选文件："));
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::Error);
    QVERIFY2(boxes.boxes[0].text.contains(reason), qPrintable(boxes.boxes[0].text));
    // The refused file must not become the current one, although it lies in the price folder
    // itself.
    QCOMPARE(panel_->PriceFile(), DefaultPath());
    QCOMPARE(grid_->rowCount(), 49);
    QCOMPARE(Cell(1, 1), QStringLiteral("铝合金单层活动百叶风口"));
    // The earlier result is still in its cell, so the grid was not even emptied and refilled.
    QCOMPARE(Cell(1, 5), QStringLiteral("274.68"));
    QCOMPARE(Find<QLabel>("fileLabel")->text(), QStringLiteral("（当前选用价格文件：自定义价格)"));
}

// The current file turned unreadable (here after the editor closes): its rows go, and the
// label and a box say so instead of naming the file shown before.
void HvacComponentPanelTest::AnUnreadableCurrentFileEmptiesTheRowsAndTheLabelSaysSo() {
    QVERIFY(QFile::remove(DefaultPath()));
    // A FIFO exists under the right name but is no regular file, and opening one for reading
    // normally blocks until a writer comes. A panel that simply opened it would hang the test
    // here.
    QCOMPARE(mkfifo(QFile::encodeName(DefaultPath()).constData(), 0600), 0);
    msg::Recorder boxes;
    panel_->LoadHvacPriceFile(DefaultPath());
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("错误："));
    QVERIFY2(boxes.boxes[0].text.contains(QStringLiteral("不是普通文件")),
             qPrintable(boxes.boxes[0].text));
    // The price rows lose their texts, while the header row checked next keeps its own.
    QVERIFY(Cell(1, 1).isEmpty());
    QCOMPARE(Cell(0, 1), QStringLiteral("类型"));
    QCOMPARE(Find<QLabel>("fileLabel")->text(),
             QStringLiteral("（当前价格文件无法读取：自定义价格.json)"));
    Compute();  // nothing to price, nothing more to say
    QCOMPARE(boxes.boxes.size(), 1);
    QVERIFY(Cell(1, 5).isEmpty());

    // A new panel on it opens with the same box instead of waiting for a writer for ever.
    HvacComponentPanel another(host_->workArea());
    // The count rises from 1 to 2, so the constructor itself reported the file. `another` is a
    // local and goes before the host whose work area it sits in.
    QCOMPARE(boxes.boxes.size(), 2);

    // A file that is not there at all empties the rows without a box, as it always did.
    QVERIFY(QFile::remove(DefaultPath()));
    // A file picked by the user is reported when missing, while LoadHvacPriceFile() below stays
    // silent about a missing current file.
    panel_->UsePriceFile(DefaultPath() + QStringLiteral(".gone"));  // refused, said
    QCOMPARE(boxes.boxes.size(), 3);
    panel_->LoadHvacPriceFile(DefaultPath());
    // The silence covers the message box alone; the label must still say that the file could not
    // be read.
    QCOMPARE(boxes.boxes.size(), 3);
    QCOMPARE(Find<QLabel>("fileLabel")->text(),
             QStringLiteral("（当前价格文件无法读取：自定义价格.json)"));
}

// A price file kept in a sub-folder of tfjg is read where it lies; the file of its name in
// tfjg is not touched (before, it was replaced without a question).
void HvacComponentPanelTest::AFileInASubFolderIsReadWhereItLies() {
    QVERIFY(QDir().mkpath(Folder() + QStringLiteral("/2022")));
    // Two files of one name but with 3 and 5 rows, so the row count tells which of them was read.
    Put(Folder() + QStringLiteral("/长文件.json"), LongFile(3));
    const QString older = Folder() + QStringLiteral("/2022/长文件.json");
    Put(older, LongFile(5));
    msg::Recorder boxes;
    panel_->UsePriceFile(older);
    // No question either: a file anywhere below the price folder needs no copy, so nothing could
    // be overwritten.
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(panel_->PriceFile(), older);
    // The 5 rows of the older file and the header; the file of the same name in tfjg would give 4.
    QCOMPARE(grid_->rowCount(), 6);
    QFile kept(Folder() + QStringLiteral("/长文件.json"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), LongFile(3));
}

void HvacComponentPanelTest::AnOutsideFileOfAKnownNameIsCopiedOnlyWhenAsked() {
    QTemporaryDir elsewhere;
    // Has the same name as the default file in the price folder, so copying it in would replace
    // that one.
    const QString chosen = elsewhere.filePath(QStringLiteral("自定义价格.json"));
    Put(chosen, LongFile(2));
    msg::Recorder boxes;
    // Queued before the call, because the question is asked and answered inside UsePriceFile().
    boxes.answers << false;
    panel_->UsePriceFile(chosen);
    QCOMPARE(boxes.boxes.size(), 1);
    QVERIFY(boxes.boxes[0].question);
    QCOMPARE(panel_->PriceFile(), chosen);  // read where it lies
    // The 2 rows of the outside file and the header: declining the copy does not mean declining
    // the file.
    QCOMPARE(grid_->rowCount(), 3);
    QFile kept(DefaultPath());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // After the answer "no", the file of that name in the price folder must be unchanged byte for
    // byte.
    QCOMPARE(kept.readAll(), hvac_price_file::DefaultPriceFileBytes());
}

void HvacComponentPanelTest::EditorSaveUnderANewNameBecomesTheCurrentFile() {
    msg::Recorder boxes;
    bool sawEditor = false;
    // The editor is modal, so the click on "settings" below does not return until it closes. The
    // timer is therefore set beforehand and fires inside the editor's own event loop, where the
    // lambda can work it.
    QTimer::singleShot(0, this, [&] {
        auto* editor = qobject_cast<HvacBasePricePanel*>(QApplication::activeModalWidget());
        // If something else is open, sawEditor stays false and the check after the click reports
        // it.
        if (!editor) return;
        sawEditor = true;
        Find<QCheckBox>(editor, "unlock")->click();
        Find<QLineEdit>(editor, "name")->setText(QStringLiteral("深圳2023"));
        Find<QLineEdit>(editor, "aluminium")->setText(QStringLiteral("2"));
        Find<QPushButton>(editor, "save")->click();
        // A save leaves the editor open; without this the click on "settings" would never return.
        editor->accept();
    });
    Find<QPushButton>("settings")->click();
    // Without this check the test could go on although the lambda had found no editor to work in.
    QVERIFY(sawEditor);
    QCOMPARE(boxes.boxes.size(), 2);  // the important note, then the save
    QCOMPARE(boxes.boxes[1].text, QStringLiteral("设置数据已成功保存！"));
    // Closing the editor hands the newly saved file over to the panel, though it was opened on the
    // default one.
    QCOMPARE(panel_->PriceFile(), Folder() + QStringLiteral("/深圳2023.json"));
    QCOMPARE(Find<QLabel>("fileLabel")->text(), QStringLiteral("（当前选用价格文件：深圳2023)"));
    Compute();
    QCOMPARE(Cell(1, 5), QStringLiteral("436.00"));  // (200 + 18) x 2

    // Closing the editor without a save reloads the same file.
    QTimer::singleShot(0, this, [] {
        // The same timing as before: this runs in the modal loop and closes the editor at once,
        // which lets the click below return.
        if (auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            editor->reject();
        }
    });
    Find<QPushButton>("settings")->click();
    QCOMPARE(panel_->PriceFile(), Folder() + QStringLiteral("/深圳2023.json"));
    // The price from before is gone while the row's text is back, which shows that the file was
    // loaded again and not just left on display.
    QVERIFY(Cell(1, 5).isEmpty());
    QCOMPARE(Cell(1, 1), QStringLiteral("铝合金单层活动百叶风口"));
}

void HvacComponentPanelTest::LayoutShowsEveryControlAndDigit_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("dimension");
    // Five combinations for every window size: each shape once, the square a second time, and with
    // them ordinary, huge, empty, tiny and non-numeric input.
    for (const QSize& size : layout_check::CheckedWindowSizes()) {
        const QByteArray at =
            QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
        QTest::newRow(at + " square normal") << size << 0 << QStringLiteral("1000");
        // Eleven digits make very long prices, the hardest case for the width of the result
        // columns.
        QTest::newRow(at + " rectangle huge") << size << 1 << QStringLiteral("99999999999");
        QTest::newRow(at + " box empty") << size << 2 << QString();
        QTest::newRow(at + " round tiny") << size << 3 << QStringLiteral("0.5");
        // Letters are no valid dimension, so this row also goes through the reset of a bad box.
        QTest::newRow(at + " square letters") << size << 0 << QStringLiteral("abc");
    }
}

void HvacComponentPanelTest::LayoutShowsEveryControlAndDigit() {
    QFETCH(QSize, window);
    QFETCH(int, shape);
    QFETCH(QString, dimension);
    // The empty and lettered rows raise a message; the recorder collects it so that the test does
    // not wait for an answer.
    msg::Recorder boxes;
    // Hosts a panel again at the size under test. panel_ and grid_ still point at the one from
    // init(), so the code below uses its own pointers.
    Host(&Make, window);
    QWidget* panel = host_->panel();
    QCOMPARE(panel->size(), layout_check::PanelSizeAt(window));
    // The shape comes first, because changing it puts 1000 back into the boxes and would wipe out
    // the dimension.
    Find<QComboBox>("shape")->setCurrentIndex(shape);
    for (const char* name : {"first", "second", "third"}) Find<QLineEdit>(name)->setText(dimension);
    Find<QPushButton>("compute")->click();
    // Lets the layout settle after the texts and the results have changed, before anything is
    // measured.
    QCoreApplication::processEvents();
    const QStringList problems = layout_check::Problems(panel);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

    auto* grid = Find<GridControl>("priceGrid");
    // The grid must keep more than half of the panel's width, so the controls cannot squeeze it at
    // a small window size.
    QVERIFY(grid->width() > panel->width() / 2);
    // Counts the cells that were really measured, so that a grid without results does not pass the
    // loop unnoticed.
    int results = 0;
    for (int r = 1; r < grid->rowCount(); ++r) {
        // The result columns: price, actuator count and price with actuator. Rows the chosen shape
        // does not price are empty and skipped.
        for (int c : {5, 8, 9}) {
            const QString text = grid->CellText(r, c);
            if (text.isEmpty()) continue;
            ++results;
            // The cell's text fits its column on one line, with the cell's margins to spare.
            const int advance = grid->fontMetrics().horizontalAdvance(text);
            QVERIFY2(
                grid->columnWidth(c) >= advance + 8,
                qPrintable(
                    QStringLiteral("%1 in a column of %2").arg(text).arg(grid->columnWidth(c))));
        }
    }
    // Holds for the empty and lettered rows too: a bad first box is reset and priced in the same
    // press.
    QVERIFY(results > 0);
}

// After a click on a price and Ctrl+End, the old cell stayed highlighted beside the new current
// one. Each key leaves one current cell, the one highlighted, in view clear of the headers.
void HvacComponentPanelTest::CtrlEndLeavesOneCellHighlighted() {
    Compute();
    const QModelIndex price = grid_->model()->index(2, 5);
    // Mouse events of an item view go to its viewport, so the click is sent there, at the middle
    // of the cell. It sets the current cell the way a user would, which the highlight under test
    // depends on.
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, grid_->visualRect(price).center());
    QCOMPARE(grid_->currentIndex(), price);
    // The order counts: each key starts from the cell where the one before it left off, so
    // Ctrl+Home has the whole way back from the last cell.
    const std::pair<const char*, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys[] = {
        {"Ctrl+End", {Qt::Key_End, Qt::ControlModifier}},
        {"Ctrl+Home", {Qt::Key_Home, Qt::ControlModifier}},
        {"Ctrl+Down", {Qt::Key_Down, Qt::ControlModifier}},
        {"Page Up", {Qt::Key_PageUp, {}}},
        {"Home", {Qt::Key_Home, {}}},
        {"Ctrl+Right", {Qt::Key_Right, Qt::ControlModifier}},
    };
    // Faults are gathered instead of stopping at the first, so one run names every key that goes
    // wrong.
    QStringList faults;
    for (const auto& [name, key] : keys) {
        QTest::keyClick(grid_, key.first, key.second);
        const QString fault = grid_touch::CurrentCellFault(grid_, QString::fromLatin1(name));
        if (!fault.isEmpty()) faults << fault;
    }
    // Printed before the comparison, which would otherwise show just a number and not which key
    // failed.
    for (const QString& f : faults) qWarning("%s", qPrintable(f));
    QCOMPARE(faults.size(), 0);
}

// Supplies main() with a QApplication, which the widgets need; the moc output follows because the
// class is declared in this .cpp.
QTEST_MAIN(HvacComponentPanelTest)
#include "hvac_component_panel_test.moc"
