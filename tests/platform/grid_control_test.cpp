#include "platform/grid_control.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>
#include <csignal>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's count of the bytes handed out (its allocator_interface.h, which GCC
// does not install).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "tests/support/grid_touch.h"

namespace {

const QColor kBlue(0, 0, 255);

// Every cell's text, row by row, to see whether anything changed.
QStringList Snapshot(const GridControl& grid) {
    QStringList texts;
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int column = 0; column < grid.columnCount(); ++column) {
            texts << grid.CellText(row, column);
        }
    }
    return texts;
}

QPixmap TestPicture() {
    QPixmap picture(40, 30);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::red, 3));
    painter.drawLine(0, 0, 39, 29);
    painter.drawEllipse(10, 5, 20, 20);
    return picture;
}

// Height in pixels of the band of dark pixels inside `rect` of the grid's viewport.
int InkHeight(GridControl& grid, const QRect& rect) {
    const QImage image = grid.viewport()->grab(rect).toImage();
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

// The line editor that the grid opened for the current cell.
QLineEdit* OpenEditor(GridControl& grid) {
    return grid.viewport()->findChild<QLineEdit*>();
}

}  // namespace

class GridControlTest : public QObject {
    Q_OBJECT
private slots:
    void RangeRules_data();
    void RangeRules();
    void AlignmentCodes_data();
    void AlignmentCodes();
    void WordWrapAndLineBreaksShowAsLines();
    void MergeIsCutToTheGrid();
    void ClearRemovesCellsAndMerges();
    void TextAndPictureReplaceEachOther();
    void EditingIsSwitchedAndHeadersNeverEdit();
    void EditEndedOnlyForUserEdits();
    void SaveLoadRoundTrip();
    void RefusedFileLeavesGrid_data();
    void RefusedFileLeavesGrid();
    void FailedWriteReportsFailureAndKeepsOldFile();
    void OnlyRegularFilesAreRead();
    void HeadersStayInViewWhileTheRestScrolls();
    void ClearScrollsBackToTheTopLeft();
    void NumbersNeverGiveWayToAnEllipsis_data();
    void NumbersNeverGiveWayToAnEllipsis();
    void ScrollBarsOnlyWhenSomethingIsHidden();
    void FillColumnsShareTheWidth();
    void TouchLeavesTheHeadersInPlace_data();
    void TouchLeavesTheHeadersInPlace();
    void WheelOverTheHeadersScrollsTheGrid();
    void HeadersBreakBetweenWords();
    void NumberCellsTakeNumbersOnly();
    void RememberedWidthsAreWhatQtMeasures();
    void ACellMovedIsMeasuredInItsNewGrid();
    void AFitAfterWritingGivesTheSizesOfAFitOfTheWhole_data();
    void AFitAfterWritingGivesTheSizesOfAFitOfTheWhole();
    void RefitGivesTheSizesOfAFirstFit_data();
    void RefitGivesTheSizesOfAFirstFit();
    void WrapOverARangeRefits();
    void HeaderViewsFollowRowsAndNeverPaintTheirHeaders();
    void RowsSizedToContentsAsQtSizesThem_data();
    void RowsSizedToContentsAsQtSizesThem();
    void WrittenCellsShowAsPlainItemsShow_data();
    void WrittenCellsShowAsPlainItemsShow();
    void AFillTellsTheViewsOnce();
    void AnOpenEditorHearsOfItsCellAtOnce();
    void OneWordHeadersAreAsTallAsTheirLine_data();
    void OneWordHeadersAreAsTallAsTheirLine();
    void HeaderLinesAsHighAsMeasuredAlone_data();
    void HeaderLinesAsHighAsMeasuredAlone();
    void TheCurrentCellStaysInViewAndAloneHighlighted_data();
    void TheCurrentCellStaysInViewAndAloneHighlighted();
    void AChangeOfTextRoomRefitsAtOnce_data();
    void AChangeOfTextRoomRefitsAtOnce();
    void AMergeEndingInAFillColumnShowsItsText();
    void AWrappedLineKeepsRoomForItsLastLetter();
    void TheLeastSizeShowsABodyCellBesideTheScrollBars_data();
    void TheLeastSizeShowsABodyCellBesideTheScrollBars();
    void RememberedWidthsHoldBoundedBytes();
};

void GridControlTest::RangeRules_data() {
    QTest::addColumn<QList<int>>("range");     // row1, column1, row2, column2
    QTest::addColumn<QList<int>>("coloured");  // count of coloured cells, then their rows/columns

    // Grid of 4 rows x 5 columns.
    QTest::newRow("inside") << QList<int>{1, 1, 2, 2} << QList<int>{4, 1, 1, 1, 2, 2, 1, 2, 2};
    QTest::newRow("end beyond last row and column is cut")
        << QList<int>{2, 3, 99, 99} << QList<int>{4, 2, 3, 2, 4, 3, 3, 3, 4};
    QTest::newRow("single cell") << QList<int>{3, 4, 3, 4} << QList<int>{1, 3, 4};
    QTest::newRow("start beyond last row") << QList<int>{4, 0, 9, 4} << QList<int>{0};
    QTest::newRow("start beyond last column") << QList<int>{0, 5, 3, 9} << QList<int>{0};
    QTest::newRow("negative start") << QList<int>{-1, 0, 1, 1} << QList<int>{0};
    QTest::newRow("end before start") << QList<int>{2, 2, 1, 3} << QList<int>{0};
}

void GridControlTest::RangeRules() {
    QFETCH(QList<int>, range);
    QFETCH(QList<int>, coloured);
    GridControl grid;
    grid.setRowCount(4);
    grid.setColumnCount(5);
    grid.SetTextColor(range[0], range[1], range[2], range[3], kBlue);

    QSet<QPair<int, int>> expected;
    for (int i = 0; i < coloured[0]; ++i)
        expected.insert({coloured[1 + 2 * i], coloured[2 + 2 * i]});
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            const QTableWidgetItem* item = grid.item(row, column);
            const bool blue = item && item->foreground().color() == kBlue;
            QVERIFY2(blue == expected.contains({row, column}),
                     qPrintable(QStringLiteral("cell %1,%2").arg(row).arg(column)));
        }
    }
    QCOMPARE(grid.rowCount(), 4);
    QCOMPARE(grid.columnCount(), 5);
}

void GridControlTest::AlignmentCodes_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("expected");
    QTest::newRow("1 left") << 1 << int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("2 centre") << 2 << int(Qt::AlignHCenter | Qt::AlignVCenter);
    QTest::newRow("3 right") << 3 << int(Qt::AlignRight | Qt::AlignVCenter);
    QTest::newRow("unknown code changes nothing") << 7 << int(Qt::AlignRight | Qt::AlignVCenter);
}

void GridControlTest::AlignmentCodes() {
    QFETCH(int, code);
    QFETCH(int, expected);
    GridControl grid;
    grid.setRowCount(2);
    grid.setColumnCount(2);
    grid.SetAlignment(0, 0, 1, 1, GridControl::kRight);
    grid.SetAlignment(0, 0, 5, 0, code);
    QCOMPARE(grid.item(1, 0)->textAlignment(), expected);
    QCOMPARE(grid.item(1, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
}

void GridControlTest::WordWrapAndLineBreaksShowAsLines() {
    GridControl grid;
    grid.resize(700, 300);
    grid.setRowCount(3);
    grid.setColumnCount(2);
    grid.setColumnWidth(0, 120);
    grid.setColumnWidth(1, 120);
    for (int row = 0; row < 3; ++row) grid.setRowHeight(row, 90);
    const QString longText = QStringLiteral("WWWW WWWW WWWW WWWW WWWW WWWW");
    // Unwrapped in a column of its own: the column widens to the whole line.
    grid.SetCellText(0, 1, longText);
    grid.SetCellText(1, 0, longText);
    grid.SetWordWrap(1, 0, 1, 0, true);
    grid.SetCellText(2, 0, QStringLiteral("WWW\r\nWWW"));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTRY_VERIFY(grid.columnWidth(1) > grid.fontMetrics().horizontalAdvance(longText));

    const int line = grid.fontMetrics().height();
    const int unwrapped = InkHeight(grid, grid.visualItemRect(grid.item(0, 1)));
    const int wrapped = InkHeight(grid, grid.visualItemRect(grid.item(1, 0)));
    const int broken = InkHeight(grid, grid.visualItemRect(grid.item(2, 0)));
    QVERIFY2(unwrapped > 0 && unwrapped < line * 3 / 2, qPrintable(QString::number(unwrapped)));
    QVERIFY2(wrapped > line * 3 / 2, qPrintable(QString::number(wrapped)));
    QVERIFY2(broken > line * 3 / 2, qPrintable(QString::number(broken)));
    QCOMPARE(grid.columnWidth(0), 120);  // the wrapped words fit as they are
    QCOMPARE(grid.CellText(2, 0), QStringLiteral("WWW\r\nWWW"));  // stored as written
}

void GridControlTest::MergeIsCutToTheGrid() {
    GridControl grid;
    grid.setRowCount(4);
    grid.setColumnCount(15);
    grid.SetCellText(0, 1, QStringLiteral("note"));
    grid.Merge(0, 1, 0, 20);
    QCOMPARE(grid.rowSpan(0, 1), 1);
    QCOMPARE(grid.columnSpan(0, 1), 14);
    grid.Merge(1, 0, 9, 0);
    QCOMPARE(grid.rowSpan(1, 0), 3);
    grid.Merge(2, 2, 2, 2);  // one cell: nothing to merge
    QCOMPARE(grid.rowSpan(2, 2), 1);
    QCOMPARE(grid.columnSpan(2, 2), 1);
    grid.Merge(5, 0, 6, 3);  // starts below the grid
    QCOMPARE(grid.CellText(0, 1), QStringLiteral("note"));
}

void GridControlTest::ClearRemovesCellsAndMerges() {
    GridControl grid;
    grid.setRowCount(3);
    grid.setColumnCount(4);
    grid.SetFixedRows(1);
    grid.setColumnWidth(2, 77);
    grid.SetCellText(0, 0, QStringLiteral("a"));
    grid.SetCellPicture(1, 1, TestPicture());
    grid.SetTextColor(0, 0, 2, 3, kBlue);
    grid.Merge(0, 1, 0, 3);
    grid.Merge(1, 0, 2, 0);

    grid.clear();
    QCOMPARE(grid.rowSpan(1, 0), 1);
    QCOMPARE(grid.columnSpan(0, 1), 1);
    QVERIFY(grid.CellPicture(1, 1).isNull());
    QVERIFY(Snapshot(grid).join(QString()).isEmpty());
    QVERIFY(!grid.item(2, 3));  // colours went with the cells
    QCOMPARE(grid.rowCount(), 3);
    QCOMPARE(grid.columnCount(), 4);
    QCOMPARE(grid.FixedRows(), 1);
    QCOMPARE(grid.columnWidth(2), 77);
}

void GridControlTest::TextAndPictureReplaceEachOther() {
    GridControl grid;
    grid.setRowCount(2);
    grid.setColumnCount(2);
    grid.SetTextColor(1, 1, 1, 1, kBlue);
    grid.SetCellText(1, 1, QStringLiteral("x"));
    grid.SetCellPicture(1, 1, TestPicture());
    QCOMPARE(grid.CellText(1, 1), QString());
    QCOMPARE(grid.CellPicture(1, 1).size(), QSize(40, 30));
    grid.SetCellText(1, 1, QStringLiteral("y"));
    QVERIFY(grid.CellPicture(1, 1).isNull());
    QCOMPARE(grid.item(1, 1)->foreground().color(), kBlue);
    grid.SetCellText(2, 0, QStringLiteral("outside"));
    QCOMPARE(grid.CellText(2, 0), QString());
    QCOMPARE(grid.rowCount(), 2);
}

void GridControlTest::EditingIsSwitchedAndHeadersNeverEdit() {
    GridControl grid;
    grid.setRowCount(3);
    grid.setColumnCount(3);
    grid.SetFixedRows(1);
    grid.SetFixedColumns(1);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    for (int i = 0; i < 3; ++i) QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");

    grid.edit(grid.model()->index(1, 1));
    QVERIFY(!OpenEditor(grid));  // editing is off at first

    grid.SetEditable(true);
    grid.edit(grid.model()->index(0, 1));
    QVERIFY(!OpenEditor(grid));
    grid.edit(grid.model()->index(1, 0));
    QVERIFY(!OpenEditor(grid));
    grid.edit(grid.model()->index(1, 1));
    QVERIFY(OpenEditor(grid));
}

void GridControlTest::EditEndedOnlyForUserEdits() {
    GridControl grid;
    grid.setRowCount(3);
    grid.setColumnCount(3);
    grid.SetFixedRows(1);
    grid.SetEditable(true);
    grid.show();
    QApplication::setActiveWindow(&grid);
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    QSignalSpy ended(&grid, &GridControl::CellEditEnded);

    // Programmatic writes never count as edits.
    grid.SetCellText(2, 2, QStringLiteral("0.5"));
    grid.item(2, 2)->setText(QStringLiteral("0.6"));
    grid.SetCellPicture(1, 1, TestPicture());
    QCOMPARE(ended.count(), 0);

    // The user types a value and confirms it.
    grid.setCurrentCell(2, 1);
    grid.edit(grid.currentIndex());
    QLineEdit* editor = OpenEditor(grid);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("0.33"));
    QTest::keyClick(editor, Qt::Key_Return);  // the editor commits on its next event turn
    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).toInt(), 2);
    QCOMPARE(ended.at(0).at(1).toInt(), 1);
    QCOMPARE(grid.CellText(2, 1), QStringLiteral("0.33"));

    // Escape abandons the edit: no value, no event.
    grid.setCurrentCell(1, 2);
    grid.edit(grid.currentIndex());
    editor = OpenEditor(grid);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("9"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!OpenEditor(grid));
    QCoreApplication::processEvents();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(grid.CellText(1, 2), QString());
}

void GridControlTest::SaveLoadRoundTrip() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("放坡系数设置"));

    GridControl saved;
    saved.setRowCount(3);
    saved.setColumnCount(4);
    saved.SetFixedRows(1);
    saved.SetFixedColumns(1);
    const QStringList texts{QStringLiteral("土壤类别"),
                            QStringLiteral("机械挖土\r\n在坑内作业"),
                            QStringLiteral("\"quoted\" \\ back"),
                            QString(),
                            QStringLiteral("一、二类土"),
                            QStringLiteral("1.2"),
                            QString(),
                            QStringLiteral("0.33"),
                            QStringLiteral("三类土"),
                            QStringLiteral("  spaced  "),
                            QStringLiteral("\t"),
                            QString()};
    for (int i = 0; i < texts.size(); ++i) saved.SetCellText(i / 4, i % 4, texts[i]);
    saved.SetCellPicture(2, 3, TestPicture());
    QVERIFY(saved.SaveToFile(path));

    GridControl loaded;
    loaded.setRowCount(3);
    loaded.setColumnCount(4);
    loaded.SetCellText(1, 2, QStringLiteral("to be replaced"));
    QSignalSpy ended(&loaded, &GridControl::CellEditEnded);
    QVERIFY(loaded.LoadFromFile(path));
    QCOMPARE(Snapshot(loaded), Snapshot(saved));
    QCOMPARE(loaded.CellText(1, 2), QString());
    const QImage picture = loaded.CellPicture(2, 3).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture, TestPicture().toImage().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(ended.count(), 0);

    // Saving again over the file gives the same bytes: nothing drifts between round trips.
    QFile first(path);
    QVERIFY(first.open(QIODevice::ReadOnly));
    const QByteArray bytes = first.readAll();
    first.close();
    QVERIFY(loaded.SaveToFile(path));
    QVERIFY(first.open(QIODevice::ReadOnly));
    QCOMPARE(first.readAll(), bytes);
}

void GridControlTest::RefusedFileLeavesGrid_data() {
    QTest::addColumn<QByteArray>("content");  // empty: no file at all
    const auto file = [](int version, int rows, int columns, const QByteArray& cells) {
        return QByteArray("{\"format\":\"zsb-grid\",\"version\":") + QByteArray::number(version) +
               ",\"rows\":" + QByteArray::number(rows) +
               ",\"columns\":" + QByteArray::number(columns) + ",\"cells\":" + cells + "}";
    };
    const QByteArray good = "[[\"a\",\"b\"],[\"c\",\"d\"]]";
    QTest::newRow("control: a good file") << file(1, 2, 2, good);
    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("more rows") << file(1, 3, 2, "[[\"a\",\"b\"],[\"c\",\"d\"],[\"e\",\"f\"]]");
    QTest::newRow("fewer columns") << file(1, 2, 1, "[[\"a\"],[\"c\"]]");
    QTest::newRow("counts disagree with cells") << file(1, 2, 2, "[[\"a\",\"b\"],[\"c\"]]");
    QTest::newRow("later version") << file(2, 2, 2, good);
    QTest::newRow("another format")
        << QByteArray("{\"format\":\"x\",\"version\":1,\"rows\":2,\"columns\":2,\"cells\":") +
               good + "}";
    QTest::newRow("not JSON") << QByteArray("土壤类别\t放坡起点\n");
    QTest::newRow("truncated") << file(1, 2, 2, good).left(40);
    QTest::newRow("cell of another kind") << file(1, 2, 2, "[[\"a\",2],[\"c\",\"d\"]]");
    QTest::newRow("broken picture")
        << file(1, 2, 2, "[[\"a\",{\"picture\":\"bm90IGEgcGljdHVyZQ==\"}],[\"c\",\"d\"]]");
    // A plain PNG of a few kilobytes that decodes to width x height x 4 bytes.
    const auto picture = [](int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return "{\"picture\":\"" + png.toBase64() + "\"}";
    };
    QTest::newRow("picture decoding to 100 MB")
        << file(1, 2, 2, "[[\"a\"," + picture(5000, 5000) + "],[\"c\",\"d\"]]");
    const QByteArray large = picture(2000, 2000);  // 16 MB each, 64 MB together
    QTest::newRow("pictures decoding to 64 MB together")
        << file(1, 2, 2, "[[" + large + "," + large + "],[" + large + "," + large + "]]");
}

void GridControlTest::RefusedFileLeavesGrid() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid"));
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    GridControl grid;
    grid.setRowCount(2);
    grid.setColumnCount(2);
    grid.SetCellText(0, 0, QStringLiteral("kept"));
    grid.SetCellText(1, 1, QStringLiteral("也保留"));
    const QStringList before = Snapshot(grid);

    const bool loaded = grid.LoadFromFile(path);
    if (QByteArray(QTest::currentDataTag()).startsWith("control")) {
        QVERIFY(loaded);
        QCOMPARE(Snapshot(grid), (QStringList{"a", "b", "c", "d"}));
    } else {
        QVERIFY(!loaded);
        QCOMPARE(Snapshot(grid), before);
    }
    QCOMPARE(grid.rowCount(), 2);
    QCOMPARE(grid.columnCount(), 2);
}

// What stands in a grid file's place is read only when it is a regular file: a FIFO would hold
// the window for ever, /dev/zero would never end.
void GridControlTest::OnlyRegularFilesAreRead() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    GridControl grid;
    grid.setRowCount(2);
    grid.setColumnCount(2);
    grid.SetCellText(0, 0, QStringLiteral("kept"));
    const QStringList before = Snapshot(grid);
    const QString fifo = dir.filePath(QStringLiteral("放坡系数设置"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(!grid.LoadFromFile(fifo));
    const QString zero = dir.filePath(QStringLiteral("工作面宽设置"));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), zero));
    QVERIFY(!grid.LoadFromFile(zero));
    QVERIFY(!grid.LoadFromFile(dir.path()));
    QCOMPARE(Snapshot(grid), before);

    // Nor is anything but a regular file replaced by a save: the FIFO, and a link to it, stay.
    const QString link = dir.filePath(QStringLiteral("link"));
    QVERIFY(QFile::link(fifo, link));
    QVERIFY(!grid.SaveToFile(fifo));
    QVERIFY(!grid.SaveToFile(link));
    QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    QVERIFY(QFileInfo(link).isSymLink());
}

void GridControlTest::FailedWriteReportsFailureAndKeepsOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("工作面宽设置"));
    GridControl grid;
    grid.setRowCount(2);
    grid.setColumnCount(2);
    grid.SetCellText(0, 0, QStringLiteral("old"));
    QVERIFY(grid.SaveToFile(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();

    // A folder that does not exist.
    QVERIFY(!grid.SaveToFile(dir.filePath(QStringLiteral("missing/grid"))));

    // A write that runs out of room half-way (a file-size limit stands in for a full disk;
    // it holds for root as well, where a read-only folder would not).
    grid.SetCellText(1, 1, QString(20000, u'x'));
    rlimit saved{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    const bool written = grid.SaveToFile(path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!written);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    file.close();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"工作面宽设置"});
}

namespace {

// A grid of `rows` x `columns` cells named by their place ("r3c7"), with header rows and columns
// written apart so their pixels differ from the body's.
void FillNamed(GridControl& grid, int rows, int columns, int fixedRows, int fixedColumns) {
    grid.setRowCount(rows);
    grid.setColumnCount(columns);
    grid.SetFixedRows(fixedRows);
    grid.SetFixedColumns(fixedColumns);
    for (int row = 0; row < rows; ++row) {
        grid.setRowHeight(row, 40);
        for (int column = 0; column < columns; ++column) {
            grid.setColumnWidth(column, 60);
            grid.SetCellText(row, column, QStringLiteral("r%1c%2").arg(row).arg(column));
        }
    }
}

// Such a grid, 300 x 250, shown; false when it was not.
bool ShowNamed(GridControl& grid, int rows, int columns, int fixedRows, int fixedColumns) {
    FillNamed(grid, rows, columns, fixedRows, fixedColumns);
    grid.resize(300, 250);
    grid.show();
    return QTest::qWaitForWindowExposed(&grid);
}

QImage Shot(GridControl& grid, const QRect& rect) {
    QApplication::processEvents();
    return grid.grab(rect).toImage();
}

}  // namespace

// The pipe-support table scrolls under its diameter rows and its picture column: both stay.
void GridControlTest::HeadersStayInViewWhileTheRestScrolls() {
    GridControl grid;
    QVERIFY(ShowNamed(grid, 10, 15, 2, 1));
    QApplication::processEvents();
    const QRect viewport = grid.viewport()->geometry();
    const QRect corner(viewport.topLeft(), QSize(60, 80));
    const QRect topStrip(viewport.topLeft() + QPoint(60, 0), QSize(viewport.width() - 60, 80));
    const QRect leftStrip(viewport.topLeft() + QPoint(0, 80), QSize(60, viewport.height() - 80));
    const QRect body(viewport.topLeft() + QPoint(60, 80),
                     QSize(viewport.width() - 60, viewport.height() - 80));
    const QImage cornerBefore = Shot(grid, corner);
    const QImage topBefore = Shot(grid, topStrip);
    const QImage leftBefore = Shot(grid, leftStrip);
    const QImage bodyBefore = Shot(grid, body);

    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    QVERIFY(grid.verticalScrollBar()->value() > 0);
    QCOMPARE(Shot(grid, topStrip), topBefore);  // the header rows did not move
    QCOMPARE(Shot(grid, corner), cornerBefore);
    QVERIFY(Shot(grid, body) != bodyBefore);  // the rest did

    grid.verticalScrollBar()->setValue(0);
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    QVERIFY(grid.horizontalScrollBar()->value() > 0);
    QCOMPARE(Shot(grid, leftStrip), leftBefore);  // the header column did not move
    QCOMPARE(Shot(grid, corner), cornerBefore);
    QVERIFY(Shot(grid, body) != bodyBefore);
}

void GridControlTest::ClearScrollsBackToTheTopLeft() {
    GridControl grid;
    FillNamed(grid, 10, 15, 2, 1);
    grid.resize(300, 250);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    QVERIFY(grid.horizontalScrollBar()->value() > 0 && grid.verticalScrollBar()->value() > 0);
    grid.clear();
    FillNamed(grid, 7, 17, 2, 1);  // a table rebuilt at another size
    QApplication::processEvents();
    QCOMPARE(grid.horizontalScrollBar()->value(), 0);
    QCOMPARE(grid.verticalScrollBar()->value(), 0);
}

void GridControlTest::NumbersNeverGiveWayToAnEllipsis_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QString>("unbroken");  // the widest part that may not break
    QTest::addColumn<int>("lines");         // the fewest lines the cell then shows
    QTest::newRow("weight of a long rod, wrapped")
        << QStringLiteral("79999999.99") << true << QStringLiteral("79999999.99") << 1;
    QTest::newRow("weight of a long rod, unwrapped")
        << QStringLiteral("79999999.99") << false << QStringLiteral("79999999.99") << 1;
    QTest::newRow("size band breaks before its bracket")
        << QStringLiteral("2000<D（b）≤4000") << true << QStringLiteral("2000<D") << 2;
    QTest::newRow("number under a line break")
        << QStringLiteral("(单位：\r\n1234567.89)") << true << QStringLiteral("1234567.89)") << 2;
}

// A cell narrower than its widest number widens its column; a row lower than its lines grows.
void GridControlTest::NumbersNeverGiveWayToAnEllipsis() {
    QFETCH(QString, text);
    QFETCH(bool, wrap);
    QFETCH(QString, unbroken);
    QFETCH(int, lines);
    GridControl grid;
    grid.setRowCount(2);
    grid.setColumnCount(2);
    grid.setColumnWidth(1, 30);
    grid.setRowHeight(1, 12);
    grid.SetCellText(1, 1, text);
    grid.SetWordWrap(1, 1, 1, 1, wrap);
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const int needed = grid.fontMetrics().horizontalAdvance(unbroken);
    QTRY_VERIFY2(grid.columnWidth(1) > needed,
                 qPrintable(QStringLiteral("%1 <= %2").arg(grid.columnWidth(1)).arg(needed)));
    QVERIFY(grid.rowHeight(1) >= lines * grid.fontMetrics().height());
    // A panel narrowing the column again gets it back at its need.
    const int fitted = grid.columnWidth(1);
    grid.setColumnWidth(1, 20);
    QTRY_COMPARE(grid.columnWidth(1), fitted);
}

// The duct table's last row used to need scrolling even with room to spare below it.
void GridControlTest::ScrollBarsOnlyWhenSomethingIsHidden() {
    QWidget window;
    GridControl grid(&window);
    FillNamed(grid, 10, 5, 3, 1);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    window.resize(800, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    const QSize whole = grid.sizeHint();
    QCOMPARE(whole, QSize(5 * 60 + 2 * grid.frameWidth(), 10 * 40 + 2 * grid.frameWidth()));
    grid.resize(whole);
    QApplication::processEvents();
    QVERIFY(!grid.verticalScrollBar()->isVisible());
    QVERIFY(!grid.horizontalScrollBar()->isVisible());
    QVERIFY(grid.viewport()->rect().contains(grid.visualRect(grid.model()->index(9, 4))));
    grid.resize(whole - QSize(0, 30));
    QApplication::processEvents();
    QVERIFY(grid.verticalScrollBar()->isVisible());
}

void GridControlTest::FillColumnsShareTheWidth() {
    GridControl grid;
    grid.setRowCount(2);
    grid.setColumnCount(5);
    grid.setColumnWidth(0, 90);
    grid.SetCellText(1, 3, QStringLiteral("123456789012.34"));
    grid.SetColumnsFillWidth(1);
    grid.resize(600, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const int room = grid.viewport()->width();
    auto total = [&grid] {
        int sum = 0;
        for (int column = 0; column < grid.columnCount(); ++column) sum += grid.columnWidth(column);
        return sum;
    };
    QTRY_COMPARE(total(), room);
    QCOMPARE(grid.columnWidth(0), 90);
    QVERIFY(grid.columnWidth(3) > grid.fontMetrics().horizontalAdvance("123456789012.34"));
    QVERIFY(std::abs(grid.columnWidth(1) - grid.columnWidth(4)) <= 1);
    QVERIFY(!grid.horizontalScrollBar()->isVisible());
    // Widths whose room does not divide evenly among the columns sharing it: the pixels left
    // over go to the first of them, one each, so the columns still meet the grid's right edge.
    for (const int width : {900, 901, 902, 903, 601}) {
        grid.resize(width, 200);
        QTRY_COMPARE(total(), grid.viewport()->width());
        int widest = 0, narrowest = grid.viewport()->width();
        for (const int column : {1, 2, 4}) {
            widest = std::max(widest, grid.columnWidth(column));
            narrowest = std::min(narrowest, grid.columnWidth(column));
        }
        QVERIFY2(
            widest - narrowest <= 1,
            qPrintable(QStringLiteral("%1 and %2 px at %3").arg(widest).arg(narrowest).arg(width)));
    }
}

void GridControlTest::TouchLeavesTheHeadersInPlace_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("fixedRows");
    QTest::addColumn<int>("fixedColumns");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("mergedHeader");
    QTest::addColumn<QSize>("size");
    // Shapes of the program's grids: two header rows over a picture column, one header row
    // only, a header row and column (editable or not), a header row merged across the grid, and
    // a grid that fits without scrolling.
    QTest::newRow("2 rows, 1 column") << 12 << 15 << 2 << 1 << false << false << QSize(300, 250);
    QTest::newRow("header row only") << 2 << 6 << 1 << 0 << false << false << QSize(250, 120);
    QTest::newRow("header column only") << 12 << 4 << 0 << 1 << false << false << QSize(300, 200);
    QTest::newRow("editable, row and column")
        << 8 << 9 << 1 << 1 << true << false << QSize(300, 220);
    QTest::newRow("merged header row") << 12 << 15 << 2 << 1 << false << true << QSize(300, 250);
    QTest::newRow("no scrolling") << 4 << 3 << 1 << 1 << true << false << QSize(300, 250);
}

// Every touch of a user, over every part of the grid: the headers keep showing their cells.
void GridControlTest::TouchLeavesTheHeadersInPlace() {
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, fixedRows);
    QFETCH(int, fixedColumns);
    QFETCH(bool, editable);
    QFETCH(bool, mergedHeader);
    QFETCH(QSize, size);
    QWidget window;
    GridControl grid(&window);
    FillNamed(grid, rows, columns, fixedRows, fixedColumns);
    grid.SetEditable(editable);
    if (mergedHeader) grid.Merge(0, 1, 0, columns - 1);
    grid.resize(size);
    window.resize(size + QSize(20, 20));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QStringList faults = grid_touch::TouchEverywhere(&grid);
    for (const QString& f : faults) qWarning("%s", qPrintable(f));
    QCOMPARE(faults.size(), 0);
}

// One notch over the header rows or columns scrolls the grid by as much as over its cells.
void GridControlTest::WheelOverTheHeadersScrollsTheGrid() {
    QWidget window;
    GridControl grid(&window);
    FillNamed(grid, 30, 15, 2, 1);
    grid.resize(300, 250);
    window.resize(320, 270);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    QScrollBar* bar = grid.verticalScrollBar();
    const QPoint cells = grid.viewport()->geometry().center();
    grid_touch::Wheel(&grid, cells, -120);
    const int notch = bar->value();
    QVERIFY(notch > 0);
    for (const QPoint header : {QPoint(150, 10), QPoint(20, 150), QPoint(20, 10)}) {
        bar->setValue(0);
        QVERIFY(grid_touch::WidgetAt(&grid, header) != grid.viewport());
        grid_touch::Wheel(&grid, header, -120);
        QCOMPARE(bar->value(), notch);
    }
    // At the end of its scrolling the wheel leaves the grid where it is.
    bar->setValue(bar->maximum());
    grid_touch::Wheel(&grid, QPoint(150, 10), -120);
    QCOMPARE(bar->value(), bar->maximum());
}

namespace {

// The bands of ink in `image`, top to bottom: each band's height and width.
std::vector<QRect> InkLines(const QImage& image) {
    std::vector<QRect> lines;
    QRect band;
    for (int y = 0; y < image.height(); ++y) {
        int left = image.width(), right = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (right >= 0) {
            band = band.isNull() ? QRect(left, y, right - left + 1, 1)
                                 : band.united(QRect(left, y, right - left + 1, 1));
        } else if (!band.isNull()) {
            lines.push_back(band);
            band = QRect();
        }
    }
    if (!band.isNull()) lines.push_back(band);
    return lines;
}

}  // namespace

// A header that takes two lines breaks between its words: "交联(YJV)" over "系数", never
// "交联(YJV)系" over "数", however wide the column is short of the whole text.
void GridControlTest::HeadersBreakBetweenWords() {
    GridControl grid;
    grid.setRowCount(3);
    grid.setColumnCount(2);
    grid.SetFixedRows(1);
    const QString header = QStringLiteral("交联(YJV)系数");
    grid.SetCellText(0, 1, header);
    grid.SetCellText(0, 0, QStringLiteral("规格"));
    grid.SetWordWrap(0, 0, 2, 1, true);
    grid.SetAlignment(0, 0, 2, 1, GridControl::kLeft);
    // Room for all but the last character.
    const QFontMetrics metrics(grid.font());
    grid.setColumnWidth(1, metrics.horizontalAdvance(header.chopped(1)) + 12);
    grid.resize(400, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QApplication::processEvents();
    QTRY_VERIFY(grid.rowHeight(0) >= 2 * metrics.height());
    const QRect cell = grid.visualRect(grid.model()->index(0, 1)).adjusted(1, 1, -2, -2);
    const std::vector<QRect> lines = InkLines(grid.viewport()->grab(cell).toImage());
    QCOMPARE(int(lines.size()), 2);
    const int whole = metrics.horizontalAdvance(QStringLiteral("系数"));
    QVERIFY2(
        std::abs(lines[1].width() - whole) <= 3,
        qPrintable(
            QStringLiteral("second line %1 px wide, 系数 is %2").arg(lines[1].width()).arg(whole)));
    // A column made narrower than a word widens again to the word.
    grid.setColumnWidth(1, 10);
    QTRY_VERIFY(grid.columnWidth(1) > metrics.horizontalAdvance(QStringLiteral("(YJV)")));
}

// The coefficient editor's cells: typed letters never reach a cell; digits and a point do.
void GridControlTest::NumberCellsTakeNumbersOnly() {
    GridControl grid;
    grid.setRowCount(3);
    grid.setColumnCount(3);
    grid.SetFixedRows(1);
    grid.SetFixedColumns(1);
    grid.SetEditable(true);
    grid.SetNumberInput(num::Input::Decimal, num::Holder::Single);
    grid.SetCellText(1, 1, QStringLiteral("5"));
    grid.resize(300, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy ended(&grid, &GridControl::CellEditEnded);
    grid.setCurrentCell(1, 1);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_F2);
    QLineEdit* editor = OpenEditor(grid);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("abc"));
    QCOMPARE(editor->text(), QStringLiteral("5"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("1x2.5-"));
    QCOMPARE(editor->text(), QStringLiteral("12.5"));
    QTest::keyClick(editor, Qt::Key_Return);  // the editor commits on its next event turn
    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(grid.CellText(1, 1), QStringLiteral("12.5"));
    // A text the program writes is not the user's typing.
    grid.SetCellText(2, 2, QStringLiteral("见说明"));
    QCOMPARE(grid.CellText(2, 2), QStringLiteral("见说明"));
}

namespace {

// Every row height and column width of a grid.
QList<int> Sizes(const GridControl& grid) {
    QList<int> sizes;
    for (int row = 0; row < grid.rowCount(); ++row) sizes << grid.rowHeight(row);
    sizes << -1;
    for (int column = 0; column < grid.columnCount(); ++column) sizes << grid.columnWidth(column);
    return sizes;
}

// The views the grid lays over itself for its header rows and columns.
QList<QTableView*> HeaderViews(GridControl& grid) {
    return grid.findChildren<QTableView*>(Qt::FindDirectChildrenOnly);
}

}  // namespace

// The widths the grid remembers per text are the very numbers Qt gives, in the grid's font of
// the moment: digits, points, kerned letter pairs, blanks, Chinese and mixed texts.
void GridControlTest::RememberedWidthsAreWhatQtMeasures() {
    GridControl grid;
    QStringList texts = {QString(),
                         QStringLiteral(" "),
                         QStringLiteral("AV"),
                         QStringLiteral("To"),
                         QStringLiteral("Wa.y"),
                         QStringLiteral("交联(YJV)系数"),
                         QStringLiteral("ZR-YJV 0.6/1kV"),
                         QStringLiteral("规格 型号"),
                         QStringLiteral("  lead and trail  ")};
    for (int i = 0; i < 400; ++i) {
        texts << QStringLiteral("%1.%2").arg(i * 7919 % 100000).arg(i % 100, 2, 10, QChar(u'0'))
              << QStringLiteral("%1mm2").arg(i)
              << QStringLiteral("阻燃%1类").arg(QChar(u'A' + i % 26));
    }
    QFont bigger = grid.font();
    bigger.setPointSize(bigger.pointSize() + 5);
    bigger.setBold(true);
    grid.setRowCount(3);
    grid.setColumnCount(2);
    grid.setItem(2, 1, new QTableWidgetItem(QStringLiteral("W.i")));  // a plain item of Qt's
    for (const QFont& font : {grid.font(), bigger}) {
        grid.setFont(font);
        const QFontMetrics metrics(font);
        for (int pass = 0; pass < 2; ++pass) {  // measured, then remembered
            for (const QString& text : texts) {
                QCOMPARE(grid.TextWidth(text), metrics.horizontalAdvance(text));
            }
        }
        // A text changed in place after it was measured, as its memory may be used again for
        // another text: alike in length, unlike in width.
        QString changed(8, u'W');
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(grid.TextWidth(changed), metrics.horizontalAdvance(changed));
            changed.fill(i % 2 ? u'W' : u'i');
        }
        // A cell's text, as written, written again and as it stands after the font changed.
        for (const QString& text : {QStringLiteral("交联(YJV)系数"), QStringLiteral("1.05"),
                                    QStringLiteral("WWWW"), QString()}) {
            grid.SetCellText(1, 0, text);
            QCOMPARE(grid.CellTextWidth(1, 0), metrics.horizontalAdvance(text));
            QCOMPARE(grid.CellTextWidth(1, 0), metrics.horizontalAdvance(text));
        }
        grid.SetCellText(1, 0, QStringLiteral("1.05"));
        QCOMPARE(grid.CellTextWidth(2, 1), metrics.horizontalAdvance(QStringLiteral("W.i")));
        QCOMPARE(grid.CellTextWidth(0, 0), 0);  // no cell there
    }
    // The cell measured in the first font, measured again in the font it is shown in now.
    QCOMPARE(grid.CellTextWidth(1, 0), QFontMetrics(bigger).horizontalAdvance("1.05"));
    grid.setFont(QApplication::font());
    QCOMPARE(grid.CellTextWidth(1, 0),
             QFontMetrics(QApplication::font()).horizontalAdvance("1.05"));
}

// A cell taken from one grid and put into another of a larger font is sized there in that font,
// as a cell written there is; and grids of one font (which share what they measured) each fit
// as on their own.
void GridControlTest::ACellMovedIsMeasuredInItsNewGrid() {
    // Wider than a column at first, in either font.
    const QString text = QStringLiteral("88888888888888888888");
    QFont big = QApplication::font();
    big.setPointSizeF(QFontInfo(big).pointSizeF() * 2);
    auto made = [](GridControl& grid) {
        grid.setRowCount(2);
        grid.setColumnCount(2);
        grid.resize(600, 200);
        grid.show();
        return QTest::qWaitForWindowExposed(&grid);
    };
    GridControl from, to, written, alike;
    to.setFont(big);
    written.setFont(big);
    for (GridControl* grid : {&from, &to, &written, &alike}) QVERIFY(made(*grid));
    from.SetCellText(1, 1, text);
    alike.SetCellText(1, 1, text);
    QTRY_VERIFY(from.columnWidth(1) > QFontMetrics(from.font()).horizontalAdvance(text));
    QTRY_COMPARE(Sizes(alike), Sizes(from));
    to.setItem(1, 1, from.takeItem(1, 1));
    written.SetCellText(1, 1, text);
    QTRY_VERIFY(written.columnWidth(1) > QFontMetrics(big).horizontalAdvance(text));
    QVERIFY(QFontMetrics(big).horizontalAdvance(text) > from.columnWidth(1));
    QTRY_COMPARE(Sizes(to), Sizes(written));
}

namespace {

// Carries out steps on a grid: "text|row|column|text", "width|column|pixels",
// "height|row|pixels", "wrap|row1|column1|row2|column2", "merge|row1|column1|row2|column2",
// "font|row|column" (a larger font of the cell's own), "fill|column", "rows|count".
void Carry(GridControl& grid, const QString& step) {
    const QStringList a = step.split(u'|');
    const QString& what = a[0];
    auto n = [&](int i) { return a[i].toInt(); };
    if (what == QLatin1String("text")) {
        grid.SetCellText(n(1), n(2),
                         QString(a[3]).replace(QLatin1String("\\n"), QLatin1String("\r\n")));
    } else if (what == QLatin1String("width")) {
        grid.setColumnWidth(n(1), n(2));
    } else if (what == QLatin1String("height")) {
        grid.setRowHeight(n(1), n(2));
    } else if (what == QLatin1String("wrap")) {
        grid.SetWordWrap(n(1), n(2), n(3), n(4), true);
    } else if (what == QLatin1String("merge")) {
        grid.Merge(n(1), n(2), n(3), n(4));
    } else if (what == QLatin1String("font")) {
        QFont big = grid.font();
        big.setPointSizeF(QFontInfo(big).pointSizeF() * 1.5);
        grid.item(n(1), n(2))->setFont(big);
    } else if (what == QLatin1String("fill")) {
        grid.SetColumnsFillWidth(n(1));
    } else if (what == QLatin1String("rows")) {
        grid.setRowCount(n(1));
    }
}

}  // namespace

void GridControlTest::AFitAfterWritingGivesTheSizesOfAFitOfTheWhole_data() {
    QTest::addColumn<QStringList>("steps");
    // A grid of prices under a header row and a header column, wrapped as the panels wrap them.
    const QStringList table = {"text|0|0|规格", "text|0|1|交联(YJV)系数", "text|0|2|阻燃(A类)系数",
                               "text|0|3|单价", "text|1|0|185",           "text|2|0|YJV22",
                               "text|3|0|4mm2", "text|1|1|1.05",          "text|1|2|2.10",
                               "text|2|1|3.15", "text|2|2|4.20",          "text|3|3|5.25",
                               "wrap|0|0|5|4"};
    QTest::newRow("a wider text widens its column")
        << table + QStringList{"text|2|2|88888888888888"};
    QTest::newRow("a narrower text where the widest was")
        << table + QStringList{"text|2|2|88888888888888", "text|2|2|1"};
    QTest::newRow("the widest of two alike made narrower")
        << table + QStringList{"text|1|2|88888888888888", "text|2|2|88888888888888", "text|2|2|1"};
    QTest::newRow("a text as wide as the widest, in its place")
        << table + QStringList{"text|2|2|88888888888888", "text|2|2|99999999999999"};
    QTest::newRow("a column set wider than its texts")
        << table + QStringList{"width|2|300", "text|2|2|88888888888888", "text|2|2|1"};
    QTest::newRow("a column set narrower than its texts")
        << table + QStringList{"text|2|2|88888888888888", "width|2|10", "text|1|2|1"};
    QTest::newRow("a taller text, then one line again")
        << table + QStringList{"text|2|1|1.05\\n2.10\\n3.15", "text|2|1|7"};
    QTest::newRow("a row set taller than its texts")
        << table + QStringList{"height|2|90", "text|2|1|1.05\\n2.10", "text|2|1|7"};
    QTest::newRow("a taller text emptied")
        << table + QStringList{"text|2|1|1.05\\n2.10\\n3.15", "text|2|1|"};
    QTest::newRow("words wrap less in a column a number widens")
        << table + QStringList{"width|1|40", "text|2|1|a rather long text of many words",
                               "text|3|1|88888888888888888888", "text|3|1|8"};
    QTest::newRow("a row set lower than its texts")
        << table + QStringList{"text|2|1|1.05\\n2.10\\n3.15", "height|2|5", "text|1|1|7"};
    QTest::newRow("a header over a column made wider, then narrower")
        << table + QStringList{"text|0|3|单价(元/米) 含税", "text|2|3|888888888888888888888888",
                               "text|2|3|1"};
    QTest::newRow("a header text that breaks into words")
        << table + QStringList{"text|0|2|无卤低烟(WD)系数", "text|0|2|WD"};
    QTest::newRow("header names longer and shorter")
        << table + QStringList{"text|2|0|YJV22-0.6/1kV-3x185", "text|2|0|V"};
    QTest::newRow("cells emptied") << table + QStringList{"text|2|2|", "text|0|3|", "text|3|0|"};
    QTest::newRow("words wrapped in a narrow column")
        << table + QStringList{"width|1|40", "text|2|1|a rather long text of many words",
                               "text|2|1|short"};
    QTest::newRow("a text under a merge")
        << table + QStringList{"merge|4|1|4|3", "text|4|1|钢制矩形防火调节阀 1250", "text|4|1|1",
                               "text|2|2|88888888888888"};
    QTest::newRow("a text beside a merge over two rows")
        << table + QStringList{"merge|1|2|2|2", "text|1|2|1\\n2\\n3\\n4\\n5\\n6", "text|1|1|1\\n2",
                               "text|1|3|1\\n2\\n3", "text|1|1|1"};
    QTest::newRow("a cell of its own font")
        << table + QStringList{"font|2|2", "text|2|2|88888888", "text|2|2|1"};
    QTest::newRow("fill columns") << table + QStringList{
                                                 "fill|2", "text|2|3|88888888888888", "text|2|3|1",
                                                 "text|1|2|a rather long text of many words"};
    QTest::newRow("rows added, then written")
        << table + QStringList{"rows|8", "text|7|1|88888888888888", "text|7|1|2"};
}

// Texts written into a grid that has fitted itself give the sizes that a grid given the same
// texts and sizes all at once gives, whichever cells held the widest and tallest texts before.
void GridControlTest::AFitAfterWritingGivesTheSizesOfAFitOfTheWhole() {
    QFETCH(QStringList, steps);
    auto made = [](GridControl& grid) {
        grid.setRowCount(6);
        grid.setColumnCount(5);
        grid.SetFixedRows(1);
        grid.SetFixedColumns(1);
        grid.resize(700, 400);
    };
    GridControl stepped;
    made(stepped);
    stepped.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stepped));
    for (qsizetype i = 0; i < steps.size(); ++i) {
        Carry(stepped, steps[i]);
        QApplication::processEvents();
        // Fitted as a grid given the steps so far at once is.
        GridControl whole;
        made(whole);
        for (qsizetype j = 0; j <= i; ++j) Carry(whole, steps[j]);
        whole.show();
        QVERIFY(QTest::qWaitForWindowExposed(&whole));
        QApplication::processEvents();
        QTRY_COMPARE(Sizes(stepped), Sizes(whole));
    }
}

void GridControlTest::RefitGivesTheSizesOfAFirstFit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("header");   // in the header row
    QTest::addColumn<int>("span");      // columns the cell covers
    QTest::addColumn<bool>("ownFont");  // the cell has a larger font of its own
    QTest::newRow("number") << QStringLiteral("79999999.99") << false << false << 1 << false;
    QTest::newRow("number, wrapped") << QStringLiteral("1234.56") << true << false << 1 << false;
    QTest::newRow("words, wrapped")
        << QStringLiteral("a rather long text of many words") << true << false << 1 << false;
    QTest::newRow("two lines") << QStringLiteral("(单位：\r\n1234567.89)") << true << false << 1
                               << false;
    QTest::newRow("header words") << QStringLiteral("交联(YJV)系数") << true << true << 1 << false;
    QTest::newRow("header in two lines")
        << QStringLiteral("阻燃(A类)\r\n系数") << true << true << 1 << false;
    QTest::newRow("merged") << QStringLiteral("钢制矩形防火调节阀 1250") << true << false << 2
                            << false;
    QTest::newRow("own font") << QStringLiteral("88888888") << false << false << 1 << true;
    QTest::newRow("own font, header")
        << QStringLiteral("交联(YJV)系数") << true << true << 1 << true;
}

// A grid that has measured other texts before (and remembers them) fits a text exactly as a
// grid fitting it for the first time does, and one whose font changed as one made with it.
void GridControlTest::RefitGivesTheSizesOfAFirstFit() {
    QFETCH(QString, text);
    QFETCH(bool, wrap);
    QFETCH(bool, header);
    QFETCH(int, span);
    QFETCH(bool, ownFont);
    QFont big = QApplication::font();
    big.setPointSize(big.pointSize() + 6);
    auto fill = [&](GridControl& grid, const QString& written) {
        grid.setRowCount(4);
        grid.setColumnCount(4);
        grid.SetFixedRows(1);
        grid.SetFixedColumns(1);
        const int row = header ? 0 : 2;
        for (int column = 0; column < 4; ++column) grid.setColumnWidth(column, 24);
        grid.SetCellText(row, 1, written);
        // The same text elsewhere in the grid's own font, measured first.
        grid.SetCellText(3, 3, written);
        grid.SetCellText(1, 0, written.left(4));
        grid.SetWordWrap(0, 0, 3, 3, wrap);
        if (span > 1) grid.Merge(row, 1, row, span);
        if (ownFont) grid.item(row, 1)->setFont(big);
    };
    GridControl refitted;
    fill(refitted, QStringLiteral("其他 9"));
    refitted.resize(500, 300);
    refitted.show();
    QVERIFY(QTest::qWaitForWindowExposed(&refitted));
    QApplication::processEvents();
    fill(refitted, text);
    GridControl first;
    fill(first, text);
    first.resize(500, 300);
    first.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    QTRY_COMPARE(Sizes(refitted), Sizes(first));
    if (ownFont) {
        // Measured in the cell's font: its widest word (its whole line outside the header).
        const QStringList words = header
                                      ? QStringList{QStringLiteral("交联"), QStringLiteral("(YJV)"),
                                                    QStringLiteral("系数")}
                                      : QStringList{text};
        int widest = 0;
        for (const QString& word : words) {
            widest = std::max(widest, QFontMetrics(big).horizontalAdvance(word));
        }
        QVERIFY(first.columnWidth(1) > widest);
    }

    // Another font: what was remembered in the old one is not used.
    QFont other = QApplication::font();
    other.setPointSize(other.pointSize() + 3);
    refitted.setFont(other);
    refitted.SetCellText(3, 2, QStringLiteral("1"));  // a change that fits the grid again
    GridControl made;
    made.setFont(other);
    fill(made, text);
    made.SetCellText(3, 2, QStringLiteral("1"));
    made.resize(500, 300);
    made.show();
    QVERIFY(QTest::qWaitForWindowExposed(&made));
    QTRY_COMPARE(Sizes(refitted), Sizes(made));
}

// Word wrap switched on over a range (one notice to the views for all its cells) still makes
// the rows tall enough for the wrapped lines.
void GridControlTest::WrapOverARangeRefits() {
    GridControl grid;
    grid.setRowCount(3);
    grid.setColumnCount(3);
    grid.SetFixedRows(1);
    for (int column = 0; column < 3; ++column) grid.setColumnWidth(column, 60);
    grid.SetCellText(2, 1, QStringLiteral("one two three four five"));
    grid.setRowHeight(2, 10);
    grid.resize(300, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QApplication::processEvents();
    const int line = grid.fontMetrics().height();
    QVERIFY(grid.rowHeight(2) < 2 * line);
    grid.SetWordWrap(0, 0, 2, 2, true);
    QTRY_VERIFY(grid.rowHeight(2) >= 2 * line);
    QCOMPARE(grid.columnWidth(1), 60);  // wrapped: the column keeps its width
}

// The header views keep every row of the grid at the grid's height through resizes, inserted
// and removed rows, and their own (hidden) headers never paint: a header that paints sums the
// place of every row before the one resized, which over a long grid costs seconds.
void GridControlTest::HeaderViewsFollowRowsAndNeverPaintTheirHeaders() {
    GridControl grid;
    QVERIFY(ShowNamed(grid, 60, 4, 2, 1));
    const QList<QTableView*> views = HeaderViews(grid);
    QCOMPARE(views.size(), 3);
    auto same = [&] {
        for (QTableView* view : views) {
            if (view->model()->rowCount() != grid.rowCount()) return false;
            for (int row = 0; row < grid.rowCount(); ++row) {
                if (view->rowHeight(row) != grid.rowHeight(row)) return false;
            }
        }
        return true;
    };
    for (int row = 0; row < grid.rowCount(); ++row) grid.setRowHeight(row, 20 + row % 7);
    QVERIFY(same());
    grid.insertRow(5);
    grid.setRowHeight(5, 51);
    QTRY_VERIFY(same());
    grid.removeRow(9);
    grid.setRowCount(70);
    QTRY_VERIFY(same());
    for (QTableView* view : QList<QTableView*>{&grid} + views) {
        QVERIFY(!view->verticalHeader()->updatesEnabled());
        QVERIFY(!view->horizontalHeader()->updatesEnabled());
    }
}

// What a case of RowsSizedToContentsAsQtSizesThem does to a grid beyond the common cells.
enum class RowCase {
    Plain,
    NoGridLines,
    OtherGridFont,
    TinyFont,
    Wrapped,
    LineBreaks,
    OwnFont,
    Decoration,
    CheckBox,
    OwnSize,
    Pictures,
    Merged,
    RowLabel,
    LeastHeight,
    HiddenColumn,
    FewColumnsAsked,
};
Q_DECLARE_METATYPE(RowCase)

void GridControlTest::RowsSizedToContentsAsQtSizesThem_data() {
    QTest::addColumn<RowCase>("twist");
    QTest::newRow("one line texts, empty cells and cells never written") << RowCase::Plain;
    QTest::newRow("no grid lines") << RowCase::NoGridLines;
    QTest::newRow("another font for the grid") << RowCase::OtherGridFont;
    QTest::newRow("a font smaller than the row labels") << RowCase::TinyFont;
    QTest::newRow("wrap, header rows breaking between words") << RowCase::Wrapped;
    QTest::newRow("line breaks") << RowCase::LineBreaks;
    QTest::newRow("a cell's own font") << RowCase::OwnFont;
    QTest::newRow("an icon") << RowCase::Decoration;
    QTest::newRow("a check box") << RowCase::CheckBox;
    QTest::newRow("a size of the cell's own") << RowCase::OwnSize;
    QTest::newRow("pictures") << RowCase::Pictures;
    QTest::newRow("merged cells") << RowCase::Merged;
    QTest::newRow("a row label of its own") << RowCase::RowLabel;
    QTest::newRow("a least row height") << RowCase::LeastHeight;
    QTest::newRow("a hidden column") << RowCase::HiddenColumn;
    QTest::newRow("fewer columns asked") << RowCase::FewColumnsAsked;
}

// The grid's own sizing of rows to their contents (plain cells sized once per kind, other
// contents once each) gives every row the height Qt's gives it: texts of one script or several,
// of digits that differ, empty or never written cells, header cells, alignments, rows of other
// heights, row labels of one to three digits, and each other content or setting in turn. Sized
// again after the cells changed, nothing of the earlier pass is reused.
void GridControlTest::RowsSizedToContentsAsQtSizesThem() {
    QFETCH(RowCase, twist);
    const QStringList texts = {QStringLiteral("钢制矩形防火调节阀12"),
                               QStringLiteral("钢制矩形防火调节阀47"),
                               QStringLiteral("A*B*单价+调整金额"),
                               QStringLiteral("(LW+WH+LH)*单价"),
                               QStringLiteral("1250"),
                               QStringLiteral("7300"),
                               QString(),
                               QStringLiteral("WS-FK gjpq"),
                               QStringLiteral("ÅÉÎ 0.6/1kV"),
                               QStringLiteral("١٢٣ سعر"),
                               QStringLiteral("ราคา 9"),
                               QStringLiteral("a rather long text of many words"),
                               QStringLiteral("交联(YJV)系数")};
    constexpr int kRows = 120;
    constexpr int kColumns = 5;
    QFont big = QApplication::font();
    big.setPointSize(big.pointSize() + 4);
    auto write = [&](GridControl& grid, int shift) {
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                // Some cells are never written.
                if ((row + column) % 11 == 7) continue;
                grid.SetCellText(row, column, texts[(row * 3 + column * 5 + shift) % texts.size()]);
            }
        }
    };
    auto fill = [&](GridControl& grid) {
        grid.setRowCount(kRows);
        grid.setColumnCount(kColumns);
        grid.SetFixedRows(1);
        grid.SetFixedColumns(1);
        const int widths[] = {40, 120, 70, 90, 60};
        for (int column = 0; column < kColumns; ++column) {
            grid.setColumnWidth(column, widths[column]);
        }
        for (int row = 0; row < kRows; row += 6) grid.setRowHeight(row, 12 + row % 40);
        write(grid, 0);
        grid.SetAlignment(0, 0, kRows - 1, kColumns - 1, GridControl::kCentre);
        grid.SetAlignment(10, 1, 19, 4, GridControl::kRight);
        grid.SetTextColor(20, 0, 29, 4, kBlue);
        QFont small = QApplication::font();
        switch (twist) {
            case RowCase::Plain:
                break;
            case RowCase::NoGridLines:
                grid.setShowGrid(false);
                break;
            case RowCase::OtherGridFont:
                grid.setFont(big);
                break;
            case RowCase::TinyFont:
                small.setPointSize(4);
                grid.setFont(small);
                break;
            case RowCase::Wrapped:
                grid.SetWordWrap(0, 0, 0, 4, true);
                grid.SetWordWrap(1, 1, 25, 2, true);
                grid.SetWordWrap(60, 3, 99, 4, true);
                break;
            case RowCase::LineBreaks:
                grid.SetCellText(5, 2, QStringLiteral("(单位：\r\n1234567.89)"));
                grid.SetCellText(40, 1, QStringLiteral("one\ntwo\nthree"));
                grid.SetCellText(
                    41, 3,
                    QStringLiteral("one") + QChar(QChar::LineSeparator) + QStringLiteral("two"));
                break;
            case RowCase::OwnFont:
                grid.item(15, 2)->setFont(big);
                grid.item(70, 1)->setFont(QApplication::font());
                break;
            case RowCase::Decoration:
                grid.item(33, 2)->setData(Qt::DecorationRole, TestPicture());
                break;
            case RowCase::CheckBox:
                grid.item(34, 3)->setCheckState(Qt::Checked);
                break;
            case RowCase::OwnSize:
                grid.item(35, 1)->setSizeHint(QSize(20, 61));
                break;
            case RowCase::Pictures:
                grid.SetCellPicture(36, 2, TestPicture());
                grid.SetCellPicture(90, 4, TestPicture());
                break;
            case RowCase::Merged:
                grid.Merge(7, 1, 8, 2);
                grid.Merge(12, 3, 12, 4);
                grid.Merge(0, 1, 0, 2);
                break;
            case RowCase::RowLabel:
                grid.setVerticalHeaderItem(
                    50, new QTableWidgetItem(QStringLiteral("first\nsecond\nthird")));
                break;
            case RowCase::LeastHeight:
                grid.verticalHeader()->setMinimumSectionSize(27);
                break;
            case RowCase::HiddenColumn:
                grid.setColumnHidden(2, true);
                break;
            case RowCase::FewColumnsAsked:
                grid.verticalHeader()->setResizeContentsPrecision(2);
                break;
        }
        grid.resize(500, 400);
        grid.show();
    };
    GridControl ours;
    fill(ours);
    GridControl qts;
    fill(qts);
    QVERIFY(QTest::qWaitForWindowExposed(&ours));
    QVERIFY(QTest::qWaitForWindowExposed(&qts));
    QApplication::processEvents();
    ours.resizeRowsToContents();
    qts.QTableView::resizeRowsToContents();
    for (int row = 0; row < kRows; ++row) QCOMPARE(ours.rowHeight(row), qts.rowHeight(row));
    for (GridControl* grid : {&ours, &qts}) {
        write(*grid, 4);
        grid->setColumnWidth(1, 50);
    }
    ours.resizeRowsToContents();
    qts.QTableView::resizeRowsToContents();
    for (int row = 0; row < kRows; ++row) QCOMPARE(ours.rowHeight(row), qts.rowHeight(row));
}

namespace {

// What a grid shows and holds after `steps`, each "what|arguments" separated by '|':
//   text|r|c|t             the cell's text (SetCellText)
//   align|r1|c1|r2|c2|code, wrap|r1|c1|r2|c2|0 or 1, colour|r1|c1|r2|c2|#rrggbb   (ranges)
//   item text|r|c|t, item colour|r|c|#rrggbb, item align|r|c|code   through the cell's item
//   item data|r|c|role|v   the item's setData with an int, a QColor (#rrggbb) or nothing
//   rows|n                 the row count
//   show                   the grid shown and painted; the steps after it change what is seen
// `plain` writes the texts as Qt's own items do, a signal for each cell, into items made by
// QTableWidget itself, which the range functions then change as any QTableWidgetItem.
struct Shown {
    QList<QVariantList> cells;  // every cell's value of each role, and its type
    QList<int> sizes;
    QImage painted;  // the grid as painted afresh
};

void Write(const QStringList& steps, bool plain, Shown& shown) {
    GridControl grid;
    grid.resize(260, 170);
    grid.setRowCount(8);
    grid.setColumnCount(5);
    grid.SetFixedRows(1);
    grid.SetFixedColumns(1);
    auto itemAt = [&grid](int row, int column) {
        if (!grid.item(row, column)) grid.setItem(row, column, new QTableWidgetItem);
        return grid.item(row, column);
    };
    // The plain grid's items are Qt's own where the range functions make them.
    auto own = [&](const QStringList& a) {
        if (!plain) return;
        for (int row = a[1].toInt(); row <= std::min(a[3].toInt(), grid.rowCount() - 1); ++row) {
            for (int column = a[2].toInt();
                 column <= std::min(a[4].toInt(), grid.columnCount() - 1); ++column) {
                itemAt(row, column);
            }
        }
    };
    const auto alignment = [](int code) {
        return Qt::Alignment(code == 1   ? Qt::AlignLeft
                             : code == 2 ? Qt::AlignHCenter
                                         : Qt::AlignRight) |
               Qt::AlignVCenter;
    };
    for (const QString& step : steps) {
        const QStringList a = step.split(u'|');
        const QString& what = a[0];
        if (what == QLatin1String("text")) {
            if (plain) {
                itemAt(a[1].toInt(), a[2].toInt())->setText(a[3]);
            } else {
                grid.SetCellText(a[1].toInt(), a[2].toInt(), a[3]);
            }
        } else if (what == QLatin1String("align")) {
            own(a);
            grid.SetAlignment(a[1].toInt(), a[2].toInt(), a[3].toInt(), a[4].toInt(), a[5].toInt());
        } else if (what == QLatin1String("wrap")) {
            own(a);
            grid.SetWordWrap(a[1].toInt(), a[2].toInt(), a[3].toInt(), a[4].toInt(), a[5] == "1");
        } else if (what == QLatin1String("colour")) {
            own(a);
            grid.SetTextColor(a[1].toInt(), a[2].toInt(), a[3].toInt(), a[4].toInt(), QColor(a[5]));
        } else if (what == QLatin1String("item text")) {
            grid.item(a[1].toInt(), a[2].toInt())->setText(a[3]);
        } else if (what == QLatin1String("item colour")) {
            grid.item(a[1].toInt(), a[2].toInt())->setForeground(QColor(a[3]));
        } else if (what == QLatin1String("item align")) {
            grid.item(a[1].toInt(), a[2].toInt())->setTextAlignment(alignment(a[3].toInt()));
        } else if (what == QLatin1String("item data")) {
            // A value of another type than the grid's own functions give.
            const QVariant value = a[4].startsWith(u'#') ? QVariant(QColor(a[4]))
                                   : a[4].isEmpty()      ? QVariant()
                                                         : QVariant(a[4].toInt());
            grid.item(a[1].toInt(), a[2].toInt())->setData(a[3].toInt(), value);
        } else if (what == QLatin1String("rows")) {
            grid.setRowCount(a[1].toInt());
        } else if (what == QLatin1String("show")) {
            grid.show();
            QVERIFY(QTest::qWaitForWindowExposed(&grid));
            QApplication::processEvents();
        }
    }
    // What is on the screen once the events of the change are handled is what painting the grid
    // afresh gives: no cell is left showing what it showed before. (Within the cells: Qt's own
    // signal for a single cell may leave a crossing of grid lines as it was.)
    QScreen* screen = grid.screen();
    auto cells = [&grid](const QImage& image) {
        const QRect seen = grid.viewport()->rect();
        QList<QImage> parts;
        for (int row = 0; row < grid.rowCount(); ++row) {
            for (int column = 0; column < grid.columnCount(); ++column) {
                const QRect cell = grid.visualRect(grid.model()->index(row, column))
                                       .adjusted(1, 1, -2, -2)
                                       .intersected(seen);
                if (cell.isEmpty()) continue;
                parts << image.copy(cell.translated(grid.viewport()->mapTo(&grid, QPoint())));
            }
        }
        return parts;
    };
    auto onScreen = [&] {
        return cells(screen->grabWindow(grid.winId(), 0, 0, grid.width(), grid.height())
                         .toImage()
                         .convertToFormat(QImage::Format_RGB32));
    };
    auto afresh = [&] {
        return cells(grid.grab().toImage().convertToFormat(QImage::Format_RGB32));
    };
    if (grid.isVisible()) QTRY_COMPARE(onScreen(), afresh());
    QApplication::processEvents();
    shown.painted = grid.grab().toImage();
    shown.sizes = Sizes(grid);
    QList<int> roles;
    for (int role = 0; role <= Qt::UserRole + 3; ++role) {
        if (role < 16 || role >= Qt::UserRole) roles << role;
    }
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int column = 0; column < grid.columnCount(); ++column) {
            QVariantList values;
            for (const int role : roles) {
                // The value and its type (QVariant finds an int equal to the same flags).
                const QVariant value = grid.model()->index(row, column).data(role);
                values << value << QString::fromLatin1(value.typeName());
            }
            shown.cells << values;
        }
    }
}

}  // namespace

void GridControlTest::WrittenCellsShowAsPlainItemsShow_data() {
    QTest::addColumn<QStringList>("steps");
    const QStringList filled = {
        "text|0|0|规格",     "text|0|1|交联(YJV)系数", "text|0|2|阻燃(A类)系数",
        "text|1|0|185",      "text|2|0|YJV22",         "text|1|1|2",
        "text|1|2|3",        "text|2|1|17.5",          "text|2|2|",
        "text|7|4|800000.00"};
    const QStringList formatted =
        filled + QStringList{"align|0|0|7|4|2", "wrap|0|0|7|4|1", "colour|1|1|7|4|#0000ff", "show"};
    QTest::newRow("a table filled, then formatted") << formatted;
    QTest::newRow("formatted, then filled")
        << QStringList{"align|0|0|7|4|3", "wrap|0|0|0|4|1", "colour|1|1|7|4|#0000ff"} + filled +
               QStringList{"show"};
    QTest::newRow("filled while shown") << QStringList{"show"} + formatted;
    QTest::newRow("every cell written again")
        << formatted + QStringList{"text|0|1|耐火(NH)系数", "text|1|1|9", "text|1|2|9",
                                   "text|2|1|9.25",         "text|2|2|1", "text|7|4|1.00"};
    QTest::newRow("one body cell written again") << formatted + QStringList{"text|2|1|4"};
    QTest::newRow("a header cell written again")
        << formatted + QStringList{"text|0|2|无卤低烟(WD)系数", "text|2|0|VV"};
    QTest::newRow("a cell written as it was") << formatted + QStringList{"text|1|1|2"};
    QTest::newRow("an empty cell written empty") << formatted + QStringList{"text|5|3|"};
    QTest::newRow("a cell out of sight") << formatted + QStringList{"text|7|4|1"};
    QTest::newRow("rows removed before the views heard")
        << formatted + QStringList{"text|7|4|1", "text|1|1|5", "rows|3"};
    QTest::newRow("formats again over a shown table")
        << formatted + QStringList{"align|1|1|7|4|1", "wrap|1|1|7|4|0", "colour|0|0|7|4|#ff0000"};
    QTest::newRow("through the cells' own items")
        << formatted + QStringList{"item text|1|2|7", "item colour|2|1|#00ff00", "item align|1|1|1",
                                   "item colour|0|1|#ff0000"};
    const QString alignRole = QString::number(Qt::TextAlignmentRole);
    const QString colourRole = QString::number(Qt::ForegroundRole);
    const QString editRole = QString::number(Qt::EditRole);
    const QStringList otherTypes = {
        "item data|1|1|" + alignRole + "|" + QString::number(Qt::AlignRight | Qt::AlignBottom),
        "item data|2|1|" + colourRole + "|#00ff00", "item data|1|2|" + editRole + "|42",
        "item data|2|2|" + colourRole + "|"};
    QTest::newRow("values of other types through the cells' own items") << formatted + otherTypes;
    QTest::newRow("a text written over a number, a number over the text, then none")
        << formatted + QStringList{"item data|1|2|" + editRole + "|42", "text|1|2|42",
                                   "item data|1|2|" + editRole + "|7", "text|1|2|x",
                                   "item data|1|2|" + editRole + "|"};
    QTest::newRow("the grid's formats over values of other types")
        << formatted + otherTypes +
               QStringList{"colour|1|1|2|2|#ff00ff", "align|1|1|2|2|1",
                           "item data|2|1|" + colourRole + "|"};
}

// The grid's way of writing and formatting cells (one notice to the views for all the cells
// written, the alignment, wrap and colour held in its own items) shows and holds exactly what
// Qt's own items written one by one show and hold, on the screen too.
void GridControlTest::WrittenCellsShowAsPlainItemsShow() {
    QFETCH(QStringList, steps);
    Shown ours, qts;
    Write(steps, false, ours);
    if (QTest::currentTestFailed()) return;
    Write(steps, true, qts);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(ours.sizes, qts.sizes);
    QCOMPARE(ours.cells.size(), qts.cells.size());
    for (qsizetype i = 0; i < ours.cells.size(); ++i) {
        QVERIFY2(ours.cells[i] == qts.cells[i], qPrintable(QStringLiteral("cell %1").arg(i)));
    }
    QCOMPARE(ours.painted, qts.painted);
}

// A panel writes thousands of cells one by one: the views and the fit hear of them as one range,
// not once a cell.
void GridControlTest::AFillTellsTheViewsOnce() {
    GridControl grid;
    FillNamed(grid, 40, 6, 1, 1);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QApplication::processEvents();
    QSignalSpy told(grid.model(), &QAbstractItemModel::dataChanged);
    for (int row = 3; row < 40; ++row) {
        for (int column = 2; column < 5; ++column) {
            grid.SetCellText(row, column, QStringLiteral("%1").arg(row * column));
        }
    }
    QCOMPARE(told.count(), 0);
    QTRY_COMPARE(told.count(), 1);
    QCOMPARE(told[0][0].value<QModelIndex>(), grid.model()->index(3, 2));
    QCOMPARE(told[0][1].value<QModelIndex>(), grid.model()->index(39, 4));
    QApplication::processEvents();
    QCOMPARE(told.count(), 1);
}

// The user edits a cell in place while the program writes it: the editor shows the new text at
// once, as with Qt's own items.
void GridControlTest::AnOpenEditorHearsOfItsCellAtOnce() {
    GridControl grid;
    FillNamed(grid, 4, 4, 1, 1);
    grid.SetEditable(true);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QModelIndex cell = grid.model()->index(2, 2);
    grid.setCurrentIndex(cell);
    grid.edit(cell);
    QLineEdit* editor = OpenEditor(grid);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("r2c2"));
    grid.SetCellText(2, 2, QStringLiteral("0.75"));
    QCOMPARE(editor->text(), QStringLiteral("0.75"));
    grid.SetCellText(2, 3, QStringLiteral("1.5"));  // another cell leaves the editor be
    QCOMPARE(editor->text(), QStringLiteral("0.75"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!OpenEditor(grid));

    // Cells written just before the user opens an editor on one of them: what the user types
    // is what the cell takes, though the views hear of the written cells after.
    for (int column = 1; column < 4; ++column) grid.SetCellText(3, column, QStringLiteral("8"));
    const QModelIndex written = grid.model()->index(3, 2);
    grid.setCurrentIndex(written);
    grid.edit(written);
    editor = OpenEditor(grid);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("8"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("0.5"));
    QApplication::processEvents();
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(grid.CellText(3, 2), QStringLiteral("0.5"));
}

void GridControlTest::OneWordHeadersAreAsTallAsTheirLine_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("text");
    // Latin letters and digits, accented and superscript ones, letters and digits that another
    // font draws (full-width), other scripts, and a decimal point (not a letter).
    const QStringList texts = {"240",   "YJV22", "Ñandú", "mm²", "ＹＪＶ", "１８５",
                               "YJVＡ", "系数",  "Ωμ",    "ไทย", "عربي",   "1.5"};
    for (const QString& family : {QString(), QStringLiteral("Noto Sans CJK SC")}) {
        for (const QString& text : texts) {
            const QString font = family.isEmpty() ? QStringLiteral("program's font") : family;
            QTest::newRow(qPrintable(font + QStringLiteral(", ") + text)) << family << text;
        }
    }
}

// A header column of section names meets a text per row; a one-word name stands on one line as
// tall as Qt lays that line out, whichever fonts draw it, though the grid measures such lines
// once for them all.
void GridControlTest::OneWordHeadersAreAsTallAsTheirLine() {
    QFETCH(QString, family);
    QFETCH(QString, text);
    GridControl grid;
    QFont font = grid.font();
    if (!family.isEmpty()) font.setFamilies({family});
    grid.setFont(font);
    grid.setRowCount(3);
    grid.setColumnCount(2);
    grid.SetFixedColumns(1);
    grid.setColumnWidth(0, 400);
    for (int row = 0; row < 3; ++row) grid.setRowHeight(row, 1);
    grid.SetCellText(0, 0, QStringLiteral("-"));    // measured as it is
    grid.SetCellText(1, 0, QStringLiteral("185"));  // a word measured for all such words
    grid.SetCellText(2, 0, text);
    grid.SetWordWrap(0, 0, 2, 1, true);
    grid.resize(600, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTRY_VERIFY(grid.rowHeight(0) > 1);
    QApplication::processEvents();
    auto lineHeight = [&font](const QString& line) {
        QTextLayout layout(line, font);
        QTextOption option;
        option.setWrapMode(QTextOption::ManualWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine first = layout.createLine();
        first.setLineWidth(1000);
        layout.endLayout();
        return int(std::ceil(first.height()));
    };
    const int dash = lineHeight(QStringLiteral("-"));
    QCOMPARE(grid.rowHeight(1) - grid.rowHeight(0), lineHeight(QStringLiteral("185")) - dash);
    QCOMPARE(grid.rowHeight(2) - grid.rowHeight(0), lineHeight(text) - dash);
}

// Header texts of the first column, each broken between words.
const QStringList kHeaderTexts = {
    QStringLiteral("1mm2"),          QStringLiteral("70mm2"),
    QStringLiteral("100000mm2"),     QStringLiteral("25"),
    QStringLiteral("钢制 12"),       QStringLiteral("钢制 47"),
    QStringLiteral("交联(YJV)系数"), QStringLiteral("阻燃(A类)\r\n系数"),
    QStringLiteral("Ågjp 3"),        QStringLiteral("ราคา 9"),
    QStringLiteral("١٢٣ سعر"),       QStringLiteral("a rather long text of many words"),
    QStringLiteral("(单位：m)")};

void GridControlTest::HeaderLinesAsHighAsMeasuredAlone_data() {
    QTest::addColumn<int>("which");
    for (int i = 0; i < kHeaderTexts.size(); ++i) {
        QTest::newRow(
            qPrintable(QString(kHeaderTexts[i]).replace(u'\r', u' ').replace(u'\n', u'/')))
            << i;
    }
}

// A header cell broken into one line takes the height measured for the first line of its kind
// (texts that differ only in their digits) in the grid: each row of a grid of many header texts
// is as high as in a grid where its text is the first and only one measured.
void GridControlTest::HeaderLinesAsHighAsMeasuredAlone() {
    QFETCH(int, which);
    // The widest word, below the texts (measured after them), sets the first column's width in
    // both grids.
    const QString widest = QStringLiteral("WWWWWWWWWWWW");
    auto fill = [&](GridControl& grid, const QStringList& texts) {
        const int rows = int(texts.size()) + 2;
        grid.setRowCount(rows);
        grid.setColumnCount(2);
        grid.SetFixedRows(1);
        grid.SetFixedColumns(1);
        grid.setColumnWidth(0, 30);
        for (int row = 1; row <= texts.size(); ++row) grid.SetCellText(row, 0, texts[row - 1]);
        grid.SetCellText(rows - 1, 0, widest);
        // Rows as low as can be: each is as high as its text needs.
        for (int row = 0; row < rows; ++row) grid.setRowHeight(row, 1);
        grid.SetWordWrap(0, 0, rows - 1, 1, true);
        grid.resize(400, 600);
        grid.show();
        return QTest::qWaitForWindowExposed(&grid);
    };
    GridControl all;
    QVERIFY(fill(all, kHeaderTexts));
    GridControl alone;
    QVERIFY(fill(alone, {kHeaderTexts[which]}));
    QApplication::processEvents();
    QCOMPARE(all.columnWidth(0), alone.columnWidth(0));
    QVERIFY(alone.columnWidth(0) > alone.TextWidth(widest));
    QCOMPARE(all.rowHeight(which + 1), alone.rowHeight(1));
}

void GridControlTest::TheCurrentCellStaysInViewAndAloneHighlighted_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("fixedRows");
    QTest::addColumn<int>("fixedColumns");
    QTest::newRow("two header rows over a picture column") << 30 << 15 << 2 << 1;
    QTest::newRow("a header row and a header column") << 40 << 10 << 1 << 1;
    QTest::newRow("a header row only") << 30 << 8 << 1 << 0;
}

// In the pipe-support grid a click, Ctrl+End and Page Up twice left no cell highlighted: the
// current cell had gone under the header rows. Ctrl+End left the old cell highlighted beside
// the new one. The keys, the mouse and the program keep the current cell among the cells that
// scroll, in view, and the one cell highlighted.
void GridControlTest::TheCurrentCellStaysInViewAndAloneHighlighted() {
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, fixedRows);
    QFETCH(int, fixedColumns);
    GridControl grid;
    QVERIFY(ShowNamed(grid, rows, columns, fixedRows, fixedColumns));
    grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    QStringList faults;
    auto check = [&](const QString& touch) {
        const QString fault = grid_touch::CurrentCellFault(&grid, touch);
        if (!fault.isEmpty()) faults << fault;
    };

    // A click on a cell in the middle of the free part.
    const QRect viewport = grid.viewport()->rect();
    const QPoint middle(60 * fixedColumns + (viewport.width() - 60 * fixedColumns) / 2,
                        40 * fixedRows + (viewport.height() - 40 * fixedRows) / 2);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, middle);
    check(QStringLiteral("a click"));
    const std::pair<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys[] = {
        {"Ctrl+End", {Qt::Key_End, Qt::ControlModifier}},
        {"Page Up", {Qt::Key_PageUp, {}}},
        {"Page Up again", {Qt::Key_PageUp, {}}},
        {"Page Up at the top", {Qt::Key_PageUp, {}}},
        {"Up at the top", {Qt::Key_Up, {}}},
        {"Ctrl+End again", {Qt::Key_End, Qt::ControlModifier}},
        {"Home", {Qt::Key_Home, {}}},
        {"Left at the first column", {Qt::Key_Left, {}}},
        {"Ctrl+Down", {Qt::Key_Down, Qt::ControlModifier}},
        {"Ctrl+Home", {Qt::Key_Home, Qt::ControlModifier}},
        {"Shift+Tab from the first cell", {Qt::Key_Backtab, Qt::ShiftModifier}},
        {"Tab from the last cell", {Qt::Key_Tab, {}}},
        {"Page Down", {Qt::Key_PageDown, {}}},
        {"Ctrl+Up", {Qt::Key_Up, Qt::ControlModifier}},
        {"End", {Qt::Key_End, {}}},
        {"Ctrl+Left", {Qt::Key_Left, Qt::ControlModifier}},
    };
    for (const auto& [name, key] : keys) {
        QTest::keyClick(&grid, key.first, key.second);
        check(name);
    }
    for (const QString& f : faults) qWarning("%s", qPrintable(f));
    QCOMPARE(faults.size(), 0);
    // Shift+Tab and Tab go round the cells that scroll.
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(grid.currentRow(), rows - 1);
    QCOMPARE(grid.currentColumn(), columns - 1);
    QTest::keyClick(&grid, Qt::Key_Tab);
    QCOMPARE(grid.currentRow(), fixedRows);
    QCOMPARE(grid.currentColumn(), fixedColumns);

    // Set by the program: a header cell gives the first cell that scrolls in its column or row.
    grid.setCurrentCell(rows - 1, columns - 1);
    check(QStringLiteral("the last cell set"));
    grid.setCurrentCell(0, 0);
    check(QStringLiteral("the top-left header cell set"));
    QCOMPARE(grid.currentRow(), fixedRows);
    QCOMPARE(grid.currentColumn(), fixedColumns);
    grid.setCurrentCell(0, columns - 1);
    check(QStringLiteral("a header row's cell set"));
    QCOMPARE(grid.currentRow(), fixedRows);
    QCOMPARE(grid.currentColumn(), columns - 1);

    // Dragged from a cell over the header rows and the header columns.
    for (const QPoint end : {QPoint(middle.x(), 40 * fixedRows / 2), QPoint(5, middle.y())}) {
        grid.setCurrentCell(fixedRows + 1, fixedColumns + 1);
        QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, middle);
        QMouseEvent move(QEvent::MouseMove, QPointF(end),
                         grid.viewport()->mapToGlobal(QPointF(end)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &move);
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, end);
        const QModelIndex current = grid.currentIndex();
        if (!current.isValid() || grid.IsFixedCell(current.row(), current.column())) {
            faults << QStringLiteral("a drag to %1,%2 made (%3,%4) current")
                          .arg(end.x())
                          .arg(end.y())
                          .arg(current.row())
                          .arg(current.column());
        }
    }

    // The header rows grown over the current cell: it moves below them.
    grid.setCurrentCell(fixedRows, fixedColumns);
    grid.SetFixedRows(fixedRows + 1);
    check(QStringLiteral("a header row added over it"));
    grid.SetFixedRows(fixedRows);
    for (const QString& f : faults) qWarning("%s", qPrintable(f));
    QCOMPARE(faults.size(), 0);
}

namespace {

// A wide text in a cell of its own, a header text of whole words and a price column, over
// which a step changes the room the texts have (see Carry, and "grid|0" or "grid|1" for the grid
// lines, "fixedRows|n", "fixedColumns|n", "clear", and "bigger" for a larger font).
void CarryRoom(GridControl& grid, const QString& step) {
    const QStringList a = step.split(u'|');
    if (a[0] == QLatin1String("grid")) {
        grid.setShowGrid(a[1] == QLatin1String("1"));
    } else if (a[0] == QLatin1String("fixedRows")) {
        grid.SetFixedRows(a[1].toInt());
    } else if (a[0] == QLatin1String("fixedColumns")) {
        grid.SetFixedColumns(a[1].toInt());
    } else if (a[0] == QLatin1String("clear")) {
        grid.clear();
    } else if (a[0] == QLatin1String("bigger")) {
        QFont big = grid.font();
        big.setPointSizeF(QFontInfo(big).pointSizeF() * 1.5);
        grid.setFont(big);
    } else {
        Carry(grid, step);
    }
}

}  // namespace

void GridControlTest::AChangeOfTextRoomRefitsAtOnce_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("change");
    const QStringList texts = {"width|0|20",          "width|1|20",          "width|2|20",
                               "width|3|20",          "width|4|20",          "text|1|1|WWWWWWWW",
                               "text|2|2|WWWWWW系数", "text|1|3|WWWW(WWWW)", "wrap|0|0|3|3"};
    QTest::newRow("a larger font") << texts << QStringLiteral("bigger");
    QTest::newRow("grid lines drawn") << QStringList{"grid|0"} + texts << QStringLiteral("grid|1");
    QTest::newRow("grid lines taken away") << texts << QStringLiteral("grid|0");
    QTest::newRow("a cell becomes a header row's") << texts << QStringLiteral("fixedRows|3");
    QTest::newRow("a cell becomes a header column's") << texts << QStringLiteral("fixedColumns|3");
    QTest::newRow("a header row's cell becomes a body cell")
        << QStringList{"fixedRows|3"} + texts << QStringLiteral("fixedRows|0");
    QTest::newRow("a header text merged with the cell beside it")
        << QStringList{"fixedRows|2"} + texts << QStringLiteral("merge|1|3|1|4");
    QTest::newRow("cleared") << texts << QStringLiteral("clear");
}

// A change of the room the texts have (the font, the grid lines, which cells are headers, a
// merge, the texts cleared away) fits the grid at once, as a grid made so from the start is
// fitted, with no text written after it: before, "WWWWW" texts stayed cut short.
void GridControlTest::AChangeOfTextRoomRefitsAtOnce() {
    QFETCH(QStringList, before);
    QFETCH(QString, change);
    auto made = [](GridControl& grid) {
        grid.setRowCount(4);
        grid.setColumnCount(5);
        grid.resize(700, 400);
    };
    GridControl changed;
    made(changed);
    for (const QString& step : before) CarryRoom(changed, step);
    changed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&changed));
    QApplication::processEvents();
    const QList<int> fitted = Sizes(changed);
    CarryRoom(changed, change);

    GridControl whole;
    made(whole);
    for (const QString& step : before + QStringList{change}) CarryRoom(whole, step);
    whole.show();
    QVERIFY(QTest::qWaitForWindowExposed(&whole));
    QApplication::processEvents();
    QVERIFY(Sizes(whole) != fitted);  // the change calls for other sizes
    QTRY_COMPARE(Sizes(changed), Sizes(whole));
}

// A text merged over columns that end in a fill column gets their room: the fill columns give
// it what the columns before it leave, however narrow the window.
void GridControlTest::AMergeEndingInAFillColumnShowsItsText() {
    GridControl grid;
    grid.setRowCount(3);
    grid.setColumnCount(4);
    grid.setColumnWidth(0, 40);
    const QString text = QStringLiteral("钢制矩形防火调节阀 1250×800 WWWWWWWWWWWW");
    grid.SetCellText(1, 0, text);
    grid.Merge(1, 0, 1, 2);
    grid.SetColumnsFillWidth(1);
    grid.resize(160, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 1;
    const int needed = grid.fontMetrics().horizontalAdvance(text) + margins;
    QTRY_VERIFY2(grid.visualRect(grid.model()->index(1, 0)).width() >= needed,
                 qPrintable(QStringLiteral("%1 px for a text of %2")
                                .arg(grid.visualRect(grid.model()->index(1, 0)).width())
                                .arg(needed)));
    // Wider than the window: the grid scrolls to it.
    QVERIFY(grid.horizontalScrollBar()->maximum() > 0);
}

// "无卤 WDZN-YJV" wrapped in a column exactly its width and margins wide: the item views keep
// room for the ink of its last letter, which leans a pixel past its advance, and break the line
// before "WDZN-YJV". The row is as tall as the lines the text takes in its column, wherever it
// may break; a text without blanks or Chinese ("WDZN-YJV") is kept whole on one line.
void GridControlTest::AWrappedLineKeepsRoomForItsLastLetter() {
    QFont font = QApplication::font();
    font.setPointSize(9);
    const int margin = QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    // The lines of the text as the item views lay it out in a column `width` wide.
    auto laidOut = [&](const QString& text, int width) {
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        qreal height = 0;
        int lines = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width - 2 * margin - 1);
            height += line.height();
            ++lines;
        }
        layout.endLayout();
        return std::pair(lines, int(std::ceil(height)));
    };
    int leaning = 0;
    for (const auto& [text, wholeWord] :
         {std::pair(QStringLiteral("无卤 WDZN-YJV"), false),
          std::pair(QStringLiteral("WDZN-YJV"), true), std::pair(QStringLiteral("ZA-YJV"), true),
          std::pair(QStringLiteral("阻燃 ZR-VV"), false),
          std::pair(QStringLiteral("低烟 WDZ-BYJ/f"), false)}) {
        // A column as wide as the grid makes one for the text on one line.
        const int width = QFontMetrics(font).horizontalAdvance(text) + 2 * margin + 2;
        if (laidOut(text, width).first > 1) ++leaning;
        GridControl grid;
        grid.setFont(font);
        grid.setRowCount(2);
        grid.setColumnCount(2);
        grid.setColumnWidth(1, width);
        grid.SetCellText(1, 1, text);
        grid.SetWordWrap(1, 1, 1, 1, true);
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QApplication::processEvents();
        const auto [lines, height] = laidOut(text, grid.columnWidth(1));
        QVERIFY2(grid.rowHeight(1) - 1 >= height,
                 qPrintable(QStringLiteral("\"%1\" in %2 lines, %3 px high, in a row of %4")
                                .arg(text)
                                .arg(lines)
                                .arg(height)
                                .arg(grid.rowHeight(1))));
        if (wholeWord) QCOMPARE(lines, 1);
    }
    // The font leans out of some of them, or this proves nothing.
    QVERIFY(leaning > 0);
}

void GridControlTest::TheLeastSizeShowsABodyCellBesideTheScrollBars_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::newRow("a long list of two columns") << 40 << 2;
    QTest::newRow("a wide table of two rows") << 2 << 30;
    QTest::newRow("long and wide") << 40 << 30;
    QTest::newRow("one body cell") << 2 << 2;
}

// At its least size the grid shows its headers and one body cell whole, clear of the scroll
// bars that the hidden cells call for.
void GridControlTest::TheLeastSizeShowsABodyCellBesideTheScrollBars() {
    QFETCH(int, rows);
    QFETCH(int, columns);
    QWidget window;
    GridControl grid(&window);
    FillNamed(grid, rows, columns, 1, 1);
    window.resize(1000, 1000);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    grid.resize(grid.minimumSizeHint());
    QApplication::processEvents();
    const QRect cell = grid.visualRect(grid.model()->index(1, 1));
    QVERIFY2(grid.viewport()->rect().contains(cell),
             qPrintable(QStringLiteral("the cell at %1,%2 %3x%4 in a viewport of %5x%6")
                            .arg(cell.x())
                            .arg(cell.y())
                            .arg(cell.width())
                            .arg(cell.height())
                            .arg(grid.viewport()->width())
                            .arg(grid.viewport()->height())));
    QCOMPARE(grid.verticalScrollBar()->isVisible(), rows > 2);
    QCOMPARE(grid.horizontalScrollBar()->isVisible(), columns > 2);
}

namespace {

// Bytes the allocator has handed out and not had back (freed blocks an address sanitizer holds
// back are not counted).
qint64 AllocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks) + qint64(info.hblkhd);
#endif
}

}  // namespace

// The widths remembered for texts are dropped once they hold too many bytes, not only too many
// texts: long distinct texts measured one after the other took hundreds of megabytes.
void GridControlTest::RememberedWidthsHoldBoundedBytes() {
    GridControl grid;
    const QString filler(1000, u'8');
    grid.TextWidth(filler);
    const qint64 before = AllocatedBytes();
    qint64 most = 0;
    // 128 MiB of texts, 2000 bytes each.
    for (int i = 0; i < 64 * 1024; ++i) {
        grid.TextWidth(QString::number(i) + filler);
        if (i % 1024 == 0) most = std::max(most, AllocatedBytes() - before);
    }
    QVERIFY2(most < qint64(64) << 20,
             qPrintable(QStringLiteral("%1 MiB held").arg(double(most) / (1 << 20))));
}

QTEST_MAIN(GridControlTest)
#include "grid_control_test.moc"
